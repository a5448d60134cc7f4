#include "astronomy/zone_rules.h"

#include <date/tz.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <exception>
#include <optional>

#include "astronomy/tz_source.h"

namespace tavrel {

namespace {

using std::chrono::seconds;

// The tz database marks the local-mean-time period before a zone's first standard time so.
constexpr std::string_view kLocalMeanTime = "LMT";

const date::time_zone* FindZone(std::string_view name) {
    if (name.empty()) return nullptr;
    try {
        return date::locate_zone(name);
    } catch (const std::exception&) {
        return nullptr;
    }
}

// Compiled zone files flag summer time but do not say how much of the offset it is. The text
// form does: the standard offset of the zone line in force, from which the period's saving is
// the rest of its offset.
std::optional<int> StandardOffsetAt(const date::time_zone& zone, std::string_view tz,
                                    date::sys_seconds instant) {
    const std::vector<TZoneLine>* lines = &ZoneLinesOf(zone.name());
    if (lines->empty()) lines = &ZoneLinesOf(tz);
    for (const TZoneLine& line : *lines) {
        if (!line.hasUntil || instant.time_since_epoch().count() < line.untilUtc) {
            return line.standardSeconds;
        }
    }
    return std::nullopt;
}

// The saving the database's main form gives a period: negative where it keeps the summer
// offset as the standard one (Ireland's winters, Namibia's, Morocco's Ramadan).
std::optional<int> MainSaving(const date::time_zone& zone, std::string_view tz,
                              const date::sys_info& info, date::sys_seconds instant) {
    const std::optional<int> standard = StandardOffsetAt(zone, tz, instant);
    if (!standard) return std::nullopt;
    return static_cast<int>(info.offset.count()) - *standard;
}

// Without the text form: the difference from the nearest period of standard time before it.
constexpr int kStandardSearchSteps = 8;
int SavingFromCompiledFlags(const date::time_zone& zone, const date::sys_info& info) {
    if (info.save == std::chrono::minutes{0}) return 0;
    date::sys_info earlier = info;
    for (int step = 0; step < kStandardSearchSteps; ++step) {
        earlier = zone.get_info(earlier.begin - seconds{1});
        if (earlier.save == std::chrono::minutes{0}) {
            return static_cast<int>((info.offset - earlier.offset).count());
        }
    }
    return 3600;
}

// The summer-time part of the period's offset, never negative, as the database's rearguard form
// writes it: a period the main form saves a negative amount in is standard time, and a period
// between two such is summer time by their difference.
int SummerSecondsOf(const date::time_zone& zone, std::string_view tz, const date::sys_info& info,
                    date::sys_seconds instant) {
    const std::optional<int> save = MainSaving(zone, tz, info, instant);
    if (!save) return SavingFromCompiledFlags(zone, info);
    if (*save != 0) return std::max(*save, 0);
    if (info.begin == date::sys_seconds::min() || info.end == date::sys_seconds::max()) return 0;
    const date::sys_info before = zone.get_info(info.begin - seconds{1});
    const date::sys_info after = zone.get_info(info.end);
    const std::optional<int> saveBefore = MainSaving(zone, tz, before, info.begin - seconds{1});
    const std::optional<int> saveAfter = MainSaving(zone, tz, after, info.end);
    if (saveBefore && saveAfter && *saveBefore < 0 && *saveAfter < 0) {
        return std::max(0, static_cast<int>((info.offset - before.offset).count()));
    }
    return 0;
}

TAppliedZone AppliedOf(const date::time_zone& zone, std::string_view tz, const date::sys_info& info,
                       date::sys_seconds instant) {
    TAppliedZone applied;
    applied.tz = tz;
    applied.offsetSeconds = static_cast<int>(info.offset.count());
    applied.summerSeconds = SummerSecondsOf(zone, tz, info, instant);
    applied.abbreviation = info.abbrev;
    return applied;
}

std::string ClockText(const date::local_seconds& moment) {
    const date::local_days day = date::floor<date::days>(moment);
    const date::year_month_day ymd(day);
    const date::hh_mm_ss<seconds> hms(moment - day);
    return std::to_string(static_cast<int>(ymd.year())) + "年" +
           std::to_string(static_cast<unsigned>(ymd.month())) + "月" +
           std::to_string(static_cast<unsigned>(ymd.day())) + "日" +
           std::to_string(hms.hours().count()) + ":" + (hms.minutes().count() < 10 ? "0" : "") +
           std::to_string(hms.minutes().count());
}

std::string HoursText(seconds span) {
    const long long minutes = std::llabs(span.count()) / 60;
    if (minutes % 60 == 0) return std::to_string(minutes / 60) + "小时";
    return std::to_string(minutes) + "分钟";
}

// The moment of a change as the clock before it read it, and how far the clock moved.
std::string ChangeText(std::string_view tz, const date::sys_info& before,
                       const date::sys_info& after) {
    const date::local_seconds onClock{before.end.time_since_epoch() + before.offset};
    const seconds shift = after.offset - before.offset;
    return ClockText(onClock) + "（" + std::string(tz) + "）时钟" +
           (shift.count() > 0 ? "拨快" : "拨回") + HoursText(shift);
}

}  // namespace

TAppliedZone FixedZone(int zoneCode) {
    TAppliedZone zone;
    zone.offsetSeconds = (zoneCode <= 12 ? zoneCode : 12 - zoneCode) * 3600;
    return zone;
}

bool KnownZone(std::string_view name) { return FindZone(name) != nullptr; }

TClockResolution ResolveClock(std::string_view tz, const TDateRec& clock, RepeatedHour repeated) {
    TClockResolution resolution;
    const date::time_zone* zone = FindZone(tz);
    if (zone == nullptr) {
        resolution.fit = ClockFit::kUnknownZone;
        resolution.message = "时区数据库中没有这个时区：" + std::string(tz);
        return resolution;
    }
    const date::local_seconds moment =
        date::local_days{date::year{clock.year} / clock.month / clock.day} +
        std::chrono::hours{clock.hour} + std::chrono::minutes{clock.minute};
    const date::local_info info = zone->get_info(moment);
    switch (info.result) {
        case date::local_info::nonexistent:
            resolution.fit = ClockFit::kSkipped;
            resolution.message = "这个时刻不存在：" + ChangeText(tz, info.first, info.second) +
                                 "，" + ClockText(moment) + "这一刻被跳过了。请核对出生时间。";
            return resolution;
        case date::local_info::ambiguous:
            if (repeated == RepeatedHour::kUnchosen) {
                resolution.fit = ClockFit::kRepeated;
                resolution.message = std::string(kRepeatedClockMessage) + "：" +
                                     ChangeText(tz, info.first, info.second) + "，" +
                                     ClockText(moment) + "先在" + info.first.abbrev + "（" +
                                     UtcOffsetText(static_cast<int>(info.first.offset.count())) +
                                     "）下、再在" + info.second.abbrev + "（" +
                                     UtcOffsetText(static_cast<int>(info.second.offset.count())) +
                                     "）下出现。请指明是哪一次。";
                return resolution;
            }
            {
                const date::sys_info& chosen =
                    repeated == RepeatedHour::kSummer ? info.first : info.second;
                resolution.applied =
                    AppliedOf(*zone, tz, chosen,
                              date::sys_seconds{moment.time_since_epoch() - chosen.offset});
            }
            return resolution;
        default:
            break;
    }
    resolution.applied = AppliedOf(
        *zone, tz, info.first, date::sys_seconds{moment.time_since_epoch() - info.first.offset});
    if (info.first.abbrev == kLocalMeanTime) {
        resolution.applied = AppliedOf(*zone, tz, zone->get_info(info.first.end), info.first.end);
        resolution.applied.offsetSeconds = resolution.applied.StandardSeconds();
        resolution.applied.summerSeconds = 0;
        resolution.applied.beforeStandardTime = true;
    }
    return resolution;
}

std::vector<std::string> ZoneNames() {
    std::vector<std::string> names;
    // Without the system's database there are no names, and the fixed zones remain.
    try {
        const date::tzdb& database = date::get_tzdb();
        names.reserve(database.zones.size());
        for (const date::time_zone& zone : database.zones) names.emplace_back(zone.name());
    } catch (const std::exception&) {
        return {};
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string UtcOffsetText(int offsetSeconds) {
    const int total = std::abs(offsetSeconds);
    const int minutes = total / 60 % 60;
    const int secondsPart = total % 60;
    std::string text =
        std::string("UTC") + (offsetSeconds < 0 ? "-" : "+") + std::to_string(total / 3600);
    if (minutes != 0 || secondsPart != 0) {
        text += (minutes < 10 ? ":0" : ":") + std::to_string(minutes);
    }
    if (secondsPart != 0) text += (secondsPart < 10 ? ":0" : ":") + std::to_string(secondsPart);
    return text;
}

std::string AppliedZoneText(const TAppliedZone& zone) {
    if (zone.tz.empty()) return UtcOffsetText(zone.offsetSeconds);
    if (zone.Summer()) {
        // Two hours over standard time was kept as "double summer time" (Britain in the war).
        return std::string(zone.summerSeconds >= 7200 ? "双重夏令时" : "夏令时") + "，已减" +
               HoursText(seconds{zone.summerSeconds}) + "（" + zone.tz + "）";
    }
    if (zone.beforeStandardTime) {
        return UtcOffsetText(zone.offsetSeconds) + "（" + zone.tz +
               "，早于其标准时，按最早的标准时）";
    }
    return UtcOffsetText(zone.offsetSeconds) + "（" + zone.tz + "）";
}

}  // namespace tavrel
