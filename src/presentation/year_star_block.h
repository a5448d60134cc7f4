#pragma once

#include <string_view>

#include "chart/zx_china.h"
#include "presentation/canvas.h"
#include "presentation/disk_geometry.h"

namespace tavrel {

// The block of year-keyed stars under the disk: the nine year entries one under the other, the
// aspect legend along the bottom edge, and the vertical columns of the ten transformations, the
// four stem stars, the six branch stars and the ten gods, of the natal year and life palace.
void DrawYearStarBlock(Canvas& canvas, const CZxChina& chart, const DiskGeometry& geometry,
                       std::string_view legend);

// A text written downward from (x, y), one character under the other at the height of "字",
// with one and a half times that step after the second character, where the star of a column
// ends its name.
void DrawColumnText(Canvas& canvas, int x, int y, std::string_view text);

}  // namespace tavrel
