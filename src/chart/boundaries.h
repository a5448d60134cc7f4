#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tavrel {

// What a few minutes either side of a birth can change.
// The year pillar changes at 立春 together with the month pillar; both are named.
enum class BoundaryKind {
    kHourPillar,
    kDayPillar,
    kMonthPillar,
    kYearPillar,
    kLifePalace,
    kLifeMansion
};
inline constexpr int kBoundaryKindCount = 6;
inline constexpr std::array<std::string_view, kBoundaryKindCount> kBoundaryNames = {
    "时柱", "日柱", "月柱", "年柱", "命宫", "命度"};

// The reading of each kind at one moment: sexagenary indexes of the pillars, the branch number
// of the life palace, the mansion of the life degree.
using TBoundaryState = std::array<int, kBoundaryKindCount>;

// One change: between `minutes` - 1 and `minutes` after the birth (negative: before it), the
// reading goes from `earlier` to `later`.
struct TBoundary {
    BoundaryKind what;
    int minutes;
    int earlier;
    int later;
};

// The state `minutes` after the birth on the same clock; false when it cannot be cast.
using BoundaryProbe = std::function<bool(int minutes, TBoundaryState& state)>;

// For each kind, the nearest change on each side within `window` minutes, minute by minute, in
// kind order and before after after. Nothing when the birth itself cannot be probed.
std::vector<TBoundary> FindBoundaries(const BoundaryProbe& probe, int window);

// "时柱：出生前7分钟由壬辰变为癸巳" with the readings named.
std::string BoundaryText(const TBoundary& boundary);
// The name of a reading of `kind`: a pillar, a branch, a mansion.
std::string BoundaryValueName(BoundaryKind kind, int value);

// The warning shown beside a chart, one line: "出生前后15分钟内：时柱…；命度…。请核对出生时间。";
// empty when nothing changes.
std::string BoundaryNotice(const std::vector<TBoundary>& boundaries, int window);

}  // namespace tavrel
