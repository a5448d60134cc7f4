#include "presentation/square_cell.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>

#include "calendar/calendar_names.h"
#include "chart/mansions.h"
#include "chart/star_list.h"
#include "presentation/chart_colours.h"

namespace tavrel {

namespace {

// The square chart names the palaces alike for both sexes.
constexpr std::array<std::string_view, 12> kCellPalaceName = {"命", "财", "兄", "田", "男", "奴",
                                                              "妻", "疾", "迁", "官", "福", "相"};

void SetFont(Canvas& canvas, int size, bool bold, WindowsColour colour) {
    CanvasFont font = canvas.Font();
    font.size = size;
    font.bold = bold;
    font.colour = colour;
    canvas.SetFont(font);
}

std::string Branch(int branch) {
    return std::string(BRANCH_NAME[static_cast<std::size_t>(branch)]);
}

std::string Mansion(int mansion) {
    return std::string(MANSIONS[static_cast<std::size_t>(mansion)].name);
}

// "子宫角3", and for the life palace also the degree in the sign: "子宫角3子12".
std::string StartText(const TPalaceCell& cell, int number) {
    std::string text =
        Branch(cell.palace) + "宫" + Mansion(cell.mansion) + std::to_string(cell.mansionDegree);
    if (number == 0) text += Branch(cell.palace) + std::to_string(cell.signDegree);
    return text;
}

// The largest size from the chart font down at which the stars side by side stay narrower than
// the cell.
int StarFontSize(Canvas& canvas, int fontSize, int starCount, int cellWidth) {
    int size = fontSize;
    SetFont(canvas, size, true, kBlack);
    while (size > kMinCellStarFontSize &&
           1.5f * static_cast<float>(starCount * canvas.TextWidth("国")) >=
               static_cast<float>(cellWidth)) {
        --size;
        SetFont(canvas, size, true, kBlack);
    }
    return size;
}

// The stars of one chart in a cell.
struct CellStars {
    const TPalaceCell& cell;
    const TPositionSheet& sheet;
    bool pair;  // the second person's: names in kPairColour
};

// Draws the stars in columns from (x, top) at `size` while the cell has columns left (counted
// in `column`), and returns the x after the last column.
int DrawStars(Canvas& canvas, int x, int top, int cellWidth, const CellStars& stars, int size,
              int& column) {
    SetFont(canvas, size, true, kBlack);
    const int tw = canvas.TextWidth("国");
    const int th = canvas.TextHeight("国");
    const float step = 1.5f * static_cast<float>(tw);
    const int columns = static_cast<int>(static_cast<float>(cellWidth) / step);
    for (int i = 0; i < stars.cell.starCount && column < columns; ++i, ++column) {
        const int star = stars.cell.stars[i];
        SetFont(canvas, size, true, stars.pair ? kPairColour : StarColour(star));
        canvas.TextOut(x, top, STAR_SHORT_NAME[static_cast<std::size_t>(star)]);
        SetFont(canvas, size, false, kBlack);
        const TPlacedPoint& point = stars.sheet.points[star];
        const std::array<std::string, 4> pieces = {
            Mansion(point.mansion), std::to_string(static_cast<int>(point.degreeInMansion)),
            Branch(point.palace), std::to_string(static_cast<int>(point.degreeInSign))};
        int y = top + th + th / 4;
        for (const std::string& piece : pieces) {
            const TextExtent extent = canvas.MeasureText(piece);
            canvas.TextOut(x + (tw - extent.width) / 2, y, piece);
            y += extent.height;
        }
        x += static_cast<int>(step);
    }
    return x;
}

// The spirits right-aligned in the box, one per line from its top, at the largest size from the
// chart font down to 9 that shows them all, else at 9 as many as the box holds.
void DrawSpirits(Canvas& canvas, const PixelRect& box, const TPalaceCell& cell, int fontSize) {
    const int width = box.right - box.left;
    const int height = box.bottom - box.top;
    int lineHeight = 0;
    int lines = 0;
    for (int size = fontSize;; --size) {
        SetFont(canvas, size, false, kBlack);
        const TextExtent extent = canvas.MeasureText("国民");
        lineHeight = extent.height + 3;
        lines = height > 0 ? height / lineHeight : 0;
        const bool fits =
            extent.width <= width && lineHeight <= height && lines >= cell.spiritCount;
        if (fits || size <= kMinCellSpiritFontSize) break;
    }
    const int shown = std::min<int>(cell.spiritCount, lines);
    for (int i = 0; i < shown; ++i) {
        const std::string_view name = cell.Spirit(i);
        canvas.TextOut(box.right - canvas.TextWidth(name), box.top + i * lineHeight, name);
    }
}

}  // namespace

void DrawPalaceCell(Canvas& canvas, const SquareGrid& grid, PixelPoint corner,
                    const TPalaceCell& cell, int number, const TPositionSheet& sheet,
                    const PalaceCellStyle& style) {
    const int x = corner.x;
    const int y = corner.y;
    const int cw = grid.cellWidth;
    const int ch = grid.cellHeight;
    SetFont(canvas, style.fontSize, false, kBlack);
    const int tw = canvas.TextWidth("国");
    const int th = canvas.TextHeight("国");
    const int baseline = y + ch - th - 4;
    canvas.TextOut(x + 4, baseline, StartText(cell, number));

    const int nameX = x + cw - tw - 4;
    SetFont(canvas, style.fontSize, true, number == 0 ? kChartRed : kChartGreen);
    canvas.TextOut(nameX, baseline, kCellPalaceName[static_cast<std::size_t>(number)]);
    SetFont(canvas, style.fontSize, false, kBlack);
    if (style.showSource) {
        const std::string source = Branch(cell.sourceBranch);
        SetFont(canvas, style.fontSize, false, kGrey);
        canvas.TextOut(nameX - canvas.TextWidth(source) - 6, baseline, source);
    }

    const int total = cell.starCount + (style.pairCell != nullptr ? style.pairCell->starCount : 0);
    const int size = StarFontSize(canvas, style.fontSize, total, cw);
    int column = 0;
    int starsEnd = DrawStars(canvas, x + 4, y + 4, cw, {cell, sheet, false}, size, column);
    if (style.pairCell != nullptr && style.pairSheet != nullptr) {
        starsEnd = DrawStars(canvas, starsEnd, y + 4, cw, {*style.pairCell, *style.pairSheet, true},
                             size, column);
    }
    DrawSpirits(canvas, {starsEnd, y + 4, x + cw - 4, y + ch - style.cellHeight - 8}, cell,
                style.fontSize);
}

}  // namespace tavrel
