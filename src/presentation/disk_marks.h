#pragma once

#include "chart/zx_china.h"
#include "presentation/canvas.h"
#include "presentation/disk_geometry.h"

namespace tavrel {

// The twelve house cusps on the mansion ring with the house numbers inside it (b12Gong).
void DrawHouseCusps(Canvas& canvas, const CZxChina& chart, const DiskGeometry& geometry);

// The life degree's mark on the mansion ring and, in the middle of the disk, its mansion and
// degree; `cellHeight` is the height of one line of the chart font.
void DrawLifeDegree(Canvas& canvas, const CZxChina& chart, const DiskGeometry& geometry,
                    int cellHeight);

// The fortune point as a small dot on the outer edge of the mansion ring.
void DrawFortunePoint(Canvas& canvas, const CZxChina& chart, const DiskGeometry& geometry);

}  // namespace tavrel
