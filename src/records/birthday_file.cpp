#include "records/birthday_file.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <limits>

#include "calendar/display_year.h"
#include "calendar/lunar_calendar.h"
#include "chart/birth_time.h"
#include "places/province_names.h"
#include "places/province_zones.h"
#include "platform/string_util.h"
#include "platform/text_codec.h"
#include "records/case_names.h"

namespace tavrel {

namespace {

constexpr std::size_t kMaxNameBytes = 20;
constexpr std::size_t kMaxPlaceBytes = 300;
constexpr std::uint8_t kImportZone = 8;

// The text before `separator`, advancing `rest` past it; nothing when the separator is missing
// or the piece is empty.
std::optional<std::string_view> Take(std::string_view& rest, char separator) {
    const std::size_t end = rest.find(separator);
    if (end == std::string_view::npos || end == 0) return std::nullopt;
    const std::string_view piece = rest.substr(0, end);
    rest.remove_prefix(end + 1);
    return piece;
}

// The number the text gives, saturated at the int's limits, or the fallback when it is not a
// number at all.
int NumberOr(std::string_view text, int fallback) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (end != text.data() + text.size()) return fallback;
    if (error == std::errc::result_out_of_range) {
        return text.front() == '-' ? std::numeric_limits<int>::min()
                                   : std::numeric_limits<int>::max();
    }
    return error == std::errc() ? value : fallback;
}

bool OnTheClock(const BirthdayLine& line) {
    return line.hour >= 0 && line.hour <= 23 && line.minute >= 0 && line.minute <= 59;
}

}  // namespace

std::optional<BirthdayLine> ParseBirthdayLine(std::string_view raw) {
    // The line passes through GBK as the stored fields do: what GBK cannot hold becomes '?'.
    const std::string text = GbkToUtf8(Utf8ToGbk(raw));
    std::string_view rest = Trim(text);
    if (GbkByteLength(rest) < 10) return std::nullopt;
    BirthdayLine line;
    const auto name = Take(rest, ' ');
    if (!name || GbkByteLength(*name) > kMaxNameBytes) return std::nullopt;
    line.name = std::string(*name);
    CleanName(line.name, kNameCharacters);
    const auto sex = Take(rest, ' ');
    if (!sex) return std::nullopt;
    line.male = *sex == "男";
    const auto year = Take(rest, '-');
    const auto month = year ? Take(rest, '-') : std::nullopt;
    const auto day = month ? Take(rest, '-') : std::nullopt;
    const auto hour = day ? Take(rest, ':') : std::nullopt;
    if (!hour) return std::nullopt;
    const std::size_t minuteEnd = rest.find(' ');
    const std::string_view minute = rest.substr(0, minuteEnd);
    if (minute.empty()) return std::nullopt;
    line.year = NumberOr(*year, line.year);
    line.month = NumberOr(*month, line.month);
    line.day = NumberOr(*day, line.day);
    line.hour = NumberOr(*hour, line.hour);
    line.minute = NumberOr(minute, line.minute);
    if (minuteEnd != std::string_view::npos) line.place = std::string(Trim(rest.substr(minuteEnd)));
    if (GbkByteLength(line.place) > kMaxPlaceBytes) return std::nullopt;
    return line;
}

std::optional<std::string_view> BirthdayLineProblem(const BirthdayLine& line) {
    if (!OnTheClock(line)) return kNoSuchBirthTime;
    // The fields must fit the calendar's date record before it can be asked. The calendar serves
    // years of at most four digits; as typed there is no year 0, and a minus would be a separator.
    if (line.year < 1 || line.year > kLastDisplayYear || line.month < 1 || line.month > 12 ||
        line.day < 1 || line.day > 31) {
        return kNoSuchBirthDate;
    }
    const TDateRec date{static_cast<std::int16_t>(line.year), static_cast<std::int16_t>(line.month),
                        static_cast<std::int16_t>(line.day), static_cast<std::int16_t>(line.hour),
                        static_cast<std::int16_t>(line.minute)};
    if (!MYiDateEx::IsValidDate(date)) return kNoSuchBirthDate;
    if (!ChartYearInRange(line.year)) return kBirthYearOutOfRange;
    return std::nullopt;
}

namespace {

void SetUnknownPlace(TChartRequest& r) {
    r.provinceIndex = kCustomProvince;
    r.cityIndex = 0;
    r.placeText = std::string(PROVINCE_NAME[kCustomProvince]);
    r.longitude = kDefaultLongitude;
    r.latitude = kDefaultLatitude;
}

// The first province named in the text and the first of its cities named in what remains.
bool MatchPlace(const PlaceList& places, std::string text, TChartRequest& r) {
    for (int province = 0; province < kPlaceFileProvinceCount; ++province) {
        const std::string_view provinceName = PROVINCE_NAME[static_cast<std::size_t>(province)];
        const std::size_t at = text.find(provinceName);
        if (at == std::string::npos) continue;
        text.erase(at, provinceName.size());
        const auto& cities = places[static_cast<std::size_t>(province)];
        for (std::size_t city = 0; city < cities.size(); ++city) {
            if (cities[city].name.empty() || text.find(cities[city].name) == std::string::npos) {
                continue;
            }
            r.provinceIndex = static_cast<std::int16_t>(province);
            r.cityIndex = static_cast<std::int16_t>(city);
            r.longitude = cities[city].longitude;
            r.latitude = cities[city].latitude;
            return true;
        }
        return false;
    }
    return false;
}

}  // namespace

TRecordData CaseOfBirthdayLine(const BirthdayLine& line, const PlaceList& places,
                               const std::string& category) {
    TRecordData record;
    TChartRequest& r = record.request;
    r.name = line.name;
    r.isMale = line.male ? 1 : 0;
    r.year = static_cast<std::int16_t>(line.year);
    r.month = static_cast<std::int16_t>(line.month);
    r.day = static_cast<std::int16_t>(line.day);
    r.hour = static_cast<std::int16_t>(line.hour);
    r.minute = static_cast<std::int16_t>(line.minute);
    r.zone = kImportZone;
    SetUnknownPlace(r);
    if (!line.place.empty() && MatchPlace(places, line.place, r)) {
        r.placeText = line.place;
        CleanName(r.placeText, kPlaceCharacters);
        // The place's zone reads the clock, with its summer time, as a case added with that
        // place does; a reading the zone skipped or repeated stays on Beijing time.
        const std::string_view tz = ProvinceZone(r.provinceIndex);
        if (!tz.empty() &&
            ResolveClock(tz, {r.year, r.month, r.day, r.hour, r.minute}, RepeatedHour::kUnchosen)
                    .fit == ClockFit::kFits) {
            r.tz = tz;
        }
    }
    record.className = category;
    record.remarkText = kDefaultRemark;
    return record;
}

std::optional<std::string> FormatBirthdayLine(const TRecordData& record,
                                              const LunarToSolarFn& lunarToSolar) {
    TDateRec solar{};
    if (!SolarBirthOf(record, lunarToSolar, solar)) return std::nullopt;
    const TChartRequest& r = record.request;
    char date[80];
    std::snprintf(date, sizeof date, " %d-%d-%d-%d:%d", solar.year, solar.month, solar.day,
                  solar.hour, solar.minute);
    std::string line = r.name + (r.isMale != 0 ? " 男" : " 女") + date;
    if (r.provinceIndex != kCustomProvince) line += " " + r.placeText;
    return line;
}

std::optional<std::string> BirthdayFileCategory(const std::string& path) {
    const std::string fileName = std::filesystem::path(path).filename().string();
    // The last four characters are the extension ".txt".
    std::size_t end = fileName.size();
    for (int n = 0; n < 4 && end > 0; ++n) {
        do {
            --end;
        } while (end > 0 && (static_cast<unsigned char>(fileName[end]) & 0xC0) == 0x80);
    }
    std::string category = fileName.substr(0, end);
    if (GbkByteLength(category) >= 21) return std::nullopt;
    CleanName(category, kNameCharacters);
    return category;
}

}  // namespace tavrel
