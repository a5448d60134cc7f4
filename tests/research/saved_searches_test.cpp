/*
 * Tests that named searches (a name, a second text that may be empty, and a list of conditions)
 * come back from an INI file in the order they were written. A later write replaces the whole
 * stored list and leaves other keys alone. Incomplete entries are dropped when reading, and in
 * memory a search can be put or removed by name.
 */
#include "research/saved_searches.h"

#include <gtest/gtest.h>

#include "support/temp_folder.h"

namespace tavrel {
namespace {

using testing::TempFolder;

TEST(SavedSearchesTest, KeptSearchesComeBackFromTheFileInOrder) {
    TempFolder folder;
    IniFile ini(folder.File("tavrelinit.ini"));
    // A key outside the saved-search section, written first so the test can check that rewriting
    // the searches leaves it untouched.
    ASSERT_TRUE(ini.WriteString("tavrel", "kept", "其他设置"));
    const std::vector<TSavedSearch> searches = {
        {"太阳命宫", "", {"太阳 在 命宫"}},
        {"医生土星", "医生", {"土星 庙", "年柱 = 甲子", "太阳 冲 月亮"}},
    };
    ASSERT_TRUE(WriteSavedSearches(ini, searches));
    EXPECT_EQ(ReadSavedSearches(IniFile(ini.Path())), searches);

    // Writing a shorter list must drop the second stored entry rather than leave it behind.
    ASSERT_TRUE(WriteSavedSearches(ini, {searches[1]}));
    EXPECT_EQ(ReadSavedSearches(IniFile(ini.Path())), std::vector<TSavedSearch>{searches[1]});
    EXPECT_EQ(IniFile(ini.Path()).ReadString("tavrel", "kept", ""), "其他设置");
}

TEST(SavedSearchesTest, EntriesWithoutNameOrConditionsAreSkipped) {
    TempFolder folder;
    IniFile ini(folder.File("tavrelinit.ini"));
    // Count claims three entries, but entry 1 has no name and entry 2 has no conditions, so only
    // entry 3 survives the read.
    ASSERT_TRUE(ini.WriteInteger(kSavedSearchSection, "Count", 3));
    ASSERT_TRUE(ini.WriteString(kSavedSearchSection, "Conditions1", "太阳 在 命宫"));
    ASSERT_TRUE(ini.WriteString(kSavedSearchSection, "Name2", "空的"));
    ASSERT_TRUE(ini.WriteString(kSavedSearchSection, "Name3", "月亮"));
    // Conditions are split on '|' and empty pieces are dropped, so "|月亮 逆||" yields the single
    // condition "月亮 逆".
    ASSERT_TRUE(ini.WriteString(kSavedSearchSection, "Conditions3", "|月亮 逆||"));
    EXPECT_EQ(ReadSavedSearches(ini), (std::vector<TSavedSearch>{{"月亮", "", {"月亮 逆"}}}));
}

TEST(SavedSearchesTest, PuttingANameAgainReplacesItInPlace) {
    std::vector<TSavedSearch> searches = {{"甲", "", {"太阳 逆"}}, {"乙", "", {"月亮 逆"}}};
    // The name 甲 already exists, so this replaces the first entry in its slot; the new name 丙
    // below is appended at the end.
    PutSavedSearch(searches, {"甲", "医生", {"土星 庙"}});
    PutSavedSearch(searches, {"丙", "", {"木星 旺"}});
    EXPECT_EQ(searches,
              (std::vector<TSavedSearch>{
                  {"甲", "医生", {"土星 庙"}}, {"乙", "", {"月亮 逆"}}, {"丙", "", {"木星 旺"}}}));
    EXPECT_TRUE(RemoveSavedSearch(searches, "乙"));
    // Removing a name that is already gone returns false and leaves the list at two entries.
    EXPECT_FALSE(RemoveSavedSearch(searches, "乙"));
    EXPECT_EQ(searches.size(), 2u);
}

}  // namespace
}  // namespace tavrel
