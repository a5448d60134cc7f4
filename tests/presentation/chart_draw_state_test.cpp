/*
 * Checks that SelectDrawSector selects a sector with its related group and clears it on a second
 * press. Also checks that each cast resets the selections and chart kind and loads its layouts,
 * while the chosen view styles stay.
 */
#include "presentation/chart_draw_state.h"

#include <gtest/gtest.h>

#include "support/cast_chart.h"

namespace tavrel {
namespace {

TEST(ChartDrawState, ASectorSelectsItsGroupAndASecondPressClearsIt) {
    ChartDrawState state;
    SelectDrawSector(state, 10);
    EXPECT_EQ(state.selectedSector, 10);
    // 10 brings (10 + 4), (10 + 8) and (10 + 6) mod 12 = 2, 6, 4.
    EXPECT_EQ(state.relatedSectors, (std::array<int, 3>{2, 6, 4}));
    SelectDrawSector(state, 3);
    EXPECT_EQ(state.selectedSector, 3);
    SelectDrawSector(state, 3);
    EXPECT_EQ(state.selectedSector, -1);
}

TEST(ChartDrawState, ACastClearsTheSelectionsAndAKindBringsItsLayout) {
    testing::CastChart cast;
    ASSERT_TRUE(cast.Cast(testing::BirthAt(1984, 2, 10, 9, 30)));
    ChartDrawState& state = cast.State();
    state.viewStyle[0] = kSquareView;
    SelectDrawSector(state, 4);
    state.selectedCell[0] = 2;
    ASSERT_TRUE(cast.CastAnnual(2020, 5, 1, 12, 0));
    // The annual cast sets chart kind 1 and loads the annual layout as the second layout.
    EXPECT_EQ(state.chartKind, 1);
    EXPECT_EQ(state.secondLayout, cast.Chart().Layouts().annual);

    ASSERT_TRUE(cast.Cast(testing::BirthAt(1990, 7, 1, 8, 0)));
    EXPECT_EQ(state.chartKind, 0);
    EXPECT_EQ(state.selectedSector, -1);
    EXPECT_EQ(state.selectedCell[0], -1);
    // The view style chosen before survives the new cast, while the selections are reset.
    EXPECT_EQ(state.viewStyle[0], kSquareView);
    EXPECT_EQ(state.natalLayout, cast.Chart().Layouts().natal);
}

}  // namespace
}  // namespace tavrel
