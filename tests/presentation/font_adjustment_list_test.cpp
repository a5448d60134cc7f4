/*
 * Checks the list of font-size adjustments offered to the user and how a chosen entry is parsed
 * back to a number. BuildFontAdjustmentList takes a recommended value and a stored value. It lists
 * +10 down to -10, marks 0 as the default and the recommended value as recommended, and selects
 * the stored value. A value outside ±10 is appended as a 22nd item. FontAdjustmentOf reads the
 * signed number before any marks.
 */
#include "presentation/font_adjustment_list.h"

#include <gtest/gtest.h>

namespace tavrel {
namespace {

// An in-range value v sits at index 10 - v: +2 at 8, 0 at 10 and -3 at 13. When the recommended
// value is 0, both marks sit on the same item.
TEST(FontAdjustmentList, TwentyOneItemsWithTheRecommendationMarked) {
    const FontAdjustmentList list = BuildFontAdjustmentList(2, 0);
    ASSERT_EQ(list.items.size(), 21u);
    EXPECT_EQ(list.items[0], "+10");
    EXPECT_EQ(list.items[8], "+2(推荐)");
    EXPECT_EQ(list.items[10], "0(默认)");
    EXPECT_EQ(list.items[20], "-10");
    EXPECT_EQ(list.selected, 10);
    EXPECT_EQ(BuildFontAdjustmentList(0, 0).items[10], "0(默认)(推荐)");
    EXPECT_EQ(BuildFontAdjustmentList(-3, -3).selected, 13);
}

// Recommended 12 is appended with its mark and becomes the selection; stored 15 is appended
// unmarked and is likewise selected at index 21.
TEST(FontAdjustmentList, ValuesOutsideTheListAreAdded) {
    const FontAdjustmentList recommended = BuildFontAdjustmentList(12, 12);
    ASSERT_EQ(recommended.items.size(), 22u);
    EXPECT_EQ(recommended.items[21], "12(推荐)");
    EXPECT_EQ(recommended.selected, 21);

    const FontAdjustmentList stored = BuildFontAdjustmentList(0, 15);
    ASSERT_EQ(stored.items.size(), 22u);
    EXPECT_EQ(stored.items[21], "15");
    EXPECT_EQ(stored.selected, 21);
}

// Marks after the number are ignored, and an unsigned number reads as positive.
TEST(FontAdjustmentList, TheNumberBeforeTheMarkIsTheDelta) {
    EXPECT_EQ(FontAdjustmentOf("+10"), 10);
    EXPECT_EQ(FontAdjustmentOf("+2(推荐)"), 2);
    EXPECT_EQ(FontAdjustmentOf("0(默认)(推荐)"), 0);
    EXPECT_EQ(FontAdjustmentOf("-7"), -7);
    EXPECT_EQ(FontAdjustmentOf("15"), 15);
}

}  // namespace
}  // namespace tavrel
