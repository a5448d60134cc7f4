/*
 * Lists, for each point placed in a layout, the partners it forms an aspect with in one chosen
 * aspect list of its placement, naming each aspect from the definitions table.
 */
#include "presentation/aspect_lines.h"

#include <cstring>

#include "chart/star_list.h"
#include "chart/xiang_lists.h"

namespace tavrel {

namespace {

bool IsOuterPlanet(int id) { return id >= kUranus && id <= kPluto; }

std::string_view AspectName(const TXiangRelate& aspects, int aspectIndex) {
    // Aspect indexes are 1-based, with 0 meaning no aspect. An index outside 1…count yields an
    // empty name instead of reading past the table.
    if (aspectIndex < 1 || aspectIndex > aspects.count) return {};
    const TXiangItem& item = aspects.items[aspectIndex - 1];
    // The name field need not be null-terminated, so its length is capped at the field size.
    return {item.name, strnlen(item.name, sizeof item.name)};
}

}  // namespace

std::string AspectLines(const StarLayout& layout, TAspectList StarPlacement::*list,
                        const TXiangRelate& aspects, bool hideKing, LifePointNames names) {
    std::string lines;
    for (int id = 0; id < kChartPointCount; ++id) {
        const int place = FindPlacement(layout, id);
        if (place < 0) continue;
        // The found place packs sector and slot as sector × 100 + slot: 307 is slot 7 of sector 3.
        const StarPlacement& placement = layout.sectors[place / 100].placements[place % 100];
        lines += id == kLifeDegree ? names.own : STAR_NAME[static_cast<std::size_t>(id)];
        lines += "：";
        const TAspectList& partners = placement.*list;
        for (int k = 0; k < kChartPointCount; ++k) {
            const int aspectIndex = partners.entries[k].aspectIndex;
            if (aspectIndex == 0 || (hideKing && IsOuterPlanet(k))) continue;
            lines += "与";
            lines +=
                k == kLifeDegree ? names.partner : STAR_SHORT_NAME[static_cast<std::size_t>(k)];
            lines += AspectName(aspects, aspectIndex);
            lines += "、";
        }
        lines += "\r\n";
    }
    return lines;
}

}  // namespace tavrel
