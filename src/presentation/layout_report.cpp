/*
 * Turns a star layout into plain report values. For each sector it lists the placements in row
 * order, with label centre, foot and label point in the pixels of the given disk. For each
 * placement it keeps the aspects that have a known definition.
 */
#include "presentation/layout_report.h"

#include "chart/star_list.h"
#include "presentation/star_label_pixels.h"

namespace tavrel {

std::vector<SectorReport> ReportStarLayout(const StarLayout& layout, const DiskGeometry& geometry,
                                           const TXiangRelate& definitions, bool hideKing) {
    std::vector<SectorReport> sectors;
    // Every sector gets a report, numbered by its index, even when it holds no placements.
    sectors.reserve(kSectorCount);
    for (int s = 0; s < kSectorCount; ++s) {
        SectorReport& sector = sectors.emplace_back(SectorReport{s, {}});
        const SectorBlock& block = layout.sectors[s];
        // Rows stop at block.count or at the capacity, whichever comes first, so a count above
        // capacity never reads beyond the placements array.
        for (int row = 0; row < block.count && row < kSectorPlacementCapacity; ++row) {
            const StarPlacement& placement = block.placements[row];
            PlacementReport& report =
                sector.placements.emplace_back(PlacementReport{placement.starId,
                                                               LabelCentre(geometry, placement),
                                                               FootPoint(geometry, placement),
                                                               LabelPoint(geometry, placement),
                                                               placement.screenAngle,
                                                               {}});
            for (int k = 0; k < kChartPointCount; ++k) {
                const TAspectEntry& entry = placement.ownAspects.entries[k];
                // An aspectIndex of 0 means no aspect, and an index above definitions.count has no
                // definition. Index n names items[n - 1].
                if (entry.aspectIndex == 0 || entry.aspectIndex > definitions.count) continue;
                // With hideKing, the partner entries from kUranus to kPluto are skipped whatever
                // their aspect.
                if (hideKing && k >= kUranus && k <= kPluto) continue;
                report.own.push_back({k, entry.aspectIndex,
                                      definitions.items[entry.aspectIndex - 1].name,
                                      entry.separation, entry.partnerPlace});
            }
        }
    }
    return sectors;
}

}  // namespace tavrel
