#pragma once

#include <string>

#include "presentation/canvas.h"
#include "presentation/disk_geometry.h"

namespace tavrel {

inline constexpr int kMaxCaptionItems = 12;

// Draws the aspect caption of the star last clicked at the top-right corner of the image: items
// ended by "*" from right to left, the first two characters of each one under the other, six
// items to a row and twelve at most. The caption is used up: it shows in one drawing only.
void DrawAspectCaption(Canvas& canvas, const DiskGeometry& geometry, std::string& caption);

}  // namespace tavrel
