#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace tavrel {

// The timing techniques a rectification scores an event by.
enum class TimingTechnique {
    kRunningLimit,
    kSmallLimit,
    kLuckPillar,
    kAnnualPalace,
    kAnnualLord,
    kLimitStar
};
inline constexpr int kTimingTechniqueCount = 6;
// Their names in the rules file and in the hits.
inline constexpr std::array<std::string_view, kTimingTechniqueCount> kTimingTechniqueNames = {
    "行限", "小限", "大运", "流年宫", "流年主", "限星"};

// What the tradition looks at for one kind of event.
struct TEventKindRule {
    std::string kind;
    std::vector<int> palaces;               // palace numbers, 0 命 … 11 相貌
    std::array<std::vector<int>, 2> stars;  // signifying stars, [0] of a woman, [1] of a man
    std::array<std::vector<int>, 2> gods;   // ten gods (TenGod) of the luck pillar's stem
    std::array<int, kTimingTechniqueCount> weights{};
};

struct TRectificationRules {
    std::vector<TEventKindRule> kinds;
    // The rule of an event kind, nullptr when the rules do not score it.
    const TEventKindRule* Find(std::string_view kind) const;
};

// Reads the rules text (data/dat/rectification.txt describes it). False with `error` naming the
// line and the word when a section, key, kind, palace, star, ten god or weight is unknown.
bool ParseRectificationRules(std::string_view text, TRectificationRules& rules, std::string& error);

// The same for a file; the error also names the file when it cannot be read.
bool LoadRectificationRules(const std::string& path, TRectificationRules& rules,
                            std::string& error);

// The rules file under the program folder's dat/.
inline constexpr std::string_view kRectificationRulesFile = "dat/rectification.txt";

}  // namespace tavrel
