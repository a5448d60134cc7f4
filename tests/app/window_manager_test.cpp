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
#include <QWindow>
#include <string>

#include "main/main_window.h"
#include "platform/ini_file.h"
#include "support/qt_application.h"
#include "support/recorded_messages.h"
#include "support/shipped_data_folder.h"

namespace tavrel {
namespace {

// The frame round the window, as the window system reports it now.
QRect Frame(const QWidget& window) { return window.windowHandle()->frameGeometry(); }

// The window has its frame from the window manager, round it.
bool Framed(const QWidget& window) {
    return window.windowHandle() != nullptr && Frame(window) != window.geometry() &&
           Frame(window).contains(window.geometry());
}

std::string Describe(const QRect& rect) {
    return std::to_string(rect.x()) + "," + std::to_string(rect.y()) + " " +
           std::to_string(rect.width()) + "×" + std::to_string(rect.height());
}

// The window's frame once the window manager has framed it and no longer moves it: the same
// framed geometry at ten looks in a row.
QRect SettledFrame(const QWidget& window) {
    QRect last;
    int steady = 0;
    const bool settled = QTest::qWaitFor(
        [&] {
            const QRect now = Framed(window) ? Frame(window) : QRect();
            steady = now.isValid() && now == last ? steady + 1 : 0;
            last = now;
            return steady >= 10;
        },
        10000);
    EXPECT_TRUE(settled) << window.objectName().toStdString() << " frame " << Describe(last)
                         << " client " << Describe(window.geometry());
    return last;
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
    const QRect main = SettledFrame(window);
    const QRect area = window.screen()->availableGeometry();
    EXPECT_TRUE(area.contains(main)) << Describe(main);
    const std::pair<QAction*, const char*> commands[] = {
        {window.Menus().calendar, "FrmWnl"},
        {window.Menus().pillarSearch, "FrmFanTui"},
        {window.Menus().chartSettings, "FrmSetcan"},
        {window.Menus().help, "FrmTxtHelp"},
        {window.Menus().about, "FrmAbout"}};
    for (const auto& [command, name] : commands) {
        SCOPED_TRACE(name);
        command->trigger();
        QWidget* opened = nullptr;
        ASSERT_TRUE(QTest::qWaitFor(
            [&, name = name] {
                opened = window.findChild<QWidget*>(QString::fromLatin1(name));
                return opened != nullptr && opened->isVisible() && Framed(*opened);
            },
            10000))
            << (opened == nullptr
                    ? std::string("not made")
                    : Describe(opened->frameGeometry()) + " round " + Describe(opened->geometry()));
        const QRect frame = SettledFrame(*opened);
        EXPECT_TRUE(area.contains(frame)) << Describe(frame) << " in " << Describe(area);
        QRect centred(QPoint(), frame.size());
        centred.moveCenter(main.center());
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
