#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "chart/star_layout.h"
#include "chart/xiang_definitions.h"
#include "presentation/canvas.h"

namespace tavrel {

class CZxChina;

// The chart pairs of the aspect-angle view: their items and the captions of the table's corner.
// The last, the natal stars against the second person's of a pair chart, is there only while a
// pair chart is cast.
inline constexpr int kAnglePairCount = 8;
inline constexpr int kPairAnglePair = 7;
extern const std::array<std::string_view, kAnglePairCount> kAnglePairNames;
extern const std::array<std::string_view, kAnglePairCount> kAnglePairCorners;

// One star of the rows with its relations to every point of the list read for the pair.
struct AngleRowStar {
    int starId = 0;
    TAspectList list{};
};

// What the table of one pair shows, copied from the chart engine.
struct AngleTableData {
    int pair = 0;
    bool rowsAnnual = false;     // the life point of the rows is labelled 限
    bool columnsAnnual = false;  // likewise for the columns
    std::vector<AngleRowStar> rows;
    StarLayout columns{};
    TXiangRelate aspects{};
};
AngleTableData AngleTableDataOf(const CZxChina& chart, int pair);

// The pair a chart of this kind (0 natal, 1 annual, 2 moving, 3 pair) opens with.
int OpeningAnglePair(int chartKind);

struct AngleCell {
    int column = 0;
    int row = 0;
    friend bool operator==(const AngleCell&, const AngleCell&) = default;
};

struct AngleTableOptions {
    bool aspectStyle = true;  // 相位: the aspect's name; 交角: the separation in degrees
    bool hideKing = false;    // 天, 海 and 冥 left out: 12 stars a side
    int fontSize = 9;         // of the window; the table is drawn 2 points larger
    std::optional<AngleCell> pointed;
};

// Where the table lies, for finding the cell under the mouse.
struct AngleTableGeometry {
    int left = 0;
    int top = 0;
    int cellWidth = 1;
    int cellHeight = 1;
    int cells = 16;  // per side, the header included
};

// The cell under (x, y), header cells included, or none outside the table.
std::optional<AngleCell> AngleCellAt(const AngleTableGeometry& geometry, int x, int y);

// The table on the whole canvas: star labels along the top and the left, the aspect names or
// separations in the cells, and red lines from the labels to the pointed cell.
AngleTableGeometry DrawAngleTable(Canvas& canvas, const AngleTableData& data,
                                  const AngleTableOptions& options);

}  // namespace tavrel
