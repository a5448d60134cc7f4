/*
 * Tests the interface in simplified and traditional scripts. Each parameterised test installs a
 * translator for its script, builds a main window over a ShippedDataFolder, types a name, casts a
 * chart and opens seven tool windows. Windows lists the main window and every visible top-level
 * child, and Texts gathers titles, labels, buttons, group boxes, tabs and menu items from them.
 * The tests check that traditional scripts show no simplified-only characters, that no label or
 * button is cut or overlaps another, and that a translated skin item still finds its file. The
 * destructor closes every window before the translator is removed.
 */
#include "qt/interface_script.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <string>
#include <vector>

#include "main/main_window.h"
#include "platform/data_root.h"
#include "platform/ini_file.h"
#include "qt/interface_script_setting.h"
#include "support/qt_application.h"
#include "support/recorded_messages.h"
#include "support/shipped_data_folder.h"
#include "support/simplified_only.h"

namespace tavrel {
namespace {

using testing::QtApplication;
using testing::RecordedMessages;
using testing::ShippedDataFolder;
using testing::SimplifiedOnlyIn;

// A name and a place of simplified-only characters: the user's, shown as typed in either script.
const QString kName = QStringLiteral("张国荣");

// One text a user meets in a window, with where it is.
struct SeenText {
    // Window and control object names plus the kind of text, used in failure messages.
    std::string where;
    QString text;
};

// The main window with a chart cast and every tool window open, in the script of the parameter.
class InterfaceScriptTest : public ::testing::TestWithParam<TextScript> {
  protected:
    InterfaceScriptTest() {
        QtApplication();
        // The translator is installed before the main window is built.
        InterfaceScript::Install(
            *qApp, GetParam(),
            QString::fromStdString(DefaultsFolder(ExecutableFolder()) + "/translations"));
        // kOverride points the window at the test's own data folder.
        window_ = std::make_unique<MainWindow>(DataRoot{folder_.Root(), DataRootMode::kOverride});
        window_->show();
        QApplication::processEvents();
        // The name is typed before the chart is cast; the first test later checks that it is shown
        // unchanged.
        window_->findChild<QLineEdit*>(QStringLiteral("EdtName"))->setText(kName);
        window_->CastCommand();
        // Each action opens one tool window, and with the main window these make the eight windows
        // the first test expects.
        for (QAction* opens :
             {window_->Menus().calendar, window_->Menus().pillarSearch,
              window_->Menus().chartSettings, window_->Menus().help, window_->Menus().about,
              window_->Menus().exportDbFile, window_->Menus().research}) {
            opens->trigger();
        }
        QApplication::processEvents();
    }
    ~InterfaceScriptTest() override {
        // Any question asked while closing is answered yes. Tool windows close before the main
        // window, which is destroyed before the translator is uninstalled.
        messages_.Answer({true});
        for (QWidget* window : Windows()) {
            if (window != window_.get()) window->close();
        }
        window_->close();
        window_.reset();
        InterfaceScript::Uninstall();
    }

    QList<QWidget*> Windows() const {
        QList<QWidget*> windows{window_.get()};
        for (QWidget* child : window_->findChildren<QWidget*>()) {
            // Only visible top-level children count, and menus are left out even though they are
            // windows too.
            if (child->isWindow() && child->isVisible() && !child->inherits("QMenu")) {
                windows.append(child);
            }
        }
        return windows;
    }

    // The program's texts on show: titles, labels, buttons, group boxes, tabs and the menus.
    std::vector<SeenText> Texts() const {
        std::vector<SeenText> texts;
        const auto add = [&](const QWidget& at, const char* kind, const QString& text) {
            texts.push_back({at.window()->objectName().toStdString() + "/" +
                                 at.objectName().toStdString() + " " + kind,
                             text});
        };
        for (QWidget* window : Windows()) {
            add(*window, "title", window->windowTitle());
            for (const QWidget* control : window->findChildren<QWidget*>()) {
                // A control whose window is another top-level window is skipped, so its texts are
                // counted under that window only.
                if (!control->isVisible() || control->window() != window) continue;
                if (const auto* label = qobject_cast<const QLabel*>(control)) {
                    add(*label, "label", label->text());
                } else if (const auto* button = qobject_cast<const QAbstractButton*>(control)) {
                    add(*button, "button", button->text());
                } else if (const auto* group = qobject_cast<const QGroupBox*>(control)) {
                    add(*group, "group", group->title());
                } else if (const auto* tabs = qobject_cast<const QTabBar*>(control)) {
                    for (int i = 0; i < tabs->count(); ++i) add(*tabs, "tab", tabs->tabText(i));
                }
            }
        }
        // Menus are walked breadth first; submenus are appended while the loop runs, which is why
        // the loop indexes the vector instead of iterating over it.
        std::vector<const QMenu*> menus;
        for (QAction* bar : window_->menuBar()->actions()) {
            if (bar->menu() != nullptr) menus.push_back(bar->menu());
            add(*window_->menuBar(), "menu", bar->text());
        }
        for (std::size_t i = 0; i < menus.size(); ++i) {
            // A menu takes its texts when it opens, as a user opens it.
            const_cast<QMenu*>(menus[i])->popup({0, 0});
            QApplication::processEvents();
            for (QAction* action : menus[i]->actions()) {
                if (action->menu() != nullptr) menus.push_back(action->menu());
                add(*menus[i], "item", action->text());
            }
            const_cast<QMenu*>(menus[i])->hide();
        }
        return texts;
    }

    ShippedDataFolder folder_;
    RecordedMessages messages_;
    std::unique_ptr<MainWindow> window_;
};

TEST_P(InterfaceScriptTest, EveryTextIsInTheScriptAndTheUsersNameStaysAsTyped) {
    // The Taiwan and Hong Kong scripts both count as traditional.
    const bool traditional = GetParam() != TextScript::kSimplified;
    const std::vector<SeenText> texts = Texts();
    ASSERT_EQ(Windows().size(), 8);
    ASSERT_GT(texts.size(), 150u);
    for (const SeenText& shown : texts) {
        // In a traditional script, every text on show must give an empty result from
        // SimplifiedOnlyIn.
        if (traditional) {
            EXPECT_EQ(SimplifiedOnlyIn(shown.text.toStdString()), "")
                << shown.where << ": " << shown.text.toStdString();
        }
    }
    const auto menu = [&](const char* name) {
        return window_->menuBar()->findChild<QMenu*>(QString::fromLatin1(name))->title();
    };
    // Only the Taiwan script expects a different file menu title; the Hong Kong and simplified
    // scripts expect the same one.
    const char* file = GetParam() == TextScript::kTaiwan ? "檔案(&F)" : "文件(&F)";
    EXPECT_EQ(menu("MnuFile").toStdString(), file);
    EXPECT_EQ(window_->findChild<QComboBox*>(QStringLiteral("CboXing"))->itemText(0).toStdString(),
              traditional ? "太陽（靜盤）" : "太阳（静盘）");
    // The name stays as typed.
    EXPECT_EQ(window_->findChild<QLineEdit*>(QStringLiteral("EdtName"))->text(), kName);
    // The menu says which script is on.
    EXPECT_EQ(window_->Menus().traditionalScript->isChecked(), traditional);
    EXPECT_EQ(window_->Menus().simplifiedScript->isChecked(), !traditional);
}

TEST_P(InterfaceScriptTest, NoLabelOrButtonIsCutOrOverlapsAnother) {
    for (QWidget* window : Windows()) {
        std::vector<std::pair<const QWidget*, QRect>> placed;
        for (const QWidget* control : window->findChildren<QWidget*>()) {
            if (!control->isVisible() || control->window() != window) continue;
            const auto* label = qobject_cast<const QLabel*>(control);
            const auto* button = qobject_cast<const QAbstractButton*>(control);
            if (label == nullptr && button == nullptr) continue;
            const std::string where =
                window->objectName().toStdString() + "/" + control->objectName().toStdString();
            // Only plain-text labels without wrapping are measured; labels with rich text, a '<'
            // or a pixmap are skipped. The widest of a label's lines must fit its contents width.
            if (label != nullptr && !label->wordWrap() && label->textFormat() != Qt::RichText &&
                !label->text().contains(QLatin1Char('<')) && label->pixmap().isNull()) {
                int widest = 0;
                for (const QString& line : label->text().split(QLatin1Char('\n'))) {
                    widest = std::max(widest, label->fontMetrics().horizontalAdvance(line));
                }
                EXPECT_GE(label->contentsRect().width(), widest)
                    << where << " cut: " << label->text().toStdString();
            }
            // Push, check and radio buttons with text must be at least as wide as their minimum
            // size hint.
            if (button != nullptr && !button->text().isEmpty() &&
                (qobject_cast<const QPushButton*>(button) != nullptr ||
                 qobject_cast<const QCheckBox*>(button) != nullptr ||
                 qobject_cast<const QRadioButton*>(button) != nullptr)) {
                EXPECT_GE(button->width(), button->minimumSizeHint().width())
                    << where << " cut: " << button->text().toStdString();
            }
            // Each label and button is placed in window coordinates, so controls under different
            // parents can be compared.
            placed.emplace_back(control,
                                QRect(control->mapTo(window, QPoint(0, 0)), control->size()));
        }
        for (std::size_t i = 0; i < placed.size(); ++i) {
            for (std::size_t j = i + 1; j < placed.size(); ++j) {
                const auto& [a, aRect] = placed[i];
                const auto& [b, bRect] = placed[j];
                // A control and a control inside it are expected to overlap, so such pairs are not
                // compared.
                if (a->isAncestorOf(b) || b->isAncestorOf(a)) continue;
                EXPECT_FALSE(aRect.intersects(bRect))
                    << window->objectName().toStdString() << ": " << a->objectName().toStdString()
                    << " overlaps " << b->objectName().toStdString();
            }
        }
    }
}

TEST_P(InterfaceScriptTest, AMenuOfFilesFindsItsFileWhateverTheScriptShows) {
    auto* skins = window_->findChild<QMenu*>(QStringLiteral("MnuSkins"));
    skins->popup({0, 0});
    QApplication::processEvents();
    // The item is looked up by the text Ui returns for the skin's name.
    const QString shown = Ui("经典");
    QAction* classic = nullptr;
    for (QAction* item : skins->actions()) {
        if (item->text() == shown) classic = item;
    }
    ASSERT_NE(classic, nullptr) << shown.toStdString();
    // Triggering the item may add no message box, and the settings file must hold the skin's
    // untranslated name whatever script the menu shows.
    const std::size_t before = messages_.Boxes().size();
    classic->trigger();
    skins->hide();
    EXPECT_EQ(messages_.Boxes().size(), before) << messages_.LastText();
    EXPECT_EQ(IniFile(folder_.File("dat/tavrelinit.ini")).ReadString("window", "skinname", ""),
              "经典");
}

INSTANTIATE_TEST_SUITE_P(Scripts, InterfaceScriptTest,
                         ::testing::Values(TextScript::kSimplified, TextScript::kTaiwan,
                                           TextScript::kHongKong),
                         [](const ::testing::TestParamInfo<TextScript>& param) {
                             // Test names get one suffix per script: Hans, HantTW or HantHK.
                             return std::string(param.param == TextScript::kSimplified ? "Hans"
                                                : param.param == TextScript::kTaiwan   ? "HantTW"
                                                                                       : "HantHK");
                         });

TEST(InterfaceScriptSettingTest, TheChoiceIsKeptAndTheLocaleDecidesWithoutOne) {
    ShippedDataFolder folder;
    IniFile settings(folder.File("dat/tavrelinit.ini"));
    // A fresh settings file has no stored script.
    EXPECT_FALSE(ReadInterfaceScript(settings).has_value());
    ASSERT_TRUE(WriteInterfaceScript(settings, TextScript::kTaiwan));
    // A stored Taiwan choice reads back as Hong Kong when the environment's script is Hong Kong,
    // and as Taiwan otherwise.
    EXPECT_EQ(ReadInterfaceScript(IniFile(folder.File("dat/tavrelinit.ini"))),
              ScriptOfEnvironment() == TextScript::kHongKong ? TextScript::kHongKong
                                                             : TextScript::kTaiwan);
    ASSERT_TRUE(WriteInterfaceScript(settings, TextScript::kSimplified));
    // Once simplified is stored, StartingInterfaceScript starts with it.
    EXPECT_EQ(StartingInterfaceScript(IniFile(folder.File("dat/tavrelinit.ini"))),
              TextScript::kSimplified);
}

}  // namespace
}  // namespace tavrel
