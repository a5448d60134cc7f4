/*
 * Tests CategoryEditor against a store. Open reads the category lines with their case ids; each
 * edit (add, move, delete, rename, merge) returns the messages for the user; Close writes the list
 * back. Deletes, renames and merges also change the stored cases. The file also checks how
 * ChooseCategory matches a typed name.
 */
#include "records/category_editor.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "case_fixture.h"
#include "records/comment_files.h"

namespace tavrel {
namespace {

using testing::MakeCase;
using Messages = std::vector<std::string>;
// The message expected whenever a typed name had characters removed or replaced.
const std::string kCleaned =
    "类别名中包含：\"、*、<、>、?、\\、/、|、'、：等字符。，已经处理为合适的文本！";

class CategoryEditorTest : public testing::StoreTest {
  protected:
    // Index of the line with that exact name, or -1 when there is none.
    int LineOf(const std::string& name) const {
        for (std::size_t i = 0; i < editor.Lines().size(); ++i) {
            if (editor.Lines()[i].name == name) return static_cast<int>(i);
        }
        return -1;
    }
    CategoryEditor editor;
};

TEST_F(CategoryEditorTest, NewDatabaseListsTheDefaults) {
    ASSERT_TRUE(editor.Open(store));
    // A new database opens with 15 default categories and no pending change.
    ASSERT_EQ(editor.Lines().size(), 15u);
    EXPECT_EQ(editor.LineText(0), "家人          0 案例");
    EXPECT_EQ(editor.Caption(), "编辑类别（全部案例，共0个）");
    EXPECT_FALSE(editor.Changed());
}

TEST_F(CategoryEditorTest, AddMoveAndTheirMessages) {
    ASSERT_TRUE(editor.Open(store));
    // The space is removed, so "a b" is added as "ab" and the cleaning message comes first.
    EXPECT_EQ(editor.Add("a b"), (Messages{kCleaned, "新增完成！"}));
    EXPECT_EQ(editor.Lines().back().name, "ab");
    EXPECT_EQ(editor.Add("ab"), (Messages{"ab：这个类别已经存在，请另外起一个名称！"}));
    // An empty name is also reported as cleaned and is added under a fallback name.
    EXPECT_EQ(editor.Add(""), (Messages{kCleaned, "新增完成！"}));
    EXPECT_EQ(editor.Lines().back().name, "甲");
    int selected = 0;
    // The first line cannot move up, and -1 means that no line is selected.
    EXPECT_EQ(editor.MoveUp(selected), (Messages{"移动超出列表范围！"}));
    selected = -1;
    EXPECT_EQ(editor.MoveDown(selected), (Messages{"请先点击选择一个类别！"}));
    selected = 0;
    // A successful move returns no message, and the selection follows the moved line.
    EXPECT_TRUE(editor.MoveDown(selected).empty());
    EXPECT_EQ(selected, 1);
    EXPECT_EQ(editor.Lines()[0].name, "亲戚朋友");
    EXPECT_TRUE(editor.Changed());
    ASSERT_TRUE(editor.Close(store));
    std::vector<std::string> stored;
    ASSERT_TRUE(store.ReadCategories(stored));
    EXPECT_EQ(stored.front(), "亲戚朋友");
    EXPECT_EQ(stored.back(), "甲");
    // 15 defaults plus the 2 added lines make 17.
    EXPECT_EQ(stored.size(), 17u);
}

TEST_F(CategoryEditorTest, DeleteRemovesTheCasesButNotTheirCommentFiles) {
    for (int i = 0; i < 3; ++i) {
        TRecordData record = MakeCase("张" + std::to_string(i), 1980, 1, 1, 0, 0, "历史人物");
        Add(record);
        ASSERT_TRUE(
            WriteCommentFile(CommentFilePath(store.ProgramFolder(), record.remarkFile), "x"));
    }
    Add(MakeCase("李四", 1980, 1, 1, 0, 0, "家人"));
    ASSERT_TRUE(editor.Open(store));
    EXPECT_EQ(editor.Caption(), "编辑类别（全部案例，共4个）");
    EXPECT_EQ(editor.Delete(store, -1), (Messages{"没有选择的类别可以删除！"}));
    EXPECT_EQ(DeleteCategoryQuestion("历史人物").Plain(), "确定要删除“历史人物”这个类别吗？");
    // Deleting the category removes its line and its three cases from the store; the caption then
    // shows no count.
    EXPECT_EQ(editor.Delete(store, LineOf("历史人物")), (Messages{"删除完成！"}));
    EXPECT_EQ(LineOf("历史人物"), -1);
    EXPECT_EQ(editor.Caption(), "编辑类别（全部案例）");
    TRecordData record;
    for (std::int32_t id = 1; id <= 3; ++id) EXPECT_FALSE(store.ReadCase(id, record));
    EXPECT_TRUE(store.ReadCase(4, record));
    // The comment file of a deleted case is still found.
    EXPECT_TRUE(FindCommentFile(store.ProgramFolder(), "张0_1980"));
    // Ids are not given again.
    EXPECT_EQ(Add(MakeCase("王五", 1980, 1, 1, 0, 0)), 5);
}

TEST_F(CategoryEditorTest, RenameAndMerge) {
    Add(MakeCase("张三", 1980, 1, 1, 0, 0, "家人"));
    Add(MakeCase("李四", 1981, 1, 1, 0, 0, "家人"));
    Add(MakeCase("王五", 1982, 1, 1, 0, 0, "历史人物"));
    ASSERT_TRUE(editor.Open(store));
    const int family = LineOf("家人");
    // Rename refuses an unchanged name and a name that already exists; a success renames both the
    // line and the stored cases.
    EXPECT_EQ(editor.Rename(store, family, "家人"),
              (Messages{"类别名称没有改变，请输入新的名称！"}));
    EXPECT_EQ(editor.Rename(store, family, "历史人物"),
              (Messages{"历史人物：这个类别已经存在，请另外起一个名称！"}));
    EXPECT_EQ(editor.Rename(store, family, "亲人"), (Messages{"改名完成！"}));
    EXPECT_EQ(editor.Lines()[static_cast<std::size_t>(family)].name, "亲人");
    TRecordData record;
    ASSERT_TRUE(store.ReadCase(2, record));
    EXPECT_EQ(record.className, "亲人");

    // Merge refuses a source with no cases, the source itself as target, and a target that does
    // not exist.
    EXPECT_EQ(editor.Merge(store, LineOf("文学家"), "亲人"),
              (Messages{"这个类别没有案例可以移动！"}));
    EXPECT_EQ(editor.Merge(store, family, "亲人"),
              (Messages{"同组类别不能移动，请输入已经存在的其他类别名称！"}));
    EXPECT_EQ(editor.Merge(store, family, "无此类"),
              (Messages{"请输入已经存在的类别名称，如果不存在可以先新建一个。"}));
    // The moved ids 1 and 2 are appended after the target's 3, and the source line stays with no
    // ids.
    EXPECT_EQ(editor.Merge(store, family, "历史人物"), (Messages{"移动完成！"}));
    EXPECT_TRUE(editor.Lines()[static_cast<std::size_t>(family)].ids.empty());
    EXPECT_EQ(editor.Lines()[static_cast<std::size_t>(LineOf("历史人物"))].ids,
              (std::vector<std::int32_t>{3, 1, 2}));
    EXPECT_EQ(editor.LineText(static_cast<std::size_t>(family)), "亲人          0 案例");
    ASSERT_TRUE(store.ReadCase(1, record));
    EXPECT_EQ(record.className, "历史人物");
}

TEST_F(CategoryEditorTest, CategoryOutsideTheListIsShownAndStored) {
    Add(MakeCase("张三", 1980, 1, 1, 0, 0, "隐藏类"));
    ASSERT_TRUE(editor.Open(store));
    // A category used by a case but missing from the stored list marks the editor changed and gets
    // a line at the end, which Close stores.
    EXPECT_TRUE(editor.Changed());
    EXPECT_EQ(editor.Lines().back().name, "隐藏类");
    ASSERT_TRUE(editor.Close(store));
    std::vector<std::string> stored;
    ASSERT_TRUE(store.ReadCategories(stored));
    EXPECT_EQ(stored.back(), "隐藏类");
}

TEST_F(CategoryEditorTest, CasesUnderAHugeCounter) {
    Add(MakeCase("张三", 1980, 1, 1, 0, 0));
    Add(MakeCase("李四", 1980, 1, 1, 0, 0, "隐藏类"));
    MoveCounterTo(5000000);
    Add(MakeCase("王五", 1980, 1, 1, 0, 0));
    ASSERT_TRUE(editor.Open(store));
    // Ids beyond the jumped counter are still collected under their category.
    EXPECT_EQ(editor.Lines().at(0).ids, (std::vector<std::int32_t>{1, 5000001}));
    EXPECT_EQ(editor.Lines().back().ids, (std::vector<std::int32_t>{2}));
    EXPECT_EQ(editor.Caption(), "编辑类别（全部案例，共3个）");
}

TEST(ChooseCategory, OnlyAnExistingName) {
    const std::vector<std::string> list{"家人", "IT名人"};
    // Surrounding spaces and letter case are ignored, and the stored spelling is returned; an
    // unknown name gives nullopt.
    EXPECT_EQ(ChooseCategory(list, " it名人 "), "IT名人");
    EXPECT_EQ(ChooseCategory(list, "新类"), std::nullopt);
}

}  // namespace
}  // namespace tavrel
