/*
 * Builds and draws the aspect-angle table, which sets one chart's stars against another's.
 * AngleTableDataOf copies from the engine the row stars, the column layout and the aspect
 * definitions. Each row star carries the aspect list its pair's kind calls for. DrawAngleTable
 * paints the table over the whole canvas and returns the geometry that AngleCellAt uses to turn a
 * mouse point into a cell. That cell comes back as AngleTableOptions::pointed on the next draw.
 * Rows and columns are placed by star id through LineOf, not by layout order.
 */
#include "presentation/angle_table.h"

#include <string>

#include "chart/star_list.h"
#include "chart/zx_china.h"

namespace tavrel {

// Both arrays are indexed by pair and must keep the order of kPairs below.
const std::array<std::string_view, kAnglePairCount> kAnglePairNames = {
    "本命盘",      "本命-流年盘", "本命-动盘",   "流年盘",
    "流年-本命盘", "动盘",        "动盘-本命盘", "本命-合盘"};
const std::array<std::string_view, kAnglePairCount> kAnglePairCorners = {
    "命盘", "命流", "命动", "流盘", "流命", "动盘", "动命", "命合"};

namespace {

// In Windows' 0x00BBGGRR order, 0x0000FF is red and 0xFF0000 is blue.
constexpr WindowsColour kPointedColour = 0x0000FF;
constexpr WindowsColour kCellTextColour = 0xFF0000;
constexpr int kFirstKing = 11;  // 天, 海 and 冥 are the stars 11 … 13
constexpr int kLastKing = 13;

// Which list each row star reads: its own aspects, its aspects to the other chart, or the
// natal-cross list taken from the column layout at the same sector and row.
enum class ListKind { kOwn, kOther, kNatalCross };

struct PairShape {
    ChartKind rows;
    ChartKind columns;
    ListKind list;
};
// Indexed by pair: which chart gives the rows, which gives the columns, and which list the rows
// read.
constexpr std::array<PairShape, kAnglePairCount> kPairs = {{
    {ChartKind::kNatal, ChartKind::kNatal, ListKind::kOwn},
    {ChartKind::kNatal, ChartKind::kAnnual, ListKind::kNatalCross},
    {ChartKind::kNatal, ChartKind::kMoving, ListKind::kNatalCross},
    {ChartKind::kAnnual, ChartKind::kAnnual, ListKind::kOwn},
    {ChartKind::kAnnual, ChartKind::kNatal, ListKind::kOther},
    {ChartKind::kMoving, ChartKind::kMoving, ListKind::kOwn},
    {ChartKind::kMoving, ChartKind::kNatal, ListKind::kOther},
    {ChartKind::kNatal, ChartKind::kPair, ListKind::kNatalCross},
}};

bool IsKing(int star) { return star >= kFirstKing && star <= kLastKing; }

// The row or column of a star: its id + 1, the life point moved up over the left-out kings.
int LineOf(int star, bool hideKing) { return star + 1 - (hideKing && star > kLastKing ? 3 : 0); }

std::string LabelOf(int star, bool annual) {
    if (star == kLifeDegree && annual) return "限";
    return std::string(STAR_SHORT_NAME[static_cast<std::size_t>(star)]);
}

void CentreText(Canvas& canvas, int left, int top, int width, int height, std::string_view text) {
    const TextExtent extent = canvas.MeasureText(text);
    canvas.TextOut(left + (width - extent.width) / 2, top + (height - extent.height) / 2, text);
}

}  // namespace

// Natal, annual and moving charts open on the chart against itself (pairs 0, 3, 5); any other
// number gives 0.
int OpeningAnglePair(int chartKind) {
    if (chartKind == static_cast<int>(ChartKind::kPair)) return kPairAnglePair;
    return chartKind == 1 ? 3 : chartKind == 2 ? 5 : 0;
}

AngleTableData AngleTableDataOf(const CZxChina& chart, int pair) {
    AngleTableData data;
    data.pair = pair;
    data.aspects = chart.GetAspectDefinitions();
    const PairShape& shape = kPairs[static_cast<std::size_t>(pair)];
    data.rowsAnnual = shape.rows == ChartKind::kAnnual;
    data.columnsAnnual = shape.columns == ChartKind::kAnnual;
    StarLayout rows{};
    // The second person's cross lists follow the rows of the natal stars laid out for the pair.
    if (shape.columns == ChartKind::kPair) {
        rows = chart.Layouts().pairNatal;
    } else {
        chart.GetStarLayout(static_cast<int>(shape.rows), rows);
    }
    chart.GetStarLayout(static_cast<int>(shape.columns), data.columns);
    for (int sector = 0; sector < kSectorCount; ++sector) {
        const SectorBlock& block = rows.sectors[sector];
        // j also stays under the placement capacity if a block's count claims more.
        for (int j = 0; j < block.count && j < kSectorPlacementCapacity; ++j) {
            const StarPlacement& placement = block.placements[j];
            AngleRowStar star{placement.starId, placement.ownAspects};
            if (shape.list == ListKind::kOther) star.list = placement.otherAspects;
            // The second chart's rows j serve the natal layout's row j of the same sector.
            if (shape.list == ListKind::kNatalCross) {
                star.list = data.columns.sectors[sector].placements[j].natalCrossAspects;
            }
            data.rows.push_back(star);
        }
    }
    return data;
}

std::optional<AngleCell> AngleCellAt(const AngleTableGeometry& geometry, int x, int y) {
    if (x < geometry.left || y < geometry.top) return std::nullopt;
    const AngleCell cell{(x - geometry.left) / geometry.cellWidth,
                         (y - geometry.top) / geometry.cellHeight};
    // Division truncates, so with left 12 and cellWidth 40, x = 652 gives column 16 and is refused
    // in a 16-cell table.
    if (cell.column >= geometry.cells || cell.row >= geometry.cells) return std::nullopt;
    return cell;
}

AngleTableGeometry DrawAngleTable(Canvas& canvas, const AngleTableData& data,
                                  const AngleTableOptions& options) {
    const bool hide = options.hideKing;
    AngleTableGeometry g;
    g.cells = hide ? 13 : 16;
    std::optional<AngleCell> pointed = options.pointed;
    // A pointed cell from a larger table (the kings just hidden) is dropped. A pointed header cell
    // is kept but gets no highlight, since inside needs both indices above 0.
    if (pointed && (pointed->column >= g.cells || pointed->row >= g.cells)) pointed.reset();
    const bool inside = pointed && pointed->column > 0 && pointed->row > 0;

    const int size = options.fontSize + 2;
    canvas.SetFont({"宋体", size, false, kBlack, 0});
    // The margin around the frame is one glyph's width and height at the table's font.
    const TextExtent glyph = canvas.MeasureText("国");
    g.left = glyph.width;
    g.top = glyph.height;
    const int right = canvas.Width() - glyph.width;
    const int bottom = canvas.Height() - glyph.height;
    // max(1, …) keeps cells at least one pixel on a tiny canvas, so AngleCellAt never divides by
    // zero.
    g.cellWidth = std::max(1, (right - g.left) / g.cells);
    g.cellHeight = std::max(1, (bottom - g.top) / g.cells);

    canvas.SetPen({kWhite, 1, PenStyle::kSolid});
    canvas.SetBrush({kWhite, BrushStyle::kSolid});
    canvas.Rectangle({0, 0, canvas.Width() + 1, canvas.Height() + 1});
    canvas.SetPen({kBlack, 1, PenStyle::kSolid});
    canvas.SetBrush({kWhite, BrushStyle::kClear});
    canvas.Rectangle({g.left, g.top, right, bottom});

    std::vector<int> stars;
    for (int star = 0; star < kChartPointCount; ++star) {
        if (!(hide && IsKing(star))) stars.push_back(star);
    }
    for (int i = 1; i < g.cells; ++i) {
        const int x = g.left + i * g.cellWidth;
        const int y = g.top + i * g.cellHeight;
        // Header i shows the (i − 1)th star not hidden, which is the star LineOf places at line i;
        // with hidden kings, i = 12 gives star 14.
        const int star = stars[static_cast<std::size_t>(i - 1)];
        canvas.SetPen({kBlack, 1, PenStyle::kSolid});
        canvas.Line({x, g.top}, {x, bottom});
        canvas.Line({g.left, y}, {right, y});
        const bool columnPointed = inside && pointed->column == i;
        canvas.SetFont({"宋体", size, true, columnPointed ? kPointedColour : kBlack, 0});
        CentreText(canvas, x, g.top, g.cellWidth, g.cellHeight, LabelOf(star, data.columnsAnnual));
        const bool rowPointed = inside && pointed->row == i;
        canvas.SetFont({"宋体", size, true, rowPointed ? kPointedColour : kBlack, 0});
        CentreText(canvas, g.left, y, g.cellWidth, g.cellHeight, LabelOf(star, data.rowsAnnual));
    }
    canvas.SetFont({"宋体", size - 2, true, kBlack, 0});
    CentreText(canvas, g.left, g.top, g.cellWidth, g.cellHeight,
               kAnglePairCorners[static_cast<std::size_t>(data.pair)]);

    // The pointed cell is marked by lines from its row and column headers to its edge.
    if (inside) {
        const int cellLeft = g.left + pointed->column * g.cellWidth;
        const int cellTop = g.top + pointed->row * g.cellHeight;
        const int rowMiddle = cellTop + g.cellHeight / 2;
        const int columnMiddle = cellLeft + g.cellWidth / 2;
        canvas.SetPen({kPointedColour, 1, PenStyle::kSolid});
        canvas.Line({g.left + g.cellWidth, rowMiddle}, {cellLeft, rowMiddle});
        canvas.Line({columnMiddle, g.top + g.cellHeight}, {columnMiddle, cellTop});
    }

    // The column of each member of the column layout, by its place.
    const auto columnAt = [&](int place) -> int {
        const int sector = place / 100;
        const int row = place % 100;
        if (place < 0 || sector >= kSectorCount) return 0;
        const SectorBlock& block = data.columns.sectors[sector];
        if (row >= block.count) return 0;
        const int star = block.placements[row].starId;
        return hide && IsKing(star) ? 0 : LineOf(star, hide);
    };
    canvas.SetFont({"宋体", size, false, kCellTextColour, 0});
    canvas.SetBrush({kWhite, BrushStyle::kClear});
    for (const AngleRowStar& rowStar : data.rows) {
        if (hide && IsKing(rowStar.starId)) continue;
        const int row = LineOf(rowStar.starId, hide);
        for (int k = 0; k < kChartPointCount; ++k) {
            if (hide && IsKing(k)) continue;
            const TAspectEntry& entry = rowStar.list.entries[k];
            std::string text;
            int column = 0;
            if (options.aspectStyle) {
                // aspectIndex counts the definitions from 1. Index 0, and any index past count,
                // draws nothing.
                if (entry.aspectIndex == 0 || entry.aspectIndex > data.aspects.count) continue;
                text = data.aspects.items[entry.aspectIndex - 1].name;
                // In aspect style the cell goes in the partner's column; in angle style each point
                // k keeps its own column.
                column = columnAt(entry.partnerPlace);
            } else {
                text = std::to_string(entry.separation);
                column = LineOf(k, hide);
            }
            // Drops anything that would land on a header or outside the grid.
            if (column <= 0 || column >= g.cells || row <= 0 || row >= g.cells) continue;
            CentreText(canvas, g.left + column * g.cellWidth, g.top + row * g.cellHeight,
                       g.cellWidth, g.cellHeight, text);
        }
    }
    return g;
}

}  // namespace tavrel
