/*
 * Small helpers shared by the information block's drawing steps: printf-style formatting into
 * strings, short star and branch names, motion marks and longitude text. It also holds the font
 * and brush setup each step applies before writing, and the test for the round view.
 */
#include "presentation/information_text.h"

#include <cstdarg>
#include <cstdio>

#include "calendar/calendar_names.h"
#include "chart/chart_angles.h"
#include "chart/star_list.h"
#include "presentation/disk_geometry.h"

namespace tavrel {

std::string FormatText(const char* format, ...) {
    // The text is formatted into a 256-byte buffer, so vsnprintf keeps at most 255 bytes and
    // always ends the text with a terminator.
    char text[256];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    return text;
}

std::string_view StarShort(int star) {
    // The index wraps modulo the table size, so a number past the last name starts again at the
    // first.
    return STAR_SHORT_NAME[static_cast<std::size_t>(star) % STAR_SHORT_NAME.size()];
}

std::string_view BranchName(int branch) {
    // Adding 12 before the second modulo keeps negative numbers in range: -1 gives 11.
    return BRANCH_NAME[static_cast<std::size_t>((branch % 12 + 12) % 12)];
}

std::string_view MotionMark(int motion) {
    if (motion == 1) return "+ ";
    if (motion == 2) return "- ";
    return "  ";
}

std::string LongitudeText(double longitude) {
    const TDegreesMinutes dm = TruncateToMinutes(longitude);
    // 5 degrees 7 minutes prints as "005:07 ".
    return FormatText("%03d:%02d ", dm.degrees, dm.minutes);
}

void UseBlockFont(Canvas& canvas, int size, WindowsColour colour) {
    // Starting from the canvas's current font keeps the attributes not set here; escapement 0
    // makes the text upright.
    CanvasFont font = canvas.Font();
    font.face = std::string(kChartFontFace);
    font.size = size;
    font.colour = colour;
    font.escapement = 0;
    canvas.SetFont(font);
}

void ClearTextBackground(Canvas& canvas) {
    CanvasBrush brush = canvas.Brush();
    brush.style = BrushStyle::kClear;
    canvas.SetBrush(brush);
}

bool RoundViewShown(const ChartDrawState& state) {
    // A kind outside the viewStyle table counts as not round.
    return state.chartKind >= 0 && state.chartKind < static_cast<int>(state.viewStyle.size()) &&
           state.viewStyle[static_cast<std::size_t>(state.chartKind)] == kRoundView;
}

}  // namespace tavrel
