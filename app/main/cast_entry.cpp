/*
 * Builds the input panel's list items, checks the typed year, cleans a typed name, compares two
 * entries for sameness, and describes how an entered clock will be read in its zone. The functions
 * keep no state between calls. NoteEntryZone and ClockIsRepeated both turn the entry into a solar
 * date with EnteredSolarDate first. Only then, for a named zone, do they ask ResolveClock how that
 * clock reading fits the zone's rules.
 */
#include "main/cast_entry.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <tuple>

#include "astronomy/zone_rules.h"
#include "chart/birth_time.h"
#include "chart/chart_request.h"
#include "places/time_zones.h"

#include "places/coordinate_notation.h"
#include "records/case_names.h"

namespace tavrel {
namespace {

// Items run from `first` to `last` inclusive, each number followed by `unit`. For example, (1, 12,
// "月") gives "1月" … "12月", so a list's item index plus `first` is the number it shows.
std::vector<std::string> NumberedItems(int first, int last, std::string_view unit) {
    std::vector<std::string> items;
    for (int n = first; n <= last; ++n) items.push_back(std::to_string(n) + std::string(unit));
    return items;
}

// Gives a view into `text` without leading or trailing spaces, tabs, CR or LF. An empty or
// all-blank text gives an empty view; "  1984 " gives "1984".
std::string_view Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

}  // namespace

std::vector<std::string> MonthItems() { return NumberedItems(1, 12, "月"); }
std::vector<std::string> DayItems() { return NumberedItems(1, 31, "日"); }
std::vector<std::string> MinuteItems() { return NumberedItems(0, 59, "分"); }

std::vector<std::string> HourItems() {
    static constexpr std::string_view kBranches[] = {"子", "丑", "寅", "卯", "辰", "巳",
                                                     "午", "未", "申", "酉", "戌", "亥"};
    std::vector<std::string> items;
    // The double hour of 子 runs from 23 to 1 o'clock, each later one two hours on.
    for (int hour = 0; hour < 24; ++hour) {
        // (hour + 1) / 2 % 12 picks the branch. Hour 0 gives 0 (子), hours 1 and 2 give 1 (丑), hour
        // 22 gives 11 (亥), and hour 23 gives 12 % 12 = 0, which is 子 again.
        items.push_back(std::to_string(hour) + "时" +
                        std::string(kBranches[static_cast<std::size_t>((hour + 1) / 2 % 12)]));
    }
    return items;
}

// from_chars must use up every trimmed character, so "1984a" fails, and an empty text fails with
// invalid_argument. A number too big for int fails with an error, and one that fits but lies
// outside kFirstYear..kLastYear also gives nullopt.
std::optional<int> CheckYearText(std::string_view text) {
    const std::string_view digits = Trimmed(text);
    int year = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), year);
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    if (year < kFirstYear || year > kLastYear) return std::nullopt;
    return year;
}

// For example, 2004 gives 404, 1500 clamps to 0, and 2300 (700) clamps to kYearUpDownMax.
int YearUpDownPosition(int year) { return std::clamp(year - kFirstYear, 0, kYearUpDownMax); }

// The empty test is made on the trimmed name before CleanName runs, so an empty entry gets
// kEmptyNameMessage whatever CleanName does. Trimming alone raises no message: "  张三 " comes back
// as "张三" with an empty view when CleanName reports no change. The name is written back in every
// case, empty included.
std::string_view CleanEntryName(std::string& name) {
    std::string cleaned(Trimmed(name));
    const bool empty = cleaned.empty();
    const bool changed = CleanName(cleaned, kNameCharacters);
    name = cleaned;
    if (empty) return kEmptyNameMessage;
    return changed ? kNameCleanedMessage : std::string_view();
}

// Only the year is replaced, and only when it lies outside 1600..2200; month, day, hour and minute
// pass through as the clock gave them.
TDateRec PanelDateOfClock(const TDateRec& now) {
    TDateRec date = now;
    if (date.year < kFirstYear || date.year > kLastYear) date.year = kLastYear;
    return date;
}

// The leap flag takes part only through isLunar && isLeapMonth, so a solar entry with the leap box
// ticked equals the same entry without it. Coordinates are compared as the texts ShowCoordinates
// makes, so floats that show alike count as one place.
bool SameBirth(const TChartRequest& a, const TChartRequest& b) {
    const auto moment = [](const TChartRequest& r) {
        return std::tuple(r.year, r.month, r.day, r.hour, r.minute, r.zone, r.tz, r.repeatedHour,
                          r.isLunar, r.isLunar != 0 && r.isLeapMonth != 0, r.isMale);
    };
    const CoordinateTexts placeA = ShowCoordinates(a.longitude, a.latitude);
    const CoordinateTexts placeB = ShowCoordinates(b.longitude, b.latitude);
    return moment(a) == moment(b) && placeA.longitude == placeB.longitude &&
           placeA.latitude == placeB.latitude;
}

// The fixed zone labels come first, so for indices below their count the item index is the fixed
// zone code. Every later item is a zone name.
std::vector<std::string> ZoneItems() {
    std::vector<std::string> items(TimeZoneLabels().begin(), TimeZoneLabels().end());
    for (std::string& name : ZoneNames()) items.push_back(std::move(name));
    return items;
}

// Offsets round to whole hours. Hours of zero or more give the code itself, up to 12; east of +12
// still gives 12. Negative hours give 12 + |hours|, capped at kTimeZoneCount - 1. For example,
// 28800 s gives 8, -18000 s gives 17, and 19800 s (5.5 h) rounds to 6.
int ZoneCodeOfOffset(int seconds) {
    const int hours = static_cast<int>(std::lround(seconds / 3600.0));
    if (hours >= 0) return std::min(hours, 12);
    return std::min(12 - hours, kTimeZoneCount - 1);
}

// When the date cannot be turned into a solar one, the text is empty and the error becomes the
// detail, with problem left false. A fixed zone gives its UTC offset as both text and detail. A
// named zone that skips, repeats or is unknown gives a short reason, the resolver's message and
// problem true. Otherwise the text is the applied offset, marked 夏令时 when summer time applies.
EntryZoneNote NoteEntryZone(const TChartRequest& request, MYiDateEx& calendar) {
    TDateRec solar{};
    std::string error;
    if (!EnteredSolarDate(request, calendar, solar, error)) return {"", error, false};
    if (request.tz.empty()) {
        const std::string text = UtcOffsetText(FixedZone(request.zone).offsetSeconds);
        return {text, text, false};
    }
    const TClockResolution r = ResolveClock(request.tz, solar, request.repeatedHour);
    switch (r.fit) {
        case ClockFit::kSkipped:
            return {"此时刻不存在", r.message, true};
        case ClockFit::kRepeated:
            return {"此时刻出现两次", r.message, true};
        case ClockFit::kUnknownZone:
            return {"没有这个时区", r.message, true};
        default:
            break;
    }
    return {UtcOffsetText(r.applied.offsetSeconds) + (r.applied.Summer() ? " 夏令时" : ""),
            AppliedZoneText(r.applied), false};
}

// This returns false at once for a fixed zone, or when a repeated-hour choice is already made, so
// the question is asked only while the choice is still open. When the resolver is reached,
// `message` takes its message even when the clock is not repeated.
bool ClockIsRepeated(const TChartRequest& request, MYiDateEx& calendar, std::string& message) {
    if (request.tz.empty() || request.repeatedHour != RepeatedHour::kUnchosen) return false;
    TDateRec solar{};
    if (!EnteredSolarDate(request, calendar, solar, message)) return false;
    const TClockResolution r = ResolveClock(request.tz, solar, request.repeatedHour);
    message = r.message;
    return r.fit == ClockFit::kRepeated;
}

}  // namespace tavrel
