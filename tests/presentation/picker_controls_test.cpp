/*
 * Checks the texts and positions that fill the date picker's controls, and the reading of those
 * controls back into a moment. List items name numbers with their units, and hours carry their
 * double-hour branch. A moment becomes list indexes and a year up-down position, and the year
 * field's text is checked against the 1600 to 2400 range with the messages shown to the user.
 */
#include "presentation/picker_controls.h"

#include <gtest/gtest.h>

namespace tavrel {
namespace {

TEST(PickerControlsTest, ListItemsNameTheirNumbers) {
    EXPECT_EQ(PickerMonthItems().front(), "1月");
    EXPECT_EQ(PickerMonthItems().size(), 12u);
    EXPECT_EQ(PickerDayItems().back(), "31日");
    EXPECT_EQ(PickerMinuteItems().size(), 60u);
    EXPECT_EQ(PickerMinuteItems().back(), "59分");
    // Each clock hour carries the branch of its double hour: 子 runs from 23 to 1.
    const std::vector<std::string> hours = PickerHourItems();
    ASSERT_EQ(hours.size(), 24u);
    // The branch is the double hour: hours 1 and 2 are 丑, 3 is 寅, and both 23 and 0 are 子.
    EXPECT_EQ(hours[0], "0时子");
    EXPECT_EQ(hours[1], "1时丑");
    EXPECT_EQ(hours[2], "2时丑");
    EXPECT_EQ(hours[3], "3时寅");
    EXPECT_EQ(hours[12], "12时午");
    EXPECT_EQ(hours[22], "22时亥");
    EXPECT_EQ(hours[23], "23时子");
}

TEST(PickerControlsTest, AMomentFillsTheControls) {
    const PickerControls controls = PickerControlsOf({2010, 3, 1, 10, 5});
    EXPECT_EQ(controls.yearText, "2010");
    // The up-down position is the year minus 1600, and month and day are zero-based indexes:
    // 2010-03-01 gives 410, 2 and 0.
    EXPECT_EQ(controls.upYear, 410);
    EXPECT_EQ(controls.month, 2);
    EXPECT_EQ(controls.day, 0);
    EXPECT_EQ(controls.hour, 10);
    EXPECT_EQ(controls.minute, 5);
    // The up-down cannot show years outside 1600 … 2400 and stands at 1.
    EXPECT_EQ(UpYearPosition(1600), 0);
    EXPECT_EQ(UpYearPosition(2400), 800);
    // A year outside 1600 to 2400 puts the up-down at position 1 rather than at either end.
    EXPECT_EQ(UpYearPosition(1599), 1);
    EXPECT_EQ(UpYearPosition(2401), 1);
}

TEST(PickerControlsTest, TheYearFieldIsChecked) {
    const struct {
        const char* text;
        bool ok;
        const char* message;
    } cases[] = {
        {" 2010 ", true, ""},
        {"1600", true, ""},
        {"2400", true, ""},
        {"1599", false, "流年年份在1600-2400年之间！"},
        {"2401", false, "流年年份在1600-2400年之间！"},
        {"abc", false, "不是有效的年份！'abc'不是有效的整数。"},
        {"", false, "不是有效的年份！''不是有效的整数。"},
    };
    for (const auto& c : cases) {
        const PickerReading reading = ReadPickerControls(c.text, 2, 0, 10, 5);
        EXPECT_EQ(reading.ok, c.ok) << c.text;
        EXPECT_EQ(reading.message, c.message) << c.text;
    }
    // Month index 2 and day index 0 read back as March 1, with hour and minute as given.
    EXPECT_EQ(ReadPickerControls("2010", 2, 0, 23, 59).moment, (TDateRec{2010, 3, 1, 23, 59}));
    EXPECT_FALSE(IsPickerYear(2401));
    EXPECT_TRUE(IsPickerYear(2400));
}

}  // namespace
}  // namespace tavrel
