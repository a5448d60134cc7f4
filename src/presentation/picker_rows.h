#pragma once

#include <array>

#include "chart/time_grid.h"
#include "platform/font_metrics.h"
#include "presentation/canvas.h"

namespace tavrel {

// The annual-time picker's picture of the time-selection grid: the five levels (age limits,
// years, months, days, double hours) as strips of twelve cells, top to bottom, each cell with
// two lines of its row's text, the selected row shaded and blue arrows in the paging cells.

// Where the picker draws the first level.
inline constexpr int kPickerRowsTop = 5;
inline constexpr WindowsColour kPickerSelectedColour = 0xC0C0C0;
inline constexpr WindowsColour kPickerArrowColour = 0xFF0000;

struct PickerImageSize {
    int width = 0;
    int height = 0;
};

// An image that holds the levels drawn in 宋体 at `fontSize`: cells as wide as the widest text a
// cell can hold with a little room, and a margin below the last level.
PickerImageSize MeasurePickerImage(const FontMetrics& metrics, int fontSize);

// Draws the grid's five levels from y = top over the whole canvas, each level three text heights
// of "国" high, and returns where each level lies, for the grid's clicks.
std::array<PixelRect, kGridLevelCount> DrawPickerRows(Canvas& canvas, const TTimeGrid& grid,
                                                      int fontSize, int top = kPickerRowsTop);

}  // namespace tavrel
