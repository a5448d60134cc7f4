/*
 * Checks the heat map drawn for a feature grid, using a recording canvas so each text, rectangle
 * and line can be inspected. Tests build an even grid where every cell has ratio 1, change chosen
 * cells through SetCell, and draw at the natural width or at a forced narrower one. The canvas
 * height always comes from HeatMapHeight for that width, so the checks on text staying inside the
 * canvas are meaningful. The tests cover layout without overlaps, colour by ratio, frames for
 * significant cells under both correction rules, and wrapping of the warning text.
 */
#include "presentation/feature_heat_map.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "presentation/recording_canvas.h"
#include "support/text_boxes.h"

namespace tavrel {
namespace {

using testing::Inside;
using testing::Overlap;
using testing::TextBox;

// These colours mark which calls belong to the grid and to the warning when filtering recorded
// calls.
constexpr WindowsColour kGridLine = 0xC0C0C0;
constexpr WindowsColour kWarningColour = 0x000080;
constexpr int kCellFontSize = 8;
// The title is both passed to the drawing and expected as the first text drawn.
const std::string kTitle = "星曜所在宫位：组内与对照";

// Every cell compares 100 charts with 1,000 at the same share (ratio 1) unless set otherwise.
TFeatureGrid EvenGrid(GridKind kind) {
    // Builds the grid shape for the kind with no data, then overwrites every cell's counts and
    // comparison.
    TFeatureGrid grid = BuildFeatureGrid(kind, {}, {});
    for (TGridCell& cell : grid.cells) cell.counts = {100, 10, 1000, 100};
    for (TGridCell& cell : grid.cells) cell.comparison = CompareCounts(cell.counts);
    return grid;
}

// Re-runs the grid-wide multiple-comparison correction after each change, because corrected
// significance depends on every cell's p-value together.
void SetCell(TFeatureGrid& grid, std::size_t column, const TFeatureCounts& counts) {
    TGridCell& cell = grid.cells[column];
    cell.counts = counts;
    cell.comparison = CompareCounts(counts);
    CorrectForMultipleComparisons(grid);
}

// A width of 0 asks for the natural width; the height is always derived from the width actually
// used.
RecordingCanvas Draw(const TFeatureGrid& grid, int width = 0) {
    const FixedFontMetrics metrics;
    if (width == 0) width = NaturalHeatMapSize(grid, kTitle, metrics).width;
    RecordingCanvas canvas(width, HeatMapHeight(grid, kTitle, metrics, width));
    DrawFeatureHeatMap(canvas, grid, kTitle);
    return canvas;
}

// Keeps the matching calls in recording order, so indices follow drawing order.
std::vector<CanvasCall> CallsOf(const RecordingCanvas& canvas, CanvasOperation operation) {
    std::vector<CanvasCall> calls;
    std::ranges::copy_if(
        canvas.Calls(), std::back_inserter(calls),
        [operation](const CanvasCall& call) { return call.operation == operation; });
    return calls;
}

// The cells' fills, row-major: the grid-lined rectangles before the legend's swatches.
std::vector<CanvasCall> CellFills(const RecordingCanvas& canvas, std::size_t cells) {
    std::vector<CanvasCall> fills;
    for (const CanvasCall& call : CallsOf(canvas, CanvasOperation::kRectangle)) {
        if (call.pen.colour == kGridLine && call.brush.style == BrushStyle::kSolid)
            fills.push_back(call);
    }
    fills.resize(std::min(fills.size(), cells));
    return fills;
}

// These helpers read red from the low byte, green from the middle byte and blue from the next byte
// of the colour value.
int Red(WindowsColour c) { return static_cast<int>(c & 0xFF); }
int Green(WindowsColour c) { return static_cast<int>((c >> 8) & 0xFF); }
int Blue(WindowsColour c) { return static_cast<int>((c >> 16) & 0xFF); }

// Every pair of texts is checked, so any overlap anywhere fails. The two narrow cases, 680 for
// mansions and 380 for palaces, force labels to be drawn one character at a time, so the first
// column's whole label is never drawn as a single text.
TEST(FeatureHeatMap, TextsFitAndNeverOverlap) {
    struct TCase {
        GridKind kind;
        int width;  // 0: the natural width
        bool stacked;
    };
    for (const TCase& c :
         {TCase{GridKind::kPalaces, 0, false}, TCase{GridKind::kMansions, 0, false},
          TCase{GridKind::kSigns, 0, false}, TCase{GridKind::kMansions, 680, true},
          TCase{GridKind::kPalaces, 380, true}}) {
        SCOPED_TRACE(::testing::Message() << static_cast<int>(c.kind) << " at " << c.width);
        const TFeatureGrid grid = EvenGrid(c.kind);
        const RecordingCanvas canvas = Draw(grid, c.width);
        const PixelRect whole{0, 0, canvas.Width(), canvas.Height()};
        const std::vector<CanvasCall> texts = CallsOf(canvas, CanvasOperation::kTextOut);
        for (std::size_t i = 0; i < texts.size(); ++i) {
            EXPECT_TRUE(Inside(TextBox(texts[i]), whole)) << texts[i].text;
            for (std::size_t j = i + 1; j < texts.size(); ++j) {
                EXPECT_FALSE(Overlap(TextBox(texts[i]), TextBox(texts[j])))
                    << texts[i].text << " / " << texts[j].text;
            }
        }
        EXPECT_EQ(texts.front().text, kTitle);
        // The column labels: whole, or a character a line where the columns are narrow.
        const auto label = std::ranges::find(texts, grid.columns.front(), &CanvasCall::text);
        EXPECT_EQ(label == texts.end(), c.stacked);
        // At the natural width every cell shows its hits and its ratio.
        const auto cellTexts = std::ranges::count(texts, kCellFontSize,
                                                  [](const CanvasCall& t) { return t.font.size; });
        if (c.width == 0) {
            // Two texts per cell: the hit count and the ratio.
            EXPECT_EQ(cellTexts, static_cast<long>(2 * grid.cells.size()));
        }
    }
}

// Each cell's ratio is its group share over its control share, for example 20/100 over 100/1000
// gives 2. Cell 5 has hits only in the group, and cell 7 has no control charts at all.
TEST(FeatureHeatMap, ColoursFollowTheRatio) {
    TFeatureGrid grid = EvenGrid(GridKind::kPalaces);
    const TFeatureCounts counts[] = {
        {100, 0, 1000, 100},   // ratio 0
        {100, 5, 1000, 100},   // 0.5
        {100, 10, 1000, 100},  // 1
        {100, 20, 1000, 100},  // 2
        {100, 40, 1000, 100},  // 4
        {100, 5, 1000, 0},     // only the group
        {100, 0, 1000, 0},     // no hits at all
        {100, 10, 0, 0},       // no control
    };
    for (std::size_t i = 0; i < std::size(counts); ++i) SetCell(grid, i, counts[i]);
    const std::vector<CanvasCall> fills = CellFills(Draw(grid), grid.cells.size());
    ASSERT_EQ(fills.size(), grid.cells.size());
    std::vector<WindowsColour> colour;
    for (std::size_t i = 0; i < std::size(counts); ++i) colour.push_back(fills[i].brush.colour);

    EXPECT_EQ(colour[2], kWhite);
    // Over-represented: red, deeper as the ratio grows, to the scale's end.
    EXPECT_GT(Red(colour[3]), Blue(colour[3]));
    EXPECT_LT(Green(colour[4]), Green(colour[3]));
    // Ratio 4 already reaches the fixed colour at the red end, and a group-only cell gets that
    // same colour.
    EXPECT_EQ(colour[4], 0x2000CAu);
    EXPECT_EQ(colour[5], colour[4]);
    // Under-represented: blue.
    EXPECT_GT(Blue(colour[1]), Red(colour[1]));
    EXPECT_LT(Red(colour[0]), Red(colour[1]));
    // Ratio 0 gets the fixed colour at the blue end of the scale.
    EXPECT_EQ(colour[0], 0xB07105u);
    // Without a ratio: grey.
    for (const WindowsColour grey : {colour[6], colour[7]}) {
        EXPECT_NE(grey, kWhite);
        EXPECT_EQ(Red(grey), Green(grey));
        EXPECT_EQ(Red(grey), Blue(grey));
    }
}

// Three grades of frame: a cell that passes the Bonferroni bound 0.05 / 168 gets a 3-pixel frame,
// one significant only at 0.05 gets a 1-pixel frame, and an unchanged ratio-1 cell gets none.
// Frames are clear-brushed rectangles lying inside a cell's fill.
TEST(FeatureHeatMap, FramesMarkSignificantCells) {
    TFeatureGrid grid = EvenGrid(GridKind::kPalaces);
    SetCell(grid, 0, {100, 25, 1000, 100});  // p = 4.6e-5, under 0.05 / 168
    SetCell(grid, 1, {100, 20, 1000, 100});  // p = 0.0041
    const RecordingCanvas canvas = Draw(grid);
    const std::vector<CanvasCall> fills = CellFills(canvas, grid.cells.size());
    ASSERT_GE(fills.size(), 3u);
    const auto frameWidths = [&](const PixelRect& cell) {
        std::vector<int> widths;
        for (const CanvasCall& call : CallsOf(canvas, CanvasOperation::kRectangle)) {
            if (call.brush.style == BrushStyle::kClear && Inside(call.box, cell))
                widths.push_back(call.pen.width);
        }
        return widths;
    };
    EXPECT_EQ(frameWidths(fills[0].box), std::vector<int>{3});
    EXPECT_EQ(frameWidths(fills[1].box), std::vector<int>{1});
    EXPECT_TRUE(frameWidths(fills[2].box).empty());
}

// Under the false-discovery rule the first of the twenty equal cells gets the thick frame even
// though p = 0.0041 fails the Bonferroni bound. The legend text must also name the rule through "q
// < 0.05".
TEST(FeatureHeatMap, TheFalseDiscoveryRuleMarksWhatItPassesAndSaysSo) {
    // Twenty cells at p = 0.0041 among 168: q = 0.0041 · 168 / 20 < 0.05, yet p > 0.05 / 168.
    TFeatureGrid grid = EvenGrid(GridKind::kPalaces);
    for (std::size_t column = 0; column < 20; ++column) SetCell(grid, column, {100, 20, 1000, 100});
    grid.rule = GridRule::kFalseDiscovery;
    const RecordingCanvas canvas = Draw(grid);
    const std::vector<CanvasCall> fills = CellFills(canvas, grid.cells.size());
    ASSERT_GE(fills.size(), 1u);
    std::vector<int> widths;
    for (const CanvasCall& call : CallsOf(canvas, CanvasOperation::kRectangle)) {
        if (call.brush.style == BrushStyle::kClear && Inside(call.box, fills[0].box))
            widths.push_back(call.pen.width);
    }
    EXPECT_EQ(widths, std::vector<int>{3});
    bool named = false;
    for (const CanvasCall& call : CallsOf(canvas, CanvasOperation::kTextOut)) {
        named = named || call.text.find("q < 0.05") != std::string::npos;
    }
    EXPECT_TRUE(named);
}

// The warning's pieces, picked out by colour and joined, must give back the whole warning text. At
// the natural width it takes at least one line; at 420 pixels it needs more than two.
TEST(FeatureHeatMap, WarningIsWrappedToTheWidth) {
    for (const int width : {0, 420}) {
        const RecordingCanvas canvas = Draw(EvenGrid(GridKind::kSigns), width);
        std::string warning;
        int lines = 0;
        for (const CanvasCall& call : CallsOf(canvas, CanvasOperation::kTextOut)) {
            if (call.font.colour != kWarningColour) continue;
            warning += call.text;
            ++lines;
        }
        EXPECT_EQ(warning, kMultipleComparisonsWarning);
        EXPECT_GT(lines, width == 0 ? 0 : 2);
    }
}

}  // namespace
}  // namespace tavrel
