/*
 * Lays out the year-keyed stars under the disk at positions counted in disk cells from the image's
 * bottom edge and the disk centre. A single x moves rightward through the block: the year entries,
 * then the legend, then column by column through the four star groups.
 */
#include "presentation/year_star_block.h"

#include <span>
#include <string>

#include "chart/year_stars.h"
#include "platform/utf8.h"
#include "presentation/chart_colours.h"
#include "presentation/information_text.h"

namespace tavrel {

namespace {

// Gap added before the stem stars and before the ten gods.
constexpr int kGroupGap = 10;

}  // namespace

void DrawColumnText(Canvas& canvas, int x, int y, std::string_view text) {
    const float step = static_cast<float>(canvas.TextHeight("字"));
    float down = 0;
    int index = 0;
    for (const std::string_view character : Utf8Characters(text)) {
        canvas.TextOut(x, y + static_cast<int>(down), character);
        // The step follows each character and grows by half after the second one: with a step of
        // 12 the characters start at 0, 12, 30 and 42 pixels down.
        down += index == 1 ? 1.5f * step : step;
        ++index;
    }
}

void DrawYearStarBlock(Canvas& canvas, const CZxChina& chart, const DiskGeometry& g,
                       std::string_view legend) {
    const TPositionSheet& natal = chart.Natal();
    const TYearStars stars =
        YearStars(chart.Time().yearPillar, natal.lifePalace.palace, natal.soundElement);
    const int w = g.cellWidth;
    const int h = g.cellHeight;

    UseBlockFont(canvas, g.fontSize - 2, kChartBlue);
    int x = g.centreX + w / 2;
    // y advances before each entry, so the first entry lands at imageHeight − 9.5 h.
    int y = g.imageHeight - 10 * h - h / 2;
    for (const std::string& entry : stars.fortune) {
        y += h;
        canvas.TextOut(x, y, entry);
    }

    x += 5 * w;
    UseBlockFont(canvas, g.fontSize - 2, kBlack);
    canvas.TextOut(x + w, g.imageHeight - h - 5, legend);

    UseBlockFont(canvas, g.fontSize - 2, kChartBlue);
    const int advance = canvas.TextWidth("国") + 3;
    const int top = g.imageHeight - 6 * h;
    const auto drawGroup = [&](std::span<const std::string> texts) {
        for (const std::string& text : texts) {
            // x moves before each column, so a group's first column sits one advance right of
            // where the group starts.
            x += advance;
            DrawColumnText(canvas, x, top, text);
        }
    };
    drawGroup(stars.transformations);
    x += kGroupGap;
    drawGroup(stars.stemStars);
    // The branch stars follow the stem stars with no extra gap.
    drawGroup(stars.branchStars);
    x += kGroupGap;
    drawGroup(stars.tenGods);
}

}  // namespace tavrel
