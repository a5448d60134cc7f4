/*
 * Draws the natal chart's own marks on the mansion ring: house cusp lines with house numbers, the
 * life degree's line with its mansion and degree written at the disk centre, and the fortune
 * point's dot. Each function sets the pen, brush or font it needs and restores only part of that
 * state at the end. Callers should therefore set what they need again afterwards.
 */
#include "presentation/disk_marks.h"

#include <cstdio>
#include <string>

#include "chart/mansions.h"
#include "chart/star_list.h"
#include "presentation/canvas_style.h"
#include "presentation/chart_colours.h"
#include "presentation/disk_label.h"
#include "presentation/disk_rings.h"

namespace tavrel {

void DrawHouseCusps(Canvas& canvas, const CZxChina& chart, const DiskGeometry& g) {
    const float* cusps = chart.Natal().houseCusps;
    SetFontSize(canvas, g.fontSize - 2);
    for (int i = 0; i < kHouseCount; ++i) {
        const WindowsColour colour = i == 0 ? kChartRed : kChartBlue;
        canvas.SetPen({colour, canvas.Pen().width, PenStyle::kDot});
        SetFontColour(canvas, colour);
        const float cusp = cusps[i];
        // Cusps use the same base angle − 67.5 offset as the mansion ring, so the lines fall in
        // its frame. With base 37.5 and a cusp at 100, the line is at screen angle 70.
        const float c = g.baseAngle - 67.5f + cusp;
        canvas.Line(RingPixel(g, kRingRadii[3], c), RingPixel(g, kRingRadii[4], c));
        // A house spans from its cusp to the next, wrapping after the twelfth. A span across 0°,
        // such as 350 to 20, gives −330, which becomes 30, so the number sits at the span's
        // midpoint.
        float d = cusps[(i + 1) % kHouseCount] - cusp;
        if (d < 0.0f) d += 360.0f;
        if (d >= 360.0f) d -= 360.0f;
        const PixelPoint p = RingPixel(g, 0.67f, c + d / 2.0f);
        TextCentredOn(canvas, p.x, p.y, std::to_string(i + 1));
    }
    // Only the style goes back to solid; the last cusp's colour and width stay on the pen.
    CanvasPen pen = canvas.Pen();
    pen.style = PenStyle::kSolid;
    canvas.SetPen(pen);
}

void DrawLifeDegree(Canvas& canvas, const CZxChina& chart, const DiskGeometry& g, int cellHeight) {
    const TPlacedPoint& life = chart.Natal().points[kLifeDegree];
    SetFontSize(canvas, g.fontSize);
    const int width = canvas.Pen().width;
    // The mark is drawn at twice the current pen width, and that width is put back right after.
    canvas.SetPen({kChartRed, 2 * width, PenStyle::kSolid});
    const float a = g.baseAngle - 67.5f + static_cast<float>(life.longitude);
    canvas.Line(RingPixel(g, kRingRadii[3], a), RingPixel(g, kRingRadii[4], a));
    SetPenWidth(canvas, width);
    char text[32];
    // %02d zero-pads the degree within the mansion after truncation, so 5.8 prints as 05.
    std::snprintf(text, sizeof text, "命%s%02d", std::string(MANSIONS[life.mansion].name).c_str(),
                  static_cast<int>(life.degreeInMansion));
    // The text is centred horizontally on the disk centre and raised half a line, so its middle
    // lies on the centre.
    canvas.TextOut(g.centreX - canvas.TextWidth(text) / 2, g.centreY - cellHeight / 2, text);
}

void DrawFortunePoint(Canvas& canvas, const CZxChina& chart, const DiskGeometry& g) {
    canvas.SetBrush({kFortuneColour, BrushStyle::kSolid});
    canvas.SetPen({kFortuneColour, canvas.Pen().width, PenStyle::kSolid});
    const float angle = LongitudeToScreenAngle(
        g.baseAngle, static_cast<float>(chart.Natal().fortunePoint.longitude));
    const PixelPoint p = RingPixel(g, kRingRadii[4], angle);
    canvas.Ellipse({p.x - 3, p.y - 3, p.x + 3, p.y + 3});
    // The brush ends clear in the background colour, so later ellipses draw only their outlines.
    canvas.SetBrush({BackgroundColour(chart.Settings().bkcolor), BrushStyle::kClear});
}

}  // namespace tavrel
