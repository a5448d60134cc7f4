/*
 * Turns a birth entry into the instants of a time block. It checks, in order, the coordinates, the
 * date, the year range for lunar entries, and the zone, and fails with a message at the first
 * check that does not hold. ConvertSolarClock then fills in Beijing time, the pillar clock, the
 * lunar date and the true-solar and local-mean Julian days.
 */
#include "chart/birth_time.h"

#include <cmath>
#include <utility>

#include "astronomy/local_time.h"
#include "calendar/late_zi_hour.h"

namespace tavrel {

namespace {

bool OnTheGlobe(float longitude, float latitude) {
    // The bounds are inclusive, so ±180 and ±90 are accepted.
    return std::isfinite(longitude) && std::isfinite(latitude) && std::fabs(longitude) <= 180 &&
           std::fabs(latitude) <= 90;
}

}  // namespace

bool EnteredSolarDate(const TChartRequest& request, MYiDateEx& calendar, TDateRec& solar,
                      std::string& error) {
    const TDateRec entered{request.year, request.month, request.day, request.hour, request.minute};
    // A clock reading outside the day is no date either, whatever the calendar says.
    if (entered.hour < 0 || entered.hour > 23 || entered.minute < 0 || entered.minute > 59) {
        error = kNoSuchDateMessage;
        return false;
    }
    if (request.isLunar == 0) {
        if (!MYiDateEx::IsValidDate(entered)) {
            error = kNoSuchDateMessage;
            return false;
        }
        solar = entered;
        return true;
    }
    if (!calendar.LunarToSolar(entered, request.isLeapMonth != 0, solar)) {
        error = calendar.lastError;
        return false;
    }
    // The lunar conversion supplies the day; the entered clock reading is put back onto it.
    solar.hour = entered.hour;
    solar.minute = entered.minute;
    return true;
}

bool ChartYearInRange(int year) { return year >= kFirstChartYear && year <= kLastChartYear; }

// Codes above 12 count west: 20 is UTC-8.
int ZoneHourOffset(int zone) { return zone <= 12 ? zone : 12 - zone; }

bool ResolveBirthZone(const TChartRequest& request, const TDateRec& solar, TAppliedZone& zone,
                      std::string& error) {
    // An empty IANA name means the fixed zone code is used.
    if (request.tz.empty()) {
        zone = FixedZone(request.zone);
        return true;
    }
    TClockResolution resolution = ResolveClock(request.tz, solar, request.repeatedHour);
    if (resolution.fit != ClockFit::kFits) {
        error = std::move(resolution.message);
        return false;
    }
    zone = std::move(resolution.applied);
    return true;
}

bool ConvertBirthTime(TChartRequest& request, const TChartSettings& settings, MYiDateEx& calendar,
                      TTimeBlock& time, TAppliedZone& zone, std::string& lastError) {
    lastError.clear();
    if (!OnTheGlobe(request.longitude, request.latitude)) {
        lastError = kNoSuchPlaceMessage;
        return false;
    }
    TDateRec solar{};
    if (!EnteredSolarDate(request, calendar, solar, lastError)) return false;
    // A solar entry's year is checked later, on the date the pillars use.
    if (request.isLunar != 0 && !ChartYearInRange(solar.year)) {
        lastError = kYearOutOfRangeMessage;
        return false;
    }

    if (!ResolveBirthZone(request, solar, zone, lastError)) return false;
    return ConvertSolarClock(request, solar, zone, settings, calendar, time, lastError);
}

bool ConvertSolarClock(TChartRequest& request, const TDateRec& solar, const TAppliedZone& zone,
                       const TChartSettings& settings, MYiDateEx& calendar, TTimeBlock& time,
                       std::string& lastError) {
    time.jdInput = JdOfDate(solar);
    // A zone of UTC+9 has 32400 offset seconds, which gives (28800 - 32400) / 86400, one hour
    // earlier.
    time.jdBeijing = time.jdInput + (8 * 3600 - zone.offsetSeconds) / 86400.0;
    time.beijingTime = DateOfJd(time.jdBeijing);
    // The day and the hour are those of the birth place's standard time: a birth abroad keeps
    // its own clock rather than Beijing's, and summer time is no time of the sky.
    time.pillarTime = zone.Summer() ? DateOfJd(time.jdInput - zone.summerSeconds / 86400.0) : solar;
    if (settings.iDate == 1 || settings.iDate == 2) {
        time.pillarTime = time.beijingTime;
        MYiDateEx::ToLocalTime(request.longitude, time.pillarTime,
                               settings.iDate == 1 ? TRUE_SOLAR_TIME : LOCAL_MEAN_TIME);
    }

    TDateRec base = time.pillarTime;
    // When the late 子 hour moves the day, the range check and the lunar date both use the next
    // day, so a late-子 birth on the last day of 2200 fails.
    if (LateZiMovesDay(time.pillarTime, settings.zishi)) MYiDateEx::NextDay(base);
    if (!ChartYearInRange(base.year)) {
        lastError = kYearOutOfRangeMessage;
        return false;
    }
    // The lunar conversion gets midnight of that day, so the hour never affects it.
    base.hour = 0;
    base.minute = 0;
    bool leap = false;
    calendar.SolarToLunarEx(base, time.lunarDate, leap, time.lunarMonthLength);
    request.isLeapMonth = leap ? 1 : 0;

    TDateRec trueSolar = time.beijingTime;
    MYiDateEx::ToLocalTime(request.longitude, trueSolar, TRUE_SOLAR_TIME);
    // The true-solar and local-mean days are filled in whatever iDate chooses.
    time.jdTrueSolar = JdOfDate(trueSolar);
    // Four clock minutes per degree from 120° east: longitude 116 gives 16 minutes earlier.
    time.jdLocalMean = time.jdBeijing + (request.longitude - 120) * 4 / 1440.0;
    return true;
}

}  // namespace tavrel
