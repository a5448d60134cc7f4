#pragma once

#include "calendar/lunar_calendar.h"
#include "calendar/time_block.h"
#include "chart/chart_records.h"

namespace tavrel {

// The four pillars of a converted birth time, with `pillarYear` and the solar month's term
// instants. The year and month follow Beijing time; the day and hour the pillar clock, with the
// late-子-hour rule `zishi` (calendar/late_zi_hour.h).
void ComputePillars(TTimeBlock& time, int zishi, const MYiDateEx& calendar);

}  // namespace tavrel
