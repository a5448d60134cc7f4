// The window open while another program (here another store object, with its own connections,
// as tavrel-cli has) changes the store: the counts follow at once, the tree when the user asks,
// the events of the case on show at once, and the decisions read the store.
#include <QMenu>
#include <QTableWidget>

#include "case_window_fixture.h"
#include "cases/case_maintenance_menu.h"
#include "cases/case_tree_view.h"
#include "records/case_saving.h"
#include "support/recorded_shell.h"
#include "support/scripted_dialogs.h"

namespace tavrel {
namespace {

using testing::CaseWindowTest;
using testing::SeedCase;

class StoreFollowTest : public CaseWindowTest {
  protected:
    void SetUp() override {
        Seed({SeedCase("甲一", "家人", 1980), SeedCase("乙二", "家人", 1981),
              SeedCase("丙三", "家人", 1982)});
        Open();
        ASSERT_EQ(other_.Open(DatabasePath(), folder_.Root(), false), 0);
        // Ids in list view, in the order of the tree.
        Tree().Menu().showStyle->actions()[1]->trigger();
    }
    std::string Caption() { return Tree().Menu().shownCount->text().toStdString(); }
    std::int32_t AddElsewhere(const char* name) {
        TRecordData record = SeedCase(name, "朋友", 1990);
        return other_.InsertCase(record);
    }
    int EventRows() { return Find<QTableWidget>("GridEvents")->rowCount(); }

    MRecordBase other_;
};

TEST_F(StoreFollowTest, CountsAndEventsFollowAtOnceAndTheTreeOnRefresh) {
    EXPECT_EQ(Caption(), "【 3 条案例】");
    window_->FollowStore();
    EXPECT_EQ(Caption(), "【 3 条案例】");

    ASSERT_EQ(AddElsewhere("丁四"), 4);
    ASSERT_EQ(AddElsewhere("戊五"), 5);
    window_->FollowStore();
    EXPECT_EQ(Caption(), "【 显示 3 条，共 5 条案例】");
    EXPECT_EQ(Tree().GetShownIds(), (std::vector<std::int32_t>{3, 2, 1}));

    // 刷新显示 reads the store: the new cases first, a case deleted elsewhere gone, a case
    // renamed elsewhere under its new name.
    ASSERT_TRUE(other_.DeleteCase(2));
    TRecordData renamed;
    ASSERT_TRUE(other_.ReadCase(1, renamed));
    renamed.request.name = "甲改";
    ASSERT_TRUE(other_.UpdateCase(1, renamed));
    Tree().Menu().refresh->trigger();
    EXPECT_EQ(Tree().GetShownIds(), (std::vector<std::int32_t>{5, 4, 3, 1}));
    EXPECT_EQ(NodeName(Tree().Model().NodeOf(Tree().FindCaseNode(1))->text), "甲改");
    EXPECT_EQ(Caption(), "【 4 条案例】");

    // The events of the case on show: added elsewhere, shown without a change in the window.
    ViewCase(3);
    ASSERT_EQ(window_->CurrentId(), 3);
    EXPECT_EQ(EventRows(), 0);
    ASSERT_TRUE(other_.AddCaseEvent({3, 2001, 5, 6, -1, 0, "事业", "升职"}));
    window_->FollowStore();
    EXPECT_EQ(EventRows(), 1);
    EXPECT_TRUE(messages_.Boxes().empty()) << messages_.LastText();
}

// 否 to the restart after 删除所有案例 goes on with the program, on the new empty store: the
// case on show is no longer a stored one and the tree is read again.
TEST_F(StoreFollowTest, NoToTheRestartAfterDeletingEverythingGoesOnWithTheNewStore) {
    testing::RecordedShell shell;
    testing::ScriptedDialogs dialogs;
    dialogs.answerInput = [](const testing::ScriptedDialogs::Input& input) {
        return std::optional<QString>(input.title.mid(4).trimmed());
    };
    ViewCase(2);
    ASSERT_TRUE(window_->StoredCaseMode());
    messages_.Answer({true, false});
    window_->Menus().deleteCases->trigger();
    EXPECT_EQ(messages_.LastText(), kRestartQuestion);
    EXPECT_EQ(shell.restarts + shell.quits, 0);
    EXPECT_TRUE(window_->isVisible());
    EXPECT_FALSE(window_->StoredCaseMode());
    EXPECT_TRUE(Tree().GetShownIds().empty());
    EXPECT_EQ(Caption(), "【 0 条案例】");
    // The new store takes cases again.
    ASSERT_EQ(AddElsewhere("庚七"), 1);
    window_->FollowStore();
    EXPECT_EQ(Caption(), "【 显示 0 条，共 1 条案例】");
}

}  // namespace
}  // namespace tavrel
