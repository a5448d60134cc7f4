/*
 * Maps between grid cell numbers and pixels of the square chart. The bounds are cut into quarters,
 * and fixed tables give each outer cell its place in quarters from the middle and an anchor facing
 * the centre. GridCellAt inverts the placement with the same numbering: 0 … 3 along the top, 4 and
 * 5 down the right, 6 … 9 right to left along the bottom, and 10 and 11 up the left.
 */
#include "presentation/square_grid.h"

#include <algorithm>
#include <cstddef>

namespace tavrel {

namespace {

struct GridPlace {
    int column;  // −2 … 1 quarters from the middle of the square
    int row;
};

// Grid cell k in the order 巳 午 未 申 酉 戌 亥 子 丑 寅 卯 辰.
constexpr std::array<GridPlace, 12> kGridPlaces = {{{-2, -2},
                                                    {-1, -2},
                                                    {0, -2},
                                                    {1, -2},
                                                    {1, -1},
                                                    {1, 0},
                                                    {1, 1},
                                                    {0, 1},
                                                    {-1, 1},
                                                    {-2, 1},
                                                    {-2, 0},
                                                    {-2, -1}}};

// Where the anchor lies in the cell, in half widths and half heights from its corner.
constexpr std::array<GridPlace, 12> kAnchorHalves = {{{2, 2},
                                                      {1, 2},
                                                      {1, 2},
                                                      {0, 2},
                                                      {0, 1},
                                                      {0, 1},
                                                      {0, 0},
                                                      {1, 0},
                                                      {1, 0},
                                                      {2, 0},
                                                      {2, 1},
                                                      {2, 1}}};

// Two halves give the whole length and one half gives length / 2 truncated, so the middle of an
// edge 101 wide is 50 pixels in; any other value gives 0.
int HalfSteps(int halves, int length) {
    if (halves == 2) return length;
    return halves == 1 ? length / 2 : 0;
}

}  // namespace

TSquareBounds SquareBounds(const DiskGeometry& geometry) {
    return {geometry.cellWidth, geometry.cellHeight, 2 * geometry.diskRadius - geometry.cellWidth,
            2 * geometry.diskRadius - 3 * geometry.cellHeight};
}

SquareGrid SquareGridOf(const TSquareBounds& bounds) {
    SquareGrid grid;
    grid.left = bounds.left;
    grid.top = bounds.top;
    grid.right = bounds.right;
    grid.bottom = bounds.bottom;
    // Sizes and centre are truncated separately: from left 10 to right 411, cellWidth is 100 and
    // centreX 210, so grid cell 0 starts at 10 and grid cell 3 ends at 410, one pixel short of the
    // edge.
    grid.cellWidth = (bounds.right - bounds.left) / 4;
    grid.cellHeight = (bounds.bottom - bounds.top) / 4;
    grid.centreX = bounds.left + (bounds.right - bounds.left) / 2;
    grid.centreY = bounds.top + (bounds.bottom - bounds.top) / 2;
    return grid;
}

PixelPoint GridCellCorner(const SquareGrid& grid, int cell) {
    // cell must be 0 … 11, as it indexes the table unchecked; corners are measured from the
    // centre, not from left and top.
    const GridPlace place = kGridPlaces[static_cast<std::size_t>(cell)];
    return {grid.centreX + place.column * grid.cellWidth,
            grid.centreY + place.row * grid.cellHeight};
}

PixelPoint GridCellAnchor(const SquareGrid& grid, int cell) {
    const PixelPoint corner = GridCellCorner(grid, cell);
    const GridPlace halves = kAnchorHalves[static_cast<std::size_t>(cell)];
    // Example: grid cell 0 with its corner at (10, 10) and cells 100 × 80 has halves (2, 2),
    // giving the anchor (110, 90).
    return {corner.x + HalfSteps(halves.column, grid.cellWidth),
            corner.y + HalfSteps(halves.row, grid.cellHeight)};
}

std::array<int, 4> RelatedGridCells(int cell) {
    return {cell, (cell + 4) % 12, (cell + 8) % 12, (cell + 6) % 12};
}

int GridCellAt(const SquareGrid& grid, int x, int y) {
    // A square under 4 pixels across gives zero-sized cells, and this return keeps the divisions
    // below from dividing by zero.
    if (grid.cellWidth <= 0 || grid.cellHeight <= 0) return kOutsideSquare;
    if (x < grid.left || x > grid.right || y < grid.top || y > grid.bottom) return kOutsideSquare;
    // The square is a few pixels wider and taller than its four quarters: that margin belongs
    // to the last column and row.
    const int column = std::min((x - grid.left) / grid.cellWidth, 3);
    const int row = std::min((y - grid.top) / grid.cellHeight, 3);
    if (row == 0) return column;
    // Row 3 runs right to left, column 3 giving 6 and column 0 giving 9; the left column gives 11
    // above 10, the right column 4 above 5.
    if (row == 3) return 9 - column;
    if (column == 0) return row == 1 ? 11 : 10;
    if (column == 3) return row == 1 ? 4 : 5;
    return kSquareCentre;
}

}  // namespace tavrel
