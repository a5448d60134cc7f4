#pragma once

#include "chart/zx_china.h"
#include "presentation/canvas.h"
#include "presentation/chart_draw_state.h"

namespace tavrel {

// The chart image of the kind on show in its view: the round or square chart, the information
// block and, for annual and moving charts, the second chart's stars and block. The canvas has
// the image size of the chart's geometry. Draws nothing before a cast.
void DrawChartPicture(Canvas& canvas, const CZxChina& chart, ChartDrawState& state);

}  // namespace tavrel
