/*
 * Scans the minutes around a birth for changes of the pillars, the life palace and the life
 * mansion. FindBoundaries probes each minute of the window once. NearestChange then walks each
 * side outward from the birth for each kind. The text functions name the changes for the warning
 * shown beside a chart.
 */
#include "chart/boundaries.h"

#include <cstdlib>
#include <optional>

#include "calendar/calendar_names.h"
#include "chart/mansions.h"

namespace tavrel {

namespace {

// The first change of `kind` walking away from the birth in `step` (+1 or -1), if any.
std::optional<TBoundary> NearestChange(const std::vector<std::optional<TBoundaryState>>& states,
                                       int window, int kind, int step) {
    // Minute m is stored at index m + window, so the birth sits at index window.
    const auto at = [&](int minutes) { return states[static_cast<std::size_t>(minutes + window)]; };
    for (int k = 1; k <= window; ++k) {
        const std::optional<TBoundaryState> nearer = at(step * (k - 1));
        const std::optional<TBoundaryState> farther = at(step * k);
        // A minute that cannot be probed ends the search on that side.
        if (!nearer || !farther) return std::nullopt;
        const int a = (*nearer)[static_cast<std::size_t>(kind)];
        const int b = (*farther)[static_cast<std::size_t>(kind)];
        if (a == b) continue;
        // Before the birth the farther minute is the earlier one: for a change between -7 and -6,
        // minutes is -7, earlier is the reading at -7 and later is the reading at -6.
        return TBoundary{static_cast<BoundaryKind>(kind), step * k, step > 0 ? a : b,
                         step > 0 ? b : a};
    }
    return std::nullopt;
}

}  // namespace

std::vector<TBoundary> FindBoundaries(const BoundaryProbe& probe, int window) {
    std::vector<TBoundary> found;
    if (window <= 0) return found;
    std::vector<std::optional<TBoundaryState>> states(static_cast<std::size_t>(2 * window + 1));
    for (int minutes = -window; minutes <= window; ++minutes) {
        TBoundaryState state{};
        if (probe(minutes, state)) states[static_cast<std::size_t>(minutes + window)] = state;
    }
    if (!states[static_cast<std::size_t>(window)]) return found;
    for (int kind = 0; kind < kBoundaryKindCount; ++kind) {
        for (const int step : {-1, 1}) {
            if (const auto change = NearestChange(states, window, kind, step)) {
                found.push_back(*change);
            }
        }
    }
    return found;
}

std::string BoundaryValueName(BoundaryKind kind, int value) {
    switch (kind) {
        case BoundaryKind::kLifePalace:
            // Readings are reduced modulo the number of names before indexing.
            return std::string(BRANCH_NAME[static_cast<std::size_t>(value % 12)]);
        case BoundaryKind::kLifeMansion:
            return std::string(MANSIONS[static_cast<std::size_t>(value % kMansionCount)].name);
        default:
            return CycleName(value);
    }
}

std::string BoundaryText(const TBoundary& boundary) {
    return std::string(kBoundaryNames[static_cast<std::size_t>(boundary.what)]) + "：出生" +
           (boundary.minutes < 0 ? "前" : "后") + std::to_string(std::abs(boundary.minutes)) +
           "分钟由" + BoundaryValueName(boundary.what, boundary.earlier) + "变为" +
           BoundaryValueName(boundary.what, boundary.later);
}

std::string BoundaryNotice(const std::vector<TBoundary>& boundaries, int window) {
    if (boundaries.empty()) return "";
    std::string text = "出生前后" + std::to_string(window) + "分钟内：";
    for (std::size_t i = 0; i < boundaries.size(); ++i) {
        text += (i == 0 ? "" : "；") + BoundaryText(boundaries[i]);
    }
    return text + "。请核对出生时间。";
}

}  // namespace tavrel
