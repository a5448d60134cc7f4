#pragma once

#include "chart/chart_records.h"
#include "chart/palace_table.h"
#include "presentation/canvas.h"
#include "presentation/square_grid.h"

namespace tavrel {

// Star names shrink to fit a crowded cell, but never below this size.
inline constexpr int kMinCellStarFontSize = 5;
// Spirit names shrink to fit the room left beside the stars, but never below this size.
inline constexpr int kMinCellSpiritFontSize = 9;

struct PalaceCellStyle {
    int fontSize = 12;    // the chart font
    int cellHeight = 16;  // of "国" at the chart font: the spirits keep clear of the bottom line
    bool showSource = false;  // moving chart: the natal branch of the cell's stars, in grey
    // Pair chart: the second person's stars of the same palace, after the cell's own, their
    // names in kPairColour.
    const TPalaceCell* pairCell = nullptr;
    const TPositionSheet* pairSheet = nullptr;
};

// Draws palace `number` (0 = the life palace) of a table into the grid cell whose top-left corner
// is `corner`: its start along the bottom with its name in the bottom-right corner, its stars in
// columns from the top-left with their positions in `sheet`, and its spirits right-aligned in the
// room the stars leave. Texts stand on the canvas brush, which the caller sets for the cell.
void DrawPalaceCell(Canvas& canvas, const SquareGrid& grid, PixelPoint corner,
                    const TPalaceCell& cell, int number, const TPositionSheet& sheet,
                    const PalaceCellStyle& style);

}  // namespace tavrel
