/*
 * Tests writing a feature heat map to an image file. A PNG comes out at the size
 * NaturalHeatMapSize measures with Qt font metrics, and the message gives the path and that size.
 * An extension with no known format makes the write fail with a message and no file.
 */
#include "qt/heat_map_file.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QString>
#include <filesystem>
#include <string>

#include "presentation/feature_heat_map.h"
#include "qt/qt_font_metrics.h"
#include "support/qt_application.h"
#include "support/temp_folder.h"

namespace tavrel {
namespace {

TEST(HeatMapFile, PngHasTheNaturalSize) {
    testing::QtApplication();
    testing::TempFolder folder;
    const TFeatureGrid grid = BuildFeatureGrid(GridKind::kMansions, {}, {});
    const std::string path = folder.File("grid.png");
    std::string message;
    ASSERT_TRUE(WriteHeatMapFile(grid, "星曜所在宿", path, message)) << message;
    const HeatMapSize size = NaturalHeatMapSize(grid, "星曜所在宿", QtFontMetrics());
    EXPECT_EQ(QImage(QString::fromStdString(path)).size(), QSize(size.width, size.height));
    // The message is the path, two spaces, then width × height.
    EXPECT_EQ(message,
              path + "  " + std::to_string(size.width) + " × " + std::to_string(size.height));
}

TEST(HeatMapFile, AnUnknownExtensionWritesNothing) {
    testing::QtApplication();
    testing::TempFolder folder;
    const std::string path = folder.File("grid.gif");
    std::string message;
    EXPECT_FALSE(WriteHeatMapFile(BuildFeatureGrid(GridKind::kSigns, {}, {}), "", path, message));
    EXPECT_FALSE(message.empty());
    EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
}  // namespace tavrel
