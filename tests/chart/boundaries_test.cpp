/*
 * Checks FindBoundaries, which probes minute offsets around a birth and reports where the hour
 * pillar or the life palace changes, and BoundaryText, which words each change. A probe that
 * returns false marks a moment that cannot be cast.
 */
#include "chart/boundaries.h"

#include <gtest/gtest.h>

namespace tavrel {
namespace {

// A probe whose hour pillar steps at +3 and -6 minutes and whose life palace steps at +1 and +2.
bool Probe(int minutes, TBoundaryState& state) {
    state = {minutes >= 3   ? 31
             : minutes < -5 ? 29
                            : 30,
             7, 3, 41, minutes >= 1 ? (minutes >= 2 ? 5 : 4) : 3, 10};
    return true;
}

TEST(FindBoundaries, TheNearestChangeOnEachSideOfEachKind) {
    const std::vector<TBoundary> found = FindBoundaries(Probe, 10);
    // The hour pillar is found at −6 and at +3. The life palace is found only at +1: its step at
    // +2 is not the nearest one, and it has no step before birth.
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[0].what, BoundaryKind::kHourPillar);
    EXPECT_EQ(found[0].minutes, -6);
    EXPECT_EQ(found[0].earlier, 29);
    EXPECT_EQ(found[0].later, 30);
    EXPECT_EQ(found[1].minutes, 3);
    EXPECT_EQ(found[1].earlier, 30);
    EXPECT_EQ(found[1].later, 31);
    EXPECT_EQ(found[2].what, BoundaryKind::kLifePalace);
    EXPECT_EQ(found[2].minutes, 1);
    EXPECT_EQ(BoundaryText(found[0]), "时柱：出生前6分钟由壬辰变为癸巳");
    EXPECT_EQ(BoundaryText(found[2]), "命宫：出生后1分钟由寅变为卯");
    // With a reach of two minutes, both hour steps lie out of range, so only the life palace at +1
    // remains.
    EXPECT_EQ(FindBoundaries(Probe, 2).size(), 1u);
}

TEST(FindBoundaries, AMomentThatCannotBeCastEndsTheSearchOnItsSide) {
    const BoundaryProbe gap = [](int minutes, TBoundaryState& state) {
        // Minute 2 fails. Forward of birth the life palace at +1 is still found, but the hour step
        // at +3 is not.
        return minutes != 2 && Probe(minutes, state);
    };
    const std::vector<TBoundary> found = FindBoundaries(gap, 10);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].minutes, -6);
    EXPECT_EQ(found[1].minutes, 1);
    const BoundaryProbe none = [](int minutes, TBoundaryState& state) {
        return minutes != 0 && Probe(minutes, state);
    };
    // When the birth minute itself fails, nothing is found on either side.
    EXPECT_TRUE(FindBoundaries(none, 10).empty());
}

}  // namespace
}  // namespace tavrel
