#pragma once

#include <array>

#include <cstdint>

#include "presentation/canvas.h"
#include "presentation/disk_geometry.h"

namespace tavrel {

// The square of the square chart in image pixels.
struct TSquareBounds {
    int32_t left, top, right, bottom;
};

// The square from the disk measures: (cw, ch, 2R − cw, 2R − 3 ch).
TSquareBounds SquareBounds(const DiskGeometry& geometry);

// The square of the square chart cut into 4 × 4 equal parts: the twelve outer parts are the grid
// cells 0 … 11 of the branches 巳 午 未 申 along the top and on clockwise to 辰; the 2 × 2 middle
// is the centre.
struct SquareGrid {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int cellWidth = 0;  // a quarter of the square, truncated
    int cellHeight = 0;
    int centreX = 0;  // the middle of the square, truncated
    int centreY = 0;
};

SquareGrid SquareGridOf(const TSquareBounds& bounds);

// Top-left corner of grid cell 0 … 11.
PixelPoint GridCellCorner(const SquareGrid& grid, int cell);

// The point of grid cell 0 … 11 nearest the centre: a corner for the corner cells, else the
// middle of the edge that faces the centre. The selection lines join these points.
PixelPoint GridCellAnchor(const SquareGrid& grid, int cell);

// The grid cells read together with grid cell s: s itself, the two of its triangle (s + 4,
// s + 8) and the opposite one (s + 6), all mod 12.
std::array<int, 4> RelatedGridCells(int cell);

inline constexpr int kOutsideSquare = -2;
inline constexpr int kSquareCentre = -1;

// The grid cell under an image point, kSquareCentre in the middle, kOutsideSquare off the square.
// The square's right and bottom edges still count as inside.
int GridCellAt(const SquareGrid& grid, int x, int y);

}  // namespace tavrel
