// The windows under a real window manager, which frames them and places them by their requests:
// scripts/window_manager_test.sh runs these under Xvfb with openbox; on any other platform they
// are skipped.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTest>
#include <string>

#include "main/main_window.h"
#include "platform/ini_file.h"
#include "support/qt_application.h"
#include "support/recorded_messages.h"
#include "support/shipped_data_folder.h"

namespace tavrel {
namespace {

// The window has its frame from the window manager.
bool Framed(const QWidget& window) { return window.frameGeometry() != window.geometry(); }

std::string Describe(const QRect& rect) {
    return std::to_string(rect.x()) + "," + std::to_string(rect.y()) + " " +
           std::to_string(rect.width()) + "×" + std::to_string(rect.height());
}

// The window manager's state of a window (_NET_WM_STATE), as xprop reads it; empty without xprop.
QString ManagerState(const QWidget& window) {
    if (QStandardPaths::findExecutable(QStringLiteral("xprop")).isEmpty()) return {};
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(window.winId()),
                                          QStringLiteral("_NET_WM_STATE")});
    xprop.waitForFinished();
    return QString::fromUtf8(xprop.readAllStandardOutput());
}

class WindowManagerTest : public ::testing::TestWithParam<int> {
  protected:
    void SetUp() override {
        testing::QtApplication();
        if (QGuiApplication::platformName() != QLatin1String("xcb")) {
            GTEST_SKIP() << "needs an X server with a window manager";
        }
        IniFile(folder_.File("dat/set.ini")).WriteInteger("set", "iFontSizeVar", GetParam());
    }

    testing::ShippedDataFolder folder_;
    testing::RecordedMessages messages_;
};

// Each tool window and dialog opens with its whole frame, title bar included, inside the work
// area, centred on the main window where it fits there; the calendar is not kept above the other
// windows.
TEST_P(WindowManagerTest, WindowsOpenWithTheirFrameInsideTheWorkAreaCentredOnTheMainWindow) {
    MainWindow window({folder_.Root(), DataRootMode::kOverride});
    window.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Framed(window); }, 10000));
    const QRect area = window.screen()->availableGeometry();
    EXPECT_TRUE(area.contains(window.frameGeometry())) << Describe(window.frameGeometry());
    for (QAction* command :
         {window.Menus().calendar, window.Menus().pillarSearch, window.Menus().chartSettings,
          window.Menus().help, window.Menus().about}) {
        SCOPED_TRACE(command->text().toStdString());
        const QWidgetList before = QApplication::topLevelWidgets();
        command->trigger();
        QWidget* opened = nullptr;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                for (QWidget* widget : QApplication::topLevelWidgets()) {
                    if (widget->isVisible() && !before.contains(widget) &&
                        !widget->inherits("QMenu") && Framed(*widget)) {
                        opened = widget;
                    }
                }
                return opened != nullptr;
            },
            10000));
        // The window manager may still move it after framing it.
        QTest::qWait(200);
        const QRect frame = opened->frameGeometry();
        EXPECT_TRUE(area.contains(frame)) << Describe(frame) << " in " << Describe(area);
        QRect centred(QPoint(), frame.size());
        centred.moveCenter(window.frameGeometry().center());
        if (area.contains(centred)) {
            EXPECT_LE((frame.topLeft() - centred.topLeft()).manhattanLength(), 4)
                << Describe(frame) << ", centred " << Describe(centred);
        }
        EXPECT_FALSE(ManagerState(*opened).contains(QStringLiteral("_NET_WM_STATE_ABOVE")))
            << ManagerState(*opened).toStdString();
        opened->close();
        QApplication::processEvents();
    }
    messages_.Answer({true});
    window.close();
}

INSTANTIATE_TEST_SUITE_P(InterfaceFontDelta, WindowManagerTest, ::testing::Values(0, 4));

}  // namespace
}  // namespace tavrel
