/*
 * Draws the fixed parts of the chart disk: the background and chart font, the selection tint, the
 * ring circles, the branch sectors with names, the direction arrows, the palace names with
 * starting ages, and the mansion ring. Every position comes from RingPixel as a fraction of R,
 * mostly taken from kRingRadii, at an angle offset from the geometry's base angle. DrawFrame
 * paints over the whole image and sets the chart font, so it comes before the other functions.
 * Most functions leave the pen solid black or the brush reset when they finish.
 */
#include "presentation/disk_rings.h"

#include <cstdio>
#include <vector>

#include "calendar/calendar_names.h"
#include "chart/mansions.h"
#include "chart/palaces.h"
#include "presentation/canvas_style.h"
#include "presentation/chart_colours.h"
#include "presentation/chart_draw_state.h"
#include "presentation/disk_label.h"

namespace tavrel {

namespace {

bool SectorSelectionShown(const CZxChina& chart, const ChartDrawState& state) {
    // A selectedSector of −1 means no sector is selected, and nothing is tinted unless bLightColor
    // is also set.
    return chart.Settings().bLightColor && state.selectedSector != -1;
}

}  // namespace

PixelRect CircleBox(const DiskGeometry& geometry, float fraction) {
    // Each side is truncated toward zero on its own. With centre 303, R 300 and fraction 0.1, the
    // box is 273..333 on both axes.
    const float r = fraction * static_cast<float>(geometry.diskRadius);
    const float cx = static_cast<float>(geometry.centreX);
    const float cy = static_cast<float>(geometry.centreY);
    return {static_cast<int>(cx - r), static_cast<int>(cy - r), static_cast<int>(cx + r),
            static_cast<int>(cy + r)};
}

int DrawFrame(Canvas& canvas, const CZxChina& chart, const DiskGeometry& g) {
    const WindowsColour background = BackgroundColour(chart.Settings().bkcolor);
    canvas.SetPen({kBlack, 1, PenStyle::kSolid});
    canvas.SetBrush({background, BrushStyle::kSolid});
    canvas.Rectangle({0, 0, canvas.Width(), canvas.Height()});
    CanvasFont font;
    font.face = std::string(kChartFontFace);
    font.size = g.fontSize;
    canvas.SetFont(font);
    // This height is the line height DrawLifeDegree takes as cellHeight.
    return canvas.TextHeight("字");
}

void DrawSelectionFill(Canvas& canvas, const CZxChina& chart, const ChartDrawState& state) {
    if (!SectorSelectionShown(chart, state)) return;
    const DiskGeometry& g = state.geometry;
    canvas.SetPen({kBlack, 1, PenStyle::kClear});
    canvas.SetBrush({kSelectionFill, BrushStyle::kSolid});
    const std::array<int, 4> sectors = {state.selectedSector, state.relatedSectors[0],
                                        state.relatedSectors[1], state.relatedSectors[2]};
    for (int s : sectors) {
        // Sector s starts at base − 7.5 + ((22 − s) mod 12) × 30. Sector 0 gives 10 × 30 = 300
        // past that base, sector 1 gives 270, and so each step of s moves 30° back.
        const float f = g.baseAngle - 7.5f + static_cast<float>((22 - s) % 12) * 30.0f;
        // The outer edge follows the rim with eleven points 3° apart. The inner edge is the
        // straight chord between its two ends at 0.1R.
        std::vector<PixelPoint> points;
        points.push_back(RingPixel(g, kRingRadii[0], f));
        for (int step = 0; step <= 10; ++step) {
            points.push_back(RingPixel(g, 1.0f, f - 3.0f * static_cast<float>(step)));
        }
        points.push_back(RingPixel(g, kRingRadii[0], f - 30.0f));
        canvas.Polygon(points);
    }
    // The pen goes back to solid black and the brush to solid background for the functions that
    // follow.
    canvas.SetPen({kBlack, 1, PenStyle::kSolid});
    canvas.SetBrush({BackgroundColour(chart.Settings().bkcolor), BrushStyle::kSolid});
}

void DrawDiskCircles(Canvas& canvas, const DiskGeometry& geometry, int chartKind) {
    canvas.SetPen({kBlack, 1, PenStyle::kSolid});
    // A clear brush keeps each circle from covering what is already drawn inside it.
    canvas.SetBrush({canvas.Brush().colour, BrushStyle::kClear});
    const bool secondChart = IsSecondChartKind(chartKind);
    for (int ring = 6; ring >= 0; --ring) {
        canvas.Ellipse(CircleBox(geometry, kRingRadii[static_cast<std::size_t>(ring)]));
        // The extra star circle is added only for an annual or moving chart, right after ring 3.
        if (ring == 3 && secondChart) canvas.Ellipse(CircleBox(geometry, kSecondStarCircle));
    }
}

void DrawBranchRing(Canvas& canvas, const CZxChina& chart, const DiskGeometry& g) {
    const WindowsColour background = BackgroundColour(chart.Settings().bkcolor);
    // Grey dots only read on white; on any other ground they are drawn black.
    const WindowsColour dots = background == kWhite ? kLightGrey : kBlack;
    SetFontColour(canvas, kBlack);
    for (int i = 0; i < 12; ++i) {
        // Boundary i lies 30° further back for each step of i. Its solid part runs from 0.1R to
        // 0.3R, and a dotted part in the dot colour runs on to the rim.
        const float theta = g.baseAngle - 7.5f - 30.0f * static_cast<float>(i);
        canvas.SetPen({kBlack, 1, PenStyle::kSolid});
        canvas.Line(RingPixel(g, kRingRadii[0], theta), RingPixel(g, kRingRadii[2], theta));
        canvas.SetPen({dots, 1, PenStyle::kDot});
        canvas.Line(RingPixel(g, kRingRadii[2], theta), RingPixel(g, 1.0f, theta));
        // The name sits half a sector (15°) behind boundary i, at 0.15R. Sector i shows branch (10
        // + i) mod 12: i = 0 shows branch 10, and i = 2 wraps to 0.
        const PixelPoint p = RingPixel(g, 0.15f, theta - 15.0f);
        DrawDiskLabel(canvas, chart.Settings().iTilt,
                      BRANCH_NAME[static_cast<std::size_t>((10 + i) % 12)], p.x, p.y,
                      theta - 15.0f);
    }
    canvas.SetPen({kBlack, 1, PenStyle::kSolid});
    canvas.SetBrush({background, BrushStyle::kSolid});
}

void DrawDirectionArrow(Canvas& canvas, const DiskGeometry& geometry, int ring, float longitude,
                        WindowsColour colour, int direction) {
    const float fraction = kRingRadii[static_cast<std::size_t>(ring)];
    const float a = LongitudeToScreenAngle(geometry.baseAngle, longitude);
    // The head is 8° from the start, against the direction's sign. Clockwise (1) subtracts 8°, and
    // counter-clockwise (−1) adds 8°.
    const float e = a - 8.0f * static_cast<float>(direction);
    const PixelPoint head = RingPixel(geometry, fraction, e);
    canvas.SetPen({colour, 2, PenStyle::kSolid});
    canvas.Arc(
        CircleBox(geometry, fraction), RingPixel(geometry, fraction, a), head,
        direction == kClockwise ? ArcDirection::kClockwise : ArcDirection::kCounterClockwise);
    // Both barbs run from the head to a point 65% of the way along the arc, one just inside the
    // circle (−0.03R) and one just outside (+0.02R).
    const float barb = a + (e - a) * 0.65f;
    canvas.Line(head, RingPixel(geometry, fraction - 0.03f, barb));
    canvas.Line(head, RingPixel(geometry, fraction + 0.02f, barb));
    // Only the width is reset; the arrow's colour stays on the pen.
    SetPenWidth(canvas, 1);
}

void DrawDirectionArrows(Canvas& canvas, const CZxChina& chart, const DiskGeometry& g) {
    DrawDirectionArrow(canvas, g, 3, 30.0f, kChartBlue, kCounterClockwise);
    DrawDirectionArrow(canvas, g, 3, 210.0f, kChartBlue, kCounterClockwise);
    const int life = chart.Natal().lifePalace.palace;
    // The palace arrow starts at longitude ((12 − life) mod 12) × 30, so life 3 gives 270 and life
    // 0 gives 0.
    DrawDirectionArrow(canvas, g, 2, static_cast<float>((12 - life) % 12 * 30), kChartBlue,
                       kClockwise);
}

void DrawPalaceRing(Canvas& canvas, const CZxChina& chart, const ChartDrawState& state) {
    const DiskGeometry& g = state.geometry;
    const int life = chart.Natal().lifePalace.palace;
    const bool male = chart.Request().isMale != 0;
    const TGridLevel& limits = chart.Grid().levels[0];
    // phi0 is the sector edge counted from the life palace. Life 10 makes (10 + 2) mod 12 = 0, so
    // phi0 = base − 7.5. A negative value is lifted by 360 once.
    float phi0 = g.baseAngle - 7.5f - static_cast<float>((life + 2) % 12) * 30.0f;
    if (phi0 < 0.0f) phi0 += 360.0f;
    // This converts the selected sector into a count from the life palace, so life 5 with sector 2
    // selected highlights palace 3.
    const int highlighted =
        SectorSelectionShown(chart, state) ? (life - state.selectedSector + 12) % 12 : -1;
    for (int i = 0; i < 12; ++i) {
        const float phi = phi0 + 30.0f * static_cast<float>(i);
        // The selection's blue wins over the life palace's red.
        SetFontColour(canvas, i == highlighted ? kChartBlue : i == 0 ? kChartRed : kBlack);
        SetFontSize(canvas, g.fontSize);
        // In each 30° sector, the name goes 22.5° behind phi and the age 7.5° behind, both at
        // 0.25R.
        PixelPoint p = RingPixel(g, 0.25f, phi - 22.5f);
        DrawDiskLabel(canvas, chart.Settings().iTilt, PalaceName(i, male, true), p.x, p.y,
                      phi - 22.5f);
        // Row j of the age limits covers the palace numbered (12 - j) mod 12.
        const TGridRow& row = limits.rows[static_cast<std::size_t>((12 - i) % 12)];
        char age[8];
        // %02d pads ages below 10, so 6 prints as 06.
        std::snprintf(age, sizeof age, "%02d", row.startAge);
        SetFontSize(canvas, g.fontSize - 2);
        p = RingPixel(g, 0.25f, phi - 7.5f);
        DrawDiskLabel(canvas, chart.Settings().iTilt, age, p.x, p.y, phi - 7.5f);
    }
    // The font size goes back to the full chart size, since the last label was drawn two points
    // smaller.
    SetFontSize(canvas, g.fontSize);
}

void DrawMansionRing(Canvas& canvas, const CZxChina& chart, const DiskGeometry& g) {
    // The mansions are laid end to end from the chart's origin, and a advances by each width.
    // Boundaries therefore fall on the running sum of widths, and each name sits at its mansion's
    // midpoint at 0.75R.
    float a = g.baseAngle - 67.5f + static_cast<float>(chart.MansionOrigin().origin);
    for (const TMansion& mansion : MANSIONS) {
        canvas.Line(RingPixel(g, kRingRadii[3], a), RingPixel(g, kRingRadii[4], a));
        const float middle = a + mansion.width / 2.0f;
        const PixelPoint p = RingPixel(g, 0.75f, middle);
        DrawDiskLabel(canvas, chart.Settings().iTilt, mansion.name, p.x, p.y, middle);
        a += mansion.width;
    }
}

}  // namespace tavrel
