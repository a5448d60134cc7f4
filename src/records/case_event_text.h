#pragma once

#include <string>
#include <string_view>

#include "platform/shown_text.h"
#include "records/case_events.h"

namespace tavrel {

// An event's day as every date is shown: "1990-05-06", display years ("-0001-01-25" is 1 BC).
std::string EventDateText(const TCaseEvent& event);
// "08:30", or "" when the time of day is not known.
std::string EventTimeText(const TCaseEvent& event);

// An event's kind for a reader: one of the kinds the program offers is the program's word, shown
// in the reader's script; a kind the user added is shown as typed.
ShownText EventKindText(std::string_view kind);

// A typed day, "Y-M-D" with a display year, into the event; false when the calendar has no
// such day (2023-02-30, 1582-10-10) or the text is not one.
bool ReadEventDate(std::string_view text, TCaseEvent& event);
// A typed "HH:MM" (one or two digits each) into the event; blank text leaves the time of day
// unknown. False when the text is neither.
bool ReadEventTime(std::string_view text, TCaseEvent& event);

}  // namespace tavrel
