#pragma once

#include "chart/zx_china.h"
#include "presentation/canvas.h"
#include "presentation/chart_draw_state.h"

namespace tavrel {

// The round chart of the kind on show, from the frame to the spirit ring: rings, palaces, ages,
// mansions, houses, the life degree, the natal stars with their leader lines, labels and selected
// aspects, and the fortune point. The information block follows it, and for an annual or moving
// chart DrawSecondChartStars after that.
void DrawRoundChart(Canvas& canvas, const CZxChina& chart, const ChartDrawState& state);

// The stars of the annual or moving chart on the inner star circle, with their leader lines,
// selected aspects and labels; nothing for a natal chart.
void DrawSecondChartStars(Canvas& canvas, const CZxChina& chart, const ChartDrawState& state);

}  // namespace tavrel
