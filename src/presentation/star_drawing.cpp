/*
 * Draws the star layer of the disk from precomputed StarLayout placements: a leader line from each
 * star's foot point to its label point, the short names at the label points, and aspect spokes for
 * the one selected star. Both public functions take a layer and read its layout from
 * ChartDrawState. A partner is found through a sector and row number in either the same layout or
 * the other one. Stars with id kLifeDegree get neither line nor label.
 */
#include "presentation/star_drawing.h"

#include <algorithm>
#include <string_view>

#include "chart/star_list.h"
#include "presentation/canvas_style.h"
#include "presentation/chart_colours.h"
#include "presentation/star_label_pixels.h"

namespace tavrel {

namespace {

// The aspect name sits a third of the disk radius out from the centre, along the partner's screen
// angle.
constexpr float kAspectNameFraction = 0.33f;

const StarLayout& LayoutOf(const ChartDrawState& state, int layer) {
    return layer == kNatalLayer ? state.natalLayout : state.secondLayout;
}

PixelPoint Truncated(FloatPoint p) { return {static_cast<int>(p.x), static_cast<int>(p.y)}; }

// One spoke per partner in aspect, from the partner's foot point to the centre with the aspect's
// name near the centre; then, when there was any, a black spoke from the star itself.
void DrawAspectSpokes(Canvas& canvas, const CZxChina& chart, const DiskGeometry& g,
                      const StarPlacement& star, const TAspectList& aspects,
                      const StarLayout& partners) {
    const TXiangRelate& definitions = chart.GetAspectDefinitions();
    const PixelPoint centre{g.centreX, g.centreY};
    int count = 0;
    for (int k = 0; k < kChartPointCount; ++k) {
        // With bHideKing, points kUranus to kPluto get no spoke or name and do not count toward
        // the star's own spoke.
        if (chart.Settings().bHideKing && k >= kUranus && k <= kPluto) continue;
        const TAspectEntry& entry = aspects.entries[k];
        // aspectIndex is 1-based into the definitions, with 0 meaning no aspect; a negative
        // partnerPlace leaves no partner to draw.
        if (entry.aspectIndex == 0 || entry.aspectIndex > definitions.count ||
            entry.partnerPlace < 0) {
            continue;
        }
        ++count;
        const TXiangItem& definition = definitions.items[entry.aspectIndex - 1];
        // partnerPlace packs sector × 100 + row, so 305 is row 5 of sector 3 in the partner
        // layout.
        const StarPlacement& partner =
            partners.sectors[entry.partnerPlace / 100].placements[entry.partnerPlace % 100];
        canvas.SetPen({static_cast<WindowsColour>(definition.colour), 3, PenStyle::kSolid});
        canvas.Line(Truncated(FootPoint(g, partner)), centre);
        SetPenWidth(canvas, 1);
        SetFontColour(canvas, kChartRed);
        SetFontSize(canvas, g.fontSize - 1);
        const std::string_view name(definition.name);
        const TextExtent extent = canvas.MeasureText(name);
        const float w = static_cast<float>(extent.width);
        const float h = static_cast<float>(extent.height);
        const FloatPoint p = DiskPoint(g, kAspectNameFraction * static_cast<float>(g.diskRadius),
                                       partner.screenAngle);
        // Subtracting 0.8 and adding 0.3 of the text size roughly centres the text on the point: a
        // name 20 wide at x 100.0 starts at 84 + 6 = 90.
        canvas.TextOut(static_cast<int>(p.x - 0.8f * w) + static_cast<int>(0.3f * w),
                       static_cast<int>(p.y - 0.8f * h) + static_cast<int>(0.3f * h), name);
    }
    // The star's own black spoke goes on top of its partners' spokes, and only when at least one
    // was drawn.
    if (count > 0) {
        canvas.SetPen({kBlack, 3, PenStyle::kSolid});
        canvas.Line(Truncated(FootPoint(g, star)), centre);
        SetPenWidth(canvas, 1);
    }
}

}  // namespace

void DrawLeaderLines(Canvas& canvas, const CZxChina& chart, const ChartDrawState& state,
                     int layer) {
    const StarLayout& own = LayoutOf(state, layer);
    const StarLayout& other = LayoutOf(state, layer == kNatalLayer ? kSecondLayer : kNatalLayer);
    for (const SectorBlock& block : own.sectors) {
        for (int row = 0; row < std::min<int>(block.count, kSectorPlacementCapacity); ++row) {
            const StarPlacement& star = block.placements[row];
            if (star.starId == kLifeDegree) continue;
            canvas.SetPen({StarColour(star.starId), 1, PenStyle::kSolid});
            canvas.Line(Truncated(FootPoint(state.geometry, star)),
                        Truncated(LabelPoint(state.geometry, star)));
            // Spokes belong only to the selected star, in the layer where it was selected.
            if (star.starId != state.selectedStar || layer != state.selectedLayer) continue;
            if (star.aspectShowState == 1) {
                DrawAspectSpokes(canvas, chart, state.geometry, star, star.ownAspects, own);
            } else if (star.aspectShowState == 2 && IsSecondChartKind(state.chartKind)) {
                DrawAspectSpokes(canvas, chart, state.geometry, star, star.otherAspects, other);
            }
        }
    }
}

void DrawStarLabels(Canvas& canvas, const CZxChina& chart, const ChartDrawState& state, int layer) {
    const StarLayout& layout = LayoutOf(state, layer);
    const LabelFont font = LabelFontOf(state.geometry, layout);
    // A selectedSector of −1 means no sector is selected; the tint also needs bLightColor.
    const bool selection = chart.Settings().bLightColor && state.selectedSector != -1;
    const WindowsColour background = BackgroundColour(chart.Settings().bkcolor);
    // The second person's names take their own colour, so the two people read apart.
    const bool secondPerson =
        layer == kSecondLayer && state.chartKind == static_cast<int>(ChartKind::kPair);
    for (int s = 0; s < kSectorCount; ++s) {
        const bool tinted =
            selection && (s == state.selectedSector ||
                          std::ranges::find(state.relatedSectors, s) != state.relatedSectors.end());
        // The brush is chosen once per sector, before any of its labels, so every name in the
        // sector gets the same tint or background.
        canvas.SetBrush({tinted ? kSelectionFill : background, BrushStyle::kSolid});
        const SectorBlock& block = layout.sectors[s];
        for (int row = 0; row < std::min<int>(block.count, kSectorPlacementCapacity); ++row) {
            const StarPlacement& star = block.placements[row];
            if (star.starId == kLifeDegree) continue;
            SetFontColour(canvas, secondPerson ? kPairColour : StarColour(star.starId));
            SetFontSize(canvas, font.size);
            const LabelPixel centre = LabelCentre(state.geometry, star);
            // The offset is half the layout's "国" cell rather than the measured name, so a name
            // one character wide is centred on the label point.
            canvas.TextOut(centre.x - font.width / 2, centre.y - font.height / 2,
                           STAR_SHORT_NAME[star.starId]);
        }
    }
    // Puts back the geometry's font size, which the large-label layout raises in the loop.
    SetFontSize(canvas, state.geometry.fontSize);
}

}  // namespace tavrel
