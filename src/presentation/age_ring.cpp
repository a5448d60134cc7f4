/*
 * Draws the yearly age ring of the chart disk between kRingRadii[5] and kRingRadii[6]. DrawAgeRing
 * steps a Julian day on by one year at a time from the chart's time. When it passes the start of
 * the next row of the first grid level, the arc per year becomes 30° divided by that row's years
 * and FitAgeFontSize refits the font. The fitted size stays set on the canvas across years and is
 * put back to the chart font at the end.
 */
#include "presentation/age_ring.h"

#include <numbers>
#include <string>

#include "presentation/canvas_style.h"
#include "presentation/disk_label.h"
#include "presentation/disk_rings.h"

namespace tavrel {

namespace {

constexpr int kSmallestAgeFontSize = 5;
constexpr double kDaysPerYear = 365.25;

}  // namespace

int FitAgeFontSize(Canvas& canvas, const DiskGeometry& geometry, float years) {
    const float radius = static_cast<float>(geometry.diskRadius);
    const float band = (kRingRadii[6] - kRingRadii[5]) * radius;
    // One year's share of a 30° palace, as arc length at 0.96R: for 10 years, 3° is 0.0524 rad,
    // giving about 0.050R.
    const float arc = (30.0f / years) * std::numbers::pi_v<float> / 180.0f * 0.96f * radius;
    const int widthLimit = static_cast<int>(0.9f * band);
    const int heightLimit = static_cast<int>(0.9f * arc);
    int size = geometry.fontSize;
    // The size drops before each measure, so the result is at most geometry.fontSize − 1. The loop
    // stops on reaching kSmallestAgeFontSize even if "88" still does not fit.
    do {
        --size;
        SetFontSize(canvas, size);
        const TextExtent extent = canvas.MeasureText("88");
        if (extent.width < widthLimit && extent.height < heightLimit) break;
    } while (size > kSmallestAgeFontSize);
    return size;
}

void DrawAgeRing(Canvas& canvas, const CZxChina& chart, const DiskGeometry& g) {
    const int iTilt = chart.Settings().iTilt;
    const TGridLevel& limits = chart.Grid().levels[0];
    const int life = chart.Natal().lifePalace.palace;
    double t = chart.Time().jdBeijing;
    // The starting longitude from the life palace: palace 3 gives (12 − 3) % 12 × 30 = 270°, and
    // palace 0 gives 0.
    float p = static_cast<float>((12 - life) % 12 * 30);
    std::size_t k = 0;
    float rate = 0.0f;
    SetFontColour(canvas, kBlack);
    canvas.SetPen({kBlack, 1, PenStyle::kSolid});
    const int lastAge = limits.rows[11].endAge;
    for (int n = 1; n <= lastAge; ++n) {
        t += kDaysPerYear;
        // rate starts at 0, so years before the first row's start keep p unchanged and their ticks
        // coincide.
        float span = rate;
        // Only one row can be entered per year. After all twelve are entered, the last rate holds
        // for any remaining years.
        if (k < 12 && t >= limits.rows[k].start) {
            const TGridRow& entered = limits.rows[k];
            ++k;
            // The part of this year before the new limit begins still runs at the old rate.
            const float f = static_cast<float>((entered.start - (t - kDaysPerYear)) / kDaysPerYear);
            const float d1 = f * rate;
            rate = 30.0f / entered.years;
            const float d2 = (1.0f - f) * rate;
            span = d1 + d2;
            FitAgeFontSize(canvas, g, entered.years);
        }
        p -= span;
        // Ages run backwards in longitude; this wraps p back into 0–360.
        if (p < 0.0f) p += 360.0f;
        const float tick = LongitudeToScreenAngle(g.baseAngle, p);
        canvas.Line(RingPixel(g, kRingRadii[5], tick), RingPixel(g, kRingRadii[6], tick));
        const float middle = LongitudeToScreenAngle(g.baseAngle, p + span / 2.0f);
        const std::string age = std::to_string(n);
        // Two-digit ages are stacked along the radius, tens at 0.94R and units at 0.98R, so each
        // digit needs only one glyph of the narrow arc.
        if (age.size() == 2) {
            PixelPoint q = RingPixel(g, 0.94f, middle);
            DrawDiskLabel(canvas, iTilt, age.substr(0, 1), q.x, q.y, middle);
            q = RingPixel(g, 0.98f, middle);
            DrawDiskLabel(canvas, iTilt, age.substr(1, 1), q.x, q.y, middle);
        } else {
            const PixelPoint q = RingPixel(g, 0.96f, middle);
            DrawDiskLabel(canvas, iTilt, age, q.x, q.y, middle);
        }
    }
    // Puts back the chart font that FitAgeFontSize changed.
    SetFontSize(canvas, g.fontSize);
}

}  // namespace tavrel
