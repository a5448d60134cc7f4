/*
 * Draws the time-selection grid's levels as rows of kGridCells cells on a canvas, and maps clicks
 * on the image back to a level and a cell. MeasurePickerImage sizes the image from font metrics of
 * the widest texts a cell can hold. DrawPickerRows clears the canvas, draws each level three text
 * heights tall, fills every cell through DrawCell and returns the level boxes. PickerCellAt reads
 * only those boxes, so it must be given the boxes from the last draw. On a paged level, the first
 * and last cells hold arrows instead of rows, and the row index shifts by one.
 */
#include "presentation/picker_rows.h"

#include <algorithm>
#include <string>

#include "calendar/calendar_names.h"
#include "presentation/canvas_style.h"

namespace tavrel {

namespace {

// Measuring and drawing both use this face, so the measured cell widths match the drawn texts.
constexpr std::string_view kFace = "宋体";
// The month cells write their dates two points smaller.
constexpr int kMonthDateShrink = 2;

// The texts for the upper and lower halves of one cell. smallLower draws the lower text
// kMonthDateShrink points smaller.
struct CellTexts {
    std::string upper;
    std::string lower;
    bool smallLower = false;
};

std::string Number(int n) { return std::to_string(n); }

// The branch and stem of a pillar number are taken as its remainders by 12 and 10.
std::string_view Branch(int pillar) { return BRANCH_NAME[static_cast<size_t>(pillar % 12)]; }
std::string_view Stem(int pillar) { return STEM_NAME[static_cast<size_t>(pillar % 10)]; }

// "12.3" or "闰4.1": the lunar month and day of a row.
std::string LunarText(const TGridRow& row) {
    return (row.isLeapMonth == 1 ? "闰" : "") + Number(row.lunarDate.month) + "." +
           Number(row.lunarDate.day);
}

// The clock hour at which the double hour of branch b begins: 子 23, 丑 1 … 亥 21.
int DoubleHourStart(int pillar) {
    const int b = pillar % 12;
    // This pairs with HourBranch in picker_controls: there hour 23 gives index 1, and here pillar
    // % 12 of 1 gives ((0) * 2 + 23) % 24 = 23. Likewise 2 gives 1, and 0 gives 45 % 24 = 21.
    return (((b + 11) % 12) * 2 + 23) % 24;
}

CellTexts TextsOf(const TGridRow& row) {
    // Level 1 holds age limits, 2 years, 3 months, 4 days, and every other level is a double hour.
    switch (row.level) {
        case 1: {
            // A limit of a single age reads "5岁", and a span reads "5-14岁".
            const std::string ages = row.startAge == row.endAge
                                         ? Number(row.startAge)
                                         : Number(row.startAge) + "-" + Number(row.endAge);
            return {row.label, ages + "岁"};
        }
        case 2: {
            // There is no year 0: the year before 1 is shown as -1.
            const int year = row.pillarYear <= 0 ? row.pillarYear - 1 : row.pillarYear;
            // Through the adjustment above, pillar year 0 prints as -1 and -5 prints as -6.
            return {Number(row.age) + "岁",
                    std::string(Stem(row.pillar)) + std::string(Branch(row.pillar)) + Number(year)};
        }
        case 3:
            return {
                row.label,
                Number(row.date.month) + "-" + Number(row.date.day) + "(" + LunarText(row) + ")",
                true};
        case 4: {
            // Days run from 23:00, so a row starting then is the next day's, as its lunar date.
            TDateRec day = row.date;
            // NextDay advances only the local copy, so row.date itself stays unchanged.
            if (day.hour == 23) MYiDateEx::NextDay(day);
            return {
                Number(day.month) + "-" + Number(day.day) + std::string(Branch(row.pillar)) + "日",
                "(" + LunarText(row) + ")"};
        }
        default:
            return {row.label, Number(DoubleHourStart(row.pillar)) + "点"};
    }
}

void SetPenAndBrush(Canvas& canvas, WindowsColour pen, PenStyle style, WindowsColour brush) {
    canvas.SetPen({pen, 1, style});
    canvas.SetBrush({brush, BrushStyle::kSolid});
}

// A text centred across the cell and down the half of it that starts at halfTop.
void CentredText(Canvas& canvas, const PixelRect& cell, int halfTop, int halfHeight,
                 const std::string& text) {
    // The text is centred on both axes, so a text 40 wide in a cell 88 wide starts 24 pixels in.
    const TextExtent extent = canvas.MeasureText(text);
    canvas.TextOut(cell.left + (cell.right - cell.left - extent.width) / 2,
                   halfTop + (halfHeight - extent.height) / 2, text);
}

void PagingArrow(Canvas& canvas, const PixelRect& cell, bool back) {
    const int mx = (cell.left + cell.right) / 2;
    const int my = (cell.top + cell.bottom) / 2;
    // d and v are a sixth of the cell, so the triangle spans the middle third both across and
    // down. The back arrow points left, the forward arrow right.
    const int d = (cell.right - cell.left) / 6;
    const int v = (cell.bottom - cell.top) / 6;
    SetPenAndBrush(canvas, kPickerArrowColour, PenStyle::kSolid, kPickerArrowColour);
    if (back) {
        const PixelPoint corners[] = {{mx - d, my}, {mx + d, my - v}, {mx + d, my + v}};
        canvas.Polygon(corners);
    } else {
        const PixelPoint corners[] = {{mx - d, my + v}, {mx - d, my - v}, {mx + d, my}};
        canvas.Polygon(corners);
    }
    // This restores the black pen and white brush that the grid lines and later cells rely on.
    SetPenAndBrush(canvas, kBlack, PenStyle::kSolid, kWhite);
}

void DrawCell(Canvas& canvas, const TGridLevel& level, const TGridSelection& selection, int c,
              const PixelRect& cell, int fontSize) {
    // On a paged level cell 0 is the back arrow, so cell c shows row firstShown + c − 1. For
    // example, firstShown 12 puts row 12 in cell 1. An unpaged level shows row firstShown in cell
    // 0.
    const int e = selection.firstShown + c - (level.paged ? 1 : 0);
    const bool chosen = e == selection.selected;
    if (chosen) {
        SetPenAndBrush(canvas, kBlack, PenStyle::kClear, kPickerSelectedColour);
        // The clear pen shades the cell without a border. Starting one pixel in from the left and
        // top leaves the cell's dividing lines visible.
        canvas.Rectangle({cell.left + 1, cell.top + 1, cell.right + 1, cell.bottom});
        // The solid pen is restored here because DrawPickerRows draws the next level's lines with
        // whatever pen is left.
        canvas.SetPen({kBlack, 1, PenStyle::kSolid});
    }
    if (level.paged && (c == 0 || c == kGridCells - 1)) {
        PagingArrow(canvas, cell, c == 0);
    } else if (e >= 0 && e < level.count) {
        const CellTexts texts = TextsOf(level.rows[static_cast<size_t>(e)]);
        const int half = (cell.bottom - cell.top) / 2;
        CentredText(canvas, cell, cell.top, half, texts.upper);
        if (texts.smallLower) SetFontSize(canvas, fontSize - kMonthDateShrink);
        CentredText(canvas, cell, cell.top + half, cell.bottom - cell.top - half, texts.lower);
        // The base size is restored after every cell, so a shrunken month date never carries into
        // the next cell.
        SetFontSize(canvas, fontSize);
    }
    // Only a shaded cell changed the brush, so only then is it reset to white.
    if (chosen) canvas.SetBrush({kWhite, BrushStyle::kSolid});
}

}  // namespace

// Each cell is as wide as the widest text plus half a text height. The image adds one pixel for
// the right border, plus the top offset, three text heights per level and half a height below the
// last level. For example, widest 80 and th 16 give cells of 88, levels 48 high, and a width of 88
// · kGridCells + 1.
PickerImageSize MeasurePickerImage(const FontMetrics& metrics, int fontSize) {
    // The widest texts a cell holds: a long age limit, a day and a month date with a leap month.
    const int widest = std::max(
        {metrics.Measure(kFace, fontSize, false, "106-120岁").width,
         metrics.Measure(kFace, fontSize, false, "12-31亥日").width,
         metrics.Measure(kFace, fontSize, false, "(闰12.30)").width,
         metrics.Measure(kFace, fontSize - kMonthDateShrink, false, "12-31(闰12.30)").width});
    // The height of "国" is the line height, the same measure DrawPickerRows takes through
    // TextHeight.
    const int th = metrics.Measure(kFace, fontSize, false, "国").height;
    const int cell = widest + th / 2;
    return {cell * kGridCells + 1, kPickerRowsTop + kGridLevelCount * 3 * th + th / 2};
}

PickerBoxes DrawPickerRows(Canvas& canvas, const TTimeGrid& grid, int fontSize, int top) {
    CanvasFont font;
    font.face = std::string(kFace);
    font.size = fontSize;
    canvas.SetFont(font);
    const int width = canvas.Width();
    const int th = canvas.TextHeight("国");
    SetPenAndBrush(canvas, kWhite, PenStyle::kSolid, kWhite);
    // The whole canvas is cleared first, so leftovers from an earlier grid vanish.
    canvas.Rectangle({0, 0, width, canvas.Height()});
    SetPenAndBrush(canvas, kBlack, PenStyle::kSolid, kWhite);

    PickerBoxes boxes{};
    // Integer division can leave a few pixels of slack right of the last cell. The box still spans
    // the full width, which is why PickerCellAt can report a cell of kGridCells.
    const int cw = width / kGridCells;
    int y = top;
    for (int l = 0; l < kGridLevelCount; ++l) {
        const PixelRect box{0, y, width, y + 3 * th};
        boxes[static_cast<size_t>(l)] = box;
        canvas.Line({0, box.top}, {width, box.top});
        // Only the inner dividers are drawn here. The left and right borders are drawn once after
        // all levels.
        for (int c = 0; c < kGridCells - 1; ++c) {
            canvas.Line({(c + 1) * cw, box.top}, {(c + 1) * cw, box.bottom});
        }
        for (int c = 0; c < kGridCells; ++c) {
            DrawCell(canvas, grid.levels[static_cast<size_t>(l)],
                     grid.selections[static_cast<size_t>(l)], c,
                     {c * cw, box.top, (c + 1) * cw, box.bottom}, fontSize);
        }
        y = box.bottom;
    }
    canvas.Line({0, y}, {width, y});
    canvas.Line({0, top}, {0, y});
    // The right border goes at width − 1 so that it lies inside the canvas.
    canvas.Line({width - 1, top}, {width - 1, y});
    return boxes;
}

std::optional<PickerCell> PickerCellAt(const PickerBoxes& boxes, int x, int y) {
    for (int level = 0; level < kGridLevelCount; ++level) {
        const PixelRect& box = boxes[static_cast<size_t>(level)];
        if (x < box.left || x >= box.right || y < box.top || y >= box.bottom) continue;
        const int cellWidth = (box.right - box.left) / kGridCells;
        // With width 1057 and cells of 88, x 1056 gives 1056 / 88 = 12, which is kGridCells, in
        // the slack. A level narrower than kGridCells pixels has a cell width of 0 and also
        // reports kGridCells.
        return PickerCell{level, cellWidth > 0 ? (x - box.left) / cellWidth : kGridCells};
    }
    return std::nullopt;
}

}  // namespace tavrel
