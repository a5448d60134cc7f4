#pragma once

#include "chart/zx_china.h"
#include "presentation/canvas.h"
#include "presentation/disk_geometry.h"
#include "presentation/square_grid.h"

namespace tavrel {

// The middle of the square chart for chart kind `kind`: the title, the four pillars of the
// chart's moment in columns, the life point's relation lines, the year's 禄元 马元 贵元, the
// date with its lunar month and day, and the coordinates of the birth place.
void DrawSquareCentre(Canvas& canvas, const CZxChina& chart, const DiskGeometry& geometry, int kind,
                      const SquareGrid& grid);

}  // namespace tavrel
