/*
 * Checks how window settings are read from and written back to an INI file. The fixture writes raw
 * text to tavrelinit.ini in a temporary folder and returns an IniFile on it. One test reads a file
 * that does not exist and expects every default. One reads stored values and expects sizes raised
 * to their minimums. One writes back and checks that the geometry reaches the file only in the
 * normal state.
 */
#include "main/window_settings.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/temp_folder.h"

namespace tavrel {
namespace {

class WindowSettingsTest : public ::testing::Test {
  protected:
    IniFile File(const std::string& text) {
        // Binary mode keeps the \r\n line ends exactly as given. The temporary stream is flushed
        // and closed at the end of this statement, before the IniFile opens the same path.
        std::ofstream(folder_.File("tavrelinit.ini"), std::ios::binary) << text;
        return IniFile(folder_.File("tavrelinit.ini"));
    }
    testing::TempFolder folder_;
};

TEST_F(WindowSettingsTest, AMissingFileGivesEveryDefault) {
    // none.ini is never created, so the reader is handed a path with no file behind it.
    const WindowSettings s = ReadWindowSettings(IniFile(folder_.File("none.ini")));
    EXPECT_EQ(s.geometry, (WindowGeometry{10, 10, 400, 400}));
    EXPECT_FALSE(s.geometryStored);
    EXPECT_EQ(s.state, StoredWindowState::kNormal);
    EXPECT_EQ(s.treeWidth, 180);
    EXPECT_EQ(s.commentHeight, 80);
    EXPECT_EQ(s.pageFontName, "宋体");
    EXPECT_EQ(s.pageFontSize, 12);
    EXPECT_EQ(s.pageColour, 12635344u);
    EXPECT_EQ(s.treeShowStyle, 0);
    EXPECT_EQ(s.treeSort, 0);
    EXPECT_EQ(s.place.province, 34);
    EXPECT_EQ(s.place.placeText, "未知地");
    EXPECT_FLOAT_EQ(s.place.longitude, 120);
    EXPECT_FLOAT_EQ(s.place.latitude, 30);
}

TEST_F(WindowSettingsTest, StoredValuesAreReadWithTheMinimumSizes) {
    // The text spells the section WinPos and the key LEFT, while the later test uses winpos and
    // left. Both are expected to be read, so names must match without regard to case.
    const WindowSettings s = ReadWindowSettings(
        File("[window]\r\nskined=1\r\nskinname=Dark\r\n[WinPos]\r\nLEFT=-5\r\ntop=7\r\n"
             "width=1000\r\nheight=700\r\nstate=2\r\ntreewid=10\r\npinghei=5\r\n"
             "[minggao]\r\nfname=SimHei\r\nfsize=14\r\nbcolor=16777215\r\n"
             "[tree]\r\nshowStyle=1\r\nsort=3\r\n"));
    EXPECT_EQ(s.geometry, (WindowGeometry{-5, 7, 1000, 700}));
    EXPECT_TRUE(s.geometryStored);
    // state=2 is read back as kMaximised.
    EXPECT_EQ(s.state, StoredWindowState::kMaximised);
    // The stored treewid=10 and pinghei=5 come back as 30 and 20, the smallest tree width and
    // comment height the reader allows.
    EXPECT_EQ(s.treeWidth, 30);
    EXPECT_EQ(s.commentHeight, 20);
    EXPECT_EQ(s.pageFontName, "SimHei");
    EXPECT_EQ(s.pageFontSize, 14);
    EXPECT_EQ(s.pageColour, 0xFFFFFFu);
    EXPECT_EQ(s.treeShowStyle, 1);
    EXPECT_EQ(s.treeSort, 3);
}

TEST_F(WindowSettingsTest, TheGeometryIsWrittenOnlyInTheNormalState) {
    IniFile file = File("[winpos]\r\nleft=20\r\ntop=30\r\nwidth=900\r\nheight=700\r\n");
    WindowSettings s = ReadWindowSettings(file);
    // This geometry is changed only in memory. The loop checks that it never reaches the file
    // while the state is maximised or minimised.
    s.geometry = {1, 2, 3, 4};
    for (StoredWindowState state : {StoredWindowState::kMaximised, StoredWindowState::kMinimised}) {
        s.state = state;
        ASSERT_TRUE(WriteWindowSettings(file, s));
        // Each write leaves the geometry from the original text in the file, yet the new state is
        // still written, as the next line checks.
        EXPECT_EQ(ReadWindowSettings(file).geometry, (WindowGeometry{20, 30, 900, 700}));
        EXPECT_EQ(ReadWindowSettings(file).state, state);
    }
    s.state = StoredWindowState::kNormal;
    s.place = {3, 2, "河北省保定", 115.5f, 38.85f};
    ASSERT_TRUE(WriteWindowSettings(file, s));
    const WindowSettings back = ReadWindowSettings(file);
    EXPECT_EQ(back.geometry, (WindowGeometry{1, 2, 3, 4}));
    EXPECT_EQ(back.place.placeText, "河北省保定");
    // A write in the normal state with a place also creates the flat key in the address section.
    EXPECT_TRUE(file.ValueExists("address", "flat"));
}

}  // namespace
}  // namespace tavrel
