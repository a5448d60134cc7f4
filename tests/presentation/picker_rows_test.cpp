/*
 * Checks the picker image. DrawPickerRows paints each level of a TTimeGrid as a strip of twelve
 * cells onto a RecordingCanvas and returns each level's box. PickerCellAt turns a pressed pixel
 * back into a level and cell using those boxes, and MeasurePickerImage sizes the image from font
 * metrics. The fixture fills the grid through AddRow and calls Draw once. It then sorts the
 * recorded calls into cells by one anchor point, so each test reads back only the texts, fills or
 * arrows of one cell. All pixel numbers follow the fixed metrics, so every expectation is exact.
 */
#include "presentation/picker_rows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/fixed_font_metrics.h"
#include "presentation/recording_canvas.h"

namespace tavrel {
namespace {

// Fixed metrics at 10 points: every text is 13 pixels high, a full-width character 13 and an
// ASCII character 6 pixels wide. Cells are 60 pixels wide, levels 39 pixels high from y = 5.
constexpr int kSize = 10;
constexpr int kCell = 60;
constexpr int kLevel = 39;
// One pixel past twelve cells of 60, 721 in all, so the right frame line at x = 720 still falls
// inside the image.
constexpr int kWidth = kCell * kGridCells + 1;

// Top row of a level: level 2 starts at 5 + 2 × 39 = 83, and LevelTop(5) = 200 is the bottom edge
// of the last level.
int LevelTop(int level) { return kPickerRowsTop + level * kLevel; }

class PickerRowsTest : public ::testing::Test {
  protected:
    // Fills the level's next free slot, whose index is its current count. row.level is stored
    // one-based, and shown follows count so every added row is drawn unless a test pages the level
    // afterwards.
    TGridRow& AddRow(int level) {
        TGridLevel& rows = grid.levels[static_cast<size_t>(level)];
        TGridRow& row = rows.rows[static_cast<size_t>(rows.count)];
        row.level = static_cast<uint8_t>(level + 1);
        ++rows.count;
        rows.shown = rows.count;
        return row;
    }
    void Draw() { boxes = DrawPickerRows(canvas, grid, kSize); }

    // A call belongs to a cell by one anchor: a rectangle's top-left, a polygon's first point,
    // otherwise its from point. The lower bound on y is strict, so the level's own top frame line
    // at exactly LevelTop(level) is never counted as content. A selection fill starting one pixel
    // lower, at LevelTop(4) + 1, still lands in its cell.
    std::vector<const CanvasCall*> CallsIn(int level, int cell, CanvasOperation operation) const {
        std::vector<const CanvasCall*> found;
        for (const CanvasCall& call : canvas.Calls()) {
            if (call.operation != operation) continue;
            const PixelPoint at = operation == CanvasOperation::kRectangle
                                      ? PixelPoint{call.box.left, call.box.top}
                                  : operation == CanvasOperation::kPolygon ? call.points.at(0)
                                                                           : call.from;
            if (at.x >= cell * kCell && at.x < (cell + 1) * kCell && at.y > LevelTop(level) &&
                at.y < LevelTop(level + 1)) {
                found.push_back(&call);
            }
        }
        return found;
    }
    std::vector<std::string> TextsIn(int level, int cell) const {
        std::vector<std::string> texts;
        for (const CanvasCall* call : CallsIn(level, cell, CanvasOperation::kTextOut)) {
            texts.push_back(call->text);
        }
        return texts;
    }

    TTimeGrid grid;
    RecordingCanvas canvas{kWidth, 220};
    PickerBoxes boxes{};
};

TEST_F(PickerRowsTest, LevelsAreStripsOfTwelveCellsFramedInBlack) {
    Draw();
    for (int level = 0; level < kGridLevelCount; ++level) {
        EXPECT_EQ(boxes[static_cast<size_t>(level)],
                  (PixelRect{0, LevelTop(level), kWidth, LevelTop(level + 1)}));
    }
    std::vector<std::string> lines;
    for (const CanvasCall& call : canvas.Calls()) {
        if (call.operation != CanvasOperation::kLine) continue;
        EXPECT_EQ(call.pen, (CanvasPen{kBlack, 1, PenStyle::kSolid}));
        // Describe's text is cut before " pen" so only the geometry is compared; the pen is
        // checked on the line above.
        lines.push_back(Describe(call).substr(0, Describe(call).find(" pen")));
    }
    // Per level a top line and eleven cell edges; then the bottom and the two sides.
    ASSERT_EQ(lines.size(), 5u * 12 + 3);
    // Order: level 0's top line, then its cell edges at x = 60 to 660 (indices 1 to 11), then
    // level 1's top at y = 44 as index 12. The last three are the bottom at y = 200 and the sides
    // at x = 0 and x = 720.
    EXPECT_EQ(lines[0], "line (0,5)-(721,5)");
    EXPECT_EQ(lines[1], "line (60,5)-(60,44)");
    EXPECT_EQ(lines[11], "line (660,5)-(660,44)");
    EXPECT_EQ(lines[12], "line (0,44)-(721,44)");
    EXPECT_EQ(lines[60], "line (0,200)-(721,200)");
    EXPECT_EQ(lines[61], "line (0,5)-(0,200)");
    EXPECT_EQ(lines[62], "line (720,5)-(720,200)");
    // The image is cleared white first.
    const CanvasCall& clear = canvas.Calls().front();
    // The first call is the clear, and it already carries the font that every later text starts
    // from.
    EXPECT_EQ(clear.box, (PixelRect{0, 0, kWidth, 220}));
    EXPECT_EQ(clear.brush.colour, kWhite);
    EXPECT_EQ(clear.font, (CanvasFont{"宋体", kSize, false, kBlack, 0}));
}

// A press finds the level and cell it was drawn in; the pixel right of the twelfth cell and a
// level too narrow for cells hold none, and outside every level there is nothing.
TEST_F(PickerRowsTest, APressIsTheLevelAndCellDrawnThere) {
    Draw();
    // A box's top row counts as inside. LevelTop(2) + 38 is the last row of level 2, so (181, 116)
    // falls in cell 3.
    EXPECT_EQ(PickerCellAt(boxes, 5, LevelTop(0)), (PickerCell{0, 0}));
    EXPECT_EQ(PickerCellAt(boxes, 3 * kCell + 1, LevelTop(2) + kLevel - 1), (PickerCell{2, 3}));
    EXPECT_EQ(PickerCellAt(boxes, 12 * kCell - 1, LevelTop(4) + 5), (PickerCell{4, 11}));
    // x = 720 is still inside the level box, whose right edge is 721, but it lies past twelve
    // cells of 60. So it yields cell index kGridCells rather than nullopt.
    EXPECT_EQ(PickerCellAt(boxes, 12 * kCell, LevelTop(4) + 5), (PickerCell{4, kGridCells}));
    // LevelTop(5) = 200 is the last box's bottom and lies outside it, as does the row just above
    // the first level.
    EXPECT_EQ(PickerCellAt(boxes, 5, LevelTop(5)), std::nullopt);
    EXPECT_EQ(PickerCellAt(boxes, 5, LevelTop(0) - 1), std::nullopt);
    PickerBoxes narrow{};
    narrow[0] = {0, 0, 11, 20};
    EXPECT_EQ(PickerCellAt(narrow, 3, 3), (PickerCell{0, kGridCells}));
}

TEST_F(PickerRowsTest, EachLevelWritesItsRowsTwoLines) {
    // Level 0 rows print a label over an age span; a row whose start and end age are equal prints
    // that one age.
    TGridRow& limit = AddRow(0);
    limit.label = "命宫";
    limit.startAge = 16;
    limit.endAge = 30;
    TGridRow& single = AddRow(0);
    single.label = "相貌宫";
    single.startAge = single.endAge = 1;
    TGridRow& year = AddRow(1);
    year.age = 21;
    year.pillar = 27;  // 庚寅
    year.pillarYear = 2010;
    TGridRow& early = AddRow(1);
    early.age = 3;
    early.pillar = 57;  // 庚申
    // pillarYear 0 is written as -1 under the pillar.
    early.pillarYear = 0;
    TGridRow& month = AddRow(2);
    month.label = "寅月";
    month.date = {2010, 2, 4, 6, 42};
    month.lunarDate = {2009, 12, 21, 0, 0};
    TGridRow& leap = AddRow(2);
    leap.label = "午月";
    leap.date = {2009, 6, 5, 20, 59};
    leap.lunarDate = {2009, 5, 13, 0, 0};
    // isLeapMonth puts 闰 before the lunar month in brackets.
    leap.isLeapMonth = 1;
    TGridRow& first = AddRow(3);
    first.pillar = 13;  // 丙子
    first.date = {2010, 2, 28, 10, 5};
    first.lunarDate = {2010, 1, 15, 0, 0};
    TGridRow& day = AddRow(3);  // begins at 23:00 of the evening before
    day.pillar = 14;
    // At 23:00 the row is shown with the next calendar date, 3-1 rather than 2-28. The branch
    // after the date follows the pillar: 13, 14 and 15 give 子, 丑 and 寅.
    day.date = {2010, 2, 28, 23, 0};
    day.lunarDate = {2010, 1, 16, 0, 0};
    TGridRow& leapDay = AddRow(3);
    leapDay.pillar = 15;
    leapDay.date = {2009, 6, 30, 23, 0};
    leapDay.lunarDate = {2009, 5, 9, 0, 0};
    leapDay.isLeapMonth = 1;
    TGridRow& zi = AddRow(4);
    zi.label = "子时";
    zi.pillar = 37;  // 庚子
    TGridRow& you = AddRow(4);
    you.label = "酉时";
    you.pillar = 46;  // 己酉
    Draw();

    const struct {
        int level;
        int cell;
        std::vector<std::string> texts;
    } cases[] = {
        {0, 0, {"命宫", "16-30岁"}},    {0, 1, {"相貌宫", "1岁"}},
        {1, 0, {"21岁", "庚寅2010"}},   {1, 1, {"3岁", "庚申-1"}},  // no year 0
        {2, 0, {"寅月", "2-4(12.21)"}}, {2, 1, {"午月", "6-5(闰5.13)"}},
        {3, 0, {"2-28子日", "(1.15)"}}, {3, 1, {"3-1丑日", "(1.16)"}},
        {3, 2, {"7-1寅日", "(闰5.9)"}}, {4, 0, {"子时", "23点"}},
        {4, 1, {"酉时", "17点"}},       {4, 2, {}},  // no row: an empty cell
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TextsIn(c.level, c.cell), c.texts) << c.level << "/" << c.cell;
    }
    // Centred in the cell, the upper line in the level's upper half and the lower in its lower.
    const std::vector<const CanvasCall*> texts = CallsIn(0, 0, CanvasOperation::kTextOut);
    ASSERT_EQ(texts.size(), 2u);
    // The level's 39 rows split into 19 above and 20 below. "命宫" is two characters of 13, 26 wide,
    // so x = 17 and y = 5 + 3 = 8. "16-30岁" is five ASCII characters of 6 plus one of 13, 43 wide,
    // so x = 8 and y = 5 + 19 + 3 = 27.
    EXPECT_EQ(texts[0]->from, (PixelPoint{(60 - 26) / 2, 5 + (19 - 13) / 2}));
    EXPECT_EQ(texts[1]->from, (PixelPoint{(60 - 43) / 2, 5 + 19 + (20 - 13) / 2}));
    EXPECT_EQ(texts[1]->font.colour, kBlack);
    // A month's date is two points smaller (11 pixels high), then the size returns.
    const std::vector<const CanvasCall*> months = CallsIn(2, 0, CanvasOperation::kTextOut);
    ASSERT_EQ(months.size(), 2u);
    EXPECT_EQ(months[0]->font.size, kSize);
    EXPECT_EQ(months[1]->font.size, kSize - 2);
    // "2-4(12.21)" is ten ASCII characters of 5 at 8 points, 50 wide, so x = 5 and y = 83 + 19 + 4
    // = 106.
    EXPECT_EQ(months[1]->from, (PixelPoint{(60 - 50) / 2, LevelTop(2) + 19 + (20 - 11) / 2}));
    // The next cell's label is back at kSize, so the smaller font does not carry on.
    EXPECT_EQ(CallsIn(2, 1, CanvasOperation::kTextOut)[0]->font.size, kSize);
}

TEST_F(PickerRowsTest, TheSelectedRowIsShadedAndItsTextsLieOnTheShade) {
    for (int i = 0; i < 3; ++i) AddRow(4).label = "丑时";
    // Index 2 is the third of the three rows, drawn in cell 2.
    grid.selections[4].selected = 2;
    Draw();
    const std::vector<const CanvasCall*> fills = CallsIn(4, 2, CanvasOperation::kRectangle);
    ASSERT_EQ(fills.size(), 1u);
    // The fill starts one pixel right of the cell edge at 120 and one pixel below the level's top
    // line, and reaches the next level's top.
    EXPECT_EQ(fills[0]->box, (PixelRect{121, LevelTop(4) + 1, 181, LevelTop(5)}));
    EXPECT_EQ(fills[0]->brush, (CanvasBrush{kPickerSelectedColour, BrushStyle::kSolid}));
    EXPECT_EQ(fills[0]->pen.style, PenStyle::kClear);
    const std::vector<const CanvasCall*> shaded = CallsIn(4, 2, CanvasOperation::kTextOut);
    ASSERT_EQ(shaded.size(), 2u);
    EXPECT_EQ(shaded[0]->brush.colour, kPickerSelectedColour);
    EXPECT_EQ(CallsIn(4, 1, CanvasOperation::kRectangle).size(), 0u);
    // In the selected cell the texts carry the shade as their brush; elsewhere the brush is white.
    EXPECT_EQ(CallsIn(4, 1, CanvasOperation::kTextOut)[0]->brush.colour, kWhite);
    // Row 0 of the other levels is selected but holds nothing: shaded, without text.
    EXPECT_EQ(CallsIn(0, 0, CanvasOperation::kRectangle).size(), 1u);
}

TEST_F(PickerRowsTest, APagedLevelShowsTenRowsBetweenTwoArrows) {
    for (int i = 0; i < 31; ++i) {
        TGridRow& row = AddRow(3);
        row.pillar = static_cast<int16_t>(i + 1);
        row.date = {2010, 2, static_cast<int16_t>(i + 1), 0, 0};
        row.lunarDate = {2010, 1, 1, 0, 0};
    }
    TGridLevel& days = grid.levels[3];
    // A paged level of kGridPageRows gives cells 0 and 11 to the arrows, so cell c shows row 10 +
    // c − 1. Cell 10 is therefore row 19, the twentieth day.
    days.paged = 1;
    days.shown = kGridPageRows;
    grid.selections[3] = {12, 10};
    Draw();
    // Cell 1 holds the page's first row, row 10, the eleventh day; cell 3 the selected row 12.
    EXPECT_EQ(TextsIn(3, 1).at(0), "2-11戌日");
    EXPECT_EQ(TextsIn(3, 10).at(0), "2-20未日");
    EXPECT_EQ(CallsIn(3, 3, CanvasOperation::kRectangle).size(), 1u);
    // mx is the middle of cell 0, and my the middle of level 3 at 122 + 19 = 141. Each arrow is a
    // triangle 2d = 20 wide and 2v = 12 high.
    const int mx = 30;
    const int my = LevelTop(3) + kLevel / 2;
    const int d = 10;
    const int v = 6;
    const std::vector<const CanvasCall*> back = CallsIn(3, 0, CanvasOperation::kPolygon);
    ASSERT_EQ(back.size(), 1u);
    // The back arrow's tip is its first point, on the left at mx − d. The forward arrow below ends
    // with its tip on the right at fx + d.
    EXPECT_EQ(back[0]->points,
              (std::vector<PixelPoint>{{mx - d, my}, {mx + d, my - v}, {mx + d, my + v}}));
    EXPECT_EQ(back[0]->pen.colour, kPickerArrowColour);
    EXPECT_EQ(back[0]->brush, (CanvasBrush{kPickerArrowColour, BrushStyle::kSolid}));
    const std::vector<const CanvasCall*> forward = CallsIn(3, 11, CanvasOperation::kPolygon);
    ASSERT_EQ(forward.size(), 1u);
    const int fx = 11 * kCell + 30;
    EXPECT_EQ(forward[0]->points,
              (std::vector<PixelPoint>{{fx - d, my + v}, {fx - d, my - v}, {fx + d, my}}));
    EXPECT_TRUE(TextsIn(3, 0).empty());
    EXPECT_TRUE(TextsIn(3, 11).empty());
    // After an arrow the pen and brush are black and white again.
    EXPECT_EQ(TextsIn(3, 1).size(), 2u);
    EXPECT_EQ(CallsIn(3, 1, CanvasOperation::kTextOut)[0]->brush.colour, kWhite);
}

TEST(PickerImageTest, TwelveCellsHoldTheWidestTexts) {
    const FixedFontMetrics metrics;
    const PickerImageSize size = MeasurePickerImage(metrics, kSize);
    // "12-31(闰12.30)" at 8 points: 12 ASCII of 5 and one full-width of 11 pixels.
    EXPECT_EQ(size.width, (12 * 5 + 11 + 6) * 12 + 1);
    // Five levels of 39 below the top offset, plus 6.
    EXPECT_EQ(size.height, kPickerRowsTop + 5 * kLevel + 6);
}

}  // namespace
}  // namespace tavrel
