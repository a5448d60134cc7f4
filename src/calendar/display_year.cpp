/*
 * Reads a year field's integer with blanks trimmed, or the caller's fallback.
 */
#include "calendar/display_year.h"

#include "platform/number_text.h"
#include "platform/string_util.h"

namespace tavrel {

int ReadYearField(std::string_view text, int unreadable) {
    return ReadWholeInteger(Trim(text)).value_or(unreadable);
}

}  // namespace tavrel
