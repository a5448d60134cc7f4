/*
 * Checks the pure helpers behind the chart entry panel and image saving, one table of inputs and
 * expected results at a time. The helpers cover the date-list item texts, the year text check and
 * its up-down position, name cleaning with its message, and the clamp of the clock date. The image
 * helpers cover the extension a save filter adds and the centring offset.
 */
#include "main/cast_entry.h"

#include <gtest/gtest.h>

#include "chart_view/image_commands.h"
#include "chart_view/scroll_image.h"

namespace tavrel {
namespace {

TEST(CastEntry, TheDateListsNameEachItem) {
    EXPECT_EQ(MonthItems().size(), 12u);
    EXPECT_EQ(MonthItems().back(), "12月");
    EXPECT_EQ(DayItems().size(), 31u);
    EXPECT_EQ(MinuteItems().front(), "0分");
    EXPECT_EQ(MinuteItems().size(), 60u);
    const std::vector<std::string> hours = HourItems();
    // Each hour item carries its branch, and a branch covers two hours: 1 and 2 share 丑, while 23
    // and 0 share 子.
    ASSERT_EQ(hours.size(), 24u);
    EXPECT_EQ(hours[0], "0时子");
    EXPECT_EQ(hours[1], "1时丑");
    EXPECT_EQ(hours[2], "2时丑");
    EXPECT_EQ(hours[3], "3时寅");
    EXPECT_EQ(hours[21], "21时亥");
    EXPECT_EQ(hours[22], "22时亥");
    EXPECT_EQ(hours[23], "23时子");
}

TEST(CastEntry, TheYearMustBeANumberFrom1600To2200) {
    struct Case {
        const char* text;
        std::optional<int> year;
    };
    // Surrounding spaces are trimmed, while a sign, letters or empty text give no year.
    for (const Case& c :
         {Case{"1600", 1600}, Case{"2200", 2200}, Case{" 1984 ", 1984}, Case{"1599", std::nullopt},
          Case{"2201", std::nullopt}, Case{"abc", std::nullopt}, Case{"", std::nullopt},
          Case{"19a4", std::nullopt}, Case{"-1984", std::nullopt}}) {
        EXPECT_EQ(CheckYearText(c.text), c.year) << c.text;
    }
    // In these cases the position is the year minus 1600, held to 0…600: 2004 gives 404, 1599
    // gives 0 and 2300 gives 600.
    EXPECT_EQ(YearUpDownPosition(1599), 0);
    EXPECT_EQ(YearUpDownPosition(2004), 404);
    EXPECT_EQ(YearUpDownPosition(2300), 600);
}

TEST(CastEntry, TheNameIsTrimmedCleanedAndCutWithTheRightMessage) {
    const struct {
        std::string typed, name;
        std::string_view message;
    } cases[] = {
        {"  某人 ", "某人", ""},
        {"张*三", "张三", kNameCleanedMessage},
        {"一二三四五六七八九十甲乙", "一二三四五六七八九十", kNameCleanedMessage},
        {"   ", "甲", kEmptyNameMessage},
        {"", "甲", kEmptyNameMessage},
    };
    for (const auto& c : cases) {
        std::string name = c.typed;
        EXPECT_EQ(CleanEntryName(name), c.message) << c.typed;
        EXPECT_EQ(name, c.name) << c.typed;
    }
}

TEST(CastEntry, TheNowButtonTakes2200ForAClockOutsideTheRange) {
    // A year outside 1600…2200 is replaced by 2200 on either side, and the other fields pass
    // through unchanged.
    EXPECT_EQ(PanelDateOfClock({2026, 5, 6, 7, 8}), (TDateRec{2026, 5, 6, 7, 8}));
    EXPECT_EQ(PanelDateOfClock({2201, 5, 6, 7, 8}), (TDateRec{2200, 5, 6, 7, 8}));
    EXPECT_EQ(PanelDateOfClock({1599, 5, 6, 7, 8}), (TDateRec{2200, 5, 6, 7, 8}));
}

TEST(ImageFiles, TheChosenFilterAppendsItsExtension) {
    // The filter index picks the extension, and an extension already present is not replaced,
    // which gives chart.jpg.jpg.
    EXPECT_EQ(SavedImageName("/tmp/chart", 0), "/tmp/chart.bmp");
    EXPECT_EQ(SavedImageName("/tmp/chart", 1), "/tmp/chart.jpg");
    EXPECT_EQ(SavedImageName("/tmp/chart.jpg", 1), "/tmp/chart.jpg.jpg");
    EXPECT_EQ(SavedImageName("/tmp/chart", 4), "/tmp/chart.pdf");
}

TEST(ImageFiles, AnImageIsCentredAtLeastThreePixelsIn) {
    // The offset is half the spare width with a floor of 3: (1000 − 800) / 2 = 100, (815 − 800) /
    // 2 = 7, and 801 or anything narrower gives 3.
    EXPECT_EQ(CentredImageOffset(1000, 800), 100);
    EXPECT_EQ(CentredImageOffset(801, 800), 3);
    EXPECT_EQ(CentredImageOffset(500, 800), 3);
    EXPECT_EQ(CentredImageOffset(815, 800), 7);
}

}  // namespace
}  // namespace tavrel
