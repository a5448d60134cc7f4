/*
 * Reads and writes dates as they are typed and shown: "Y-M-D", "Y-M-D H:M" and "Y-M-D H:M:S".
 * Display years have no year 0, and CalendarYearOf and DisplayYearOf convert them to the
 * calendar's years and back. The Take helpers consume text from the front of a string_view and
 * give nullopt when it does not fit; the Read functions also require that nothing is left over. A
 * TypedMoment records whether seconds were typed, and EngineJdOf chooses its Julian day by that.
 */
#include "calendar/display_date.h"

#include <cstdio>
#include <cstdlib>

#include "calendar/lunar_calendar.h"
#include "platform/number_text.h"

namespace tavrel {

namespace {

// Takes one to `maxDigits` digits from the front of the text.
std::optional<int> TakeDigits(std::string_view& text, std::size_t maxDigits) {
    std::size_t count = 0;
    // At most maxDigits are taken, so "20245" leaves "5" for the next step, which then fails.
    while (count < text.size() && count < maxDigits && text[count] >= '0' && text[count] <= '9') {
        ++count;
    }
    if (count == 0) return std::nullopt;
    const std::optional<int> value = ReadWholeInteger(text.substr(0, count));
    text.remove_prefix(count);
    return value;
}

bool TakeChar(std::string_view& text, char c) {
    if (text.empty() || text.front() != c) return false;
    text.remove_prefix(1);
    return true;
}

std::optional<int> TakeYear(std::string_view& text) {
    // A leading '-' makes the display year negative: "-0044" becomes -44.
    const bool bc = TakeChar(text, '-');
    const std::optional<int> digits = TakeDigits(text, 4);
    if (!digits) return std::nullopt;
    const int display = bc ? -*digits : *digits;
    // Display year 0 does not exist and is refused along with years out of range.
    if (display == 0 || display < kFirstDisplayYear || display > kLastDisplayYear) {
        return std::nullopt;
    }
    return CalendarYearOf(display);
}

// "Y-M-D" from the front of the text.
std::optional<TypedMoment> TakeDate(std::string_view& text) {
    const std::optional<int> year = TakeYear(text);
    if (!year || !TakeChar(text, '-')) return std::nullopt;
    const std::optional<int> month = TakeDigits(text, 2);
    if (!month || !TakeChar(text, '-')) return std::nullopt;
    const std::optional<int> day = TakeDigits(text, 2);
    // The day is checked only against 31; whether it exists in its month is left to DayExists.
    if (!day || *month < 1 || *month > 12 || *day < 1 || *day > 31) return std::nullopt;
    TypedMoment moment;
    moment.value = TDateTimeSec{*year, *month, *day, 0, 0, 0};
    return moment;
}

std::string Format(const char* pattern, int calendarYear, auto... fields) {
    const int year = DisplayYearOf(calendarYear);
    char buffer[64];
    // The sign is printed apart from the zero-padded magnitude, so year -44 prints as "-0044",
    // where %04d alone would give "-044".
    std::snprintf(buffer, sizeof buffer, pattern, year < 0 ? "-" : "", std::abs(year), fields...);
    return buffer;
}

}  // namespace

TDateRec TypedMoment::Minute() const {
    return TDateRec{static_cast<int16_t>(value.year), static_cast<int16_t>(value.month),
                    static_cast<int16_t>(value.day), static_cast<int16_t>(value.hour),
                    static_cast<int16_t>(value.minute)};
}

std::optional<int> ReadDisplayYear(std::string_view text) {
    const std::optional<int> year = TakeYear(text);
    // Any trailing text fails the read, so "2024x" is refused.
    if (!text.empty()) return std::nullopt;
    return year;
}

std::optional<TypedMoment> ReadDisplayDate(std::string_view text) {
    const std::optional<TypedMoment> date = TakeDate(text);
    if (!text.empty()) return std::nullopt;
    return date;
}

std::optional<TypedMoment> ReadDisplayMoment(std::string_view text) {
    std::optional<TypedMoment> moment = TakeDate(text);
    if (!moment || !TakeChar(text, ' ')) return std::nullopt;
    const std::optional<int> hour = TakeDigits(text, 2);
    if (!hour || !TakeChar(text, ':')) return std::nullopt;
    const std::optional<int> minute = TakeDigits(text, 2);
    if (!minute) return std::nullopt;
    std::optional<int> second = 0;
    // A ':' after the minute means seconds were typed; without one the second stays 0.
    moment->seconds = TakeChar(text, ':');
    if (moment->seconds) second = TakeDigits(text, 2);
    if (!second || !text.empty() || *hour > 23 || *minute > 59 || *second > 59) {
        return std::nullopt;
    }
    moment->value.hour = *hour;
    moment->value.minute = *minute;
    moment->value.second = *second;
    return moment;
}

bool DayExists(const TypedMoment& moment) { return MYiDateEx::IsValidDate(moment.Minute()); }

double EngineJdOf(const TypedMoment& moment) {
    // Typed seconds give the exact instant. Otherwise JdOfDate's one second past the minute makes
    // DateOfJd return the same minute.
    return moment.seconds ? JdOfDateTimeSec(moment.value) : JdOfDate(moment.Minute());
}

std::string FormatDisplayDate(const TDateRec& r) {
    return Format("%s%04d-%02d-%02d", r.year, r.month, r.day);
}

std::string FormatDisplayMinute(const TDateRec& r) {
    return Format("%s%04d-%02d-%02d %02d:%02d", r.year, r.month, r.day, r.hour, r.minute);
}

std::string FormatDisplaySeconds(const TDateTimeSec& r) {
    return Format("%s%04d-%02d-%02d %02d:%02d:%02d", r.year, r.month, r.day, r.hour, r.minute,
                  r.second);
}

}  // namespace tavrel
