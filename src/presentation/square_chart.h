#pragma once

#include "chart/zx_china.h"
#include "presentation/canvas.h"
#include "presentation/chart_draw_state.h"

namespace tavrel {

// The square chart (方盘) of the kind on show, state.chartKind: the frame and the grid of the
// palace table's square, the twelve palace cells, the centre texts and, for a selected cell, the
// fill of its group (with bLightColor) and the dotted lines joining the group. Nothing is drawn
// before the first cast.
void DrawSquareChart(Canvas& canvas, const CZxChina& chart, const ChartDrawState& state);

// Results of SelectSquareCell.
inline constexpr int kCellSelectionChanged = 0;
inline constexpr int kClickOutsideSquare = 1;
inline constexpr int kNotSquareView = 2;
inline constexpr int kClickInCentre = 3;

// A click at image point (x, y) on the square view of the kind on show: selects the grid cell
// under it, or clears the selection when it is the selected one. Returns kCellSelectionChanged
// (the caller redraws), kClickOutsideSquare, kNotSquareView or kClickInCentre; only the first
// changes the state.
int SelectSquareCell(ChartDrawState& state, int x, int y);

}  // namespace tavrel
