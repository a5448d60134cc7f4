#pragma once

#include <string>
#include <string_view>

#include "chart/chart_records.h"
#include "presentation/canvas.h"
#include "presentation/chart_draw_state.h"

namespace tavrel {

// The pieces of text the information block writes in more than one place.

// printf into a string; the block's lines are written with the formats the chart has always used.
std::string FormatText(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The one-character name of a star 0..13 (14 the life degree).
std::string_view StarShort(int star);

// The name of branch number b (0 亥 … 11 戌).
std::string_view BranchName(int branch);

// "  ", "+ " or "- " for an undetermined, direct or retrograde star.
std::string_view MotionMark(int motion);

// A longitude as "%03d:%02d ", degrees and minutes truncated.
std::string LongitudeText(double longitude);

// Upright 宋体 of the given size and colour; texts go on a transparent background.
void UseBlockFont(Canvas& canvas, int size, WindowsColour colour);
void ClearTextBackground(Canvas& canvas);

// Whether the kind on show is drawn as the round chart.
bool RoundViewShown(const ChartDrawState& state);

}  // namespace tavrel
