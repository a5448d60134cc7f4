/*
 * Tests that windows fit a screen work area and that the interface font delta enlarges text. The
 * parameterised test writes the delta into the scratch settings, builds the main window, and opens
 * seven windows through menu actions. It then fits each of the eight windows to kScreen and checks
 * that its frame lies inside the area and that no visible control's font falls below the default
 * size. A separate test checks FitOnScreen's geometry on its own.
 */
#include "qt/screen_fit.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFontInfo>

#include "main/main_window.h"
#include "platform/ini_file.h"
#include "support/qt_application.h"
#include "support/recorded_messages.h"
#include "support/shipped_data_folder.h"

namespace tavrel {
namespace {

using testing::QtApplication;
using testing::RecordedMessages;
using testing::ShippedDataFolder;

// The work area of the screen the users reported: 1600 × 1000 below a panel.
const QRect kScreen(0, 40, 1600, 1000);

// The main window and the windows it opens, at the interface font delta of the parameter.
class WindowFitTest : public ::testing::TestWithParam<int> {
  protected:
    WindowFitTest() {
        QtApplication();
        // The delta is written to the scratch settings file before the main window is made, so the
        // window starts with it.
        IniFile(folder_.File("dat/set.ini")).WriteInteger("set", "iFontSizeVar", GetParam());
        window_ = std::make_unique<MainWindow>(DataRoot{folder_.Root(), DataRootMode::kOverride});
        window_->show();
        QApplication::processEvents();
    }
    ~WindowFitTest() override {
        messages_.Answer({true});
        window_->close();
    }

    // Every window on show, the main window first.
    QList<QWidget*> Windows() const {
        QList<QWidget*> windows{window_.get()};
        for (QWidget* child : window_->findChildren<QWidget*>()) {
            // Menus are skipped because popup menus are top-level windows too, but they are not
            // among the windows the test opened.
            if (child->isWindow() && child->isVisible() && !child->inherits("QMenu")) {
                windows.append(child);
            }
        }
        return windows;
    }

    ShippedDataFolder folder_;
    RecordedMessages messages_;
    std::unique_ptr<MainWindow> window_;
};

TEST_P(WindowFitTest, EveryWindowFitsTheScreenAndEnlargesItsTextNeverShrinksIt) {
    for (QAction* opens :
         {window_->Menus().calendar, window_->Menus().pillarSearch, window_->Menus().chartSettings,
          window_->Menus().help, window_->Menus().about, window_->Menus().exportDbFile,
          window_->Menus().research}) {
        opens->trigger();
    }
    QApplication::processEvents();

    // The application's default font size is read once and used as the floor that no control may
    // fall below. The 0.5 margins allow for point sizes that round when a font is resolved.
    const double defaultSize = QFontInfo(QApplication::font()).pointSizeF();
    const QList<QWidget*> windows = Windows();
    EXPECT_EQ(windows.size(), 8);
    for (QWidget* window : windows) {
        const std::string name = window->objectName().toStdString();
        FitOnScreen(*window, kScreen);
        // A window on show is moved through its platform window, which reports the move back.
        QApplication::processEvents();
        EXPECT_TRUE(kScreen.contains(window->frameGeometry()))
            << name << " " << window->width() << "×" << window->height() << ", at least "
            << window->minimumSizeHint().width() << "×" << window->minimumSizeHint().height();
        // The window's own font carries the user's enlargement to what it holds.
        EXPECT_GE(QFontInfo(window->font()).pointSizeF(), defaultSize + GetParam() - 0.5) << name;
        for (const QWidget* control : window->findChildren<QWidget*>()) {
            // Only visible controls belonging to this top-level window are checked. Controls
            // inside another window are checked when that window's turn comes.
            if (!control->isVisible() || control->window() != window) continue;
            EXPECT_GE(QFontInfo(control->font()).pointSizeF(), defaultSize - 0.5)
                << name << " " << control->objectName().toStdString() << " "
                << control->metaObject()->className();
        }
    }
}

// Runs every window at delta 0 and again at delta 4.
INSTANTIATE_TEST_SUITE_P(InterfaceFontDelta, WindowFitTest, ::testing::Values(0, 4));

TEST(FitOnScreen, ShrinksAndMovesAWindowIntoTheAreaAndLeavesOneThatFits) {
    QtApplication();
    struct Case {
        QRect before;
        QRect after;
    };
    // First case: the right edge 1800 passes 1600, so x becomes 1000, and the bottom 1200 passes
    // 1040, so y becomes 740. Second case: the window is larger than the area, so it shrinks to
    // 1600 × 1000 at the area's corner. Third case: a window that already fits is left as it is.
    for (const Case& c : {Case{{1200, 900, 600, 300}, {1000, 740, 600, 300}},
                          Case{{-50, 0, 2000, 1200}, {0, 40, 1600, 1000}},
                          Case{{100, 100, 400, 300}, {100, 100, 400, 300}}}) {
        QWidget window;
        window.setGeometry(c.before);
        FitOnScreen(window, kScreen);
        EXPECT_EQ(window.geometry(), c.after) << c.before.x() << "," << c.before.y();
    }
}

}  // namespace
}  // namespace tavrel
