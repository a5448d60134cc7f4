#include "tools/help_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QShowEvent>
#include <QTabWidget>
#include <QTextBrowser>

#include "qt/ui_font.h"
#include "support/qt_application.h"

namespace tavrel {
namespace {

using testing::QtApplication;

TEST(HelpWindow, ShowsTheUsageAndTheHistoryPages) {
    QtApplication();
    MUiFont fonts({0, false});
    HelpWindow help(fonts, nullptr);
    EXPECT_EQ(help.windowTitle().toStdString(), "软件帮助");
    const auto* pages = help.findChild<QTabWidget*>(QStringLiteral("PageHelp"));
    ASSERT_NE(pages, nullptr);
    ASSERT_EQ(pages->count(), 2);
    EXPECT_EQ(pages->tabText(0).toStdString(), "使用说明");
    EXPECT_EQ(pages->tabText(1).toStdString(), "升级改进历史");

    const auto* usage = qobject_cast<QTextBrowser*>(pages->widget(0));
    ASSERT_NE(usage, nullptr);
    EXPECT_TRUE(usage->isReadOnly());
    const QString text = usage->toPlainText();
    for (const char* topic : {"输入出生资料", "117:48", "星盘上的标记", "排盘设置", "子宫居中"}) {
        EXPECT_TRUE(text.contains(QString::fromUtf8(topic))) << topic;
    }
    const auto* history = qobject_cast<QTextBrowser*>(pages->widget(1));
    ASSERT_NE(history, nullptr);
    EXPECT_TRUE(history->toPlainText().contains(QStringLiteral("Tavrel 3.5")));
}

// Scaled as it is made, so that it is placed at its scaled size; showing it scales nothing more.
TEST(HelpWindow, IsFontScaledOnceBeforeItIsShown) {
    QtApplication();
    MUiFont fonts({2, false});
    HelpWindow help(fonts, nullptr);
    const int size = QApplication::font().pointSize();
    EXPECT_EQ(help.font().pointSize(), size + 2);
    // The show event alone: the offscreen platform warns about showing a laid-out dialog.
    QShowEvent shown;
    QApplication::sendEvent(&help, &shown);
    EXPECT_EQ(help.font().pointSize(), size + 2);
}

}  // namespace
}  // namespace tavrel
