/*
 * Tests the aspect-editing helpers. IsAspectName applies a one-character rule, StoreAspect writes
 * an item at an index and re-sorts by angle, and DeleteAspectKey removes a key from the INI file
 * and shifts the later keys down.
 */
#include "chart/xiang_settings.h"

#include <gtest/gtest.h>

#include <string>

#include "support/temp_folder.h"

namespace tavrel {
namespace {

TEST(AspectSettings, NamesAreOneChineseCharacter) {
    const struct {
        const char* name;
        bool accepted;
    } cases[] = {{"冲", true}, {"相冲", false}, {"A", false}, {"AB", false},
                 {"", false},  {"A冲", false},  {"😀", false}};
    // Only a single Chinese character passes. A lone emoji or Latin letter fails, as does any name
    // of two characters.
    for (const auto& c : cases) EXPECT_EQ(IsAspectName(c.name), c.accepted) << c.name;
}

TEST(AspectSettings, StoringReplacesOrAppendsThenSortsByAngle) {
    testing::TempFolder folder;
    IniFile ini(folder.File("set.ini"));
    TXiangRelate relate = LoadAspectDefinitions(ini);
    ASSERT_EQ(relate.count, 8);
    // The index equal to count is the new-item slot, for which AspectItemAt gives a 10° angle.
    EXPECT_TRUE(IsNewAspectItem(relate, 8));
    EXPECT_EQ(AspectItemAt(relate, 8).angle, 10);
    StoreAspect(relate, 8, {"半", 45, 2, 0});
    // Storing at the count appends, while storing at an existing index replaces that item. The
    // list is then sorted by angle, so 合 at 100° lands sixth.
    StoreAspect(relate, 0, {"合", 100, 3, 0});  // 守 0° becomes 合 100°
    std::string names;
    for (int i = 0; i < relate.count; ++i) names += relate.items[i].name;
    EXPECT_EQ(names, "夹刑半辅关合拱刑对");
    EXPECT_EQ(AspectItemNamed(relate, "合"), 5);
    // An unknown name returns the count, which is the new-item index.
    EXPECT_EQ(AspectItemNamed(relate, "无"), 9);  // the 【新增】 item
}

TEST(AspectSettings, DeletingMovesTheFollowingKeysDown) {
    testing::TempFolder folder;
    // A new file shows the eight defaults: deleting one saves the other seven.
    IniFile ini(folder.File("set.ini"));
    EXPECT_EQ(DeleteAspectKey(ini, 6), AspectDeletion::kDeleted);
    EXPECT_EQ(ini.ReadString(kAspectSection, "xiangWei6", ""), "对*180*3*255");
    EXPECT_FALSE(ini.ValueExists(kAspectSection, "xiangWei7"));
    // After the shift the file holds keys 0 to 6 only, so deleting key 7 reports kMissingKey.
    EXPECT_EQ(DeleteAspectKey(ini, 7), AspectDeletion::kMissingKey);
    EXPECT_EQ(LoadAspectDefinitions(ini).count, 7);
}

}  // namespace
}  // namespace tavrel
