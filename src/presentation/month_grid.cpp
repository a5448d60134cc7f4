#include "presentation/month_grid.h"

#include <algorithm>

namespace tavrel {

namespace {

constexpr CanvasBrush kGroundBrush{kGridBackground, BrushStyle::kSolid};
constexpr CanvasPen kGridPen{kBlack, 1, PenStyle::kSolid};

void SetFont(Canvas& canvas, int size, WindowsColour colour) {
    CanvasFont font = canvas.Font();
    font.size = size;
    font.colour = colour;
    canvas.SetFont(font);
}

// Room left between a text and the lines of its cell, on each side, so that the lunar dates of
// neighbouring days read apart.
constexpr int kCellPadding = 3;

// A text centred across the cell whose left edge is `left`, at the given top.
void CentredText(Canvas& canvas, int left, int width, int top, std::string_view text) {
    canvas.TextOut(left + (width - canvas.TextWidth(text)) / 2, top, text);
}

}  // namespace

GridSize MonthGridSize(const FontMetrics& metrics, int fontSize) {
    const auto measure = [&](int size, std::string_view text) {
        return metrics.Measure(CanvasFont{}.face, size, false, text);
    };
    // The widest text of each kind: a weekday name, the upper text of the first of the month
    // and of a term day, and a lunar date of five characters (longer ones have a size of their
    // own).
    const TextExtent texts[] = {measure(fontSize + 3, WeekHeaderText(0)),
                                measure(fontSize + 5, "12月"), measure(fontSize + 1, "30 小寒"),
                                measure(fontSize, "十一月廿九")};
    int cellWidth = 0;
    for (const TextExtent& text : texts) cellWidth = std::max(cellWidth, text.width);
    cellWidth += 2 * kCellPadding;
    // The day above its lunar date, each in half the row; the weekday names in a whole one.
    const int half = std::max(measure(fontSize + 5, "1").height, texts[3].height);
    const int rowHeight = std::max(2 * (half + kCellPadding), texts[0].height + 2 * kCellPadding);
    return {std::max(kMonthGridSize.width, 7 * cellWidth),
            std::max(kMonthGridSize.height, 7 * rowHeight)};
}

void DrawMonthGrid(Canvas& canvas, const MonthView& view, int fontSize) {
    const int width = canvas.Width();
    const int height = canvas.Height();
    const int cw = width / 7;
    const int rh = height / 7;

    canvas.SetBrush(kGroundBrush);
    canvas.SetPen({kGroundBrush.colour, 1, PenStyle::kSolid});
    canvas.Rectangle({0, 0, width + 1, height + 1});
    canvas.SetPen(kGridPen);
    for (int i = 1; i <= 6; ++i) {
        canvas.Line({0, i * rh}, {width, i * rh});
        canvas.Line({i * cw, 0}, {i * cw, height});
    }

    for (int column = 0; column < 7; ++column) {
        SetFont(canvas, fontSize + 3, WeekHeaderColour(column));
        const std::string name = WeekHeaderText(column);
        CentredText(canvas, column * cw, cw, (rh - canvas.TextHeight(name)) / 2, name);
    }

    for (const MonthCell& cell : view.cells) {
        const int left = cell.column * cw;
        const int top = cell.row * rh;
        SetFont(canvas, fontSize + cell.upperSizeOffset, cell.colour);
        CentredText(canvas, left, cw, top + (rh / 2 - canvas.TextHeight(cell.upperText)) / 2,
                    cell.upperText);
        SetFont(canvas, cell.lowerFixedSize != 0 ? cell.lowerFixedSize : fontSize, cell.colour);
        CentredText(canvas, left, cw,
                    top + rh / 2 + (rh / 2 - canvas.TextHeight(cell.lowerText)) / 2,
                    cell.lowerText);
        if (cell.chosen) {
            canvas.SetPen({kChosenFrameColour, 3, PenStyle::kSolid});
            canvas.SetBrush({kGroundBrush.colour, BrushStyle::kClear});
            canvas.Rectangle({left, top, left + cw, top + rh});
            canvas.SetPen(kGridPen);
            canvas.SetBrush(kGroundBrush);
        }
    }
}

}  // namespace tavrel
