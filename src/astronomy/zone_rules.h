#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "astronomy/time_scales.h"

namespace tavrel {

// The choice for a repeated clock hour: not made (such a reading is refused), the first
// reading under summer time, the second under standard time.
enum class RepeatedHour : std::uint8_t { kUnchosen = 0, kSummer = 1, kStandard = 2 };

// What a clock reading meant: the offset from UTC in force and how much of it was summer time,
// never negative: a period the tz database's main form keeps at a negative saving (Ireland's
// winter GMT) is standard time, as its rearguard form writes it. A fixed zone has no name, no
// summer time and no abbreviation.
struct TAppliedZone {
    std::string tz;            // IANA name; empty for a fixed zone
    int offsetSeconds = 0;     // east of Greenwich, summer time included
    int summerSeconds = 0;     // the summer-time part of offsetSeconds
    std::string abbreviation;  // as the tz database names the period, e.g. "CDT"
    // Before the zone kept a standard time its clock was the local mean time of one city; a
    // birth then is read on the zone's first standard time, as a fixed zone would be.
    bool beforeStandardTime = false;

    int StandardSeconds() const { return offsetSeconds - summerSeconds; }
    bool Summer() const { return summerSeconds != 0; }
};

// How a clock reading fits the zone's history.
enum class ClockFit {
    kFits,         // it happened once
    kSkipped,      // the clocks jumped over it
    kRepeated,     // it happened twice and the entry does not say which
    kUnknownZone,  // the tz database has no such zone
};

// How the message about a repeated clock reading begins.
inline constexpr std::string_view kRepeatedClockMessage = "这个时刻出现了两次";

struct TClockResolution {
    ClockFit fit = ClockFit::kFits;
    TAppliedZone applied;  // valid when fit is kFits
    std::string message;   // names the change when the reading does not fit
};

// The offset of a fixed zone code (0 UTC, 1…12 east, 13…23 west).
TAppliedZone FixedZone(int zoneCode);

// Whether the system's tz database knows `name` (links included).
bool KnownZone(std::string_view name);

// Reads the clock time `clock` (proleptic Gregorian, minutes) in zone `tz`; `repeated` picks one
// reading of an hour that happened twice.
TClockResolution ResolveClock(std::string_view tz, const TDateRec& clock, RepeatedHour repeated);

// Every zone name of the system tz database, old names kept as links included, sorted: a name a
// case was stored with is always among them.
std::vector<std::string> ZoneNames();

// "UTC+8", "UTC+5:30", "UTC-3:30", "UTC+0", "UTC+0:09:21" (seconds where the offset has them).
std::string UtcOffsetText(int offsetSeconds);

// How the clock was read, for the chart's information block and the analysis header:
// "Asia/Shanghai UTC+8", "夏令时，已减1小时（Asia/Shanghai）", "双重夏令时，已减2小时
// （Europe/London）", "UTC+5:30（Asia/Kolkata）".
std::string AppliedZoneText(const TAppliedZone& zone);

}  // namespace tavrel
