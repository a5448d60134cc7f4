/*
 * Draws the square chart and turns clicks on it into a cell selection. DrawSquareChart reads the
 * chart kind and that kind's stored grid cell from ChartDrawState. It then paints the frame, the
 * twelve palace cells, the centre and, last, the selection lines, and SelectSquareCell writes that
 * stored cell. A pair chart draws the natal table and sheet and hands the second person's data to
 * each cell through the style.
 */
#include "presentation/square_chart.h"

#include <algorithm>
#include <cstddef>

#include "presentation/chart_colours.h"
#include "presentation/square_cell.h"
#include "presentation/square_centre.h"
#include "presentation/square_grid.h"

namespace tavrel {

namespace {

bool IsChartKind(int kind) { return kind >= 0 && kind < kChartKindCount; }

// Paints the canvas and the square in the background, then the inner lines. Those at top + ch,
// bottom − ch, left + cw and right − cw run end to end, but the line at top + 2 ch crosses only
// the side columns and the one at left + 2 cw only the top and bottom rows, leaving the middle 2 ×
// 2 open.
void DrawFrame(Canvas& canvas, const SquareGrid& g, WindowsColour background) {
    canvas.SetBrush({background, BrushStyle::kSolid});
    canvas.SetPen({kBlack, 1, PenStyle::kSolid});
    canvas.Rectangle({0, 0, canvas.Width(), canvas.Height()});
    canvas.Rectangle({g.left, g.top, g.right, g.bottom});
    const int cw = g.cellWidth;
    const int ch = g.cellHeight;
    canvas.Line({g.left, g.top + ch}, {g.right, g.top + ch});
    canvas.Line({g.left, g.bottom - ch}, {g.right, g.bottom - ch});
    canvas.Line({g.left, g.top + 2 * ch}, {g.left + cw, g.top + 2 * ch});
    canvas.Line({g.right - cw, g.top + 2 * ch}, {g.right, g.top + 2 * ch});
    canvas.Line({g.left + cw, g.top}, {g.left + cw, g.bottom});
    canvas.Line({g.right - cw, g.top}, {g.right - cw, g.bottom});
    canvas.Line({g.left + 2 * cw, g.top}, {g.left + 2 * cw, g.top + ch});
    canvas.Line({g.left + 2 * cw, g.bottom - ch}, {g.left + 2 * cw, g.bottom});
}

void FillCell(Canvas& canvas, const SquareGrid& g, PixelPoint corner) {
    // The clear pen draws no outline, and the inset of 2 pixels at top left and 1 at bottom right
    // keeps the frame lines around the cell visible.
    canvas.SetPen({kBlack, 1, PenStyle::kClear});
    canvas.SetBrush({kSelectionFill, BrushStyle::kSolid});
    canvas.Rectangle(
        {corner.x + 2, corner.y + 2, corner.x + g.cellWidth - 1, corner.y + g.cellHeight - 1});
    canvas.SetPen({kBlack, 1, PenStyle::kSolid});
}

// The selected cell joined to its opposite, and the triangle of the selected cell's group.
void DrawSelectionLines(Canvas& canvas, const SquareGrid& g, int selected) {
    // Elements 0 … 2 form the triangle; element 3 is the opposite cell, joined only to the
    // selected one.
    const std::array<int, 4> group = RelatedGridCells(selected);
    const PixelPoint self = GridCellAnchor(g, group[0]);
    const PixelPoint fourth = GridCellAnchor(g, group[1]);
    const PixelPoint eighth = GridCellAnchor(g, group[2]);
    canvas.SetPen({kChartRed, 1, PenStyle::kDot});
    canvas.Line(self, GridCellAnchor(g, group[3]));
    canvas.Line(self, fourth);
    canvas.Line(fourth, eighth);
    canvas.Line(eighth, self);
    canvas.SetPen({kBlack, 1, PenStyle::kSolid});
}

}  // namespace

void DrawSquareChart(Canvas& canvas, const CZxChina& chart, const ChartDrawState& state) {
    const int kind = state.chartKind;
    if (!IsChartKind(kind)) return;
    const TChartSettings& settings = chart.Settings();
    const WindowsColour background = BackgroundColour(settings.bkcolor);
    // A pair chart is the natal chart with the second person's stars added to its cells.
    const bool pair = kind == static_cast<int>(ChartKind::kPair);
    const int shownKind = pair ? static_cast<int>(ChartKind::kNatal) : kind;
    const TPalaceTable& table = TableOfKind(chart, shownKind);
    const TPositionSheet& sheet = SheetOfKind(chart, shownKind);
    const SquareGrid grid = SquareGridOf(SquareBounds(state.geometry));
    canvas.SetFont({std::string(kChartFontFace), state.geometry.fontSize, false, kBlack, 0});
    DrawFrame(canvas, grid, background);

    int selected = state.selectedCell[static_cast<std::size_t>(kind)];
    if (selected < 0 || selected >= 12) selected = -1;
    // Without a selection the group is cell 0's, but filled also needs selected ≥ 0, so nothing is
    // tinted.
    const std::array<int, 4> group = RelatedGridCells(selected < 0 ? 0 : selected);
    PalaceCellStyle style{state.geometry.fontSize, state.geometry.cellHeight,
                          kind == static_cast<int>(ChartKind::kMoving)};
    if (pair) style.pairSheet = &chart.PairSheet();
    for (int number = 0; number < 12; ++number) {
        const TPalaceCell& cell = table.cells[number];
        // The palace's opposite field names its grid cell, and the fill test matches that grid
        // cell against the group, so the selection works in grid cells, not palace numbers.
        const PixelPoint corner = GridCellCorner(grid, cell.opposite);
        const bool filled = settings.bLightColor && selected >= 0 &&
                            std::find(group.begin(), group.end(), cell.opposite) != group.end();
        if (filled) {
            FillCell(canvas, grid, corner);
        } else {
            canvas.SetBrush({background, BrushStyle::kSolid});
        }
        // The pair table is indexed by the same palace number as the shown table.
        if (pair) style.pairCell = &chart.PairTable().cells[number];
        DrawPalaceCell(canvas, grid, corner, cell, number, sheet, style);
    }
    canvas.SetBrush({background, BrushStyle::kSolid});

    DrawSquareCentre(canvas, chart, state.geometry, kind, grid);
    // Drawn after the cells and the centre so the dotted lines lie over their text.
    if (selected >= 0) DrawSelectionLines(canvas, grid, selected);
}

int SelectSquareCell(ChartDrawState& state, int x, int y) {
    const int kind = state.chartKind;
    if (!IsChartKind(kind) || state.viewStyle[static_cast<std::size_t>(kind)] != kSquareView) {
        return kNotSquareView;
    }
    const int cell = GridCellAt(SquareGridOf(SquareBounds(state.geometry)), x, y);
    if (cell == kOutsideSquare) return kClickOutsideSquare;
    if (cell == kSquareCentre) return kClickInCentre;
    int& selected = state.selectedCell[static_cast<std::size_t>(kind)];
    // Clicking the selected cell again clears it: with 3 stored, a click on 3 stores −1 and a
    // click on 5 stores 5.
    selected = selected == cell ? -1 : cell;
    return kCellSelectionChanged;
}

}  // namespace tavrel
