#pragma once

#include <string_view>

#include "presentation/canvas.h"
#include "presentation/disk_geometry.h"

namespace tavrel {

// The pixel at `fraction` × R and screen angle `angle` (degrees) about the disk centre.
PixelPoint RingPixel(const DiskGeometry& geometry, float fraction, float angle);

// A ring label centred on (x, y). With iTilt 1 the text is turned to run along the circle at
// screen angle `angle`, the tops of its characters toward the centre; otherwise it is upright.
// The canvas font keeps no turn afterwards.
void DrawDiskLabel(Canvas& canvas, int iTilt, std::string_view text, int x, int y, float angle);

}  // namespace tavrel
