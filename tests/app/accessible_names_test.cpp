/*
 * Checks the program's windows for assistive tools: each control needs an object name and an
 * accessible name that does not just repeat what it holds, and each menu item needs text. The
 * helpers walk a window's children, skip those of windows it owns and the inner parts of composite
 * controls, and collect one line per fault, so a failing test lists them all. A first test pins
 * how a combo box is read; the fixture then opens the main window on a cast chart and reaches each
 * other window by the command a user would give.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTextEdit>
#include <functional>
#include <string>
#include <vector>

#include "cases/case_results_dialog.h"
#include "cases/case_search_dialog.h"
#include "cases/category_editor_dialog.h"
#include "cases/export_class_dialog.h"
#include "main/main_window.h"
#include "places/city_editor_dialog.h"
#include "places/place_file.h"
#include "places/place_settings.h"
#include "platform/ini_file.h"
#include "records/case_search.h"
#include "support/qt_application.h"
#include "support/recorded_messages.h"
#include "support/scripted_dialogs.h"
#include "support/shipped_data_folder.h"

namespace tavrel {
namespace {

using ::testing::IsEmpty;

std::string Describe(const QWidget& widget) {
    // Class and object name together, such as "QLineEdit 'EdtYear'", identify the control in a
    // failure.
    return std::string(widget.metaObject()->className()) + " '" +
           widget.objectName().toStdString() + "'";
}

bool IsControl(QWidget* widget) {
    // Only widgets a user acts on are checked; labels, frames and plain containers give false.
    return qobject_cast<QAbstractButton*>(widget) != nullptr ||
           qobject_cast<QLineEdit*>(widget) != nullptr ||
           qobject_cast<QComboBox*>(widget) != nullptr ||
           qobject_cast<QAbstractSpinBox*>(widget) != nullptr ||
           qobject_cast<QAbstractItemView*>(widget) != nullptr ||
           qobject_cast<QTextEdit*>(widget) != nullptr ||
           qobject_cast<QPlainTextEdit*>(widget) != nullptr ||
           qobject_cast<QTabWidget*>(widget) != nullptr;
}

// The list of a combo box, the field of a spin box and the header of a list are parts of it, read
// under its name. The field of an editable combo box is read by itself, as a field to type into.
bool PartOfAControl(const QWidget* widget, const QWidget& window) {
    const auto* box = qobject_cast<const QComboBox*>(widget->parentWidget());
    // This case is settled before the ancestor walk, which would find the combo box and skip the
    // field.
    if (box != nullptr && box->isEditable() && widget == box->lineEdit()) return false;
    // The walk stops at the window, so only ancestors inside it count.
    for (const QWidget* up = widget->parentWidget(); up != nullptr && up != &window;
         up = up->parentWidget()) {
        if (qobject_cast<const QComboBox*>(up) != nullptr ||
            qobject_cast<const QAbstractSpinBox*>(up) != nullptr ||
            qobject_cast<const QAbstractItemView*>(up) != nullptr) {
            return true;
        }
    }
    return false;
}

// What a control holds: a name that only repeats it says nothing about what the control is for.
QString Held(QWidget* widget) {
    if (auto* box = qobject_cast<QComboBox*>(widget)) return box->currentText();
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) return edit->text();
    if (auto* edit = qobject_cast<QTextEdit*>(widget)) return edit->toPlainText();
    if (auto* edit = qobject_cast<QPlainTextEdit*>(widget)) return edit->toPlainText();
    // Other controls give an empty value, which is never compared with the name.
    return {};
}

// Every control of the window (not of the windows it owns) whose object name is missing or whose
// accessible name is empty or only repeats what it holds.
std::vector<std::string> UnnamedControls(QWidget& window) {
    std::vector<std::string> faults;
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        // Children of dialogs or menus the window owns report another window() and are left to a
        // check of that window.
        if (widget->window() != &window || !IsControl(widget) || PartOfAControl(widget, window)) {
            continue;
        }
        // The name may come from setAccessibleName or, as the combo box test shows, from a label
        // whose buddy the control is.
        QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(widget);
        const QString name = reader->text(QAccessible::Name);
        const QString value = Held(widget);
        // The field of a combo box is found through the combo box.
        if (widget->objectName().isEmpty() && !qobject_cast<QComboBox*>(widget->parentWidget()))
            faults.push_back(Describe(*widget) + " has no object name");
        // A name of only spaces counts as none.
        if (name.trimmed().isEmpty()) {
            faults.push_back(Describe(*widget) + " has no accessible name");
        } else if (!value.isEmpty() && name == value) {
            faults.push_back(Describe(*widget) + " is named by its value " + value.toStdString());
        }
    }
    return faults;
}

// Menu items without a text, in the menu bar and every menu of the window.
std::vector<std::string> UntitledMenuItems(QWidget& window) {
    std::vector<QWidget*> menus;
    // Menus and the menu bar both list their items through actions(), so one loop checks both.
    for (QMenu* menu : window.findChildren<QMenu*>()) menus.push_back(menu);
    for (QMenuBar* bar : window.findChildren<QMenuBar*>()) menus.push_back(bar);
    std::vector<std::string> faults;
    for (QWidget* menu : menus) {
        for (const QAction* action : menu->actions()) {
            // Separators carry no text and are skipped.
            if (!action->isSeparator() && action->text().trimmed().isEmpty()) {
                faults.push_back(Describe(*menu) + " has an item '" +
                                 action->objectName().toStdString() + "' without text");
            }
        }
    }
    return faults;
}

// A list is read by its caption, whatever item it shows; the item is its value, and the list
// opens as a user's press opens it.
TEST(AccessibleComboBoxTest, IsReadByItsCaptionWithTheChosenItemAsValue) {
    testing::QtApplication();
    QWidget form;
    auto* month = new QComboBox(&form);
    month->addItems({QStringLiteral("一月"), QStringLiteral("二月")});
    // The month box is named directly, while the province box below is named only through its
    // label.
    month->setAccessibleName(QStringLiteral("月"));
    auto* province = new QComboBox(&form);
    province->addItem(QStringLiteral("北京市"));
    auto* label = new QLabel(QStringLiteral("省份"), &form);
    // The buddy link is what gives the province box its accessible name.
    label->setBuddy(province);

    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(month);
    // The value is read after the change, so it must follow the current item.
    month->setCurrentIndex(1);
    EXPECT_EQ(reader->text(QAccessible::Name), QStringLiteral("月"));
    EXPECT_EQ(reader->text(QAccessible::Value), QStringLiteral("二月"));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(province)->text(QAccessible::Name),
              QStringLiteral("省份"));

    // The popup list is the box's only accessible child.
    ASSERT_EQ(reader->childCount(), 1);
    EXPECT_EQ(reader->child(0)->object(), month->view());
    EXPECT_EQ(reader->indexOfChild(reader->child(0)), 0);
    // The form is shown so the popup can open as it would for a user.
    form.show();
    reader->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
    EXPECT_TRUE(month->view()->isVisible());
    EXPECT_TRUE(reader->state().expanded);
    // Closes the popup before the form and the box are destroyed.
    month->hidePopup();
}

class AccessibleNamesTest : public ::testing::Test {
  protected:
    AccessibleNamesTest() {
        testing::QtApplication();
        // The shipped data folder is used as the data root in place of any other.
        window_ = new MainWindow({folder_.Root(), DataRootMode::kOverride});
        window_->show();
        QApplication::processEvents();
        // A year is typed and Btnpai clicked so a chart is cast; the test asserts ChartValid
        // before opening any window.
        Find<QLineEdit>(window_, "EdtYear")->setText(QStringLiteral("1984"));
        Find<QAbstractButton>(window_, "Btnpai")->click();
    }
    ~AccessibleNamesTest() override {
        // Queues a yes for any question asked while the main window closes.
        messages_.Answer({true});
        window_->close();
        delete window_;
    }

    template <typename T>
    static T* Find(const QObject* parent, const char* name) {
        return parent->findChild<T*>(QString::fromLatin1(name));
    }
    // The window a command of the main window opened.
    QWidget* Opened(const std::function<void()>& command, const char* name) {
        // Windows closed before are gone, so the name finds the new one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        command();
        // Lets the command's posted events run so the window it opens exists before the lookup.
        QApplication::processEvents();
        // The lookup is among the main window's children, so the opened window must be parented to
        // it.
        return Find<QWidget>(window_, name);
    }

    testing::ShippedDataFolder folder_;
    testing::RecordedMessages messages_;
    testing::ScriptedDialogs dialogs_;
    MainWindow* window_ = nullptr;
};

TEST_F(AccessibleNamesTest, EveryWindowNamesItsControlsAndMenuItems) {
    // Every window below needs a cast chart; the last message tells why casting failed.
    ASSERT_TRUE(window_->ChartValid()) << messages_.LastText();
    const MainMenus& menus = window_->Menus();
    IniFile placeFile(folder_.File(std::string(kPlaceFilePath)));
    SearchConditions conditions;
    QComboBox* province = Find<QComboBox>(window_, "CboProv");
    // Each entry pairs a title for the trace with a way to open the window; dialogs built directly
    // are parented to the main window like those opened by commands.
    const std::vector<std::pair<const char*, std::function<QWidget*()>>> windows = {
        {"main window", [&] { return window_; }},
        {"annual-time picker",
         [&] {
             return Opened([&] { Find<QAbstractButton>(window_, "BtnXian")->click(); },
                           "TFrmClickXian");
         }},
        {"calendar", [&] { return Opened([&] { menus.calendar->trigger(); }, "FrmWnl"); }},
        {"pillar search",
         [&] { return Opened([&] { menus.pillarSearch->trigger(); }, "FrmFanTui"); }},
        {"chart settings",
         [&] { return Opened([&] { menus.chartSettings->trigger(); }, "FrmSetcan"); }},
        {"aspect settings",
         [&] {
             return Opened(
                 [&] {
                     menus.chartSettings->trigger();
                     // The aspect settings open from a button of the chart settings window, which
                     // has to be found first.
                     Find<QAbstractButton>(Find<QWidget>(window_, "FrmSetcan"), "Button1")->click();
                 },
                 "FrmSetXiang");
         }},
        {"aspect angles",
         [&] { return Opened([&] { emit window_->AspectAngleRequested(); }, "FrmXiangAngle"); }},
        {"help", [&] { return Opened([&] { menus.help->trigger(); }, "FrmTxtHelp"); }},
        {"case research",
         [&] { return Opened([&] { menus.research->trigger(); }, "FrmResearch"); }},
        {"custom place",
         [&] {
             return Opened(
                 [&] {
                     // Setting the index does not emit activated, which answers a user's choice,
                     // so it is emitted by hand to open the custom place window.
                     province->setCurrentIndex(kCustomProvince);
                     emit province->activated(kCustomProvince);
                 },
                 "TFrmCustomAddress");
         }},
        {"city editor", [&] { return new CityEditorDialog(placeFile, window_); }},
        {"category chooser",
         [&] {
             return Opened([&] { Find<QAbstractButton>(window_, "BtoSave")->click(); },
                           "TFrmFenLei");
         }},
        {"category editor", [&] { return new CategoryEditorDialog(window_->Store(), window_); }},
        {"case search",
         [&] { return new CaseSearchDialog(conditions, window_->Store(), window_); }},
        {"case results",
         [&] { return new CaseResultsDialog({"张三 男 1984-05-06"}, {1}, window_); }},
        {"category export",
         [&] {
             menus.exportDbFile->trigger();
             QApplication::processEvents();
             // The export dialog is found by its type, not by an object name.
             return static_cast<QWidget*>(window_->findChild<ExportClassDialog*>());
         }},
    };
    for (const auto& [title, open] : windows) {
        // Each failure inside the loop carries the window's title.
        SCOPED_TRACE(title);
        QWidget* shown = open();
        ASSERT_NE(shown, nullptr);
        EXPECT_THAT(UnnamedControls(*shown), IsEmpty());
        EXPECT_THAT(UntitledMenuItems(*shown), IsEmpty());
        // Each opened window is closed before the next opens; the main window is left for the
        // fixture to close.
        if (shown != window_) shown->close();
    }
}

}  // namespace
}  // namespace tavrel
