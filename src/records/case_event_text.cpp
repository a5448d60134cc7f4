/*
 * Turns case event days, times and kinds into the text shown for them, and reads typed days and
 * times back into an event.
 */
#include "records/case_event_text.h"

#include <algorithm>

#include "calendar/display_date.h"
#include "platform/number_text.h"
#include "platform/string_util.h"

namespace tavrel {

std::string EventDateText(const TCaseEvent& event) {
    return FormatDisplayDate({event.year, event.month, event.day, 0, 0});
}

ShownText EventKindText(std::string_view kind) {
    if (std::ranges::find(kDefaultEventKinds, kind) != kDefaultEventKinds.end()) {
        return ShownText(kind);
    }
    return ShownText::Typed(kind);
}

std::string EventTimeText(const TCaseEvent& event) {
    if (event.hour < 0) return "";
    // Keeps the last two digits, zero-padded: 8 gives "08", 30 gives "30".
    const auto twoDigits = [](int value) {
        return std::string(1, static_cast<char>('0' + value / 10 % 10)) +
               static_cast<char>('0' + value % 10);
    };
    return twoDigits(event.hour) + ":" + twoDigits(event.minute);
}

bool ReadEventDate(std::string_view text, TCaseEvent& event) {
    const std::optional<TypedMoment> typed = ReadDisplayDate(Trim(text));
    if (!typed || !DayExists(*typed)) return false;
    // Only the day of the read moment is kept; the event's time of day is left as it was.
    const TDateRec day = typed->Minute();
    event.year = day.year;
    event.month = day.month;
    event.day = day.day;
    return true;
}

bool ReadEventTime(std::string_view text, TCaseEvent& event) {
    text = Trim(text);
    if (text.empty()) {
        // Hour -1 is the mark for an unknown time of day.
        event.hour = -1;
        event.minute = 0;
        return true;
    }
    const std::size_t colon = text.find(':');
    // At most two characters on each side of the colon: "8:5" passes, while "123:00" and "08:305"
    // do not.
    if (colon == std::string_view::npos || colon > 2 || text.size() - colon - 1 > 2) return false;
    const std::optional<int> hour = ReadWholeInteger(text.substr(0, colon));
    const std::optional<int> minute = ReadWholeInteger(text.substr(colon + 1));
    if (!hour || !minute || *hour < 0 || *hour > 23 || *minute < 0 || *minute > 59) return false;
    event.hour = static_cast<std::int16_t>(*hour);
    event.minute = static_cast<std::int16_t>(*minute);
    return true;
}

}  // namespace tavrel
