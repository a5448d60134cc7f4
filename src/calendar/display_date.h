#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "astronomy/time_scales.h"
#include "calendar/display_year.h"

namespace tavrel {

// Dates as the user types and reads them. Years are display years, −4713 … 9999 with no year 0
// (−1 is 1 BC), written with at least four digits after a minus before Christ: "-0001-01-07",
// "2024-03-10 23:30", "2024-03-10 23:30:05". Typed dates take one to four year digits, one or two
// month, day, hour, minute and second digits, and one blank before the time.

// A typed date or moment: the fields with the calendar (astronomical) year, and whether the
// seconds were typed. Field ranges are checked, not whether the day exists in its month.
struct TypedMoment {
    TDateTimeSec value;
    bool seconds = false;

    TDateRec Minute() const;
};

// A display year alone, as its calendar year.
std::optional<int> ReadDisplayYear(std::string_view text);
// "Y-M-D", at midnight.
std::optional<TypedMoment> ReadDisplayDate(std::string_view text);
// "Y-M-D HH:MM[:SS]".
std::optional<TypedMoment> ReadDisplayMoment(std::string_view text);

// True when the typed day exists in the calendar (1582-10-05 … 14 and 2023-02-30 do not).
bool DayExists(const TypedMoment& moment);

// The Julian day of a typed moment on the engine's clock: a moment typed to the minute is the
// engine's minute, one second past it (JdOfDate), so a time the program printed names the
// instant it came from; typed seconds are taken as they are.
double EngineJdOf(const TypedMoment& moment);

std::string FormatDisplayDate(const TDateRec& r);         // "YYYY-MM-DD"
std::string FormatDisplayMinute(const TDateRec& r);       // "YYYY-MM-DD HH:MM"
std::string FormatDisplaySeconds(const TDateTimeSec& r);  // "YYYY-MM-DD HH:MM:SS"

}  // namespace tavrel
