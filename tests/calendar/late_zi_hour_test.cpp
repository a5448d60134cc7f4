/*
 * Checks how four late-zi rules split 23:00–24:00: DayHourPillars gives a moment's day and hour
 * pillars under one rule, LateZiMovesDay says whether that rule takes the next day's pillar, and
 * CycleName names a sexagenary number.
 */
#include "calendar/late_zi_hour.h"

#include <gtest/gtest.h>

#include "calendar/calendar_names.h"

namespace tavrel {
namespace {

// 2024-03-10 is 癸酉, 2024-03-11 甲戌; 23:30 of the 10th under each rule.
TEST(LateZiHour, TheFourRulesAtTwentyThreeThirty) {
    const TDateRec late{2024, 3, 10, 23, 30};
    // One row per rule, day then hour: rules 0 and 1 take the next day's 甲戌, rules 2 and 3 keep
    // 癸酉; rules 0 and 2 give 甲子, rules 1 and 3 give 壬子.
    const char* const expected[kLateZiRuleCount][2] = {
        {"甲戌", "甲子"}, {"甲戌", "壬子"}, {"癸酉", "甲子"}, {"癸酉", "壬子"}};
    for (int rule = 0; rule < kLateZiRuleCount; ++rule) {
        const TDayHourPillars pillars = DayHourPillars(late, rule);
        EXPECT_EQ(CycleName(pillars.day), expected[rule][0]) << rule;
        EXPECT_EQ(CycleName(pillars.hour), expected[rule][1]) << rule;
        EXPECT_EQ(LateZiMovesDay(late, rule), rule <= 1) << rule;
    }
    // Before 23:00 every rule gives the day itself.
    const TDateRec evening{2024, 3, 10, 22, 59};
    for (int rule = 0; rule < kLateZiRuleCount; ++rule) {
        EXPECT_EQ(CycleName(DayHourPillars(evening, rule).day), "癸酉") << rule;
        EXPECT_EQ(CycleName(DayHourPillars(evening, rule).hour), "癸亥") << rule;
        EXPECT_FALSE(LateZiMovesDay(evening, rule));
    }
}

TEST(CycleName, NamesTheSexagenaryIndex) {
    EXPECT_EQ(CycleName(1), "甲子");
    // 0 and 60 both name 癸亥, so numbers count from 1 for 甲子 and wrap at 60.
    EXPECT_EQ(CycleName(0), "癸亥");
    EXPECT_EQ(CycleName(59), "壬戌");
    EXPECT_EQ(CycleName(60), "癸亥");
}

}  // namespace
}  // namespace tavrel
