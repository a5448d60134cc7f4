/*
 * Checks reading and writing dates in the display form, where a typed year -1 stands for internal
 * year 0, so there is no year zero. ReadDisplayYear, ReadDisplayMoment and ReadDisplayDate check
 * the pattern and each field's range, while DayExists separately asks whether the day is in the
 * calendar. Formatting writes at least four year digits after an optional minus, and what it
 * writes reads back. EngineJdOf maps a typed minute to the same instant JdOfDate gives, and a
 * moment typed with seconds to JdOfDateTimeSec's instant.
 */
#include "calendar/display_date.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace tavrel {
namespace {

// Typed years run from -4713 to 9999, and each negative typed year is one less than the internal
// year, so "-4713" gives -4712. Leading zeros are allowed, but "0", "-0", a plus sign or a leading
// space are rejected.
TEST(DisplayDate, YearsFromMinus4713To9999WithoutYearZero) {
    for (const auto& [text, year] :
         std::vector<std::pair<std::string, std::optional<int>>>{{"2024", 2024},
                                                                 {"1", 1},
                                                                 {"-1", 0},
                                                                 {"-0001", 0},
                                                                 {"-4713", -4712},
                                                                 {"9999", 9999},
                                                                 {"0", std::nullopt},
                                                                 {"-0", std::nullopt},
                                                                 {"-4714", std::nullopt},
                                                                 {"10000", std::nullopt},
                                                                 {"+2024", std::nullopt},
                                                                 {" 2024", std::nullopt},
                                                                 {"", std::nullopt}}) {
        EXPECT_EQ(ReadDisplayYear(text), year) << text;
    }
}

// The seconds flag records whether seconds were typed, so a reading without them is still known as
// a bare minute.
TEST(DisplayDate, MomentsWithOptionalSecondsAndRangeChecks) {
    const std::optional<TypedMoment> minute = ReadDisplayMoment("-1-1-7 9:05");
    ASSERT_TRUE(minute);
    EXPECT_EQ(minute->value, (TDateTimeSec{0, 1, 7, 9, 5, 0}));
    EXPECT_FALSE(minute->seconds);
    const std::optional<TypedMoment> second = ReadDisplayMoment("2024-03-10 23:30:05");
    ASSERT_TRUE(second);
    EXPECT_EQ(second->value, (TDateTimeSec{2024, 3, 10, 23, 30, 5}));
    EXPECT_TRUE(second->seconds);
    // Ranges are checked, the day's existence is the caller's question.
    const std::optional<TypedMoment> february = ReadDisplayMoment("2023-02-30 12:00");
    ASSERT_TRUE(february);
    // February 30 passes the range checks and fails only here. 10 October 1582 falls in the days
    // the calendar switch left out, and 29 February 1500 exists because that year is a Julian leap
    // year.
    EXPECT_FALSE(DayExists(*february));
    EXPECT_FALSE(DayExists(*ReadDisplayDate("1582-10-10")));
    EXPECT_TRUE(DayExists(*ReadDisplayDate("1500-02-29")));
    // Rejected: a date with no time, a "T" or double space between date and time, out-of-range
    // fields, hour 24, minute or second 60, a trailing colon or space, a missing minute, year 0, a
    // year before -4713, five-digit years and three-digit months.
    for (const char* text :
         {"2024-03-10", "2024-03-10T23:30", "2024-03-10  23:30", "2024-13-10 00:00",
          "2024-03-32 00:00", "2024-03-10 24:00", "2024-03-10 23:60", "2024-03-10 23:30:60",
          "2024-03-10 23:30:", "2024-03-10 23", "0-01-01 00:00", "-4714-12-31 00:00",
          "12024-01-01 00:00", "2024-003-10 00:00", "2024-03-10 23:30 "}) {
        EXPECT_FALSE(ReadDisplayMoment(text)) << text;
    }
    // ReadDisplayDate takes a date alone and refuses a time after it.
    EXPECT_FALSE(ReadDisplayDate("2024-03-10 00:00"));
}

TEST(DisplayDate, WrittenWithFourYearDigitsAfterTheSign) {
    // Internal year 0 is written as -0001 and -4712 as -4713, and small years are padded, so 24
    // becomes 0024.
    EXPECT_EQ(FormatDisplayDate(TDateRec{0, 1, 25, 0, 0}), "-0001-01-25");
    EXPECT_EQ(FormatDisplayMinute(TDateRec{-4712, 6, 1, 12, 0}), "-4713-06-01 12:00");
    EXPECT_EQ(FormatDisplayMinute(TDateRec{24, 3, 5, 7, 9}), "0024-03-05 07:09");
    EXPECT_EQ(FormatDisplaySeconds(TDateTimeSec{0, 1, 7, 14, 49, 41}), "-0001-01-07 14:49:41");
    // What is written reads back.
    const std::optional<TypedMoment> back = ReadDisplayMoment("-0001-01-25 00:00");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Minute(), (TDateRec{0, 1, 25, 0, 0}));
}

// A minute typed without seconds gives the engine's minute instant, which lies one second past the
// minute. Typing ":00" gives the exact start of the minute instead, which is why that instant is
// the smaller one.
TEST(DisplayDate, ATypedMinuteIsTheEnginesMinute) {
    const TDateRec birth{1984, 2, 10, 9, 30};
    EXPECT_EQ(EngineJdOf(*ReadDisplayMoment("1984-02-10 09:30")), JdOfDate(birth));
    EXPECT_EQ(EngineJdOf(*ReadDisplayMoment("1984-02-10 09:30:00")),
              JdOfDateTimeSec(TDateTimeSec{1984, 2, 10, 9, 30, 0}));
    EXPECT_LT(EngineJdOf(*ReadDisplayMoment("1984-02-10 09:30:00")), JdOfDate(birth));
}

}  // namespace
}  // namespace tavrel
