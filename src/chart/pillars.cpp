/*
 * Reads the year pillar first, because the month pillar is derived from it. The solar month's
 * three term dates are turned into Julian days. The day and hour pillars come from pillarTime, not
 * from beijingTime.
 */
#include "chart/pillars.h"

#include "calendar/late_zi_hour.h"

namespace tavrel {

void ComputePillars(TTimeBlock& time, int zishi, const MYiDateEx& calendar) {
    time.yearPillar = calendar.YearGanzhi(time.beijingTime, &time.pillarYear);
    time.monthPillar = calendar.MonthGanzhi(time.yearPillar, time.beijingTime);
    TDateRec jie{};
    TDateRec zhongqi{};
    TDateRec nextJie{};
    calendar.SolarMonthOf(time.beijingTime, jie, zhongqi, nextJie);
    time.termPrev = JdOfDate(jie);
    time.termMid = JdOfDate(zhongqi);
    time.termNext = JdOfDate(nextJie);

    const TDayHourPillars dayHour = DayHourPillars(time.pillarTime, zishi);
    time.dayPillar = dayHour.day;
    time.hourPillar = dayHour.hour;
}

}  // namespace tavrel
