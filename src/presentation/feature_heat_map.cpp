/*
 * Lays out and draws a heat map of group-versus-control feature counts: a wrapped title, column
 * and row labels, one coloured cell per row and column, a wrapping legend and a wrapped warning.
 * LayOut computes every position through a Measure function. That function measures text either
 * with FontMetrics, so a size can be found before any canvas exists, or with the drawing canvas
 * itself. The sizes from NaturalHeatMapSize and HeatMapHeight match the drawing only as far as the
 * two ways of measuring agree. A cell's colour follows log2 of its ratio on a diverging scale, and
 * its frame shows significance.
 */
#include "presentation/feature_heat_map.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "platform/utf8.h"

namespace tavrel {
namespace {

constexpr int kMargin = 12;
constexpr int kPad = 4;      // around labels
constexpr int kCellPad = 6;  // around cell texts, clear of the heaviest frame
constexpr int kGap = 10;     // between the title, the grid, the legend and the warning
constexpr int kSwatchWidth = 18;
constexpr int kSwatchHeight = 14;
constexpr int kLegendSpacing = 16;
// This is the unadjusted level below which a cell gets the thin frame.
constexpr double kLevel = 0.05;

// Colours keep red in the low byte and blue in bits 16 to 23, as Red, Green and Blue unpack them.
constexpr WindowsColour kGridLine = 0xC0C0C0;
constexpr WindowsColour kNoRatio = 0xC8C8C8;
constexpr WindowsColour kWarningColour = 0x000080;  // dark red

// The ends of the diverging scale (ColorBrewer's RdBu), as red, green, blue.
constexpr int kOverColour[3] = {202, 0, 32};
constexpr int kUnderColour[3] = {5, 113, 176};
// log2 of the ratio at which the colour reaches its end: four times as likely, or a quarter.
constexpr double kFullTilt = 2;

// These fonts set only size and weight; the face stays at the CanvasFont default.
CanvasFont FontOf(int size, bool bold = false) {
    CanvasFont font;
    font.size = size;
    font.bold = bold;
    return font;
}
const CanvasFont kTitleFont = FontOf(14, true);
const CanvasFont kLabelFont = FontOf(10);
const CanvasFont kCellFont = FontOf(8);
const CanvasFont kNoteFont = FontOf(9);

using Measure = std::function<TextExtent(const CanvasFont&, std::string_view)>;

int Red(WindowsColour colour) { return static_cast<int>(colour & 0xFF); }
int Green(WindowsColour colour) { return static_cast<int>((colour >> 8) & 0xFF); }
int Blue(WindowsColour colour) { return static_cast<int>((colour >> 16) & 0xFF); }
// Rgb is the inverse of Red, Green and Blue, packing the three channels back into one value.
WindowsColour Rgb(int red, int green, int blue) {
    return static_cast<WindowsColour>(red | (green << 8) | (blue << 16));
}

// From white (share 0) to the end colour (share 1).
WindowsColour Towards(const int (&end)[3], double share) {
    // Each channel moves linearly from 255 toward the end value. A share of 0.5 toward 202 gives
    // lround(228.5) = 229, since lround rounds halves away from zero.
    const auto channel = [share](int to) {
        return static_cast<int>(std::lround(255 + (to - 255) * share));
    };
    return Rgb(channel(end[0]), channel(end[1]), channel(end[2]));
}

WindowsColour RatioColour(double ratio) {
    // Ratio 2 gives tilt 0.5, half-way to red, and ratio 1 gives white. Ratio 0.25 gives −1, full
    // blue. Anything past 4 or below 0.25 is clamped, including 0 (log2 is −inf) and infinity.
    const double tilt = std::clamp(std::log2(ratio) / kFullTilt, -1.0, 1.0);
    return tilt >= 0 ? Towards(kOverColour, tilt) : Towards(kUnderColour, -tilt);
}

// A ratio needs charts on both sides and a hit on one of them.
bool HasRatio(const TFeatureCounts& counts) {
    // Without these counts, the cell's ratio is ignored: it is filled grey and shows a dash.
    return counts.groupSize > 0 && counts.controlSize > 0 &&
           (counts.groupHits > 0 || counts.controlHits > 0);
}

WindowsColour CellColour(const TGridCell& cell) {
    return HasRatio(cell.counts) ? RatioColour(cell.comparison.ratio) : kNoRatio;
}

double Luminance(WindowsColour colour) {
    // This is relative luminance, with sRGB channels linearised before weighting. White gives 1
    // and black gives 0.
    const auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(Red(colour)) + 0.7152 * linear(Green(colour)) +
           0.0722 * linear(Blue(colour));
}

// Black or white, whichever stands out more on the background.
WindowsColour TextColourOn(WindowsColour background) {
    const double l = Luminance(background);
    // Compares the contrast against black, (l + 0.05)/0.05, with the contrast against white,
    // 1.05/(l + 0.05); ties go to black. The switch falls near luminance 0.18.
    return (l + 0.05) / 0.05 >= 1.05 / (l + 0.05) ? kBlack : kWhite;
}

std::string HitsText(const TFeatureCounts& counts) {
    // Shows group hits, then control hits, such as 12/30.
    return std::to_string(counts.groupHits) + "/" + std::to_string(counts.controlHits);
}

std::string RatioText(const TGridCell& cell) {
    if (!HasRatio(cell.counts)) return "—";
    const double ratio = cell.comparison.ratio;
    // An infinite ratio is shown as ∞ instead of snprintf's own text for infinity.
    if (std::isinf(ratio)) return "∞";
    char buffer[32];
    // Fewer decimals are shown as the ratio grows: 3.14159 prints 3.14, 42.7 prints 42.7 and 150.4
    // prints 150.
    const int decimals = ratio < 10 ? 2 : ratio < 100 ? 1 : 0;
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, ratio);
    return buffer;
}

// Pieces a line may break between: each Chinese character, each run of other non-blank
// characters, each blank; closing punctuation stays with what it closes.
std::vector<std::string> BreakPieces(std::string_view text) {
    // A character joins the last piece when it continues an ASCII word, is a closer, or follows an
    // opening bracket, so '（' never ends a line. For example, 'ab c' gives 'ab', ' ', 'c', and
    // 'p值（校正）' gives 'p', '值', '（校', '正）'.
    static constexpr std::string_view kClosers[] = {"，", "。", "；", "：", "、", "）", "！", "？"};
    std::vector<std::string> pieces;
    bool inWord = false;
    for (const std::string_view character : Utf8Characters(text)) {
        // A character is ASCII exactly when it is one byte, so any other multi-byte character, not
        // only Chinese, becomes a piece of its own.
        const bool ascii = character.size() == 1;
        const bool blank = character == " ";
        const bool closer = std::ranges::find(kClosers, character) != std::end(kClosers);
        const bool opensLast = !pieces.empty() && pieces.back().ends_with("（");
        if ((ascii && !blank && inWord) || ((closer || opensLast) && !pieces.empty())) {
            pieces.back() += character;
        } else {
            pieces.emplace_back(character);
        }
        inWord = ascii && !blank;
    }
    return pieces;
}

std::string TrimmedRight(std::string line) {
    while (!line.empty() && line.back() == ' ') line.pop_back();
    return line;
}

// The text broken into lines no wider than `width` where its pieces allow.
std::vector<std::string> WrapText(const Measure& measure, const CanvasFont& font,
                                  std::string_view text, int width) {
    std::vector<std::string> lines;
    std::string line;
    for (const std::string& piece : BreakPieces(text)) {
        // A blank is dropped at the start of a line. An empty line always takes the next piece, so
        // a piece wider than the width still gets a line of its own.
        if (line.empty() && piece == " ") continue;
        if (line.empty() || measure(font, line + piece).width <= width) {
            line += piece;
            continue;
        }
        lines.push_back(TrimmedRight(line));
        // The piece that overflowed starts the next line, unless it is a blank.
        line = piece == " " ? std::string() : piece;
    }
    if (!line.empty()) lines.push_back(TrimmedRight(line));
    return lines;
}

// kNone is text only, kSwatch is a filled square, and kFrame is a square with a frame of
// frameWidth drawn over it.
enum class LegendMark { kNone, kSwatch, kFrame };

// x and y stay 0 until PlaceLegend sets them.
struct LegendItem {
    LegendMark mark = LegendMark::kNone;
    WindowsColour colour = kWhite;
    int frameWidth = 0;
    std::string text;
    int x = 0;
    int y = 0;
};

std::vector<LegendItem> LegendItems(const TFeatureGrid& grid) {
    // Items are placed and drawn in this order, left to right and then down.
    std::vector<LegendItem> items = {{LegendMark::kNone, kWhite, 0, "颜色：组内比例÷对照比例"}};
    const std::pair<double, const char*> steps[] = {
        {0.25, "≤0.25"}, {0.5, "0.5"}, {1, "1"}, {2, "2"}, {4, "≥4"}};
    for (const auto& [ratio, text] : steps) {
        items.push_back({LegendMark::kSwatch, RatioColour(ratio), 0, text});
    }
    items.push_back({LegendMark::kSwatch, kNoRatio, 0, "无比值"});
    items.push_back({LegendMark::kFrame, kWhite, 3,
                     grid.rule == GridRule::kBonferroni
                         ? "p < 0.05/" + std::to_string(grid.cells.size()) + "（校正后显著）"
                         : std::string("q < 0.05（错误发现率校正后显著）")});
    items.push_back({LegendMark::kFrame, kWhite, 1, "p < 0.05"});
    items.push_back({LegendMark::kNone, kWhite, 0, "格内：组内命中/对照命中，比值"});
    return items;
}

int LegendItemWidth(const Measure& measure, const LegendItem& item) {
    const int text = measure(kNoteFont, item.text).width;
    return item.mark == LegendMark::kNone ? text : kSwatchWidth + kPad + text;
}

int LegendLineHeight(const Measure& measure) {
    // A legend line is the taller of a swatch and a line of note text, plus kPad.
    return std::max(kSwatchHeight, measure(kNoteFont, "0").height) + kPad;
}

// All coordinates are pixels from the image's top-left corner; height is the total image height
// this layout needs.
struct HeatMapLayout {
    int height = 0;
    std::vector<std::string> titleLines;
    int titleTop = kMargin;
    int headerTop = 0;
    bool stackedLabels = false;
    int gridLeft = 0;
    int gridTop = 0;
    int cellWidth = 0;
    int cellHeight = 0;
    std::vector<LegendItem> legend;
    std::vector<std::string> warningLines;
    int warningTop = 0;
};

int WidestLabel(const Measure& measure, const std::vector<std::string>& labels) {
    int widest = 0;
    for (const std::string& label : labels) {
        widest = std::max(widest, measure(kLabelFont, label).width);
    }
    return widest;
}

// This gives the narrowest width at which stacked labels still fit one character per line.
int WidestCharacter(const Measure& measure, const std::vector<std::string>& labels) {
    int widest = 0;
    for (const std::string& label : labels) {
        for (const std::string_view character : Utf8Characters(label)) {
            widest = std::max(widest, measure(kLabelFont, character).width);
        }
    }
    return widest;
}

std::size_t MostCharacters(const std::vector<std::string>& labels) {
    std::size_t most = 0;
    // Counts characters, not bytes, since stacked labels take one line per character.
    for (const std::string& label : labels) most = std::max(most, Utf8Characters(label).size());
    return most;
}

// The cell width at which the column labels and every cell's texts fit on one line.
int NaturalCellWidth(const Measure& measure, const TFeatureGrid& grid) {
    int widestText = 0;
    // Both the hits line and the ratio line of every cell are measured, in the cell font.
    for (const TGridCell& cell : grid.cells) {
        widestText = std::max({widestText, measure(kCellFont, HitsText(cell.counts)).width,
                               measure(kCellFont, RatioText(cell)).width});
    }
    return std::max(WidestLabel(measure, grid.columns) + 2 * kPad, widestText + 2 * kCellPad);
}

int GridLeft(const Measure& measure, const TFeatureGrid& grid) {
    // The grid starts after the widest row label, with padding on both sides.
    return kMargin + WidestLabel(measure, grid.rows) + 2 * kPad;
}

// Places the legend items in lines across the width from `top`; returns the bottom.
int PlaceLegend(const Measure& measure, std::vector<LegendItem>& items, int width, int top) {
    const int lineHeight = LegendLineHeight(measure);
    int x = kMargin;
    int y = top;
    for (LegendItem& item : items) {
        const int itemWidth = LegendItemWidth(measure, item);
        // A new line starts only when the current line already holds an item, so an item wider
        // than the width sits alone.
        if (x > kMargin && x + itemWidth > width - kMargin) {
            x = kMargin;
            y += lineHeight;
        }
        item.x = x;
        item.y = y;
        x += itemWidth + kLegendSpacing;
    }
    // The bottom includes the last line in full.
    return y + lineHeight;
}

HeatMapLayout LayOut(const Measure& measure, const TFeatureGrid& grid, std::string_view title,
                     int width) {
    HeatMapLayout layout;
    const int contentWidth = width - 2 * kMargin;
    layout.titleLines = WrapText(measure, kTitleFont, title, contentWidth);
    const int titleBottom = layout.titleTop + static_cast<int>(layout.titleLines.size()) *
                                                  measure(kTitleFont, "0").height;

    layout.gridLeft = GridLeft(measure, grid);
    // Taking at least one column keeps an empty column list from dividing by zero.
    const int columns = std::max<int>(static_cast<int>(grid.columns.size()), 1);
    const int narrowest = WidestCharacter(measure, grid.columns) + 2 * kPad;
    // The columns share the width after gridLeft equally, but never go below one label character
    // plus padding. Width 800 with gridLeft 100 and 12 columns gives (800 − 12 − 100) / 12 = 57.
    layout.cellWidth = std::max(narrowest, (width - kMargin - layout.gridLeft) / columns);
    // Labels too wide for a cell are stacked one character per line, and the header grows to the
    // longest label's character count.
    layout.stackedLabels = WidestLabel(measure, grid.columns) + 2 * kPad > layout.cellWidth;
    const int labelHeight = measure(kLabelFont, "0").height;
    layout.headerTop = titleBottom + kGap;
    const int headerHeight =
        (layout.stackedLabels ? static_cast<int>(MostCharacters(grid.columns)) : 1) * labelHeight +
        2 * kPad;
    layout.gridTop = layout.headerTop + headerHeight;
    // Each cell holds two text lines, hits and ratio, plus padding above and below.
    layout.cellHeight = 2 * measure(kCellFont, "0").height + 2 * kCellPad;
    const int gridBottom = layout.gridTop + static_cast<int>(grid.rows.size()) * layout.cellHeight;

    layout.legend = LegendItems(grid);
    const int legendBottom = PlaceLegend(measure, layout.legend, width, gridBottom + kGap);
    // Only half a gap separates the legend from the warning.
    layout.warningTop = legendBottom + kGap / 2;
    layout.warningLines = WrapText(measure, kNoteFont, kMultipleComparisonsWarning, contentWidth);
    layout.height = layout.warningTop +
                    static_cast<int>(layout.warningLines.size()) * measure(kNoteFont, "0").height +
                    kMargin;
    return layout;
}

HeatMapSize NaturalSize(const Measure& measure, const TFeatureGrid& grid, std::string_view title) {
    // The natural width is the wider of the full grid at natural cell widths and the title on one
    // line, plus margins. At that width, LayOut's cells are at least their natural width and the
    // content width is at least the title's width.
    const int gridRight = GridLeft(measure, grid) +
                          static_cast<int>(grid.columns.size()) * NaturalCellWidth(measure, grid);
    const int width = std::max(gridRight, kMargin + measure(kTitleFont, title).width) + kMargin;
    return {width, LayOut(measure, grid, title, width).height};
}

void DrawTextLine(Canvas& canvas, const CanvasFont& font, int x, int y, std::string_view text) {
    canvas.SetFont(font);
    canvas.TextOut(x, y, text);
}

void DrawLabels(Canvas& canvas, const HeatMapLayout& layout, const TFeatureGrid& grid) {
    canvas.SetFont(kLabelFont);
    for (std::size_t column = 0; column < grid.columns.size(); ++column) {
        const int left = layout.gridLeft + static_cast<int>(column) * layout.cellWidth;
        const std::string& label = grid.columns[column];
        if (!layout.stackedLabels) {
            // Each label is centred in its column; labels too wide for this were already switched
            // to stacked.
            canvas.TextOut(left + (layout.cellWidth - canvas.TextWidth(label)) / 2,
                           layout.headerTop + kPad, label);
            continue;
        }
        int y = layout.headerTop + kPad;
        // Stacked labels go one character under another, each centred and stepped down by its own
        // height.
        for (const std::string_view character : Utf8Characters(label)) {
            const TextExtent extent = canvas.MeasureText(character);
            canvas.TextOut(left + (layout.cellWidth - extent.width) / 2, y, character);
            y += extent.height;
        }
    }
    for (std::size_t row = 0; row < grid.rows.size(); ++row) {
        const int top = layout.gridTop + static_cast<int>(row) * layout.cellHeight;
        const std::string& label = grid.rows[row];
        // Row labels are left-aligned just inside the margin and centred vertically in their row.
        canvas.TextOut(kMargin + kPad, top + (layout.cellHeight - canvas.TextHeight(label)) / 2,
                       label);
    }
}

void DrawFrame(Canvas& canvas, const PixelRect& box, int width) {
    canvas.SetPen({kBlack, width, PenStyle::kSolid});
    // A clear brush means only the outline is drawn over the cell.
    canvas.SetBrush({kWhite, BrushStyle::kClear});
    canvas.Rectangle(box);
}

void DrawCell(Canvas& canvas, const HeatMapLayout& layout, const TGridCell& cell, int left, int top,
              GridRule rule) {
    const int right = left + layout.cellWidth;
    const int bottom = top + layout.cellHeight;
    const WindowsColour fill = CellColour(cell);
    canvas.SetPen({kGridLine, 1, PenStyle::kSolid});
    canvas.SetBrush({fill, BrushStyle::kSolid});
    // Each cell extends one pixel past its right and bottom edges, so neighbouring cells overlap
    // on their shared border.
    canvas.Rectangle({left, top, right + 1, bottom + 1});

    CanvasFont font = kCellFont;
    font.colour = TextColourOn(fill);
    canvas.SetFont(font);
    // A clear brush before the text means no box is drawn behind it.
    canvas.SetBrush({fill, BrushStyle::kClear});
    const int room = layout.cellWidth - 2 * kCellPad;
    const int lineHeight = canvas.TextHeight("0");
    // The two text lines are centred as a block within the cell.
    int y = top + (layout.cellHeight - 2 * lineHeight) / 2;
    for (const std::string& text : {HitsText(cell.counts), RatioText(cell)}) {
        const int textWidth = canvas.TextWidth(text);
        // A text that does not fit inside the padding is left out, but its line is still skipped
        // so the ratio stays in place.
        if (textWidth <= room) canvas.TextOut(left + (layout.cellWidth - textWidth) / 2, y, text);
        y += lineHeight;
    }

    // A cell marked under the grid's rule gets the 3-pixel frame inset by 2, and this takes
    // precedence. Otherwise, an unadjusted p below kLevel gets the 1-pixel frame.
    if (Marked(cell, rule)) {
        DrawFrame(canvas, {left + 2, top + 2, right - 1, bottom - 1}, 3);
    } else if (cell.comparison.pValue < kLevel) {
        DrawFrame(canvas, {left + 1, top + 1, right, bottom}, 1);
    }
}

void DrawLegend(Canvas& canvas, const Measure& measure, const std::vector<LegendItem>& items) {
    const int lineHeight = LegendLineHeight(measure);
    const int textHeight = measure(kNoteFont, "0").height;
    for (const LegendItem& item : items) {
        int x = item.x;
        if (item.mark != LegendMark::kNone) {
            const int top = item.y + (lineHeight - kSwatchHeight) / 2;
            const PixelRect box{x, top, x + kSwatchWidth, top + kSwatchHeight};
            canvas.SetPen({kGridLine, 1, PenStyle::kSolid});
            canvas.SetBrush({item.colour, BrushStyle::kSolid});
            canvas.Rectangle(box);
            if (item.mark == LegendMark::kFrame) {
                // Frames are inset as in DrawCell: 2 for a heavy frame and 1 for a thin one.
                const int inset = item.frameWidth > 1 ? 2 : 1;
                DrawFrame(canvas,
                          {box.left + inset, box.top + inset, box.right - inset + 1,
                           box.bottom - inset + 1},
                          item.frameWidth);
            }
            x += kSwatchWidth + kPad;
        }
        // A clear brush again lets the note text sit on the white background without a box.
        canvas.SetBrush({kWhite, BrushStyle::kClear});
        DrawTextLine(canvas, kNoteFont, x, item.y + (lineHeight - textHeight) / 2, item.text);
    }
}

Measure MetricsMeasure(const FontMetrics& metrics) {
    // The lambda keeps a reference to metrics, so the Measure is used only within the public call
    // that made it.
    return [&metrics](const CanvasFont& font, std::string_view text) {
        return metrics.Measure(font.face, font.size, font.bold, text);
    };
}

Measure CanvasMeasure(Canvas& canvas) {
    // The canvas font is set for measuring and then put back, so measuring does not change what
    // the caller draws with.
    return [&canvas](const CanvasFont& font, std::string_view text) {
        const CanvasFont before = canvas.Font();
        canvas.SetFont(font);
        const TextExtent extent = canvas.MeasureText(text);
        canvas.SetFont(before);
        return extent;
    };
}

}  // namespace

HeatMapSize NaturalHeatMapSize(const TFeatureGrid& grid, std::string_view title,
                               const FontMetrics& metrics) {
    return NaturalSize(MetricsMeasure(metrics), grid, title);
}

int HeatMapHeight(const TFeatureGrid& grid, std::string_view title, const FontMetrics& metrics,
                  int width) {
    return LayOut(MetricsMeasure(metrics), grid, title, width).height;
}

void DrawFeatureHeatMap(Canvas& canvas, const TFeatureGrid& grid, std::string_view title) {
    const Measure measure = CanvasMeasure(canvas);
    // The layout uses the canvas's own width and fonts, so positions match the text as it is
    // actually drawn.
    const HeatMapLayout layout = LayOut(measure, grid, title, canvas.Width());

    canvas.SetPen({kWhite, 1, PenStyle::kSolid});
    canvas.SetBrush({kWhite, BrushStyle::kSolid});
    // White pen and brush fill the image first, reaching one pixel past its width and height.
    canvas.Rectangle({0, 0, canvas.Width() + 1, canvas.Height() + 1});
    canvas.SetBrush({kWhite, BrushStyle::kClear});

    const int titleLineHeight = measure(kTitleFont, "0").height;
    int y = layout.titleTop;
    for (const std::string& line : layout.titleLines) {
        DrawTextLine(canvas, kTitleFont, kMargin, y, line);
        y += titleLineHeight;
    }

    DrawLabels(canvas, layout, grid);
    for (std::size_t row = 0; row < grid.rows.size(); ++row) {
        for (std::size_t column = 0; column < grid.columns.size(); ++column) {
            // Cells are drawn row by row at the layout's grid offsets, each receiving the grid's
            // rule for its frame.
            DrawCell(canvas, layout, grid.Cell(row, column),
                     layout.gridLeft + static_cast<int>(column) * layout.cellWidth,
                     layout.gridTop + static_cast<int>(row) * layout.cellHeight, grid.rule);
        }
    }
    DrawLegend(canvas, measure, layout.legend);

    CanvasFont warning = kNoteFont;
    // The warning uses the note font, changed only in colour.
    warning.colour = kWarningColour;
    const int warningLineHeight = measure(kNoteFont, "0").height;
    y = layout.warningTop;
    for (const std::string& line : layout.warningLines) {
        DrawTextLine(canvas, warning, kMargin, y, line);
        y += warningLineHeight;
    }
}

}  // namespace tavrel
