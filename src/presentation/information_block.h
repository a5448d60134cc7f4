#pragma once

#include <string_view>

#include "chart/zx_china.h"
#include "presentation/canvas.h"
#include "presentation/chart_draw_state.h"

namespace tavrel {

// The texts around the disk of the chart on show (round or square view): the header (round view
// only), the aspect caption of the star last clicked, the birth data, the pillars, limits,
// palaces and stars of the natal chart, its houses, the year-keyed stars and the aspect legend.
// The aspect caption is drawn once: state.aspectCaption is empty afterwards. `placeText` is the
// place name of the chart request.
void DrawInformationBlock(Canvas& canvas, const CZxChina& chart, ChartDrawState& state,
                          std::string_view placeText);

}  // namespace tavrel
