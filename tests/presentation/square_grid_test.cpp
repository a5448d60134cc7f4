/*
 * Checks that the square bounds drawn on the disk land on fixed edges for a 60 by 50 cell and a
 * disk radius of 300.
 */
#include "presentation/square_grid.h"

#include <gtest/gtest.h>

namespace tavrel {
namespace {

TEST(SquareBounds, TheSquareFollowsTheCellAndTheRadius) {
    DiskGeometry geometry;
    geometry.cellWidth = 60;
    geometry.cellHeight = 50;
    geometry.diskRadius = 300;
    const TSquareBounds bounds = SquareBounds(geometry);
    EXPECT_EQ(bounds.left, 60);
    EXPECT_EQ(bounds.top, 50);
    EXPECT_EQ(bounds.right, 540);
    EXPECT_EQ(bounds.bottom, 450);
}

}  // namespace
}  // namespace tavrel
