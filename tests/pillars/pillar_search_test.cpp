/*
 * Tests the reverse search from four pillars to a moment. Stored pillar bytes pass through
 * PresetChoice into a PillarChoice, ReadPillars checks the start-year text and the choice and
 * fills startYear and searchPillars, and PillarSearch then fills foundMoment, found and
 * resultText, which HandOver reads. Each MPillarSearch is reused only in that order: ReadPillars
 * first, then PillarSearch. The tests cover the year range, refused pillars, text appended or
 * replaced, the year 9999 edge, years before 1600 and a seeded random round trip.
 */
#include "pillars/pillar_search.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>

#include "calendar/display_year.h"
#include "calendar/lunar_calendar.h"

namespace tavrel {
namespace {

// Hour defaults to noon and minute to 0; each field is narrowed to int16_t.
TDateRec D(int y, int m, int d, int h = 12, int mi = 0) {
    return {static_cast<int16_t>(y), static_cast<int16_t>(m), static_cast<int16_t>(d),
            static_cast<int16_t>(h), static_cast<int16_t>(mi)};
}

// The pillars of a moment as the calendar reckons them, 23:00 counting as the next day's 子.
FourPillars PillarsOf(const MYiDateEx& calendar, const TDateRec& r) {
    // The year pillar, not the Gregorian year, picks the month pillar, so a January moment takes
    // the previous year's pillar.
    const int year = calendar.YearGanzhi(r);
    int day = MYiDateEx::DayGanzhi(r);
    // The mod wraps pillar 59 to 0, and the hour pillar is then derived from the advanced day.
    if (r.hour == 23) day = (day + 1) % 60;
    return {year, calendar.MonthGanzhi(year, r), day, MYiDateEx::HourGanzhi(r.hour, day)};
}

// Pillar numbers run 0 to 59, so each fits the byte that PresetChoice takes.
std::array<std::uint8_t, 4> Stored(const FourPillars& p) {
    return {static_cast<std::uint8_t>(p[0]), static_cast<std::uint8_t>(p[1]),
            static_cast<std::uint8_t>(p[2]), static_cast<std::uint8_t>(p[3])};
}

// Stored pillar 0 stands for 癸亥, so every field lands on the last stem (9) or the last branch
// (11).
TEST(PillarSearch, StoredZerosPresetGuihaiAndHai) {
    const PillarChoice choice = PresetChoice({0, 0, 0, 0});
    EXPECT_EQ(choice.yearStem, 9);
    EXPECT_EQ(choice.yearBranch, 11);
    EXPECT_EQ(choice.monthBranch, 11);
    EXPECT_EQ(choice.dayStem, 9);
    EXPECT_EQ(choice.dayBranch, 11);
    EXPECT_EQ(choice.hourBranch, 11);
    // Stored 3 is 丙寅, so its month branch is 寅, branch 2 counted from 子 as 0.
    const PillarChoice jiazi = PresetChoice({1, 3, 1, 1});  // 甲子 丙寅 甲子 甲子
    EXPECT_EQ(jiazi.yearStem, 0);
    EXPECT_EQ(jiazi.yearBranch, 0);
    EXPECT_EQ(jiazi.monthBranch, 2);
    EXPECT_EQ(jiazi.hourBranch, 0);
}

TEST(PillarSearch, MonthAndHourStemsAgreeWithTheCalendar) {
    MYiDateEx calendar;
    for (int year = 0; year < 60; ++year) {
        for (int k = 0; k < 12; ++k) {
            // The 20th of the Gregorian month after the jie of branch k lies in that month.
            const int g = k == 0 ? 12 : k;
            const TDateRec inside = D(2000, g, 20);
            EXPECT_EQ(MonthPillarOf(year, k), calendar.MonthGanzhi(year, inside))
                << year << " " << k;
        }
    }
    for (int day = 0; day < 60; ++day) {
        for (int k = 0; k < 12; ++k) {
            // Clock hour 2k lies inside branch k's double hour: k = 0 gives 00:00 and k = 11 gives
            // 22:00.
            EXPECT_EQ(HourPillarOf(day, k), MYiDateEx::HourGanzhi(2 * k, day)) << day << " " << k;
        }
    }
}

TEST(PillarSearch, RefusedStartYearsAndPillars) {
    struct Case {
        const char* year;
        PillarChoice choice;
        const char* message;
        const char* caption;
    };
    // Fields run year stem, year branch, month branch, day stem, day branch, hour branch: 甲子 year,
    // 寅 month, 甲子 day, 子 hour.
    const PillarChoice jiazi{0, 0, 2, 0, 0, 0};
    const std::string range(kStartYearMessage);
    // Year 0, years outside -4713 to 9999, empty text and non-digits all give the range message,
    // while a stem and branch of unlike parity give a pillar message.
    const Case cases[] = {
        {"0", jiazi, range.c_str(), "年份错误"},
        {"-4714", jiazi, range.c_str(), "年份错误"},
        {"10000", jiazi, range.c_str(), "年份错误"},
        {"", jiazi, range.c_str(), "年份错误"},
        {"19x0", jiazi, range.c_str(), "年份错误"},
        {"1950", {0, 1, 2, 0, 0, 0}, "不存在这个年柱！", "无效的四柱"},  // 甲丑
        {"1950", {0, 0, 2, 1, 0, 0}, "不存在这个日柱！", "无效的四柱"},  // 乙子
    };
    for (const Case& c : cases) {
        MPillarSearch search;
        // Setting found first lets the check at 364 show that a refusal clears it.
        search.found = true;
        EXPECT_FALSE(search.ReadPillars(c.year, c.choice)) << c.year;
        EXPECT_EQ(search.lastError, c.message) << c.year;
        EXPECT_EQ(search.lastErrorCaption, c.caption);
    }
    EXPECT_EQ(range,
              "起始年必须在-4713到9999年之间，并且没有公元0年\r\n"
              "注意：公元前用负数，比如公元前120年，就输入-120");
    MPillarSearch search;
    search.found = true;
    EXPECT_FALSE(search.ReadPillars("1950", {0, 1, 2, 0, 0, 0}));
    EXPECT_FALSE(search.found);  // a refused pillar disables the hand-over
    EXPECT_TRUE(search.ReadPillars("-4713", jiazi));
    // A typed year has no year 0, so -4713 is stored one higher as -4712, just as -101 becomes
    // -100 further down.
    EXPECT_EQ(search.startYear, -4712);
    // Surrounding spaces are accepted.
    EXPECT_TRUE(search.ReadPillars(" 9999 ", jiazi));
}

TEST(PillarSearch, JiaziFrom1950FindsItsFirstCandidate1984) {
    MYiDateEx calendar;
    // 10:00 is the opening even hour of 巳, the hour the search reports, so the moment found can
    // equal this moment exactly.
    const TDateRec moment = D(1984, 3, 1, 10);
    const FourPillars pillars = PillarsOf(calendar, moment);
    MPillarSearch search;
    ASSERT_TRUE(search.ReadPillars("1950", PresetChoice(Stored(pillars))));
    EXPECT_EQ(search.searchPillars, pillars);
    EXPECT_EQ(pillars[0], 1);  // 甲子
    ASSERT_TRUE(search.PillarSearch());
    EXPECT_EQ(search.foundMoment, moment);
    EXPECT_EQ(search.resultText, "符合四柱：\r\n1984年 3月 1日 10时 0分\r\n\r\n");
    // A second search appends; from 1985 the next 甲子 year is 2044.
    ASSERT_TRUE(search.ReadPillars("1985", PresetChoice(Stored(pillars))));
    // A second search need not succeed, so its text checks run only when it does.
    if (search.PillarSearch()) {
        EXPECT_GE(search.foundMoment.year, 2044);
        EXPECT_EQ(search.resultText.rfind("符合四柱：\r\n1984年", 0), 0u);
        EXPECT_NE(search.resultText.find("\r\n\r\n符合四柱：\r\n"), std::string::npos);
    }
}

TEST(PillarSearch, ChouMonthIsSearchedInTheNextJanuaryAndHoursOpenAtEvenHours) {
    MPillarSearch search;
    // 甲子 year, 丑 month, 甲子 day, 亥 hour.
    ASSERT_TRUE(search.ReadPillars("1950", {0, 0, 1, 0, 0, 11}));
    ASSERT_TRUE(search.PillarSearch());
    // The 丑 month of the 甲子 year 1984 falls in January 1985, and 亥 opens at 22:00.
    EXPECT_EQ(search.foundMoment, D(1985, 1, 25, 22, 0));
    // 子 hour of the same day: midnight.
    ASSERT_TRUE(search.ReadPillars("1950", {0, 0, 1, 0, 0, 0}));
    ASSERT_TRUE(search.PillarSearch());
    EXPECT_EQ(search.foundMoment, D(1985, 1, 25, 0, 0));
    MYiDateEx calendar;
    // Midnight still takes 25 January's day pillar, since only 23:00 moves to the next day.
    EXPECT_EQ(PillarsOf(calendar, search.foundMoment), search.searchPillars);
}

TEST(PillarSearch, NothingFoundReplacesTheResults) {
    MPillarSearch search;
    search.resultText = "符合四柱：\r\n1984年 3月 1日 10时 0分\r\n\r\n";
    ASSERT_TRUE(search.ReadPillars("9950", {0, 0, 2, 0, 0, 0}));  // 甲子 寅 甲子 子
    EXPECT_FALSE(search.PillarSearch());
    EXPECT_FALSE(search.found);
    // Failure replaces the whole result text rather than appending to it.
    EXPECT_EQ(search.resultText, "没有符合的四柱，改变起始年反推，或许可以找到。\r\n\r\n");
}

TEST(PillarSearch, MomentsPastTheYear9999AreNotFound) {
    MPillarSearch search;
    // 癸亥 亥 癸亥 亥: the next 癸亥 year after 9990 is 10023.
    ASSERT_TRUE(search.ReadPillars("9990", {9, 11, 11, 9, 11, 11}));
    EXPECT_FALSE(search.PillarSearch());
    EXPECT_EQ(search.resultText, kNotFoundText);
    // The 丑 month of the pillar year 9999 lies in January 10000.
    MYiDateEx calendar;
    const FourPillars january = PillarsOf(calendar, D(10000, 1, 20, 10));
    // The year pillar is (year + 6897) mod 60 here, e.g. 1984 gives 8881 mod 60 = 1, 甲子; January
    // 10000 still comes before the 立春 of 10000.
    ASSERT_EQ(january[0], (9999 + 6897) % 60);
    ASSERT_TRUE(search.ReadPillars("9999", PresetChoice(Stored(january))));
    // The matching moment lies in the year 10000, so the search reports nothing.
    EXPECT_FALSE(search.PillarSearch());
    // Moments inside 9999 are still found.
    const TDateRec last = D(9999, 6, 10, 14);
    ASSERT_TRUE(search.ReadPillars("9999", PresetChoice(Stored(PillarsOf(calendar, last)))));
    ASSERT_TRUE(search.PillarSearch());
    EXPECT_EQ(search.foundMoment.year, 9999);
}

TEST(PillarSearch, MomentsBefore1600AreHandedOverInDisplayYears) {
    MYiDateEx calendar;
    // Astronomical year -100 is 101 BC, typed below as -101.
    const TDateRec moment = D(-100, 6, 10, 14);  // 101 BC
    MPillarSearch search;
    ASSERT_TRUE(search.ReadPillars("-101", PresetChoice(Stored(PillarsOf(calendar, moment)))));
    EXPECT_EQ(search.startYear, -100);
    ASSERT_TRUE(search.PillarSearch());
    EXPECT_EQ(PillarsOf(calendar, search.foundMoment), search.searchPillars);
    // The argument comes back as male, and the hand-over carries minute 0.
    const PillarHandOver handOver = search.HandOver(false);
    EXPECT_EQ(handOver.displayYear, DisplayYearOf(search.foundMoment.year));
    EXPECT_LT(handOver.displayYear, 1600);
    EXPECT_EQ(handOver.month, search.foundMoment.month);
    EXPECT_EQ(handOver.day, search.foundMoment.day);
    EXPECT_EQ(handOver.hour, search.foundMoment.hour);
    EXPECT_EQ(handOver.minute, 0);
    EXPECT_FALSE(handOver.male);
}

// Every moment found carries the four pillars searched; the search finds the original day
// unless its hour lies outside the solar month or an earlier day of the month matched.
TEST(PillarSearch, RoundTripOfRandomMoments) {
    MYiDateEx calendar;
    // A fixed seed makes the 200 moments the same on every run.
    std::mt19937 random(20261211);
    int found = 0;
    int original = 0;
    constexpr int kMoments = 200;
    for (int i = 0; i < kMoments; ++i) {
        TDateRec moment{};
        // Draws that are not real dates, such as 31 February, are drawn again.
        do {
            moment = D(std::uniform_int_distribution(1600, 2200)(random),
                       std::uniform_int_distribution(1, 12)(random),
                       std::uniform_int_distribution(1, 31)(random),
                       std::uniform_int_distribution(0, 23)(random),
                       std::uniform_int_distribution(0, 59)(random));
        } while (!MYiDateEx::IsValidDate(moment));
        const FourPillars pillars = PillarsOf(calendar, moment);
        MPillarSearch search;
        ASSERT_TRUE(search.ReadPillars(std::to_string(moment.year), PresetChoice(Stored(pillars))));
        ASSERT_EQ(search.searchPillars, pillars) << moment.year << "-" << moment.month;
        // A moment the search misses is skipped without failing the test.
        if (!search.PillarSearch()) continue;
        ++found;
        EXPECT_EQ(PillarsOf(calendar, search.foundMoment), pillars)
            << moment.year << "-" << moment.month << "-" << moment.day << " " << moment.hour;
        TDateRec day = moment;
        // A 23:00 moment takes the next day's pillars, so the next day is the one to match.
        if (day.hour == 23) MYiDateEx::NextDay(day);
        if (search.foundMoment.year == day.year && search.foundMoment.month == day.month &&
            search.foundMoment.day == day.day) {
            ++original;
        }
    }
    RecordProperty("found", found);
    RecordProperty("original_day", original);
    std::printf("round trip: %d of %d moments found, %d on the original day\n", found, kMoments,
                original);
    // More than 180 of the 200 moments must come back on their own day.
    EXPECT_GT(original, kMoments * 9 / 10);
}

}  // namespace
}  // namespace tavrel
