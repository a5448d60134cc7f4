#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "pillars/pillar_elements.h"

namespace tavrel {

// Stems hidden in each branch, by branch number (亥 = 0), as stem-number digits in the order the
// sheet draws them: 亥 甲壬, 子 癸, 丑 癸辛己, 寅 甲丙戊, 卯 乙, 辰 乙戊癸, 巳 庚丙戊, 午 己丁,
// 未 乙己丁, 申 戊庚壬, 酉 辛, 戌 辛丁戊.
inline constexpr std::array<std::string_view, 12> HIDDEN_STEMS = {
    "19", "0", "086", "135", "2", "250", "735", "64", "264", "579", "8", "845"};

// Sound (纳音) names of the thirty pillar pairs, paired as NAYIN_ELEMENT.
inline constexpr std::array<std::string_view, 30> NAYIN_NAME = {
    "大海水", "海中金", "炉中火", "大林木", "路旁土", "剑锋金", "山头火", "涧下水",
    "城头土", "白腊金", "杨柳木", "泉中水", "屋上土", "霹雳火", "松柏木", "长流水",
    "沙中金", "山下火", "平地木", "壁上土", "金箔金", "覆灯火", "天河水", "大驿土",
    "钗钏金", "桑柘木", "大溪水", "沙中土", "天上火", "石榴木"};

// The four pillars in sheet order.
inline constexpr std::array<std::string_view, 4> PILLAR_LABEL = {"年", "月", "日", "时"};

// The sound name of sexagenary index n (壬戌 and 癸亥 大海水, 甲子 海中金).
constexpr std::string_view NayinName(int n) {
    return NAYIN_NAME[static_cast<std::size_t>(NayinPair(n))];
}

}  // namespace tavrel
