#pragma once

#include <array>
#include <optional>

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

// Where each level lies on the picker image.
using PickerBoxes = std::array<PixelRect, kGridLevelCount>;

// Draws the grid's five levels from y = top over the whole canvas, each level three text heights
// of "国" high, and returns where each level lies, for the grid's clicks.
PickerBoxes DrawPickerRows(Canvas& canvas, const TTimeGrid& grid, int fontSize,
                           int top = kPickerRowsTop);

// A point of the picker image as a level and a cell of the grid.
struct PickerCell {
    int level;
    int cell;  // 0..11, or kGridCells right of the twelfth cell or on a level too narrow for cells
    friend bool operator==(const PickerCell&, const PickerCell&) = default;
};
// Nothing outside every level.
std::optional<PickerCell> PickerCellAt(const PickerBoxes& boxes, int x, int y);

}  // namespace tavrel
