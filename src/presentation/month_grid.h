#pragma once

#include "calendar/month_view.h"
#include "platform/font_metrics.h"
#include "presentation/canvas.h"

namespace tavrel {

// The size of the calendar window's month image in logical pixels.
inline constexpr GridSize kMonthGridSize{450, 330};

// The image size at which every text of the grid drawn at the window font size `fontSize` (points)
// keeps inside its cell with a little room: kMonthGridSize, or larger where an enlarged interface
// font needs it.
GridSize MonthGridSize(const FontMetrics& metrics, int fontSize);

// The month of the perpetual calendar on the whole canvas: a 7 × 7 grid with the weekday names
// in row 0 and each day's number and lunar date in its cell, the chosen day framed in red.
// `fontSize` is the window's font size in points; the texts are sized relative to it.
void DrawMonthGrid(Canvas& canvas, const MonthView& view, int fontSize);

}  // namespace tavrel
