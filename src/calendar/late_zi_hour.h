#pragma once

#include <array>
#include <string_view>

#include "astronomy/time_scales.h"

namespace tavrel {

// The late-子-hour rules (子时计算) for a time from 23:00 to 23:59, as the chart settings number
// them: 0 next day's day pillar and next day's 子 hour; 1 next day's day pillar with this day's
// 子 hour stem; 2 this day's day pillar with the next day's 子 hour stem; 3 this day for both.
// The perpetual calendar always reckons by rule 0.
inline constexpr int kLateZiRuleCount = 4;
inline constexpr std::array<std::string_view, kLateZiRuleCount> LATE_ZI_RULE_NAME = {
    "明日明时(不区分夜-早子时)", "明日今时", "今日明时(区分夜-早子时)", "今日今时"};

// True when the rule counts 23:00-23:59 as the next day (rules 0 and 1): the day pillar and the
// lunar date move on.
bool LateZiMovesDay(const TDateRec& pillarTime, int zishi);

struct TDayHourPillars {
    int day;  // sexagenary indexes, 1 = 甲子 … 0 = 癸亥
    int hour;
};

// The day and hour pillars of a time on the pillar clock under the rule.
TDayHourPillars DayHourPillars(const TDateRec& pillarTime, int zishi);

}  // namespace tavrel
