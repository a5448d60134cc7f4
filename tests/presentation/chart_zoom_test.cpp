/*
 * Checks StepChartZoom, which adds a delta to a chart font size and writes the result into an INI
 * file under chart/fontSize. Each test works on a set.ini inside a fresh temporary folder. Steps
 * that stay within 9..25 are applied and saved. Steps that would leave that range change neither
 * the size nor the file. When the write fails, the step is still applied and the error names the
 * path.
 */
#include "presentation/chart_zoom.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/file_util.h"
#include "support/temp_folder.h"

namespace tavrel {
namespace {

class ChartZoomTest : public ::testing::Test {
  protected:
    // folder_ is declared before path_, so the folder exists by the time path_ is built from it.
    testing::TempFolder folder_;
    std::string path_ = folder_.File("set.ini");
};

// 12 + 1 = 13 lies inside the range, so the step is applied with no error and a fresh IniFile
// reads 13 back from disk.
TEST_F(ChartZoomTest, AStepInsideTheRangeIsSaved) {
    IniFile ini(path_);
    const TZoomStep step = StepChartZoom(12, 1, ini);
    EXPECT_TRUE(step.applied);
    EXPECT_EQ(step.size, 13);
    EXPECT_EQ(step.error, "");
    EXPECT_EQ(IniFile(path_).ReadInteger("chart", "fontSize", 0), 13);
}

// The three refused steps are 9 - 1 = 8, 25 + 1 = 26 and 12 + 14 = 26. Checking the modification
// time as well as the bytes proves the file was not even rewritten with the same content.
TEST_F(ChartZoomTest, StepsBelowNineOrAboveTwentyFiveTouchNothing) {
    ASSERT_TRUE(IniFile(path_).WriteString("chart", "fontSize", "9"));
    const std::optional<std::string> before = ReadFileBytes(path_);
    const auto written = std::filesystem::last_write_time(path_);
    for (const auto& [size, delta] : {std::pair{9, -1}, std::pair{25, 1}, std::pair{12, 14}}) {
        IniFile ini(path_);
        EXPECT_FALSE(StepChartZoom(size, delta, ini).applied) << size << delta;
    }
    EXPECT_EQ(ReadFileBytes(path_), before);
    EXPECT_EQ(std::filesystem::last_write_time(path_), written);
}

TEST_F(ChartZoomTest, AnUnwritableFileKeepsTheZoomButSaysItWasNotSaved) {
    // A file where the folder of set.ini should be.
    ASSERT_TRUE(IniFile(path_).WriteString("chart", "fontSize", "12"));
    // path_ is now an ordinary file, so path_/set.ini cannot be created beneath it and the write
    // must fail.
    IniFile ini(path_ + "/set.ini");
    // The step from 12 to 11 is kept in memory even though saving it fails.
    const TZoomStep step = StepChartZoom(12, -1, ini);
    EXPECT_TRUE(step.applied);
    EXPECT_EQ(step.size, 11);
    EXPECT_NE(step.error.find("set.ini/set.ini"), std::string::npos);
}

}  // namespace
}  // namespace tavrel
