#pragma once

#include <string>
#include <string_view>

#include "chart/xiang_definitions.h"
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

// The aspect definitions as one line: "0=合 60=六 …", or bracketed "(0度=合、60度=六、…)".
// Empty when there are none.
std::string AspectLegend(const TXiangRelate& aspects, bool bracketed);

}  // namespace tavrel
