/*
 * Drives the case window through its commands (save as new or over old, view, delete, move, find
 * by name) by clicking its buttons and triggering its tree menu. Each test then checks the tree,
 * the window's current id and record, the recorded message boxes and the store read back through
 * Stored. Answers to questions are queued beforehand with messages_.Answer and are taken in the
 * order the questions come. Question and UpdateQuestion rebuild the "title|text" form, so the list
 * that Questions returns can be compared whole. Each test seeds its cases before Open.
 */
#include <QComboBox>
#include <QInputDialog>
#include <QListWidget>
#include <QMenu>
#include <QStatusBar>
#include <filesystem>

#include "case_window_fixture.h"
#include "cases/category_chooser_dialog.h"
#include "main/cast_entry.h"
#include "records/case_exchange.h"
#include "records/case_saving.h"
#include "records/comment_files.h"
#include "records/sqlite_connection.h"
#include "support/short_lock_wait.h"

namespace tavrel {
namespace {

using testing::CaseWindowTest;
using testing::SeedCase;
using Box = testing::RecordedMessages::Box;

// Joins title and text with a bar, so one string compares both: Question("提示", "x") gives "提示|x".
std::string Question(std::string_view title, std::string_view text) {
    return std::string(title) + "|" + std::string(text);
}

// 存旧's question about the case of that name, with what it says of the fields.
std::string UpdateQuestion(std::string_view name, std::string_view fields) {
    // The fields follow on their own line, so a change such as "姓名：李四 → 李思" makes the text two
    // lines long.
    return Question("提示",
                    "要修改“" + std::string(name) + "”这条记录吗？\n" + std::string(fields));
}

// Keeps only boxes flagged as questions, in the order they were raised; information boxes such as
// kCaseUpdated are checked separately through LastText.
std::vector<std::string> Questions(const testing::RecordedMessages& messages) {
    std::vector<std::string> texts;
    for (const Box& box : messages.Boxes()) {
        if (box.question) texts.push_back(Question(box.title, box.text));
    }
    return texts;
}

// Adds to the shared case window fixture the one step most tests here need: saving a chart as a
// new case through the category chooser.
class CaseCommandsTest : public CaseWindowTest {
  protected:
    // 存新 with the chooser answered by `category`.
    void SaveNew(const std::string& category) {
        // In the 存新 state the save button opens the chooser; an ASSERT failing inside this void
        // helper leaves only the helper, not the test.
        QTest::mouseClick(Find<QAbstractButton>("BtoSave"), Qt::LeftButton);
        // The chooser must already exist once the click returns, so it is looked up as a child of
        // the window by its object name.
        auto* chooser = window_->findChild<CategoryChooserDialog*>("TFrmFenLei");
        ASSERT_NE(chooser, nullptr);
        chooser->findChild<QComboBox*>("CboFenLei")
            ->setCurrentText(QString::fromStdString(category));
        QTest::mouseClick(chooser->findChild<QAbstractButton*>("Btnok"), Qt::LeftButton);
        // Lets the work queued by the chooser's OK run before the caller checks the tree and the
        // store.
        QApplication::processEvents();
    }
};

// The tree starts with one category; saving into another adds a second top node after it and puts
// the new case under it as id 2, after the seeded id 1.
TEST_F(CaseCommandsTest, SavingANewCaseIntoACategoryTheTreeLacksAddsItsNode) {
    Seed({SeedCase("李四", "亲戚朋友", 1970)});
    Open();
    EXPECT_EQ(Texts(), std::vector<std::string>{"亲戚朋友"});
    CastNew("王五");
    Comment().setPlainText(QStringLiteral("他's 评语"));
    SaveNew("家人");

    EXPECT_EQ(Texts(), (std::vector<std::string>{"亲戚朋友", "家人"}));
    ASSERT_EQ(Texts("家人").size(), 1U);
    EXPECT_EQ(NodeName(Texts("家人")[0]), "王五");
    EXPECT_EQ(Tree().ShownCount(), 2);
    EXPECT_EQ(Tree().Menu().shownCount->text(), QStringLiteral("【 2 条案例】"));
    EXPECT_EQ(SaveCaption(), QStringLiteral("存旧"));
    EXPECT_EQ(window_->CurrentId(), 2);
    const TRecordData stored = Stored(2);
    EXPECT_EQ(stored.className, "家人");
    // The apostrophe typed in the comment is not in the stored remark text.
    EXPECT_EQ(stored.remarkText, "他s 评语");
    // The comment is also kept as a file under the data root, found by the record's remarkFile.
    EXPECT_TRUE(FindCommentFile(folder_.Root(), stored.remarkFile));
    EXPECT_TRUE(messages_.Boxes().empty());
}

// The first save inserts id 1; the second, now under 存旧, opens no chooser, asks one update
// question and writes over id 1, so GetLastId stays 1.
TEST_F(CaseCommandsTest, SavingTwiceInsertsThenUpdatesTheSameCase) {
    Open();
    CastNew("王五");
    SaveNew("家人");
    ASSERT_EQ(window_->CurrentId(), 1);
    Comment().selectAll();
    Comment().insertPlainText(QStringLiteral("改过的评语"));
    // A single yes, for the update question.
    messages_.Answer({true});
    QTest::mouseClick(Find<QAbstractButton>("BtoSave"), Qt::LeftButton);

    EXPECT_EQ(window_->findChild<CategoryChooserDialog*>(), nullptr);
    EXPECT_EQ(Questions(messages_),
              std::vector<std::string>{UpdateQuestion("王五", kUpdateCaseFieldsKept)});
    EXPECT_EQ(messages_.LastText(), kCaseUpdated);
    EXPECT_EQ(Stored(1).remarkText, "改过的评语");
    EXPECT_EQ(window_->Store().GetLastId(), 1);
    EXPECT_EQ(Tree().ShownCount(), 1);
    // A written comment is no longer marked as modified, so moving to another case would not ask
    // about it again.
    EXPECT_FALSE(Comment().document()->isModified());
}

// With nothing cast there is no chart to save, so the command stops at kCastBeforeSaving before
// any chooser opens.
TEST_F(CaseCommandsTest, SavingWithoutAChartIsRefused) {
    Open();
    QTest::mouseClick(Find<QAbstractButton>("BtoSave"), Qt::LeftButton);
    EXPECT_EQ(messages_.LastText(), kCastBeforeSaving);
    EXPECT_EQ(window_->findChild<CategoryChooserDialog*>(), nullptr);
}

TEST_F(CaseCommandsTest, ViewingShowsTheStoredCaseAndItsComment) {
    Seed({SeedCase("李四", "家人", 1970, 3, 4)});
    Open();
    ViewCase(1);
    EXPECT_TRUE(window_->ChartValid());
    EXPECT_EQ(SaveCaption(), QStringLiteral("存旧"));
    EXPECT_EQ(Find<QLineEdit>("EdtName")->text(), QStringLiteral("李四"));
    EXPECT_EQ(Find<QLineEdit>("EdtYear")->text(), QStringLiteral("1970"));
    EXPECT_EQ(Find<QComboBox>("cbom")->currentIndex(), 2);
    EXPECT_EQ(Comment().toPlainText(), QStringLiteral("评语李四"));
    EXPECT_FALSE(Comment().document()->isModified());
    // 120.5 is 120:30 in the degree:minute form the update questions show; it is exact in binary
    // floating point, so EXPECT_EQ compares it safely.
    EXPECT_EQ(window_->CurrentRecord().request.longitude, 120.5F);
}

// The changed comment of case 1 is saved when case 2 is opened: first the comment question, then
// the update question for 李四, each answered yes by the two queued answers.
TEST_F(CaseCommandsTest, ViewingAnotherCaseSavesTheChangedCommentUnderThePreviousId) {
    Seed({SeedCase("李四", "家人", 1970), SeedCase("赵六", "家人", 1980)});
    Open();
    ViewCase(1);
    Comment().selectAll();
    Comment().insertPlainText(QStringLiteral("新评语"));
    messages_.Answer({true, true});
    ViewCase(2);

    EXPECT_EQ(Questions(messages_),
              (std::vector<std::string>{Question("提示", kCaseCommentChangedQuestion),
                                        UpdateQuestion("李四", kUpdateCaseFieldsKept)}));
    EXPECT_EQ(Stored(1).remarkText, "新评语");
    EXPECT_EQ(Stored(2).remarkText, "评语赵六");
    EXPECT_EQ(window_->CurrentId(), 2);
    EXPECT_EQ(Comment().toPlainText(), QStringLiteral("评语赵六"));
}

TEST_F(CaseCommandsTest, DeletingTheCaseOnShowClearsTheChartAndItsComment) {
    Seed({SeedCase("李四", "家人", 1970), SeedCase("赵六", "家人", 1980)});
    Open();
    ViewCase(1);
    // The comment's path is taken before the delete, because Stored(1) can no longer read the
    // record afterwards.
    const std::string comment = *FindCommentFile(folder_.Root(), Stored(1).remarkFile);
    messages_.Answer({true, true});
    Tree().Menu().deleteCase->trigger();

    // Two questions: the confirmation naming the case, then the one about the case on show.
    EXPECT_EQ(Questions(messages_),
              (std::vector<std::string>{Question("注意", "确定要删除“李四”这个命例吗？"),
                                        Question("提示", kDeleteShownCaseQuestion)}));
    EXPECT_FALSE(window_->ChartValid());
    EXPECT_FALSE(Tree().FindCaseNode(1).isValid());
    EXPECT_EQ(Tree().ShownCount(), 1);
    EXPECT_FALSE(std::filesystem::exists(comment));
    MRecordBase store;
    TRecordData record;
    // The store is checked through a store object of its own rather than the window's.
    ASSERT_NE(store.Open(DatabasePath(), folder_.Root(), false), -1);
    EXPECT_FALSE(store.ReadCase(1, record));
    EXPECT_TRUE(store.ReadCase(2, record));

    // Cast again, the deleted case is saved as a new one.
    QTest::mouseClick(Find<QAbstractButton>("Btnpai"), Qt::LeftButton);
    SaveNew("家人");
    // The new case gets id 3, not the freed id 1: deleted ids are not handed out again here.
    EXPECT_EQ(window_->CurrentId(), 3);
    EXPECT_EQ(Stored(3).request.name, "李四");
}

// With nothing selected the delete only tells kSelectCaseFirst; after selecting, a No to the
// confirmation keeps both the node and the stored case.
TEST_F(CaseCommandsTest, DeleteRefusalsLeaveTheCase) {
    Seed({SeedCase("李四", "家人", 1970)});
    Open();
    Tree().Menu().deleteCase->trigger();
    EXPECT_EQ(messages_.LastText(), kSelectCaseFirst);
    Select(1);
    messages_.Answer({false});
    Tree().Menu().deleteCase->trigger();
    EXPECT_TRUE(Tree().FindCaseNode(1).isValid());
    EXPECT_EQ(Stored(1).request.name, "李四");
}

// Of the two categories only the other one is offered; after the move 家人 has no case left, and the
// moved node's parent is a category node, which carries id -1.
TEST_F(CaseCommandsTest, MovingACaseNeverOffersItsOwnCategory) {
    Seed({SeedCase("李四", "家人", 1970), SeedCase("赵六", "亲戚朋友", 1980)});
    Open();
    Select(1);
    // A right press at the centre of the node's rectangle fills the moveTo submenu for the
    // selected case.
    QTest::mousePress(Tree().viewport(), Qt::RightButton, {},
                      Tree().visualRect(Tree().FindCaseNode(1)).center());
    const QList<QAction*> targets = Tree().Menu().moveTo->actions();
    ASSERT_EQ(targets.size(), 1);
    EXPECT_EQ(targets[0]->text(), QStringLiteral("亲戚朋友"));
    targets[0]->trigger();

    EXPECT_EQ(Stored(1).className, "亲戚朋友");
    EXPECT_EQ(Texts("亲戚朋友").size(), 2U);
    EXPECT_TRUE(Texts("家人").empty());
    EXPECT_EQ(Tree().Model().IdOf(Tree().FindCaseNode(1).parent()), -1);

    // In list view there is no category to move to.
    Tree().SetArrangement(kListView, kOrderNone);
    // The ids already shown are rebuilt as a flat list, where cases have no category parent.
    Tree().BuildTree(Tree().GetShownIds());
    Select(1);
    QTest::mousePress(Tree().viewport(), Qt::RightButton, {},
                      Tree().visualRect(Tree().FindCaseNode(1)).center());
    EXPECT_TRUE(Tree().Menu().moveTo->actions().isEmpty());
}

// With "张" typed, 张三 (id 1) is one character longer and matches; 张三丰 is two longer and is passed
// over, although it comes first in the tree.
TEST_F(CaseCommandsTest, NameFindTakesAtMostOneCharacterMore) {
    // Newest first: 张三丰 comes before 张三 in the tree.
    Seed({SeedCase("张三", "家人", 1950), SeedCase("张三丰", "家人", 1960),
          SeedCase("李四", "家人", 1970)});
    Open();
    // Each call opens the find dialog from the tree menu, types into it and accepts it, then lets
    // the queued work run.
    const auto find = [&](const QString& typed) {
        Tree().Menu().findName->trigger();
        auto* input = window_->findChild<QInputDialog*>("FindNameInput");
        EXPECT_NE(input, nullptr);
        input->setTextValue(typed);
        input->accept();
        QApplication::processEvents();
    };
    find(QStringLiteral("张"));
    EXPECT_EQ(Tree().GetSelectedId(), 1);
    EXPECT_EQ(window_->CurrentId(), 1);

    messages_.Clear();
    find(QStringLiteral("王"));
    // A name with no match leaves the case on show as it was.
    EXPECT_EQ(messages_.LastText(), kNameNotFound);
    EXPECT_EQ(window_->CurrentId(), 1);
}

// Another connection holds the write lock: neither a save nor a delete may lose a case or a
// comment, and the tree keeps showing what is stored.
TEST_F(CaseCommandsTest, ALockedDatabaseLosesNoCaseAndNoComment) {
    Seed({SeedCase("李四", "家人", 1970)});
    // shortWait is made before Open and lives for the whole test.
    const testing::ShortLockWait shortWait;
    Open();
    const std::string comment = *FindCommentFile(folder_.Root(), Stored(1).remarkFile);
    SqliteConnection other;
    ASSERT_EQ(other.Open(DatabasePath()), 0);
    // Begin(true) opens a write transaction on the other connection, so the window's writes meet a
    // held lock.
    ASSERT_TRUE(other.Begin(true));

    Select(1);
    messages_.Answer({true});
    Tree().Menu().deleteCase->trigger();
    // The delete is answered yes but ends in an error box; the comment file, the node and the
    // shown count all stay.
    EXPECT_EQ(messages_.Boxes().back().icon, MessageIcon::kError);
    EXPECT_TRUE(std::filesystem::exists(comment));
    EXPECT_TRUE(Tree().FindCaseNode(1).isValid());
    EXPECT_EQ(Tree().ShownCount(), 1);

    CastNew("王五");
    // The comment files are counted before the save, so a file written for the failed insert would
    // show as one more afterwards.
    const auto filesBefore =
        std::distance(std::filesystem::directory_iterator(CommentFolder(folder_.Root())),
                      std::filesystem::directory_iterator());
    SaveNew("家人");
    EXPECT_EQ(messages_.Boxes().back().icon, MessageIcon::kError);
    // The failed save leaves the chart unstored, so the button still offers 存新.
    EXPECT_EQ(SaveCaption(), QStringLiteral("存新"));
    EXPECT_EQ(Tree().ShownCount(), 1);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(CommentFolder(folder_.Root())),
                            std::filesystem::directory_iterator()),
              filesBefore);

    // Rolling back releases the lock, after which the store still holds only case 1 and its
    // comment.
    other.Rollback();
    EXPECT_EQ(Stored(1).remarkText, "评语李四");
    EXPECT_EQ(window_->Store().GetLastId(), 1);
}

// A name typed in the panel is taken by 存旧 without a cast; the update question lists the name
// change, and the tree node takes the new name.
TEST_F(CaseCommandsTest, SavingAStoredCaseTakesTheNameTypedInThePanel) {
    Seed({SeedCase("李四", "家人", 1970)});
    Open();
    ViewCase(1);
    Find<QLineEdit>("EdtName")->setText(QStringLiteral("李思"));
    messages_.Answer({true});
    QTest::mouseClick(Find<QAbstractButton>("BtoSave"), Qt::LeftButton);

    EXPECT_EQ(Questions(messages_),
              std::vector<std::string>{UpdateQuestion("李四", "姓名：李四 → 李思")});
    EXPECT_EQ(messages_.LastText(), kCaseUpdated);
    EXPECT_EQ(Stored(1).request.name, "李思");
    EXPECT_EQ(NodeName(Texts("家人")[0]), "李思");
}

// The chart on show, the panel and the stored case are one: a birth typed into the panel
// reaches neither the chart nor the store unless it is cast, and 存旧 then says what changes.
TEST_F(CaseCommandsTest, AnotherBirthInThePanelIsStoredOnlyOnceCastAndAgreed) {
    Seed({SeedCase("李四", "家人", 1970)});
    Open();
    ViewCase(1);
    Find<QLineEdit>("EdtYear")->setText(QStringLiteral("1999"));

    // A zoom redraws the chart on show, which keeps the stored year 1970 and not the 1999 typed in
    // the panel.
    window_->Menus().zoomIn->trigger();
    EXPECT_EQ(window_->CurrentRecord().request.year, 1970);
    EXPECT_TRUE(window_->ChartValid());

    // The panel differs from the chart, so 存旧 first asks kPanelDiffersQuestion; a No there stops
    // before the update question and writes nothing.
    messages_.Answer({false});
    QTest::mouseClick(Find<QAbstractButton>("BtoSave"), Qt::LeftButton);
    EXPECT_EQ(Questions(messages_),
              std::vector<std::string>{Question("提示", kPanelDiffersQuestion)});
    EXPECT_EQ(Stored(1).request.year, 1970);

    messages_.Clear();
    // The first yes answers the panel question, after which the typed birth is cast; the second
    // yes answers the update question, which now names the birth change.
    messages_.Answer({true, true});
    QTest::mouseClick(Find<QAbstractButton>("BtoSave"), Qt::LeftButton);
    EXPECT_EQ(Questions(messages_),
              (std::vector<std::string>{
                  Question("提示", kPanelDiffersQuestion),
                  UpdateQuestion("李四",
                                 "出生时间：公历 1970-05-06 12:30 东八区 → 公历 1999-05-06 "
                                 "12:30 东八区")}));
    EXPECT_EQ(window_->CurrentRecord().request.year, 1999);
    EXPECT_EQ(Stored(1).request.year, 1999);
}

// 存旧 names every field it will change before it writes, and a No writes nothing; once written,
// the chart on show is the stored case again and its events are open.
TEST_F(CaseCommandsTest, SaveOverOldNamesEachChangedFieldAndWritesOnlyOnYes) {
    Seed({SeedCase("李四", "家人", 1970)});
    Open();
    ViewCase(1);
    Find<QLineEdit>("EdtName")->setText(QStringLiteral("李思"));
    Find<QAbstractButton>("Rdonv")->click();
    Find<QLineEdit>("EdtYear")->setText(QStringLiteral("1999"));
    // ledtwei takes latitude as degrees:minutes, so "31:0" is 31.0, while the stored 30:15 is
    // 30.25.
    Find<QLineEdit>("ledtwei")->setText(QStringLiteral("31:0"));
    // Casting another birth closes the events pane until the case is stored again.
    QTest::mouseClick(Find<QAbstractButton>("Btnpai"), Qt::LeftButton);
    ASSERT_FALSE(Find<QAbstractButton>("BtnAddEvent")->isEnabled());

    // Since the cast already made the chart match the panel, there is no panel question: only the
    // update question, and its No keeps every stored field.
    messages_.Answer({false});
    QTest::mouseClick(Find<QAbstractButton>("BtoSave"), Qt::LeftButton);
    const std::string question = UpdateQuestion(
        "李四",
        "姓名：李四 → 李思\n"
        "性别：男 → 女\n"
        "出生时间：公历 1970-05-06 12:30 东八区 → 公历 1999-05-06 12:30 东八区\n"
        "出生地：未知地（经度 120:30，纬度 30:15） → 未知地（经度 120:30，纬度 31:0）");
    EXPECT_EQ(Questions(messages_), std::vector<std::string>{question});
    const TRecordData kept = Stored(1);
    EXPECT_EQ(kept.request.name, "李四");
    EXPECT_EQ(kept.request.isMale, 1);
    EXPECT_EQ(kept.request.year, 1970);
    EXPECT_EQ(kept.request.latitude, 30.25F);
    EXPECT_EQ(SaveCaption(), QStringLiteral("存旧"));

    messages_.Clear();
    // No answer is queued after Clear; the same single question is raised, and the checks below
    // show it writes all four fields and reopens the events pane.
    QTest::mouseClick(Find<QAbstractButton>("BtoSave"), Qt::LeftButton);
    EXPECT_EQ(Questions(messages_), std::vector<std::string>{question});
    const TRecordData written = Stored(1);
    EXPECT_EQ(written.request.name, "李思");
    EXPECT_EQ(written.request.isMale, 0);
    EXPECT_EQ(written.request.year, 1999);
    EXPECT_EQ(written.request.latitude, 31.0F);
    EXPECT_TRUE(Find<QAbstractButton>("BtnAddEvent")->isEnabled());
}

TEST_F(CaseCommandsTest, ARefusedCastLeavesTheChartOnShowWorking) {
    Seed({SeedCase("李四", "家人", 1970)});
    Open();
    ViewCase(1);
    // 1500 is refused with kYearErrorMessage, and the chart from the stored case stays valid with
    // year 1970.
    Find<QLineEdit>("EdtYear")->setText(QStringLiteral("1500"));
    QTest::mouseClick(Find<QAbstractButton>("Btnpai"), Qt::LeftButton);
    EXPECT_EQ(messages_.LastText(), kYearErrorMessage);
    EXPECT_TRUE(window_->ChartValid());
    EXPECT_EQ(window_->CurrentRecord().request.year, 1970);

    messages_.Clear();
    // BtnXian still works on that chart and raises no message.
    QTest::mouseClick(Find<QAbstractButton>("BtnXian"), Qt::LeftButton);
    EXPECT_TRUE(messages_.Boxes().empty());
}

// After another program renumbers the store, the window drops id 3, so a save stores the chart
// anew instead of writing over the case now numbered 3.
TEST_F(CaseCommandsTest, AStoreReplacedByAnotherProgramIsOpenedAgainAndNoOldIdIsWritten) {
    Seed(
        {SeedCase("甲", "家人", 1970), SeedCase("乙", "家人", 1971), SeedCase("丙", "家人", 1972)});
    Open();
    ViewCase(3);
    ASSERT_EQ(SaveCaption(), QStringLiteral("存旧"));
    // Another program deletes 乙 and reorganises: 丙 becomes case 2.
    {
        // A second store object in its own scope, closed before the window looks again.
        MRecordBase other;
        ASSERT_EQ(other.Open(DatabasePath(), folder_.Root(), false), 0);
        ASSERT_TRUE(other.DeleteCase(2));
        CaseExchange exchange(other, nullptr);
        // Expected to return 2, matching the two cases left after the delete.
        ASSERT_EQ(exchange.Reorganise(nullptr), 2);
    }
    // qWait keeps the event loop running, so the window's store watch can fire; 500 ms are added
    // to kStoreWatchMs as margin.
    QTest::qWait(kStoreWatchMs + 500);
    EXPECT_EQ(window_->statusBar()->currentMessage().toStdString(), kStoreReplacedNotice);
    EXPECT_EQ(Tree().FindCaseNode(3).isValid(), false);
    EXPECT_EQ(SaveCaption(), QStringLiteral("存新"));
    // Saving the chart on show stores it anew instead of writing over the case now numbered 3.
    SaveNew("家人");
    EXPECT_EQ(Stored(1).request.name, "甲");
    EXPECT_EQ(Stored(2).request.name, "丙");
    // 丙 is now stored twice: as the renumbered id 2, and as the new id 3 saved from the chart on
    // show.
    EXPECT_EQ(Stored(3).request.name, "丙");
    EXPECT_TRUE(Tree().FindCaseNode(3).isValid());
}

}  // namespace
}  // namespace tavrel
