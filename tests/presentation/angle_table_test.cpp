/*
 * Checks DrawAngleTable, which draws a grid of stars set against stars onto a RecordingCanvas and
 * returns its geometry, and AngleCellAt, which maps a pixel back to a cell. The fixture casts a
 * fixed birth, draws a chosen chart pair with given options and keeps the geometry for later
 * checks. Helpers pick recorded calls out by operation, boldness, font size and colour. The first
 * option flag chooses aspect names or separations in the cells.
 */
#include "presentation/angle_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "support/cast_chart.h"

namespace tavrel {
namespace {

using testing::BirthAt;
using testing::TextsOf;

// The canvas is square, kSize by kSize pixels.
constexpr int kSize = 600;

class AngleTable : public ::testing::Test {
  protected:
    void Cast() {
        ASSERT_TRUE(cast.Cast(BirthAt(1990, 9, 15, 10, 30))) << cast.Chart().lastError();
    }

    RecordingCanvas Draw(int pair, const AngleTableOptions& options) {
        RecordingCanvas canvas(kSize, kSize);
        // The geometry is kept in the fixture so that tests can compute cell positions after
        // drawing.
        geometry = DrawAngleTable(canvas, AngleTableDataOf(cast.Chart(), pair), options);
        return canvas;
    }

    // The bold labels: the columns and rows of the header, in drawing order.
    static std::vector<std::string> Labels(const RecordingCanvas& canvas, bool columns) {
        std::vector<std::string> labels;
        // The header labels alternate column then row, so the toggle sorts them; this relies on
        // each column label being drawn just before its row label.
        bool column = true;
        for (const CanvasCall& call : canvas.Calls()) {
            if (call.operation != CanvasOperation::kTextOut || !call.font.bold) continue;
            if (call.font.size != 11) continue;  // the corner is smaller
            if (column == columns) labels.push_back(call.text);
            column = !column;
        }
        return labels;
    }

    static int RedLines(const RecordingCanvas& canvas) {
        // Counts line calls drawn with pen colour 0x0000FF.
        return static_cast<int>(std::ranges::count_if(canvas.Calls(), [](const CanvasCall& call) {
            return call.operation == CanvasOperation::kLine && call.pen.colour == 0x0000FF;
        }));
    }

    testing::CastChart cast;
    AngleTableGeometry geometry;
};

TEST_F(AngleTable, NatalTableHasFifteenStarsASideAndTheAspectNames) {
    Cast();
    const RecordingCanvas canvas = Draw(0, {true, false, 9, std::nullopt});
    const std::vector<std::string> columns = Labels(canvas, true);
    ASSERT_EQ(columns.size(), 15u);
    EXPECT_EQ(columns.front(), "日");
    EXPECT_EQ(columns.back(), "命");
    EXPECT_EQ(Labels(canvas, false), columns);
    // 16 cells: 15 stars plus the header row or column.
    EXPECT_EQ(geometry.cells, 16);
    // The table keeps the width of "国" free on each side.
    EXPECT_GT(geometry.left, 10);
    // For example, left 12 gives a cell width of (600 - 24) / 16 = 36.
    EXPECT_EQ(geometry.cellWidth, (kSize - 2 * geometry.left) / 16);
    EXPECT_NE(testing::FindText(canvas, "命盘"), nullptr);

    // Every aspect text is a definition's name, drawn in blue; the table is symmetric.
    int aspects = 0;
    for (const CanvasCall& call : canvas.Calls()) {
        if (call.operation != CanvasOperation::kTextOut || call.font.bold) continue;
        EXPECT_EQ(call.font.colour, 0xFF0000u);
        // The text must be a substring of this set of aspect names.
        EXPECT_NE(std::string("守夹刑辅关拱对").find(call.text), std::string::npos) << call.text;
        ++aspects;
    }
    EXPECT_GT(aspects, 0);
    // The count is even because the table is symmetric, so cell (r, c) and cell (c, r) carry the
    // same aspect.
    EXPECT_EQ(aspects % 2, 0);
}

TEST_F(AngleTable, AngleStyleFillsEveryCellWithTheSeparation) {
    Cast();
    const RecordingCanvas canvas = Draw(0, {false, false, 9, std::nullopt});
    int cells = 0;
    for (const CanvasCall& call : canvas.Calls()) {
        if (call.operation == CanvasOperation::kTextOut && !call.font.bold) ++cells;
    }
    // Every one of the 15 × 15 cells, including the diagonal, gets a number.
    EXPECT_EQ(cells, 15 * 15);
}

TEST_F(AngleTable, HiddenKingsLeaveTwelveRowsAndColumnsWithTheLifePointLast) {
    cast.Set("bHideKing", 1);
    Cast();
    const RecordingCanvas canvas = Draw(0, {false, true, 9, std::nullopt});
    // 13 = 12 stars + the header.
    EXPECT_EQ(geometry.cells, 13);
    const std::vector<std::string> columns = Labels(canvas, true);
    ASSERT_EQ(columns.size(), 12u);
    EXPECT_EQ(columns.back(), "命");
    EXPECT_EQ(std::ranges::count(columns, "天"), 0);
    int cells = 0;
    for (const CanvasCall& call : canvas.Calls()) {
        if (call.operation == CanvasOperation::kTextOut && !call.font.bold) {
            ++cells;
            // No cell text lies right of the 13th column, so the hidden columns leave no cells
            // behind.
            EXPECT_LT(call.from.x, geometry.left + 13 * geometry.cellWidth);
        }
    }
    EXPECT_EQ(cells, 12 * 12);
}

TEST_F(AngleTable, AnnualLifePointIsLabelledAsTheLimit) {
    Cast();
    ASSERT_TRUE(cast.CastAnnual(2020, 6, 1, 12, 0)) << cast.Chart().lastError();
    // Pair 4 sets the annual chart against the natal chart.
    const RecordingCanvas canvas = Draw(4, {true, false, 9, std::nullopt});
    EXPECT_EQ(Labels(canvas, false).back(), "限");  // rows: the annual chart
    EXPECT_EQ(Labels(canvas, true).back(), "命");   // columns: the natal chart
    EXPECT_NE(testing::FindText(canvas, "流命"), nullptr);
}

// 本命-合盘: the first person's stars down the side, the second person's along the top, each cell
// their separation.
TEST_F(AngleTable, ThePairTableSetsTheNatalStarsAgainstTheSecondPersons) {
    Cast();
    // The opening table for argument 3 is expected to be the pair table.
    EXPECT_EQ(OpeningAnglePair(3), kPairAnglePair);
    ASSERT_TRUE(cast.CastPair(BirthAt(1984, 2, 10, 9, 30)));
    const RecordingCanvas canvas = Draw(kPairAnglePair, {false, false, 9, std::nullopt});
    EXPECT_NE(testing::FindText(canvas, "命合"), nullptr);
    const TPositionSheet& natal = cast.Chart().Natal();
    const TPositionSheet& pair = cast.Chart().PairSheet();
    int checked = 0;
    for (const CanvasCall& call : canvas.Calls()) {
        if (call.operation != CanvasOperation::kTextOut || call.font.bold) continue;
        const auto cell = AngleCellAt(geometry, call.from.x, call.from.y);
        ASSERT_TRUE(cell.has_value());
        // Cell indices count the header as 0, so subtracting 1 gives the star index.
        const int row = cell->row - 1;
        const int column = cell->column - 1;
        // The separation is folded into 0 … 180 and rounded by +0.5 then truncation; e.g. 10° and
        // 355° give 345, then 15.
        float d = std::fabs(static_cast<float>(natal.points[row].longitude) -
                            static_cast<float>(pair.points[column].longitude));
        if (d > 180.0f) d = 360.0f - d;
        EXPECT_EQ(call.text, std::to_string(static_cast<int>(d + 0.5f))) << row << " " << column;
        ++checked;
    }
    EXPECT_EQ(checked, 15 * 15);
}

TEST_F(AngleTable, PointedCellsDrawIndicatorLinesOnlyInsideTheTable) {
    Cast();
    // A cell inside the table draws two indicator lines.
    EXPECT_EQ(RedLines(Draw(0, {true, false, 9, AngleCell{3, 5}})), 2);
    // Index 0 is the header, so pointing at it draws no lines.
    EXPECT_EQ(RedLines(Draw(0, {true, false, 9, AngleCell{0, 5}})), 0);
    EXPECT_EQ(RedLines(Draw(0, {true, false, 9, AngleCell{3, 0}})), 0);
    // A cell remembered from the wider table is forgotten when three rows are hidden.
    EXPECT_EQ(RedLines(Draw(0, {true, true, 9, AngleCell{14, 14}})), 0);

    const RecordingCanvas canvas = Draw(0, {true, false, 9, AngleCell{3, 5}});
    const auto& calls = canvas.Calls();
    const auto label = std::ranges::find_if(calls, [](const CanvasCall& call) {
        return call.operation == CanvasOperation::kTextOut && call.font.colour == 0x0000FF;
    });
    ASSERT_NE(label, calls.end());
    EXPECT_EQ(label->text, "水");  // column 3: the third star
    // The x position picks the first value of the cell and the y position the second.
    EXPECT_EQ(AngleCellAt(geometry, geometry.left + 3 * geometry.cellWidth + 1,
                          geometry.top + 5 * geometry.cellHeight + 1),
              (AngleCell{3, 5}));
    // Pixel (2, 2) lies in the margin, left of geometry.left, so no cell is found.
    EXPECT_EQ(AngleCellAt(geometry, 2, 2), std::nullopt);
}

}  // namespace
}  // namespace tavrel
