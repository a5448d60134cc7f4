#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "chart/xiang_definitions.h"
#include "research/chart_features.h"

namespace tavrel {

// The relation words of a condition: "火星 在 命宫", "日干 = 甲".
inline constexpr std::string_view kConditionIn = "在";
inline constexpr std::string_view kConditionEquals = "=";

// One condition on a chart, parsed from the practitioner's words:
//   太阳 在 命宫 / 太阳 在 命     the star's palace (any palace name, with or without 宫)
//   月亮 在 角宿 / 月亮 在 角     the star's mansion
//   土星 在 寅 / 土星 在 寅宫     the star's sign
//   命度 在 井宿, 命宫 在 寅, 身宫 在 午, 命宫 在 井宿 (the life degree's mansion)
//   年柱 = 甲子 (年柱 月柱 日柱 时柱), 日干 = 甲, 日支 = 子 (年干 … 时支)
//   太阳 对 月亮                  an aspect named in the aspect definitions (every definition of
//                                 that name), either way round
//   水星 逆 / 水星 顺             retrograde, direct
//   土星 庙                       a dignity: 垣 殿 庙 旺 喜 乐
// Words are separated by blanks; "=" needs none.
enum class ConditionKind {
    kPalace,
    kMansion,
    kSign,
    kPillar,
    kStem,
    kBranch,
    kAspect,
    kMotion,
    kDignity,
};

// Subjects beyond the stars 0..13 and the life degree 14.
inline constexpr int kLifePalaceSubject = 15;
inline constexpr int kBodyPalaceSubject = 16;

struct TFeatureCondition {
    ConditionKind kind;
    int subject;  // star 0..14, kLifePalaceSubject, kBodyPalaceSubject, or pillar 0..3
    int value;    // palace number, mansion, branch, sexagenary number, stem, the aspect
                  // definitions of that name as bits (bit n - 1 for definition n), motion
                  // (1 direct, 2 retrograde), dignity bit
    int partner;  // the second star of an aspect
};

// False with the message naming the word that is not understood ("不认识的星曜：金牛"). The words
// may be typed in traditional characters.
bool ParseCondition(std::string_view text, const TXiangRelate& aspects,
                    TFeatureCondition& condition, std::string& message);
// Every condition, in order; false at the first that cannot be read.
bool ParseConditions(const std::vector<std::string>& texts, const TXiangRelate& aspects,
                     std::vector<TFeatureCondition>& conditions, std::string& message);

bool Matches(const TChartFeatures& features, const TFeatureCondition& condition);
bool MatchesAll(const TChartFeatures& features, const std::vector<TFeatureCondition>& conditions);

// The words a condition is built from, for lists to choose from.
struct TConditionWords {
    std::vector<std::string> subjects;   // the stars, 命度, 命宫, 身宫, 年柱 … 时支
    std::vector<std::string> palaces;    // 命宫 … 相貌宫
    std::vector<std::string> mansions;   // 角宿 … 轸宿
    std::vector<std::string> signs;      // 子 … 亥
    std::vector<std::string> aspects;    // the definitions' names, each once
    std::vector<std::string> qualities;  // 逆 顺 垣 殿 庙 旺 喜 乐
};
TConditionWords ConditionWords(const TXiangRelate& aspects);

}  // namespace tavrel
