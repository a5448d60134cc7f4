#pragma once

#include "chart/zx_china.h"
#include "presentation/canvas.h"

namespace tavrel {

// The size of the sheet image the main window draws on.
inline constexpr int kPillarSheetWidth = 620;
inline constexpr int kPillarSheetHeight = 850;

// The four-pillars sheet (八字命盘) of the last cast, laid out over the canvas's width: birth
// times, lunar date and person, the pillars with their ten gods, hidden stems, growth stages and
// sound names, the terms around the birth, the luck cycles with their years, the yearly pillars
// and the pillar spirits. Texts that do not fit run past the right edge.
void DrawPillarSheet(Canvas& canvas, const CZxChina& chart);

}  // namespace tavrel
