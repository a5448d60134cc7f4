#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tavrel {

// One line of a zone in the tz database's text form: the standard offset in force until
// `untilLocal` (seconds of the proleptic Gregorian calendar from 1970, read on the clock
// `untilClock` names), which is the instant `untilUtc`.
struct TZoneLine {
    int standardSeconds = 0;
    bool hasUntil = false;
    long long untilLocal = 0;
    char untilClock = 'w';  // 'w' the wall clock in force, 's' standard time, 'u' UTC
    long long untilUtc = 0;
};

// The lines of zone `name` (links followed), from the text form the system ships
// (`tzdata.zi` in the zoneinfo folder, $TZDIR when set), their ends placed in UTC with the
// compiled database's offsets; empty when the zone or the file is not there. Read once, on first
// use.
const std::vector<TZoneLine>& ZoneLinesOf(std::string_view name);

// The same from the text `source` of such a file, for a zone of it; a wall-clock end is placed
// with the compiled database's offset of that zone.
std::vector<TZoneLine> ParseZoneLines(std::string_view source, std::string_view name);

}  // namespace tavrel
