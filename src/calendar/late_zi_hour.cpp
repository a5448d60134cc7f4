/*
 * Derives the day and hour pillars of a late-子 time: rules 0 and 1 move the day pillar on to the
 * next day, then rules 1 and 2 shift the hour pillar's stem.
 */
#include "calendar/late_zi_hour.h"

#include "calendar/lunar_calendar.h"

namespace tavrel {

bool LateZiMovesDay(const TDateRec& pillarTime, int zishi) {
    return pillarTime.hour == 23 && (zishi == 0 || zishi == 1);
}

TDayHourPillars DayHourPillars(const TDateRec& pillarTime, int zishi) {
    const bool late = pillarTime.hour == 23;
    TDayHourPillars pillars{};
    pillars.day = MYiDateEx::DayGanzhi(pillarTime);
    if (LateZiMovesDay(pillarTime, zishi)) pillars.day = (pillars.day + 1) % 60;
    // HourGanzhi reckons 23:00 as the 子 of the day it is given.
    pillars.hour = MYiDateEx::HourGanzhi(pillarTime.hour, pillars.day);
    // Adding 48 is −12 mod 60, which keeps the branch 子 and takes the stem back two, to this day's
    // 子 stem.
    if (late && zishi == 1) pillars.hour = (pillars.hour + 48) % 60;
    if (late && zishi == 2) pillars.hour = (pillars.hour + 12) % 60;
    return pillars;
}

}  // namespace tavrel
