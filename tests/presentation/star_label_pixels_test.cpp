/*
 * Tests where star labels land on the chart disk. Stars of one sector are laid into angular slots
 * on stacked layers, or into slots running around the whole circle. Each placement is then turned
 * into pixels by LabelCentre, LabelPoint and FootPoint against one fixed geometry. Every expected
 * pixel assumes the radius 307 and centre (310, 310) that Geometry gives, so changing the font
 * size there moves them all.
 */
#include "presentation/star_label_pixels.h"

#include <gtest/gtest.h>

#include <vector>

#include "chart/star_label_layout.h"
#include "platform/fixed_font_metrics.h"
#include "support/position_sheets.h"

namespace tavrel {
namespace {

using testing::SheetAt;

constexpr int kXu = 11;  // branch number of 戌, 0° to 30°

DiskGeometry Geometry() {
    DiskGeometry geometry;
    SetChartFontSize(geometry, 12, FixedFontMetrics());  // R 307, centre (310, 310)
    return geometry;
}

// One expected row: the star's id and its label centre in whole pixels.
struct Expected {
    int id;
    int x, y;  // label centre
};

// Rows must come in placement order. Each is checked for its id and label centre, and every
// placement is expected to start with aspectShowState 0.
void ExpectRows(const SectorBlock& block, const std::vector<Expected>& rows) {
    ASSERT_EQ(block.count, rows.size());
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const StarPlacement& p = block.placements[r];
        EXPECT_EQ(p.starId, rows[r].id) << "row " << r;
        const LabelPixel centre = LabelCentre(Geometry(), p);
        EXPECT_EQ(centre.x, rows[r].x) << "row " << r;
        EXPECT_EQ(centre.y, rows[r].y) << "row " << r;
        EXPECT_EQ(p.aspectShowState, 0);
    }
}

// The sheet's fifteenth entry is the life point's longitude, and the first five stars sit at 1°,
// 2°, 10°, 20° and 25° inside 戌. Layer 0 has four 7.5° slots, so 2° finds slot 0 taken and moves
// to slot 1, 10° moves to slot 2 and 20° to slot 3. The 25° star, with no slot left, drops to
// layer 1 in slot 3.
TEST(LayoutStarsInLayers, NeighboursKeepTheirOrderAndTheFifthStarGoesToTheSecondLayer) {
    const TPositionSheet sheet =
        SheetAt({1, 2, 10, 20, 25, 40, 70, 100, 130, 160, 190, 220, 250, 280, 200});
    const int stars[] = {0, 1, 2, 3, 4};
    SectorBlock block{};
    LayoutStarsInLayers(block, kXu, stars, false, sheet, 37.5f, LayoutRing::kNatal);
    // Layer 0 at 0.65R in slots of 7.5°, then layer 1 at 0.59R.
    ExpectRows(block, {{0, 488, 398}, {1, 498, 374}, {2, 505, 348}, {3, 509, 323}, {4, 490, 321}});
    const StarPlacement& fifth = block.placements[4];
    // Its foot lies 5° below the horizontal, 30° minus its 25°, which the screen angle counts as
    // 355°.
    EXPECT_FLOAT_EQ(fifth.screenAngle, 355.0f);
    EXPECT_NEAR(FootPoint(Geometry(), fifth).x, 524.0822f, 1e-3f);  // 0.7R on its own longitude
    EXPECT_NEAR(FootPoint(Geometry(), fifth).y, 328.7298f, 1e-3f);
    // The label point is at 0.59R, 3.75° below the horizontal, which is the middle of slot 3. The
    // centre checked above is this point with its fraction dropped: 490 and 321.
    EXPECT_NEAR(LabelPoint(Geometry(), fifth).x, 490.7422f, 1e-3f);
    EXPECT_NEAR(LabelPoint(Geometry(), fifth).y, 321.8465f, 1e-3f);
}

// Longitudes 26° and 25° both fall in slot 3. The rows come in longitude order, so the 25° star
// takes slot 2 and the 26° star takes slot 3.
TEST(LayoutStarsInLayers, TwoStarsWantingTheLastSlotTakeTheLastTwoInLongitudeOrder) {
    const TPositionSheet sheet =
        SheetAt({26, 25, 40, 70, 100, 130, 160, 190, 220, 250, 280, 310, 340, 350, 200});
    const int stars[] = {1, 0};
    SectorBlock block{};
    LayoutStarsInLayers(block, kXu, stars, false, sheet, 37.5f, LayoutRing::kNatal);
    ExpectRows(block, {{1, 505, 348}, {0, 509, 323}});
}

// All fourteen stars lie between 5° and 6.3°, all wanting slot 0, so rows 0–3, 4–7, 8–10 and 11–13
// fill layers 0 to 3. Passing true adds the life point as row 14, which makes a full block.
TEST(LayoutStarsInLayers, ACrowdedSectorHoldsFourteenStarsAndTheLifePoint) {
    std::array<double, kChartPointCount> longitudes{};
    for (int i = 0; i < kStarCount; ++i) longitudes[i] = 5.0 + 0.1 * i;
    longitudes[kLifeDegree] = 5.5;
    const TPositionSheet sheet = SheetAt(longitudes);
    std::vector<int> stars(kStarCount);
    for (int i = 0; i < kStarCount; ++i) stars[i] = i;
    SectorBlock block{};
    LayoutStarsInLayers(block, kXu, stars, true, sheet, 37.5f, LayoutRing::kNatal);
    ASSERT_EQ(block.count, kSectorPlacementCapacity);
    for (int r = 0; r < kSectorPlacementCapacity; ++r) EXPECT_EQ(block.placements[r].starId, r);
    const auto at = [&](int row) {
        const LabelPixel centre = LabelCentre(Geometry(), block.placements[row]);
        return std::pair{centre.x, centre.y};
    };
    EXPECT_EQ(at(0), std::pair(488, 398));  // layer 0, 0.65R, 4 slots
    EXPECT_EQ(at(4), std::pair(472, 390));  // layer 1, 0.59R, 4 slots
    EXPECT_EQ(at(8), std::pair(460, 380));  // layer 2, 0.54R, 3 slots of 10°
    EXPECT_EQ(at(10), std::pair(475, 324));
    EXPECT_EQ(at(11), std::pair(443, 372));  // layer 3, 0.48R
    EXPECT_EQ(at(13), std::pair(456, 322));
    // The life point takes no slot: its label stands on its foot at 0.7R.
    EXPECT_EQ(at(14), std::pair(505, 399));
    EXPECT_NEAR(FootPoint(Geometry(), block.placements[14]).x, 505.5507f, 1e-3f);
}

// Longitude 1° puts the foot 29° below the horizontal at 0.52R. It puts the label on the middle of
// slot 0, 3.75°, which DiskPixel takes as screen angle 333.75°.
TEST(LayoutStarsInLayers, TheSecondChartUsesTheInnerCircleAndItsLayers) {
    const TPositionSheet sheet =
        SheetAt({1, 40, 70, 100, 130, 160, 190, 220, 250, 280, 310, 340, 350, 355, 200});
    const int stars[] = {0};
    SectorBlock block{};
    LayoutStarsInLayers(block, kXu, stars, false, sheet, 37.5f, LayoutRing::kSecond);
    ASSERT_EQ(block.count, 1);
    EXPECT_NEAR(FootPoint(Geometry(), block.placements[0]).x, 449.6243f, 1e-3f);  // 0.52R
    EXPECT_NEAR(FootPoint(Geometry(), block.placements[0]).y, 387.3950f, 1e-3f);
    // Layer 0 of the second chart lies at 0.47R.
    const LabelPixel expected = DiskPixel(Geometry(), 0.47f * 307, 333.75f);
    EXPECT_EQ(LabelCentre(Geometry(), block.placements[0]), expected);
}

TEST(LayoutStarsInSlots, AStarAt359GoesBeforeTheStarsOfTheFirstSlots) {
    // Stars 1°, 2°, 356° and 359°: 356° fills the last slot, so 359° takes the first slot and
    // pushes the 1° and 2° stars one slot on.
    const TPositionSheet sheet = SheetAt({1, 2, 356, 359, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 100});
    StarLayout layout{};
    // The 4 places only the first four longitudes; with the life point that makes the five
    // placements counted below.
    LayoutStarsInSlots(layout, 4, sheet, 37.5f, LayoutRing::kNatal);
    ExpectRows(layout.sectors[kXu], {{3, 482, 395}, {0, 492, 371}, {1, 499, 347}});
    ExpectRows(layout.sectors[0], {{2, 470, 417}});
    const StarPlacement& late = layout.sectors[kXu].placements[0];
    EXPECT_NEAR(FootPoint(Geometry(), late).x, 494.2053f, 1e-3f);  // still on its own longitude
    EXPECT_NEAR(FootPoint(Geometry(), late).y, 420.6817f, 1e-3f);
    // The life point at 100° joins the block of its own sector, 未 (8).
    ASSERT_EQ(layout.sectors[8].count, 1);
    EXPECT_EQ(layout.sectors[8].placements[0].starId, kLifeDegree);
    int placed = 0;
    for (const SectorBlock& block : layout.sectors) placed += block.count;
    EXPECT_EQ(placed, 5);
}

TEST(LayoutStarsInSlots, FreeSlotsAheadAreTakenWithoutShifting) {
    // 10° and 10.5° both want slot 1: the second takes slot 2; 359° finds its slot 47 free.
    const TPositionSheet sheet = SheetAt({10.5, 10, 359, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 100});
    StarLayout layout{};
    LayoutStarsInSlots(layout, 3, sheet, 37.5f, LayoutRing::kNatal);
    ExpectRows(layout.sectors[kXu], {{1, 492, 371}, {0, 499, 347}});
    ExpectRows(layout.sectors[0], {{2, 470, 417}});
}

TEST(LayoutStarsInSlots, TheSecondChartHasThreeSlotsPerSignAtTheInnerRadius) {
    const TPositionSheet sheet = SheetAt({1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 100});
    StarLayout layout{};
    LayoutStarsInSlots(layout, 1, sheet, 37.5f, LayoutRing::kSecond);
    ExpectRows(layout.sectors[kXu], {{0, 436, 368}});  // 0.454R on the middle of slot 0, 5°
    EXPECT_NEAR(FootPoint(Geometry(), layout.sectors[kXu].placements[0]).x, 449.6243f, 1e-3f);
}

// The font size rises from 12 to 14 when labels are large, and the square cell from 16 to 19.
TEST(LabelFontOf, LargeLabelsAreTwoPointsAboveTheChartFont) {
    struct Case {
        bool large;
        int size, cell;
    };
    for (const Case& c : {Case{false, 12, 16}, Case{true, 14, 19}}) {
        StarLayout layout{};
        layout.largeLabels = c.large;
        const LabelFont font = LabelFontOf(Geometry(), layout);
        EXPECT_EQ(font.size, c.size) << c.large;
        EXPECT_EQ(font.width, c.cell) << c.large;
        EXPECT_EQ(font.height, c.cell) << c.large;
    }
}

}  // namespace
}  // namespace tavrel
