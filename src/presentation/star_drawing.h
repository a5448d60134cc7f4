#pragma once

#include "chart/zx_china.h"
#include "presentation/canvas.h"
#include "presentation/chart_draw_state.h"

namespace tavrel {

// The leader lines of the stars of one layout (kNatalLayer or kSecondLayer of the state), and the
// aspect spokes of the selected star when its clicks asked for them: partners in its own chart
// with aspect state 1, in the other chart with state 2 (only while a second chart is shown).
void DrawLeaderLines(Canvas& canvas, const CZxChina& chart, const ChartDrawState& state, int layer);

// The short names of the stars of one layout at their label centres, on the selection tint in
// the selected sector and its related sectors; the second person's of a pair chart in its colour.
void DrawStarLabels(Canvas& canvas, const CZxChina& chart, const ChartDrawState& state, int layer);

}  // namespace tavrel
