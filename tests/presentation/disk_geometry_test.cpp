/*
 * Checks how DiskGeometry derives image and disk sizes from a chart font size, how a stored size
 * is read back, and how polar positions on the disk become pixels. GeometryAt applies
 * SetChartFontSize with the fixed font metrics, so every figure follows from that font's cell
 * size. The cases show the image width is 60 cells and the centre is the disk radius plus the
 * 3-pixel margin on both axes.
 */
#include "presentation/disk_geometry.h"

#include <gtest/gtest.h>

#include "platform/fixed_font_metrics.h"
#include "support/temp_folder.h"

namespace tavrel {
namespace {

// Starts from a default DiskGeometry and lets SetChartFontSize fill every field for the given
// size.
DiskGeometry GeometryAt(int size) {
    DiskGeometry geometry;
    SetChartFontSize(geometry, size, FixedFontMetrics());
    return geometry;
}

TEST(SetChartFontSize, ImageAndDiskFollowTheCellOfTheFont) {
    struct Case {
        int size;
        int cell, width, height, radius, centre;
    };
    // Worked through the rows: the cell is 16, 12 and 33 pixels, giving widths 60 × 16 = 960, 60 ×
    // 12 = 720 and 60 × 33 = 1980, and centres 307 + 3, 230 + 3 and 634 + 3.
    const Case cases[] = {
        {12, 16, 960, 854, 307, 310},
        {9, 12, 720, 640, 230, 233},
        {25, 33, 1980, 1762, 634, 637},
    };
    for (const Case& c : cases) {
        const DiskGeometry g = GeometryAt(c.size);
        EXPECT_EQ(g.fontSize, c.size);
        EXPECT_EQ(g.cellWidth, c.cell) << c.size;
        EXPECT_EQ(g.cellHeight, c.cell) << c.size;
        EXPECT_EQ(g.imageWidth, c.width) << c.size;
        EXPECT_EQ(g.imageHeight, c.height) << c.size;
        EXPECT_EQ(g.diskRadius, c.radius) << c.size;
        EXPECT_EQ(g.margin, 3);
        EXPECT_EQ(g.centreX, c.centre) << c.size;
        EXPECT_EQ(g.centreY, c.centre) << c.size;
    }
}

// Sizes 8, 26 and -3 fall outside 9..25 and "big" is not a number, so each gives the default 12;
// the limits 25 and 9 themselves are kept.
TEST(StoredChartFontSize, AStoredSizeOutsideTheRangeGivesTheDefault) {
    testing::TempFolder folder;
    IniFile ini(folder.File("set.ini"));
    for (const char* value : {"8", "26", "-3", "big", "25", "9"}) {
        ASSERT_TRUE(ini.WriteString("chart", "fontSize", value));
        const int expected = std::string(value) == "25" ? 25 : std::string(value) == "9" ? 9 : 12;
        EXPECT_EQ(StoredChartFontSize(ini), expected) << value;
    }
}

// Angle 0 lies to the right of the centre and 90 above it, because y grows downward. At 45°, 100 ×
// cos 45° = 70.71, giving 310 + 70.71 = 380.71 → 380 and 310 - 70.71 = 239.29 → 239. At 330° with
// radius 214.9, cos gives 496.1 → 496 and sin gives 310 + 107.45 = 417.45 → 417. DiskPoint keeps
// the unrounded values.
TEST(DiskPixel, CoordinatesAreTruncatedTowardZero) {
    const DiskGeometry g = GeometryAt(12);
    struct Case {
        float radius, angle;
        int x, y;
    };
    const Case cases[] = {
        {100.0f, 0.0f, 410, 310},   {100.0f, 90.0f, 310, 210}, {100.0f, 180.0f, 210, 310},
        {100.0f, 270.0f, 310, 410}, {100.0f, 45.0f, 380, 239},  // 380.71, 239.29
        {214.9f, 330.0f, 496, 417},                             // 0.7R at longitude 0
    };
    for (const Case& c : cases) {
        const LabelPixel p = DiskPixel(g, c.radius, c.angle);
        EXPECT_EQ(p.x, c.x) << c.angle;
        EXPECT_EQ(p.y, c.y) << c.angle;
    }
    const FloatPoint exact = DiskPoint(g, 100.0f, 45.0f);
    EXPECT_NEAR(exact.x, 380.7107f, 1e-3f);
    EXPECT_NEAR(exact.y, 239.2893f, 1e-3f);
}

}  // namespace
}  // namespace tavrel
