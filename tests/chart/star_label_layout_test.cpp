/*
 * Checks two star-label helpers. LongitudeToScreenAngle turns a longitude into a screen angle
 * shifted by an amount set by its first argument. AssignLayerSlots marks which label slots a set
 * of star longitudes occupies.
 */
#include "chart/star_label_layout.h"

#include <gtest/gtest.h>

#include <vector>

namespace tavrel {
namespace {

TEST(LongitudeToScreenAngle, ZeroLongitudeLiesBelowTheRightAndLongitudeRunsCounterClockwise) {
    EXPECT_FLOAT_EQ(LongitudeToScreenAngle(37.5f, 0.0f), 330.0f);  // -30°
    EXPECT_FLOAT_EQ(LongitudeToScreenAngle(22.5f, 0.0f), 315.0f);  // -45°
    EXPECT_FLOAT_EQ(LongitudeToScreenAngle(37.5f, 30.0f), 0.0f);
    EXPECT_FLOAT_EQ(LongitudeToScreenAngle(37.5f, 120.0f), 90.0f);
    EXPECT_FLOAT_EQ(LongitudeToScreenAngle(37.5f, 359.5f), 329.5f);
    EXPECT_FLOAT_EQ(LongitudeToScreenAngle(22.5f, 45.0f), 0.0f);
}

TEST(AssignLayerSlots, TheCurrentLayerFillsBeforeTheNextOneIsUsed) {
    struct Case {
        std::vector<float> longitudes;
        std::vector<int> occupied;
    };
    const std::vector<Case> cases = {
        {{1, 2, 10, 20, 25}, {0, 1, 2, 3, 7}},  // the fifth star opens layer 1 at its slot
        {{25, 26}, {2, 3}},                     // the last slot taken: search back from it
        {{31, 62.5f}, {0, 1}},                  // offsets within the sign
        {{5, 5, 5, 5, 5, 5, 5, 5, 5}, {0, 1, 2, 3, 4, 5, 6, 7, 8}},
        {{29.9f, 29.9f, 29.9f, 29.9f, 29.9f}, {0, 1, 2, 3, 7}},
    };
    // Turning the slot flags into a list of indices lets each case compare only which slots are
    // taken. Nine equal longitudes reaching slot 8 require kLayerSlotCount to be above 8.
    for (const Case& c : cases) {
        const auto slots = AssignLayerSlots(c.longitudes);
        std::vector<int> occupied;
        for (int s = 0; s < kLayerSlotCount; ++s) {
            if (slots[s]) occupied.push_back(s);
        }
        EXPECT_EQ(occupied, c.occupied)
            << c.longitudes.size() << " stars from " << c.longitudes.front();
    }
}

}  // namespace
}  // namespace tavrel
