#pragma once

#include <array>
#include <string>
#include <string_view>

#include "chart/zx_china.h"
#include "presentation/chart_draw_state.h"

namespace tavrel {

// What each palace stands for, in palace order from the life palace.
extern const std::array<std::string_view, 12> PALACE_MEANING;

// The hint over a point of the round view: the palace lord over the branch ring, the palace's
// meaning over the palace ring, the degree lord over the mansion ring; empty elsewhere, in the
// square view and before a cast.
std::string HintAt(const ChartDrawState& state, const CZxChina& chart, int x, int y);

}  // namespace tavrel
