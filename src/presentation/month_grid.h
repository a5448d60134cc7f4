#pragma once

#include "calendar/month_view.h"
#include "presentation/canvas.h"

namespace tavrel {

// The size of the calendar window's month image in logical pixels.
inline constexpr GridSize kMonthGridSize{450, 330};

// The month of the perpetual calendar on the whole canvas: a 7 × 7 grid with the weekday names
// in row 0 and each day's number and lunar date in its cell, the chosen day framed in red.
// `fontSize` is the window's font size in points; the texts are sized relative to it.
void DrawMonthGrid(Canvas& canvas, const MonthView& view, int fontSize);

}  // namespace tavrel
