/*
 * Lays out the star labels of a chart ring and lists its aspects. With iStarLayer 0 the stars go
 * into slots; otherwise each sector lays out its own stars in layers. A second chart's aspects are
 * listed against the natal layout, which only the natal branch builds.
 */
#include "chart/build_star_layout.h"

#include <algorithm>
#include <array>

#include "chart/star_list.h"
#include "chart/xiang_lists.h"

namespace tavrel {
namespace {

void LayoutBySector(StarLayout& layout, const TPositionSheet& sheet, LayoutRing ring,
                    const StarLayoutContext& context) {
    const int count = ActiveStarCount(context.settings);
    for (int branch = 0; branch < kSectorCount; ++branch) {
        std::array<int, kStarCount> stars{};
        int members = 0;
        for (int id = 0; id < count; ++id) {
            // Only the first ActiveStarCount stars are laid out, grouped by palace modulo the
            // sector count.
            if (sheet.points[id].palace % kSectorCount == branch) stars[members++] = id;
        }
        // The sort by longitude is stable, so stars at the same longitude keep their id order.
        std::stable_sort(stars.begin(), stars.begin() + members, [&](int a, int b) {
            return sheet.points[a].longitude < sheet.points[b].longitude;
        });
        // The life-degree point is not among the sorted stars; the sector is only told whether the
        // point falls in it.
        const bool withLifePoint = sheet.points[kLifeDegree].palace % kSectorCount == branch;
        LayoutStarsInLayers(layout.sectors[branch], branch,
                            std::span<const int>(stars.data(), members), withLifePoint, sheet,
                            BaseAngle(context.settings), ring);
    }
}

}  // namespace

void LayoutStarLabels(StarLayout& layout, const TPositionSheet& sheet, LayoutRing ring,
                      const StarLayoutContext& context) {
    const bool slots = context.settings.iStarLayer == 0;
    layout.largeLabels = ring == LayoutRing::kNatal && slots;
    if (slots) {
        LayoutStarsInSlots(layout, ActiveStarCount(context.settings), sheet,
                           BaseAngle(context.settings), ring);
    } else {
        LayoutBySector(layout, sheet, ring, context);
    }
}

void BuildStarLayout(ChartKind kind, const StarLayoutContext& context, StarLayoutCharts charts) {
    // Building a natal chart resets only the natal layout; any other kind rebuilds the working
    // layout.
    if (kind == ChartKind::kNatal) {
        charts.natalLayout = StarLayout{};
        LayoutStarLabels(charts.natalLayout, charts.natalSheet, LayoutRing::kNatal, context);
        ListNatalAspects(charts.natalLayout, charts.natalSheet, context.definitions);
        return;
    }
    charts.workingLayout = StarLayout{};
    LayoutStarLabels(charts.workingLayout, charts.workingSheet, LayoutRing::kSecond, context);
    ListSecondChartAspects(charts.workingLayout, charts.workingSheet, charts.natalLayout,
                           charts.natalSheet, context.definitions);
}

}  // namespace tavrel
