/*
 * Opens each window and dialog of the program in a traditional script, Taiwan's or Hong Kong's as
 * the test parameter, and checks that no text a user can read holds a simplified-only character
 * outside the user's own data, nor one of the region's foreign words. TextsOf gathers those texts
 * from a window, helped by AddMenuTexts and AddModelTexts, each tagged with where it was found.
 * WithoutUserTexts then cuts the user's data out before SimplifiedOnlyIn looks at what is left.
 * The fixture installs the script and seeds a case before the main window opens. Two more tests
 * check that a research condition picked in the script is saved in simplified characters and that
 * a question quotes a category as typed.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabBar>
#include <QTest>
#include <QTextEdit>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "case_window_fixture.h"
#include "cases/case_results_dialog.h"
#include "cases/case_search_dialog.h"
#include "cases/category_chooser_dialog.h"
#include "cases/category_editor_dialog.h"
#include "cases/export_class_dialog.h"
#include "main/main_window.h"
#include "main/report_dialog.h"
#include "main/window_settings.h"
#include "places/city_editor_dialog.h"
#include "places/place_file.h"
#include "places/place_settings.h"
#include "platform/data_root.h"
#include "platform/ini_file.h"
#include "qt/interface_script.h"
#include "records/case_search.h"
#include "records/case_store.h"
#include "research/saved_searches.h"
#include "support/scripted_dialogs.h"
#include "support/simplified_only.h"
#include "tools/case_research_window.h"
#include "tools/rectification_window.h"

namespace tavrel {
namespace {

using testing::SimplifiedOnlyIn;

// The user's data, written in simplified characters: shown as typed in either script.
const std::vector<std::string> kUserTexts = {"评语张红", "张红", "广州", "广东客户", "结婚"};

// Words a reader of the region does not use for the program's things: Taiwan's programmers'
// words, the Mainland's words kept by Hong Kong's plain conversion.
const std::vector<std::string> kTaiwanForeign = {"皮膚", "引數", "型別"};
// The parameter picks one list: a Taiwan window is checked only against kTaiwanForeign, a Hong
// Kong one only against this list. The check runs on the raw text, so these words fail a window
// even inside the user's data.
const std::vector<std::string> kHongKongForeign = {"鼠標",   "默認", "導出",
                                                   "文件夾", "加載", "菜單"};

// One text a user meets, with where it is.
struct Met {
    // A path built from the window's object name, the control's object name and a kind such as "
    // tip" or " item". It is printed beside the text when an expectation fails.
    std::string where;
    // A missing display or tool-tip value becomes an empty string through toString, and empty
    // entries are kept in the list.
    QString text;
};

// Walks the model depth first from `parent`, adding the display text and the tool tip of every
// cell. It looks for children only under the first column's index, which is where tree models hang
// them. Called with an empty index, it starts from the top-level rows.
void AddModelTexts(const QAbstractItemModel& model, const QModelIndex& parent,
                   const std::string& where, std::vector<Met>& texts) {
    for (int row = 0; row < model.rowCount(parent); ++row) {
        for (int column = 0; column < model.columnCount(parent); ++column) {
            const QModelIndex index = model.index(row, column, parent);
            texts.push_back({where + " item", model.data(index, Qt::DisplayRole).toString()});
            texts.push_back({where + " item tip", model.data(index, Qt::ToolTipRole).toString()});
            if (column == 0 && model.hasChildren(index)) {
                AddModelTexts(model, index, where, texts);
            }
        }
    }
}

// The items of a menu and of its submenus.
void AddMenuTexts(const QList<QAction*>& items, const std::string& where, std::vector<Met>& texts) {
    // The list is copied into a vector that grows as submenus turn up, so the index loop also
    // visits the submenus' items without recursion. An index is used rather than an iterator
    // because push_back can reallocate the vector.
    std::vector<QAction*> actions(items.begin(), items.end());
    for (std::size_t i = 0; i < actions.size(); ++i) {
        texts.push_back({where + " item", actions[i]->text()});
        texts.push_back({where + " tip", actions[i]->toolTip()});
        if (QMenu* menu = actions[i]->menu()) {
            for (QAction* item : menu->actions()) actions.push_back(item);
        }
    }
}

// Every text of `window` a user can read: its title, the status bar, and of each control its
// caption, tool tip, placeholder, list items, table and tree cells with their headers, and the
// text of text browsers.
std::vector<Met> TextsOf(QWidget& window) {
    std::vector<Met> texts;
    const std::string name = window.objectName().toStdString();
    texts.push_back({name + " title", window.windowTitle()});
    // Only a main window has a status bar and a menu bar. Its menus are read through the menu
    // bar's actions, not as child widgets.
    if (auto* main = qobject_cast<QMainWindow*>(&window)) {
        texts.push_back({name + " status bar", main->statusBar()->currentMessage()});
        AddMenuTexts(main->menuBar()->actions(), name + " menu", texts);
    }
    for (QWidget* control : window.findChildren<QWidget*>()) {
        // Dialogs parented to this window are among its children too, but their window() is the
        // dialog itself, so each is left to its own turn in the walk. Menus are skipped because
        // their items are already read through actions.
        if (control->window() != &window || qobject_cast<QMenu*>(control) != nullptr) continue;
        const std::string where = name + "/" + control->objectName().toStdString();
        // The tool tip is taken from every control, whatever branch below it takes.
        texts.push_back({where + " tip", control->toolTip()});
        // Each control counts as the first kind it matches in this chain; a QCheckBox, for one, is
        // read as a button.
        if (const auto* label = qobject_cast<const QLabel*>(control)) {
            texts.push_back({where + " label", label->text()});
        } else if (const auto* button = qobject_cast<const QAbstractButton*>(control)) {
            texts.push_back({where + " button", button->text()});
        } else if (const auto* group = qobject_cast<const QGroupBox*>(control)) {
            texts.push_back({where + " group", group->title()});
        } else if (const auto* tabs = qobject_cast<const QTabBar*>(control)) {
            for (int i = 0; i < tabs->count(); ++i)
                texts.push_back({where + " tab", tabs->tabText(i)});
        } else if (const auto* edit = qobject_cast<const QLineEdit*>(control)) {
            texts.push_back({where + " placeholder", edit->placeholderText()});
        } else if (const auto* spin = qobject_cast<const QSpinBox*>(control)) {
            // The special value text replaces the number at the minimum, so it is joined to the
            // shown text and both are checked in one entry.
            texts.push_back({where + " spin box", spin->text() + spin->specialValueText()});
        } else if (const auto* box = qobject_cast<const QComboBox*>(control)) {
            texts.push_back({where + " placeholder", box->placeholderText()});
            for (int i = 0; i < box->count(); ++i)
                texts.push_back({where + " item", box->itemText(i)});
        } else if (const auto* view = qobject_cast<const QAbstractItemView*>(control)) {
            if (const QAbstractItemModel* model = view->model()) {
                // Horizontal headers are read one per column and vertical headers one per row of
                // the top level. Cells below that are reached by AddModelTexts.
                for (const Qt::Orientation way : {Qt::Horizontal, Qt::Vertical}) {
                    const int count =
                        way == Qt::Horizontal ? model->columnCount() : model->rowCount();
                    for (int i = 0; i < count; ++i) {
                        texts.push_back({where + " header", model->headerData(i, way).toString()});
                    }
                }
                AddModelTexts(*model, {}, where, texts);
            }
        }
        // Kept apart from the chain above, so a text edit adds its contents besides its tool tip.
        if (const auto* rich = qobject_cast<const QTextEdit*>(control)) {
            texts.push_back({where + " text", rich->toPlainText()});
        } else if (const auto* plain = qobject_cast<const QPlainTextEdit*>(control)) {
            texts.push_back({where + " text", plain->toPlainText()});
        }
    }
    return texts;
}

// `text` without the user's data in it, the longest first.
std::string WithoutUserTexts(std::string text, const std::vector<std::string>& userTexts) {
    for (const std::string& typed : userTexts) {
        // The search starts again from the front after each erase, because cutting text out can
        // bring two halves together into a new match. For example, "张张红红" loses "张红" at byte 3 and
        // leaves "张红", which the next search removes as well.
        for (std::size_t at = text.find(typed); at != std::string::npos; at = text.find(typed)) {
            text.erase(at, typed.size());
        }
    }
    return text;
}

// Every window and dialog of the program opened in turn over a store holding a case the user
// wrote in simplified characters, in the traditional script of the parameter.
class InterfaceWalkTest : public testing::CaseWindowTest,
                          public ::testing::WithParamInterface<TextScript> {
  protected:
    void SetUp() override {
        // Installed first, before any case is seeded or any window is built.
        InterfaceScript::Install(
            *qApp, GetParam(),
            QString::fromStdString(DefaultsFolder(ExecutableFolder()) + "/translations"));
        TRecordData record = testing::SeedCase("张红", "广东客户", 1984);
        record.request.placeText = "广州";
        Seed({record}, false);
        {
            // Events of an offered kind and of one the user added, for the rectification window.
            MRecordBase store;
            // The store lives only inside this block, so it is closed before Open() reads the same
            // database.
            ASSERT_NE(store.Open(DatabasePath(), folder_.Root(), false), -1);
            ASSERT_TRUE(store.AddCaseEvent({1, 2010, 5, 1, -1, 0, "事业", ""}));
            // "结婚" is also one of kUserTexts, so the user-added kind of event is read as user data
            // and not as the program's words.
            ASSERT_TRUE(store.AddCaseEvent({1, 2012, 9, 1, -1, 0, "结婚", ""}));
        }
        Open();
        ViewCase(1);
        QApplication::processEvents();
        // The categories a new store starts with are the user's to rename and delete.
        userTexts_ = kUserTexts;
        std::vector<std::string> categories;
        ASSERT_TRUE(window_->Store().ReadCategories(categories));
        userTexts_.insert(userTexts_.end(), categories.begin(), categories.end());
        // The list is sorted by byte length, longest first, so a text that holds another is cut
        // out whole. If "张红" were cut first, "评语张红" would leave "评语", whose simplified characters
        // would wrongly fail the check. In UTF-8 each of these characters takes 3 bytes, so 12
        // bytes come before 6. Texts of equal length keep their order.
        std::stable_sort(
            userTexts_.begin(), userTexts_.end(),
            [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
    }
    void TearDown() override {
        // Two Yes answers are queued so that windows which ask on closing do not block the
        // teardown. The main window itself is left to the base fixture.
        messages_.Answer({true, true});
        for (QWidget* shown : QApplication::topLevelWidgets()) {
            if (shown != window_ && shown->isVisible()) shown->close();
        }
    }
    ~InterfaceWalkTest() override { InterfaceScript::Uninstall(); }

    // The window a command opened, found by its name.
    QWidget* Opened(const std::function<void()>& command, const char* name) {
        // Runs the pending deferred deletions first, so a window of the same name that was closed
        // on an earlier turn and still waits to be deleted is not found in place of the new one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        command();
        QApplication::processEvents();
        // The opened window must be a child of the main window. A null result fails the walk's
        // ASSERT_NE.
        return window_->findChild<QWidget*>(QString::fromLatin1(name));
    }

    // Its texts answer the input prompts, as with the name of the saved search in the second test.
    testing::ScriptedDialogs dialogs_;
    std::vector<std::string> userTexts_;
};

TEST_P(InterfaceWalkTest, NoWindowShowsASimplifiedOnlyCharacterOutsideTheUsersData) {
    ASSERT_TRUE(window_->ChartValid()) << messages_.LastText();
    const MainMenus& menus = window_->Menus();
    IniFile placeFile(folder_.File(std::string(kPlaceFilePath)));
    SearchConditions conditions;
    auto* province = window_->findChild<QComboBox*>(QStringLiteral("CboProv"));
    const auto button = [&](QWidget* in, const char* name) {
        return in->findChild<QAbstractButton*>(QString::fromLatin1(name));
    };
    // Each entry pairs a trace name with a function that opens the window. The functions capture
    // by reference and run in this order, one at a time, after the previous window has been
    // closed.
    const std::vector<std::pair<const char*, std::function<QWidget*()>>> windows = {
        {"main window", [&] { return window_; }},
        {"annual-time picker",
         [&] { return Opened([&] { button(window_, "BtnXian")->click(); }, "TFrmClickXian"); }},
        {"calendar", [&] { return Opened([&] { menus.calendar->trigger(); }, "FrmWnl"); }},
        {"pillar search",
         [&] { return Opened([&] { menus.pillarSearch->trigger(); }, "FrmFanTui"); }},
        {"chart settings",
         [&] { return Opened([&] { menus.chartSettings->trigger(); }, "FrmSetcan"); }},
        {"aspect settings",
         [&] {
             // The aspect settings open from a button inside the chart settings dialog, which is
             // found first among the main window's children.
             return Opened(
                 [&] {
                     menus.chartSettings->trigger();
                     button(window_->findChild<QWidget*>(QStringLiteral("FrmSetcan")), "Button1")
                         ->click();
                 },
                 "FrmSetXiang");
         }},
        {"aspect angles",
         [&] { return Opened([&] { emit window_->AspectAngleRequested(); }, "FrmXiangAngle"); }},
        {"help", [&] { return Opened([&] { menus.help->trigger(); }, "FrmTxtHelp"); }},
        {"about", [&] { return Opened([&] { menus.about->trigger(); }, "FrmAbout"); }},
        {"case research",
         [&] { return Opened([&] { menus.research->trigger(); }, "FrmResearch"); }},
        {"report",
         [&] {
             menus.exportReport->trigger();
             QApplication::processEvents();
             // The report dialog is found by its type, not by its object name.
             return static_cast<QWidget*>(window_->findChild<ReportDialog*>());
         }},
        {"custom place",
         [&] {
             return Opened(
                 [&] {
                     // setCurrentIndex does not emit activated, since that signal comes only from
                     // user interaction, so it is emitted by hand to ask for the custom place.
                     province->setCurrentIndex(kCustomProvince);
                     emit province->activated(kCustomProvince);
                 },
                 "TFrmCustomAddress");
         }},
        {"city editor", [&] { return new CityEditorDialog(placeFile, window_); }},
        {"category chooser", [&] { return new CategoryChooserDialog({"广东客户"}, window_); }},
        {"category editor", [&] { return new CategoryEditorDialog(window_->Store(), window_); }},
        {"case search",
         [&] { return new CaseSearchDialog(conditions, window_->Store(), window_); }},
        {"case results",
         [&] { return new CaseResultsDialog({"张红 男 1984-05-06"}, {1}, window_); }},
        {"rectification with a scan",
         [&] {
             QWidget* shown = Opened([&] { Find<QAction>("ActRectify")->trigger(); }, "FrmRectify");
             if (shown == nullptr) return shown;
             // A small span and few shuffles keep the scan short. The window is read only after
             // the scan ends, so its result texts are checked as well.
             shown->findChild<QSpinBox*>(QStringLiteral("SpnRectifyAround"))->setValue(5);
             shown->findChild<QSpinBox*>(QStringLiteral("SpnRectifyShuffles"))->setValue(2);
             auto* rectify = static_cast<RectificationWindow*>(shown);
             button(shown, "BtnRectifyStart")->click();
             // EXPECT is used here because ASSERT returns void and cannot be used in a function
             // that returns a pointer. A scan still running after 120 seconds is reported, and the
             // window is read anyway.
             EXPECT_TRUE(QTest::qWaitFor([&] { return !rectify->Busy(); }, 120000));
             return shown;
         }},
        {"category export",
         [&] {
             menus.exportDbFile->trigger();
             QApplication::processEvents();
             return static_cast<QWidget*>(window_->findChild<ExportClassDialog*>());
         }},
    };
    for (const auto& [title, open] : windows) {
        // Each failure below is labelled with the window's trace name.
        SCOPED_TRACE(title);
        QWidget* shown = open();
        ASSERT_NE(shown, nullptr);
        shown->show();
        QApplication::processEvents();
        std::vector<Met> texts = TextsOf(*shown);
        // The case tree's popup menu is a QMenu that TextsOf skips, so its items are added with
        // the main window's texts.
        if (shown == window_) AddMenuTexts(Tree().Menu().popup->actions(), "case tree menu", texts);
        for (const Met& met : texts) {
            const std::string text = met.text.toStdString();
            EXPECT_EQ(SimplifiedOnlyIn(WithoutUserTexts(text, userTexts_)), "")
                << met.where << ": " << text;
            // The foreign words are looked for in the unstripped text.
            for (const std::string& word :
                 GetParam() == TextScript::kTaiwan ? kTaiwanForeign : kHongKongForeign) {
                EXPECT_EQ(text.find(word), std::string::npos) << met.where << ": " << text;
            }
        }
        // Closing the window leaves only the main window standing for the next entry.
        if (shown != window_) shown->close();
    }
    // The user's data stays as typed beside the program's words.
    EXPECT_EQ(window_->findChild<QLineEdit*>(QStringLiteral("EdtName"))->text().toStdString(),
              "张红");
    // After the walk, the case tree still lists the seeded case in its category with the name as
    // typed.
    EXPECT_EQ(Texts("广东客户"), std::vector<std::string>{"张红      公1984-05-06 12:30"});
}

// The lists show the program's words in the script, and what the program reads back from them is
// what it wrote: a condition picked from the research lists is saved in simplified characters.
TEST_P(InterfaceWalkTest, AConditionPickedFromTheListsIsShownInTheScriptAndKeptAsWritten) {
    window_->Menus().research->trigger();
    auto* research = window_->findChild<CaseResearchWindow*>(QStringLiteral("FrmResearch"));
    ASSERT_NE(research, nullptr);
    // The lists are used only once the research window reports its index ready, waiting at most 60
    // seconds.
    ASSERT_TRUE(QTest::qWaitFor([research] { return research->IndexReady(); }, 60000));
    const auto list = [&](const char* name) {
        return research->findChild<QComboBox*>(QString::fromLatin1(name));
    };
    // The entries are looked up by their traditional form. findText returns -1 for a missing word,
    // which leaves the box with no selection, so a missing translation shows up as a condition
    // count other than one.
    list("CboSubject")->setCurrentIndex(list("CboSubject")->findText(QStringLiteral("太陽")));
    list("CboRelation")->setCurrentIndex(list("CboRelation")->findText(QStringLiteral("在")));
    list("CboValue")->setCurrentIndex(list("CboValue")->findText(QStringLiteral("命宮")));
    QTest::mouseClick(research->findChild<QPushButton*>(QStringLiteral("BtnAdd")), Qt::LeftButton);
    auto* conditions = research->findChild<QListWidget*>(QStringLiteral("LstConditions"));
    ASSERT_EQ(conditions->count(), 1) << messages_.LastText();
    EXPECT_EQ(conditions->item(0)->text().toStdString(), "太陽 在 命宮");

    // The answer to the name prompt is given in simplified characters and is expected back
    // unchanged.
    dialogs_.texts = {QStringLiteral("太阳在命宫")};
    QTest::mouseClick(research->findChild<QPushButton*>(QStringLiteral("BtnSaveSearch")),
                      Qt::LeftButton);
    const std::vector<TSavedSearch> saved =
        ReadSavedSearches(IniFile(folder_.Root() + "/" + std::string(kWindowSettingsPath)));
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].name, "太阳在命宫");
    // The condition shown as "太陽 在 命宮" is kept in simplified form in the window settings file.
    EXPECT_EQ(saved[0].conditions, std::vector<std::string>{"太阳 在 命宫"});
}

TEST_P(InterfaceWalkTest, AQuestionNamesTheUsersCategoryAsTyped) {
    auto* editor = new CategoryEditorDialog(window_->Store(), window_);
    editor->setAttribute(Qt::WA_DeleteOnClose);
    editor->open();
    auto* list = editor->findChild<QListWidget*>(QStringLiteral("LstClass"));
    // An item's text begins with the category followed by a space, so only the category named
    // exactly 广东客户 is selected.
    for (int i = 0; i < list->count(); ++i) {
        if (list->item(i)->text().startsWith(QStringLiteral("广东客户 "))) list->setCurrentRow(i);
    }
    // No is the answer, so the category is kept; only the question's wording is checked.
    messages_.Answer({false});
    QTest::mouseClick(editor->findChild<QPushButton*>(QStringLiteral("BtoDelete")), Qt::LeftButton);
    // The sentence is in the traditional script, while the category inside it stays in simplified
    // characters as typed.
    EXPECT_EQ(messages_.LastText(), "確定要刪除「广东客户」這個類別嗎？");
    editor->close();
}

// The instances are named TW and HK after the parameter.
INSTANTIATE_TEST_SUITE_P(Regions, InterfaceWalkTest,
                         ::testing::Values(TextScript::kTaiwan, TextScript::kHongKong),
                         [](const ::testing::TestParamInfo<TextScript>& param) {
                             return std::string(param.param == TextScript::kTaiwan ? "TW" : "HK");
                         });

}  // namespace
}  // namespace tavrel
