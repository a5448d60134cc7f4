#pragma once

#include <array>
#include <string_view>

namespace tavrel {

// The twelve stages of growth, from 长生 on.
inline constexpr std::array<std::string_view, 12> GROWTH_STAGE_NAME = {
    "长生", "沐浴", "冠带", "临官", "帝旺", "衰", "病", "死", "墓", "绝", "胎", "养"};

// Branch number of 长生 by stem number 0 (癸) … 9 (壬).
inline constexpr std::array<int, 10> GROWTH_START = {4, 0, 7, 3, 10, 3, 10, 6, 1, 9};

// The stage of branch b for day stem d: yang stems count forward from their 长生, yin stems
// backward.
int GrowthStage(int d, int b);

// Branch number of 长生 of a year's sound element (0 土, 1 金, 2 水, 3 木, 4 火), counted
// forward over the twelve branches.
int SoundElementGrowthStart(int soundElement);

}  // namespace tavrel
