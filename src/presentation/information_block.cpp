/*
 * Draws the texts around the chart disk in a fixed order: the header, the aspect caption, the
 * birth and natal columns, the house list, then the year-keyed star block with the aspect legend.
 * All of these use the state's geometry. The brush is cleared first so every text after it goes on
 * a transparent background.
 */
#include "presentation/information_block.h"

#include "presentation/aspect_legend.h"

#include "presentation/aspect_caption.h"
#include "presentation/birth_column.h"
#include "presentation/chart_colours.h"
#include "presentation/house_list.h"
#include "presentation/information_text.h"
#include "presentation/natal_column.h"
#include "presentation/year_star_block.h"

namespace tavrel {

namespace {

constexpr std::string_view kSubtitle = "七政四余";

struct KindTitle {
    std::string_view name;
    WindowsColour colour;
};

// The kind is compared as an int against the enum values. Any other value, natal included, gets
// the natal title in red.
KindTitle TitleOfKind(int kind) {
    if (kind == static_cast<int>(ChartKind::kAnnual)) return {"流年盘", kChartGreen};
    if (kind == static_cast<int>(ChartKind::kMoving)) return {"动盘", kMovingColour};
    if (kind == static_cast<int>(ChartKind::kPair)) return {"合盘", kPairColour};
    return {"本命盘", kChartRed};
}

void DrawHeader(Canvas& canvas, const DiskGeometry& g, int kind) {
    UseBlockFont(canvas, g.fontSize, kChartRed);
    canvas.TextOut(6, 9, "Tavrel");
    // The subtitle sits 1.5 cell heights below the name at y 9, truncated to a whole pixel: with
    // cellHeight 20 it lands at 39. The kind's title goes two cells further down.
    const int y = static_cast<int>(9.0f + 1.5f * static_cast<float>(g.cellHeight));
    canvas.TextOut(6, y, kSubtitle);
    const KindTitle title = TitleOfKind(kind);
    UseBlockFont(canvas, g.fontSize, title.colour);
    canvas.TextOut(6, y + 2 * g.cellHeight, title.name);
}

}  // namespace

void DrawInformationBlock(Canvas& canvas, const CZxChina& chart, ChartDrawState& state,
                          std::string_view placeText) {
    const DiskGeometry& g = state.geometry;
    ClearTextBackground(canvas);
    if (RoundViewShown(state)) DrawHeader(canvas, g, state.chartKind);
    DrawAspectCaption(canvas, g, state.aspectCaption);
    DrawBirthColumn(canvas, chart, g, placeText);
    DrawNatalColumn(canvas, chart, g);
    // The house list appears only for a natal chart, and only when the chart's settings have
    // b12Gong set.
    if (state.chartKind == static_cast<int>(ChartKind::kNatal) && chart.Settings().b12Gong) {
        DrawHouseList(canvas, chart, g);
    }
    DrawYearStarBlock(canvas, chart, g, AspectLegend(chart.GetAspectDefinitions(), false));
}

}  // namespace tavrel
