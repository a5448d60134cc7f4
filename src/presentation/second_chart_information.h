#pragma once

#include "chart/zx_china.h"
#include "presentation/canvas.h"
#include "presentation/chart_draw_state.h"

namespace tavrel {

// The annual block under the star column: the annual moment with its pillars, age and limits,
// the running limit and the fourteen annual stars; in the round view also the spirit ring of the
// annual year and the running-limit mark on the mansion ring.
void DrawAnnualInformation(Canvas& canvas, const CZxChina& chart, const ChartDrawState& state);

// The fourteen stars of the moving chart under the star column, two to a row.
void DrawMovingInformation(Canvas& canvas, const CZxChina& chart, const ChartDrawState& state);

// The second person of a pair chart under the star column: both names, the second birth and its
// fourteen stars as the outer ring places them, three to a row.
void DrawPairInformation(Canvas& canvas, const CZxChina& chart, const ChartDrawState& state);

}  // namespace tavrel
