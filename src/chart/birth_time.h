#pragma once

#include <string>
#include <string_view>

#include "astronomy/zone_rules.h"
#include "calendar/lunar_calendar.h"
#include "calendar/time_block.h"
#include "chart/chart_records.h"
#include "chart/chart_request.h"
#include "chart/chart_settings.h"

namespace tavrel {

// The failures of a birth entry; the lunar one is the calendar's own message.
inline constexpr std::string_view kYearOutOfRangeMessage = "时间越界，年份在1600-2200之间";
inline constexpr std::string_view kNoSuchDateMessage = "不存在这个日期";
// A stored entry whose coordinates are not a place on the globe (the window never makes one).
inline constexpr std::string_view kNoSuchPlaceMessage = "经纬度超出范围";
inline constexpr int kFirstChartYear = 1600;
inline constexpr int kLastChartYear = 2200;

// Whether the chart engine casts for the year, kFirstChartYear … kLastChartYear.
bool ChartYearInRange(int year);

// Hours east of Greenwich of a zone code: v for v <= 12, 12 - v above (13 is UTC-1).
int ZoneHourOffset(int zone);

// The solar date and time of the entered birth: the date itself when it exists in the calendar
// (Julian before 1582-10-15), a lunar date converted when it occurs. False with the calendar's
// message in `error` otherwise, also for a clock reading outside the day.
bool EnteredSolarDate(const TChartRequest& request, MYiDateEx& calendar, TDateRec& solar,
                      std::string& error);

// How the request's clock is read: its fixed zone code, or its IANA zone's rules at the entered
// solar date. False with the reason when the zone is unknown or the reading skipped or repeated
// without a choice.
bool ResolveBirthZone(const TChartRequest& request, const TDateRec& solar, TAppliedZone& zone,
                      std::string& error);

// The instants of the request: the solar date of a lunar entry, the zone as applied, Beijing
// time and the Julian days, the pillar clock by `iDate` (the birth place's standard time by
// default: summer time is taken off), the lunar date after the late-子-hour rule. The lunar
// date's leap flag is written back to `request`. False with the reason in `lastError`.
bool ConvertBirthTime(TChartRequest& request, const TChartSettings& settings, MYiDateEx& calendar,
                      TTimeBlock& time, TAppliedZone& zone, std::string& lastError);

// ConvertBirthTime after the zone is known: the instants of the solar clock reading `solar`
// read with `zone` as it stands (a moment near the birth is read with the birth's offset).
bool ConvertSolarClock(TChartRequest& request, const TDateRec& solar, const TAppliedZone& zone,
                       const TChartSettings& settings, MYiDateEx& calendar, TTimeBlock& time,
                       std::string& lastError);

}  // namespace tavrel
