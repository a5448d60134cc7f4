#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <random>
#include <string_view>
#include <vector>

#include "chart/chart_request.h"

namespace tavrel {

// What a group of charts is compared with. A control made from the group itself keeps its
// years, seasons, hours and places, so the slow stars and the calendar cycles stand in it as
// they stand in the group; only `even` spreads the years, and finds what uneven years make.
enum class ControlKind {
    kShuffle,   // the group's dates, clock times and places recombined at random
    kSameYear,  // each birth on a random day and time of its own year, at its own place
    kRest,      // the stored cases outside the group
    kEven       // moments spread evenly over the years from the first birth to the last
};

struct TControlName {
    ControlKind kind;
    std::string_view name;   // as the command line takes it
    std::string_view title;  // as the window lists it
    std::string_view keeps;  // what it keeps of the group, said beside every result
};
inline constexpr TControlName kControlNames[] = {
    {ControlKind::kShuffle, "shuffle", "重组本组",
     "本组的出生日期、钟点与地点随机重组：年份、季节、时辰与纬度的分布同本组"},
    {ControlKind::kSameYear, "same-year", "同年随机",
     "每个出生移到本年随机的一天一时，地点不变：保留年份与地点，不保留季节与时辰"},
    {ControlKind::kRest, "rest", "其余命例", "数据库中本组以外的命例"},
    {ControlKind::kEven, "even", "均匀年份",
     "从最早到最晚出生年份均匀抽取时刻：不保留本组的年份分布，慢行星会因此显出虚假的差异"},
};

const TControlName& ControlNameOf(ControlKind kind);
std::optional<ControlKind> ControlKindNamed(std::string_view name);

// The control needs casting: all but `rest`.
inline bool CastsMoments(ControlKind kind) { return kind != ControlKind::kRest; }

// The seed a study uses unless it is given one, in the window and on the command line alike.
inline constexpr std::uint32_t kDefaultControlSeed = 1;

// `count` moments of the control `kind` made from `births` (solar or lunar entries; lunar ones
// are taken at their solar date); none for `rest` or no births. Names are cleared and the
// clock hour of a moment that falls in a summer-time change is left unchosen.
std::vector<TChartRequest> DrawControlMoments(ControlKind kind,
                                              const std::vector<TChartRequest>& births,
                                              std::size_t count, std::mt19937& random);

}  // namespace tavrel
