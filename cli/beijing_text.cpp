/*
 * Adds half a second before splitting into calendar fields, so the shown second is rounded rather
 * than cut off.
 */
#include "beijing_text.h"

namespace tavrel::cli {

std::string FormatSeconds(double jdBeijing) {
    return FormatDisplaySeconds(CalendarOf(jdBeijing + 0.5 / 86400));
}

}  // namespace tavrel::cli
