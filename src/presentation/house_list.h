#pragma once

#include "chart/zx_china.h"
#include "presentation/canvas.h"
#include "presentation/disk_geometry.h"

namespace tavrel {

// The twelve house cusps of the natal chart under the star column, two to a row: "01宫 " with
// the cusp's mansion and sign.
void DrawHouseList(Canvas& canvas, const CZxChina& chart, const DiskGeometry& geometry);

}  // namespace tavrel
