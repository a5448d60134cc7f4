/*
 * Checks the conversions between calendar readings and Julian days: JulianDay builds a day number
 * from year, month and fractional day, CalendarOf turns one back into a reading with seconds,
 * JdOfDate gives the instant of a minute record and DateOfJd rounds an instant to the nearest
 * minute record. The cases pin down the join between the Julian and Gregorian calendars in October
 * 1582, where 4 October is followed directly by 15 October. They also pin down where minute
 * rounding turns up, including carries into the next day and year. A round trip over eight
 * centuries checks that DateOfJd gives back every record JdOfDate made.
 */
#include "astronomy/time_scales.h"

#include <gtest/gtest.h>

namespace tavrel {
namespace {

// One second as a fraction of a day, since every instant here is measured in days.
constexpr double kSecond = 1.0 / 86400;

// JD 2299159.5 and 2299160.5 are midnights one day apart, so 4 and 15 October 1582 are consecutive
// days; JD 0 falls at noon of 1 January -4712.
TEST(JulianDay, CrossesTheGregorianSwitchWithoutAGap) {
    EXPECT_DOUBLE_EQ(JulianDay(2000, 1, 1.5), 2451545.0);
    EXPECT_DOUBLE_EQ(JulianDay(1582, 10, 15), 2299160.5);
    EXPECT_DOUBLE_EQ(JulianDay(1582, 10, 4), 2299159.5);
    EXPECT_DOUBLE_EQ(JulianDay(-4712, 1, 1.5), 0.0);
    // Julian leap day of 1500 (not Gregorian) and the Gregorian one of 1600.
    EXPECT_DOUBLE_EQ(JulianDay(1500, 3, 1) - JulianDay(1500, 2, 28), 2.0);
    // 1700 is a Julian leap year but not a Gregorian one (divisible by 100, not by 400), so after
    // the switch 1 March follows 28 February directly.
    EXPECT_DOUBLE_EQ(JulianDay(1700, 3, 1) - JulianDay(1700, 2, 28), 1.0);
    EXPECT_DOUBLE_EQ(JulianDay(1600, 3, 1) - JulianDay(1600, 2, 28), 2.0);
}

// A fraction of .5 is midnight and .0 is noon, so 2451545.0 reads as 12:00.
TEST(CalendarOf, GivesBothSidesOfTheSwitch) {
    EXPECT_EQ(CalendarOf(2299160.5), (TDateTimeSec{1582, 10, 15, 0, 0, 0}));
    EXPECT_EQ(CalendarOf(2299159.5), (TDateTimeSec{1582, 10, 4, 0, 0, 0}));
    EXPECT_EQ(CalendarOf(2451545.0), (TDateTimeSec{2000, 1, 1, 12, 0, 0}));
    EXPECT_EQ(CalendarOf(0.0), (TDateTimeSec{-4712, 1, 1, 12, 0, 0}));
}

// Readings up to 30.9 s past a minute stay on that minute, and from 31 s they go to the next.
// 23:59:45 on 31 December rounds to 00:00 and carries through day, month and year.
TEST(DateOfJd, RoundsToTheMinuteWithTiesDownAndCarries) {
    const double minute = JulianDay(2024, 5, 6) + (13 * 60 + 27) / 1440.0;
    EXPECT_EQ(DateOfJd(minute + 30.9 * kSecond), (TDateRec{2024, 5, 6, 13, 27}));
    EXPECT_EQ(DateOfJd(minute + 31 * kSecond), (TDateRec{2024, 5, 6, 13, 28}));
    EXPECT_EQ(DateOfJd(minute + 59.9 * kSecond), (TDateRec{2024, 5, 6, 13, 28}));
    const double newYearsEve = JulianDay(1999, 12, 31) + (23 * 3600 + 59 * 60 + 45) * kSecond;
    EXPECT_EQ(DateOfJd(newYearsEve), (TDateRec{2000, 1, 1, 0, 0}));
    // The carry across the switch lands on 15 October.
    const double lastJulianMinute = JulianDay(1582, 10, 4) + (1440 - 0.25) / 1440.0;
    EXPECT_EQ(DateOfJd(lastJulianMinute), (TDateRec{1582, 10, 15, 0, 0}));
}

// Steps of 3 days from -4712 to 10000 span about 5.37 million days, so about 1.79 million
// instants, which the lower bound at the end checks.
TEST(DateOfJd, ThirtyOneSecondsGoUpAcrossTheWholeRange) {
    // Instants made to lie exactly 31 s (and 30.5 s) past a minute, every few days from the
    // first to the last year, at a clock time that wanders through the day.
    int checked = 0;
    for (double day = JulianDay(-4712, 1, 1); day < JulianDay(10000, 1, 1); day += 3.0) {
        const TDateTimeSec c = CalendarOf(day);
        // 97 shares no factor with 1440, so the minute of day steps through every value of the day
        // in turn.
        const int minuteOfDay = (checked * 97) % 1440;
        const double clock = minuteOfDay * 60.0;
        const double minuteStart = JulianDay(c.year, c.month, c.day + clock / 86400);
        // 15 s and 75 s past the minute lie well inside the rounding rule, so they give the
        // expected minute and the one after it.
        const TDateRec same = DateOfJd(minuteStart + 15 * kSecond);
        const TDateRec next = DateOfJd(minuteStart + 75 * kSecond);
        ASSERT_EQ(DateOfJd(JulianDay(c.year, c.month, c.day + (clock + 31) / 86400)), next)
            << c.year << '-' << c.month << '-' << c.day << " minute " << minuteOfDay;
        ASSERT_EQ(DateOfJd(JulianDay(c.year, c.month, c.day + (clock + 30.5) / 86400)), same)
            << c.year << '-' << c.month << '-' << c.day << " minute " << minuteOfDay;
        ++checked;
    }
    EXPECT_GT(checked, 1790000);
}

// 800 years make about 292,000 days, each read at six clock times, hence the bound of 290000 * 6.
TEST(DateOfJd, GivesBackEveryRecordMadeByJdOfDate) {
    // Every day from 1500 to 2300 at a few clock times (minute 59 of hour 23 tests the carry
    // margin), plus the first and last minute of each day.
    const int clockTimes[][2] = {{0, 0}, {0, 1}, {6, 30}, {11, 59}, {12, 0}, {23, 59}};
    const double first = JulianDay(1500, 1, 1.5);
    const double last = JulianDay(2300, 12, 31.5);
    int checked = 0;
    for (double jd = first; jd <= last; jd += 1) {
        const TDateTimeSec day = CalendarOf(jd);
        for (const auto& hm : clockTimes) {
            const TDateRec r{static_cast<int16_t>(day.year), static_cast<int16_t>(day.month),
                             static_cast<int16_t>(day.day), static_cast<int16_t>(hm[0]),
                             static_cast<int16_t>(hm[1])};
            ASSERT_EQ(DateOfJd(JdOfDate(r)), r)
                << r.year << '-' << r.month << '-' << r.day << ' ' << r.hour << ':' << r.minute;
            ++checked;
        }
    }
    EXPECT_GT(checked, 290000 * 6);
}

// The instant JdOfDate gives sits one second past the minute, checked to within 1e-9 of a day.
TEST(JdOfDate, LiesOneSecondPastTheMinute) {
    const TDateRec r{1987, 7, 15, 9, 45};
    EXPECT_NEAR(JdOfDate(r) - JulianDay(1987, 7, 15 + (9 * 60 + 45) / 1440.0), kSecond, 1e-9);
}

// Huge and far-negative day numbers must still give an hour that is not negative. DateOfJd must
// return without a fatal test failure.
TEST(CalendarOf, GivesNumbersForAnyDouble) {
    for (double jd : {1e300, -1e300, 1e18, -1e18}) {
        const TDateTimeSec c = CalendarOf(jd);
        EXPECT_GE(c.hour, 0) << jd;
        EXPECT_NO_FATAL_FAILURE(DateOfJd(jd));
    }
}

}  // namespace
}  // namespace tavrel
