/*
 * Tests the condition and keyword searches that CaseSearchCommands runs over a store of four
 * cases, with their dialogs looked up by type under the main window. The fixture records each
 * CasesFound emission in found, so a test can check which ids, chosen id and clear flag would
 * reach the case tree. Open flushes queued work and deferred deletes first, because a closed
 * dialog's follow-up runs queued and may open the next dialog. Message boxes and input prompts are
 * scripted through messages and dialogs.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "case_windows_fixture.h"
#include "cases/case_results_dialog.h"
#include "cases/case_search_commands.h"
#include "cases/case_search_dialog.h"

namespace tavrel {
namespace {

using testing::CaseOf;

class CaseSearchWindowsTest : public testing::StoreWindowTest {
  protected:
    void SetUp() override {
        StoreWindowTest::SetUp();
        // The results show 张三, 小张 and 张 as ids 1, 2 and 3; 李四 has no 张 in its name and is never
        // found by it. 张 is born in year -100, which the lists show as -101.
        AddAll({CaseOf("张三", 1980, "家人"), CaseOf("小张", 1975, "朋友", false, 11),
                CaseOf("张", -100, "历史人物"), CaseOf("李四", 1980, "家人", true, 3)});
        QObject::connect(&commands, &CaseSearchCommands::CasesFound,
                         [this](std::vector<int> ids, int chosen, bool clearList) {
                             found.push_back({std::move(ids), chosen, clearList});
                         });
    }
    template <typename T>
    T* Open() const {
        // A closed dialog's work runs queued, after the dialog is gone.
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Returns the first live dialog of that type, or nullptr when none is open.
        return window.findChild<T*>();
    }
    static void Type(const QObject& dialog, const char* name, const char* text) {
        Child<QLineEdit>(dialog, name)->setText(QString::fromUtf8(text));
    }
    static std::vector<std::string> Lines(const CaseResultsDialog& results) {
        std::vector<std::string> lines;
        auto* list = Child<QListWidget>(results, "LstResult");
        for (int i = 0; i < list->count(); ++i)
            lines.push_back(list->item(i)->text().toStdString());
        return lines;
    }

    struct Found {
        std::vector<int> ids;
        int chosen;
        bool clearList;
    };
    // Built after the base fixture's window and store, which it works on.
    CaseSearchCommands commands{window, store};
    std::vector<Found> found;
};

TEST_F(CaseSearchWindowsTest, ConditionSearchHandsTheChosenCaseToTheTree) {
    commands.ConditionSearch();
    auto* search = Open<CaseSearchDialog>();
    ASSERT_NE(search, nullptr);
    EXPECT_EQ(search->windowTitle().toStdString(), "查找命例");
    auto* province = Child<QComboBox>(*search, "CboProv");
    EXPECT_EQ(province->itemText(0).toStdString(), "全部省份");
    EXPECT_EQ(province->itemText(province->count() - 1).toStdString(), "未知地");
    Type(*search, "EdtName", "张");
    Click(*search, "BtnSearch");
    // Searching closes the condition dialog and opens the results one.
    auto* results = Open<CaseResultsDialog>();
    ASSERT_NE(results, nullptr);
    EXPECT_EQ(Open<CaseSearchDialog>(), nullptr);
    EXPECT_EQ(results->windowTitle().toStdString(), "3个案例");
    EXPECT_EQ(Lines(*results),
              (std::vector<std::string>{"张三 1980-5-6 12:30  家人", "小张 1975-5-6 11:30  朋友",
                                        "张 -101-5-6 12:30  历史人物"}));
    // Row 1 is 小张, so the tree gets id 2 alone, as the chosen case, with the list to be cleared.
    Child<QListWidget>(*results, "LstResult")->setCurrentRow(1);
    Child<QCheckBox>(*results, "ChkClear")->setChecked(true);
    Click(*results, "BtnView");
    QApplication::processEvents();
    ASSERT_EQ(found.size(), 1U);
    EXPECT_EQ(found[0].ids, std::vector<int>{2});
    EXPECT_EQ(found[0].chosen, 2);
    EXPECT_TRUE(found[0].clearList);

    // The dialog opens again with the kept conditions; whole-text matching finds only 张.
    commands.ConditionSearch();
    search = Open<CaseSearchDialog>();
    EXPECT_EQ(Child<QLineEdit>(*search, "EdtName")->text().toStdString(), "张");
    Child<QCheckBox>(*search, "ChkName")->setChecked(true);
    Click(*search, "BtnSearch");
    results = Open<CaseResultsDialog>();
    // ChkClear stays unchecked here, so clearList comes out false.
    Child<QCheckBox>(*results, "ChkShow")->setChecked(true);
    Click(*results, "BtnView");
    QApplication::processEvents();
    ASSERT_EQ(found.size(), 2U);
    EXPECT_EQ(found[1].ids, std::vector<int>{3});
    EXPECT_FALSE(found[1].clearList);
}

TEST_F(CaseSearchWindowsTest, ConditionSearchRefusalsKeepTheDialogOpen) {
    commands.ConditionSearch();
    auto* search = Open<CaseSearchDialog>();
    struct Case {
        const char* from;
        const char* to;
        std::string title;
        std::string message;
    };
    // Year 0 and an empty start are out of range, a reversed range is refused, and 1900 to 1901 is
    // valid but matches no case.
    const Case cases[] = {
        {"0", "10", std::string(kYearErrorTitle), std::string(kYearRangeMessage)},
        {"", "1980", std::string(kYearErrorTitle), std::string(kYearRangeMessage)},
        {"1990", "1980", std::string(kYearErrorTitle), std::string(kYearOrderMessage)},
        {"1900", "1901", "信息", std::string(kNoConditionHit)},
    };
    for (const Case& c : cases) {
        messages.Clear();
        Type(*search, "LedtY1", c.from);
        Type(*search, "LedtY2", c.to);
        Click(*search, "BtnSearch");
        ASSERT_EQ(messages.Boxes().size(), 1U) << c.from;
        EXPECT_EQ(messages.Boxes()[0].title, c.title);
        EXPECT_EQ(messages.Boxes()[0].text, c.message);
        // Every refusal leaves the dialog open with its button enabled so the user can correct the
        // years.
        EXPECT_TRUE(search->isVisible()) << c.from;
    }
    EXPECT_TRUE(Child<QPushButton>(*search, "BtnSearch")->isEnabled());
    // Years before the common era: -120 to -1 finds the case born in 101 BC.
    Type(*search, "LedtY1", "-120");
    Type(*search, "LedtY2", "-1");
    Click(*search, "BtnSearch");
    auto* results = Open<CaseResultsDialog>();
    ASSERT_NE(results, nullptr);
    EXPECT_EQ(Lines(*results).size(), 1U);
    // The typed -120 is kept as -119, one higher, matching the case stored as -100 and shown as
    // -101, so -120 to -1 spans it.
    EXPECT_EQ(commands.Conditions().yearFrom, -119);
}

TEST_F(CaseSearchWindowsTest, ClearAsksThenEmptiesEveryField) {
    commands.ConditionSearch();
    auto* search = Open<CaseSearchDialog>();
    Type(*search, "EdtName", "张");
    Child<QRadioButton>(*search, "RdoSex1")->setChecked(true);
    // The first confirmation is answered no and leaves the fields; the second click, with no
    // refusal queued, clears them and resets the sex choice to RdoSex0.
    messages.Answer({false});
    Click(*search, "BtoAll");
    EXPECT_EQ(Child<QLineEdit>(*search, "EdtName")->text().toStdString(), "张");
    Click(*search, "BtoAll");
    EXPECT_EQ(messages.LastText(), kClearConditionsQuestion);
    EXPECT_EQ(messages.Boxes().back().title, "提示");
    EXPECT_TRUE(Child<QLineEdit>(*search, "EdtName")->text().isEmpty());
    EXPECT_TRUE(Child<QRadioButton>(*search, "RdoSex0")->isChecked());
}

TEST_F(CaseSearchWindowsTest, AnEmptyStoreHasNothingToSearch) {
    testing::TempFolder empty;
    MRecordBase none;
    // A fresh store in a temporary folder; Open returns 0 here on success.
    ASSERT_EQ(none.Open(empty.File("tavrel.db"), empty.Path().string(), false), 0);
    SearchConditions conditions;
    // The dialog is built directly over the empty store instead of through the commands.
    CaseSearchDialog dialog(conditions, none, &window);
    dialog.open();
    Click(dialog, "BtnSearch");
    EXPECT_EQ(Texts(), (std::vector<std::string>{std::string(kNothingToSearch)}));
    EXPECT_TRUE(dialog.isVisible());
}

TEST_F(CaseSearchWindowsTest, KeywordSearchFindsCasesByTheirWords) {
    // Each KeywordSearch takes the next scripted text: the first finds only 张三, who has both 张 and
    // 1980; 午时 finds three; 张 三 gives a list that is backed out of; the last, only spaces, shows
    // nothing at all.
    dialogs.texts = {QStringLiteral("  张  1980年 "), QStringLiteral("午时"),
                     QStringLiteral("张 三"), QStringLiteral("   ")};
    commands.KeywordSearch();
    EXPECT_EQ(dialogs.shownInputs[0].title.toStdString(), kFuzzyTitle);
    EXPECT_EQ(dialogs.shownInputs[0].prompt.toStdString(), kFuzzyPrompt);
    auto* results = Open<CaseResultsDialog>();
    ASSERT_NE(results, nullptr);
    EXPECT_EQ(Lines(*results), std::vector<std::string>{"张三 1980-5-6 12:30  家人"});
    auto* list = Child<QListWidget>(*results, "LstResult");
    ASSERT_TRUE(QTest::qWaitForWindowExposed(results));
    // A view takes a double click only after the press that starts it.
    const QPoint line = list->visualItemRect(list->item(0)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, line);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, line);
    QApplication::processEvents();
    ASSERT_EQ(found.size(), 1U);
    EXPECT_EQ(found[0].chosen, 1);

    commands.KeywordSearch();
    results = Open<CaseResultsDialog>();
    EXPECT_EQ(Lines(*results).size(), 3U);
    Click(*results, "BtnBack");
    // Backing out hands nothing to the tree.
    EXPECT_EQ(found.size(), 1U);

    // The name word takes one keyword only; 三 finds no other word of 张三 (its comment reads
    // 评语：张三, which does).
    commands.KeywordSearch();
    results = Open<CaseResultsDialog>();
    ASSERT_NE(results, nullptr);
    Click(*results, "BtnBack");

    messages.Clear();
    commands.KeywordSearch();
    // Text of spaces alone ends the search silently.
    EXPECT_TRUE(messages.Boxes().empty());
    dialogs.texts = {QStringLiteral("王五")};
    commands.KeywordSearch();
    EXPECT_EQ(Texts(), (std::vector<std::string>{std::string(kNoKeywordHit)}));
}

TEST_F(CaseSearchWindowsTest, TheResultListWantsAChosenLine) {
    // Built directly with one line and its id; with the selection cleared, viewing is refused and
    // the dialog stays open.
    CaseResultsDialog results({"张三 1980-5-6 12:30  家人"}, {1}, &window);
    results.open();
    Child<QListWidget>(results, "LstResult")->clearSelection();
    Click(results, "BtnView");
    EXPECT_EQ(Texts(), (std::vector<std::string>{std::string(kChooseResultLine)}));
    EXPECT_TRUE(results.isVisible());
}

}  // namespace
}  // namespace tavrel
