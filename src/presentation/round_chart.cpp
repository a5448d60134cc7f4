/*
 * Draws a round chart onto a canvas as one fixed sequence of ring and label painters, back to
 * front, so later layers cover earlier ones. DrawRoundChart takes its geometry, chart kind and
 * arrow switch from the shared draw state. DrawSecondChartStars is a separate call that adds the
 * second layer of stars for the kinds that have one.
 */
#include "presentation/round_chart.h"

#include "presentation/age_ring.h"
#include "presentation/canvas_style.h"
#include "presentation/chart_colours.h"
#include "presentation/disk_marks.h"
#include "presentation/disk_rings.h"
#include "presentation/spirit_ring.h"
#include "presentation/star_drawing.h"

namespace tavrel {

void DrawRoundChart(Canvas& canvas, const CZxChina& chart, const ChartDrawState& state) {
    const TChartSettings& settings = chart.Settings();
    const DiskGeometry& g = state.geometry;
    const WindowsColour background = BackgroundColour(settings.bkcolor);
    // DrawFrame returns the text cell height, which DrawLifeDegree needs later to place its text.
    const int cellHeight = DrawFrame(canvas, chart, g);
    DrawSelectionFill(canvas, chart, state);
    DrawDiskCircles(canvas, g, state.chartKind);
    DrawBranchRing(canvas, chart, g);
    if (state.showArrows) DrawDirectionArrows(canvas, chart, g);
    DrawPalaceRing(canvas, chart, state);
    DrawAgeRing(canvas, chart, g);
    DrawMansionRing(canvas, chart, g);
    if (settings.b12Gong) DrawHouseCusps(canvas, chart, g);
    DrawLifeDegree(canvas, chart, g, cellHeight);
    // Leader lines and star labels are drawn over a solid brush of the background colour, so they
    // stand out from the rings already drawn.
    canvas.SetBrush({background, BrushStyle::kSolid});
    DrawLeaderLines(canvas, chart, state, kNatalLayer);
    DrawStarLabels(canvas, chart, state, kNatalLayer);
    DrawFortunePoint(canvas, chart, g);
    // The annual chart's spirits are those of its own year, drawn with its information.
    if (state.chartKind != static_cast<int>(ChartKind::kAnnual)) {
        // Natal, moving and pair charts show the spirits of the natal year pillar here. The annual
        // chart's spirits are drawn by DrawAnnualInformation from the annual pillars.
        SpiritRing(canvas, chart, g).Fill(chart.Time().yearPillar);
    }
}

void DrawSecondChartStars(Canvas& canvas, const CZxChina& chart, const ChartDrawState& state) {
    // Returns before touching the canvas for any kind that has no second set of stars.
    if (!IsSecondChartKind(state.chartKind)) return;
    const WindowsColour background = BackgroundColour(chart.Settings().bkcolor);
    SetFontSize(canvas, state.geometry.fontSize);
    canvas.SetBrush({background, BrushStyle::kSolid});
    DrawLeaderLines(canvas, chart, state, kSecondLayer);
    DrawStarLabels(canvas, chart, state, kSecondLayer);
    // The brush is left clear, so text drawn after this call has no filled background.
    canvas.SetBrush({background, BrushStyle::kClear});
}

}  // namespace tavrel
