/*
 * Exercises the category chooser and category editor dialogs against a real store. The chooser is
 * given the stored list and accepts only a name from it. The editor lists each category with its
 * case count. It adds, moves, renames, merges and deletes categories through scripted input
 * dialogs and confirmation boxes. The checks read the store directly, and for the locked-database
 * case they compare full StoreState snapshots taken before and after.
 */
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "case_windows_fixture.h"
#include "cases/category_chooser_dialog.h"
#include "cases/category_editor_dialog.h"
#include "support/short_lock_wait.h"

namespace tavrel {
namespace {

using testing::CaseOf;

// An empty subclass gives the chooser tests their own suite name on the shared fixture.
class CategoryChooserTest : public testing::StoreWindowTest {};

TEST_F(CategoryChooserTest, OffersTheStoredListAndTakesOnlyAnEntryOfIt) {
    std::vector<std::string> stored;
    ASSERT_TRUE(store.ReadCategories(stored));
    CategoryChooserDialog dialog(stored, &window);
    dialog.open();
    // The combo is filled from the vector handed in, with the first stored name current.
    auto* combo = Child<QComboBox>(dialog, "CboFenLei");
    EXPECT_EQ(combo->count(), static_cast<int>(stored.size()));
    EXPECT_EQ(combo->currentText().toStdString(), stored.front());
    EXPECT_EQ(dialog.windowTitle().toStdString(), "分类保存");

    combo->setEditText(QStringLiteral("新朋友"));
    Click(dialog, "Btnok");
    ASSERT_EQ(messages.Boxes().size(), 1U);
    EXPECT_EQ(messages.Boxes()[0].title, "错误");
    EXPECT_EQ(messages.Boxes()[0].icon, MessageIcon::kError);
    EXPECT_EQ(messages.LastText(), kChooseExistingCategory);
    // A refused name keeps the dialog open after the error box.
    EXPECT_TRUE(dialog.isVisible());

    // Letter case and surrounding spaces do not matter; the stored spelling is the result.
    ASSERT_TRUE(store.AddCategory("Work"));
    stored.push_back("Work");
    CategoryChooserDialog second(stored, &window);
    second.open();
    Child<QComboBox>(second, "CboFenLei")->setEditText(QStringLiteral(" work "));
    Click(second, "Btnok");
    EXPECT_EQ(second.result(), QDialog::Accepted);
    EXPECT_EQ(second.Chosen(), "Work");
}

TEST_F(CategoryChooserTest, CancelGivesNothing) {
    CategoryChooserDialog dialog({"家人"}, &window);
    dialog.open();
    // Cancelling closes with Rejected and shows no box.
    Click(dialog, "Btnno");
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_TRUE(messages.Boxes().empty());
}

class CategoryEditorTest : public testing::StoreWindowTest {
  protected:
    // The editor with the line of `name` selected.
    std::unique_ptr<CategoryEditorDialog> OpenWith(const std::string& name = {}) {
        // Works on the fixture's own store, so CategoryOf reads the results through the same
        // connection.
        auto editor = std::make_unique<CategoryEditorDialog>(store, &window);
        editor->open();
        if (!name.empty()) Select(*editor, name);
        return editor;
    }
    static QListWidget* List(CategoryEditorDialog& editor) {
        return Child<QListWidget>(editor, "LstClass");
    }
    // Matches on name + " " so that a longer name sharing the prefix is not picked; with no match,
    // ADD_FAILURE records it and the test goes on.
    static void Select(CategoryEditorDialog& editor, const std::string& name) {
        QListWidget* list = List(editor);
        for (int i = 0; i < list->count(); ++i) {
            if (list->item(i)->text().toStdString().starts_with(name + " ")) {
                list->setCurrentRow(i);
                return;
            }
        }
        ADD_FAILURE() << "no line " << name;
    }
    static std::vector<std::string> Lines(CategoryEditorDialog& editor) {
        std::vector<std::string> lines;
        QListWidget* list = List(editor);
        for (int i = 0; i < list->count(); ++i)
            lines.push_back(list->item(i)->text().toStdString());
        return lines;
    }
    std::string CategoryOf(std::int32_t id) {
        TRecordData record;
        EXPECT_TRUE(store.ReadCase(id, record));
        return record.className;
    }
};

TEST_F(CategoryEditorTest, OpensOnANewStoreWithTheDefaultCategories) {
    auto editor = OpenWith();
    // A new store has no cases, so the title counts 0 and each default category's line ends in 0
    // cases.
    EXPECT_EQ(editor->windowTitle().toStdString(), "编辑类别（全部案例，共0个）");
    const std::vector<std::string> lines = Lines(*editor);
    ASSERT_EQ(lines.size(), DefaultCategories().size());
    EXPECT_TRUE(lines.front().starts_with(DefaultCategories().front() + " "));
    EXPECT_TRUE(lines.front().ends_with("  0 案例"));
    EXPECT_EQ(Child<QPushButton>(*editor, "Button1")->toolTip().toStdString(), "上移");
    EXPECT_EQ(Child<QPushButton>(*editor, "Button2")->toolTip().toStdString(), "下移");
}

TEST_F(CategoryEditorTest, AddsCleanedNamesAndRefusesOnesItHas) {
    auto editor = OpenWith();
    // Each Button3 click takes the next scripted text: "a b" is cleaned to "ab" and added, then
    // "ab" is refused as present, then the empty text becomes 甲.
    dialogs.texts = {QStringLiteral("a b"), QStringLiteral("ab"), QString()};
    Click(*editor, "Button3");
    ASSERT_EQ(dialogs.shownInputs.size(), 1U);
    EXPECT_EQ(dialogs.shownInputs[0].title.toStdString(), kNewCategoryTitle);
    EXPECT_EQ(dialogs.shownInputs[0].prompt.toStdString(), kNewCategoryPrompt);
    EXPECT_EQ(Texts(),
              (std::vector<std::string>{
                  "类别名中包含：\"、*、<、>、?、\\、/、|、'、：等字符。，已经处理为合适的文本！",
                  "新增完成！"}));
    // The added line pads "ab" with ten spaces before its count "  0 案例".
    EXPECT_EQ(Lines(*editor).back(), "ab" + std::string(10, ' ') + "  0 案例");
    messages.Clear();
    Click(*editor, "Button3");
    EXPECT_EQ(Texts(), (std::vector<std::string>{"ab：这个类别已经存在，请另外起一个名称！"}));
    // An empty name becomes 甲, which the cleaning says.
    messages.Clear();
    Click(*editor, "Button3");
    EXPECT_EQ(messages.LastText(), "新增完成！");
    EXPECT_TRUE(Lines(*editor).back().starts_with("甲 "));
    // Cancelling the input box does nothing.
    messages.Clear();
    Click(*editor, "Button3");
    EXPECT_TRUE(messages.Boxes().empty());
}

TEST_F(CategoryEditorTest, MovesTheSelectedLineAndKeepsTheOrderWhenClosed) {
    auto editor = OpenWith();
    // Without a selection, a move only asks for one.
    Click(*editor, "Button1");
    EXPECT_EQ(messages.LastText(), "请先点击选择一个类别！");
    const std::string first = DefaultCategories()[0];
    const std::string second = DefaultCategories()[1];
    Select(*editor, first);
    Click(*editor, "Button1");
    EXPECT_EQ(messages.LastText(), "移动超出列表范围！");
    // Moving down swaps the first two lines, and the selection follows the moved line to row 1.
    Click(*editor, "Button2");
    EXPECT_TRUE(Lines(*editor)[1].starts_with(first + " "));
    EXPECT_EQ(List(*editor)->currentRow(), 1);
    // After Button6 the store holds the new order, with the first two defaults swapped.
    Click(*editor, "Button6");
    EXPECT_TRUE(editor->Changed());
    std::vector<std::string> stored;
    ASSERT_TRUE(store.ReadCategories(stored));
    EXPECT_EQ(stored[0], second);
    EXPECT_EQ(stored[1], first);
}

TEST_F(CategoryEditorTest, DeletesACategoryWithItsCasesButNotTheirComments) {
    AddAll({CaseOf("甲一", 1980, "家人"), CaseOf("甲二", 1981, "家人"),
            CaseOf("甲三", 1982, "家人"), CaseOf("乙一", 1983, "历史人物")});
    // The comment-file count is taken after AddAll, so it includes the files of the cases about to
    // be deleted.
    const std::size_t comments = State().comments.size();
    auto editor = OpenWith("家人");
    EXPECT_EQ(editor->windowTitle().toStdString(), "编辑类别（全部案例，共4个）");
    // The first confirmation is answered No, so case 1 is still readable afterwards.
    messages.Answer({false});
    Click(*editor, "BtoDelete");
    EXPECT_EQ(messages.LastText(), "确定要删除“家人”这个类别吗？");
    EXPECT_EQ(messages.Boxes().back().title, "注意");
    TRecordData record;
    EXPECT_TRUE(store.ReadCase(1, record));

    // This second confirmation is not scripted, and the deletion goes through: ids 1–3 go, id 4 in
    // 历史人物 stays, and no comment file is removed.
    Click(*editor, "BtoDelete");
    EXPECT_EQ(messages.LastText(), "删除完成！");
    for (const std::int32_t id : {1, 2, 3}) EXPECT_FALSE(store.ReadCase(id, record)) << id;
    EXPECT_TRUE(store.ReadCase(4, record));
    EXPECT_EQ(State().comments.size(), comments);
    EXPECT_EQ(editor->windowTitle().toStdString(), "编辑类别（全部案例）");
    for (const std::string& line : Lines(*editor)) EXPECT_FALSE(line.starts_with("家人 "));
    // The title loses its count after a delete, and the button stays enabled; with the selection
    // cleared, it only reports that nothing is chosen.
    EXPECT_TRUE(Child<QPushButton>(*editor, "BtoDelete")->isEnabled());

    messages.Clear();
    List(*editor)->clearSelection();
    Click(*editor, "BtoDelete");
    EXPECT_EQ(Texts(), (std::vector<std::string>{"没有选择的类别可以删除！"}));
}

TEST_F(CategoryEditorTest, RenamesTheCategoryOfItsCases) {
    AddAll({CaseOf("甲一", 1980, "家人"), CaseOf("甲二", 1981, "家人")});
    auto editor = OpenWith("家人");
    // The three texts feed three renames: the unchanged name, a name that already exists, then a
    // new one.
    dialogs.texts = {QStringLiteral("家人"), QStringLiteral("历史人物"), QStringLiteral("亲戚")};
    Click(*editor, "BtoRename");
    EXPECT_EQ(messages.Boxes().back().text, "类别名称没有改变，请输入新的名称！");
    EXPECT_EQ(dialogs.shownInputs.back().initial.toStdString(), "家人");
    Click(*editor, "BtoRename");
    EXPECT_EQ(messages.LastText(), "历史人物：这个类别已经存在，请另外起一个名称！");
    messages.Clear();
    Click(*editor, "BtoRename");
    // Only the accepted new name asks for confirmation; both cases move to 亲戚, and the current
    // line shows it with 2 cases.
    EXPECT_EQ(Texts(), (std::vector<std::string>{"确定要修改“家人”这个类别吗？", "改名完成！"}));
    EXPECT_EQ(CategoryOf(1), "亲戚");
    EXPECT_EQ(CategoryOf(2), "亲戚");
    EXPECT_TRUE(List(*editor)->currentItem()->text().startsWith(QStringLiteral("亲戚 ")));
    EXPECT_TRUE(List(*editor)->currentItem()->text().endsWith(QStringLiteral("  2 案例")));
}

TEST_F(CategoryEditorTest, MergesIntoAnotherCategoryAndKeepsTheEmptySource) {
    AddAll({CaseOf("甲一", 1980, "家人"), CaseOf("乙一", 1983, "历史人物")});
    // 临时保存 holds no cases, so the move stops before asking anything.
    auto editor = OpenWith("临时保存");
    Click(*editor, "BtoMove");
    EXPECT_EQ(Texts(), (std::vector<std::string>{"这个类别没有案例可以移动！"}));
    messages.Clear();
    Select(*editor, "家人");
    // Each move asks for confirmation first, then takes the next text: 家人 itself, then the missing
    // 同事们, then the existing 历史人物.
    dialogs.texts = {QStringLiteral("家人"), QStringLiteral("同事们"), QStringLiteral("历史人物")};
    Click(*editor, "BtoMove");
    Click(*editor, "BtoMove");
    Click(*editor, "BtoMove");
    EXPECT_EQ(dialogs.shownInputs.back().title.toStdString(), kTargetCategoryTitle);
    EXPECT_EQ(
        Texts(),
        (std::vector<std::string>{
            "确定要移动“家人”这个类别吗？", "同组类别不能移动，请输入已经存在的其他类别名称！",
            "确定要移动“家人”这个类别吗？", "请输入已经存在的类别名称，如果不存在可以先新建一个。",
            "确定要移动“家人”这个类别吗？", "移动完成！"}));
    EXPECT_EQ(CategoryOf(1), "历史人物");
    // The source line stays in the list with 0 cases.
    EXPECT_TRUE(List(*editor)->currentItem()->text().endsWith(QStringLiteral("  0 案例")));
}

TEST_F(CategoryEditorTest, ListsCategoriesOnlyCasesUseAndStoresThemOnClose) {
    // 旅友 is not a default category, so it exists only through this case.
    AddAll({CaseOf("甲一", 1980, "旅友")});
    auto editor = OpenWith();
    // The editor appends the category it found in the cases and marks itself changed on opening,
    // so even a rejected close writes the new category.
    EXPECT_TRUE(editor->Changed());
    EXPECT_TRUE(Lines(*editor).back().starts_with("旅友 "));
    editor->reject();
    std::vector<std::string> stored;
    ASSERT_TRUE(store.ReadCategories(stored));
    EXPECT_EQ(stored.back(), "旅友");
}

// A database locked by another connection: no case changes, the editor says so and keeps them.
TEST_F(CategoryEditorTest, KeepsEveryCaseWhenTheDatabaseIsLocked) {
    // One case: each statement waits out the store's lock wait before it fails.
    AddAll({CaseOf("甲一", 1980, "家人"), CaseOf("乙一", 1981, "朋友")});
    // Shortens the store's wait on a lock, so the refused rename fails quickly.
    const testing::ShortLockWait shortWait;
    auto editor = OpenWith("家人");
    // The snapshot is taken after the editor opens, so any writes made while opening are not
    // counted as changes.
    const testing::StoreState before = State();
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(DatabasePath().c_str(), &other), SQLITE_OK);
    // The exclusive transaction on a second connection holds the lock through the whole rename.
    ASSERT_EQ(sqlite3_exec(other, "begin exclusive;", nullptr, nullptr, nullptr), SQLITE_OK);
    dialogs.texts = {QStringLiteral("亲戚")};
    Click(*editor, "BtoRename");
    // The lock is released before State() reads, so the snapshot sees the committed data.
    sqlite3_exec(other, "rollback;", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"确定要修改“家人”这个类别吗？",
                                                 "家人：这个类别的案例没有修改完！"}));
    EXPECT_EQ(State(), before);
    // The selected line still counts the one case in 家人.
    EXPECT_TRUE(List(*editor)->currentItem()->text().endsWith(QStringLiteral("  1 案例")));
}

}  // namespace
}  // namespace tavrel
