/*
 * Drives the analysis page's settings menu through its item texts, with dialogs and message boxes
 * replaced by scripted ones, and checks how each choice changes the page's font, its background
 * and the stored settings.
 */
#include "main/analysis_page_settings.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QTextEdit>

#include "support/qt_application.h"
#include "support/recorded_messages.h"
#include "support/scripted_dialogs.h"

namespace tavrel {
namespace {

using testing::QtApplication;
using testing::RecordedMessages;
using testing::ScriptedDialogs;

void Trigger(QMenu& menu, const char* text) {
    for (QAction* action : menu.actions()) {
        // The first item with that text is triggered; a missing item fails the test.
        if (action->text() == QString::fromUtf8(text)) return action->trigger();
    }
    FAIL() << "no item " << text;
}

TEST(AnalysisPageMenu, DefaultFontAndBackgroundItems) {
    QtApplication();
    RecordedMessages messages;
    ScriptedDialogs dialogs;
    QTextEdit page;
    QWidget window;
    AnalysisPageMenu menu(page, &window);
    EXPECT_EQ(menu.title().toStdString(), "命稿设置");
    // Backgrounds are kept as 0xBBGGRR: 0xC0CCD0 becomes the style colour #d0ccc0, that is red D0,
    // green CC, blue C0.
    menu.Apply({"黑体", 15, 0xC0CCD0});
    EXPECT_EQ(page.font().pointSize(), 15);
    EXPECT_TRUE(page.styleSheet().contains(QStringLiteral("#d0ccc0")));

    Trigger(menu, "默认");
    EXPECT_EQ(menu.Settings().fontName, "宋体");
    EXPECT_EQ(menu.Settings().fontSize, 12);
    EXPECT_EQ(menu.Settings().background, 0xFFFFFFu);
    EXPECT_EQ(page.font().family().toStdString(), "宋体");
    EXPECT_TRUE(messages.Boxes().empty());

    // Only the face and the size of the chosen font are taken.
    QFont chosen(QStringLiteral("Noto Sans CJK SC"));
    chosen.setPointSize(18);
    chosen.setBold(true);
    dialogs.font = chosen;
    Trigger(menu, "字体设置");
    // The font dialog opens on the current size, 12 after the defaults.
    EXPECT_EQ(dialogs.shownFont.pointSize(), 12);
    EXPECT_EQ(menu.Settings().fontName, "Noto Sans CJK SC");
    EXPECT_EQ(menu.Settings().fontSize, 18);
    EXPECT_FALSE(page.font().bold());
    ASSERT_EQ(messages.Boxes().size(), 1u);
    // Each accepted change is confirmed by one message box.
    EXPECT_EQ(messages.Boxes()[0].text, "设置完成");

    dialogs.colour = QColor(0x11, 0x22, 0x33);
    Trigger(menu, "背景色设置");
    // The colour dialog opens on the current background, white after the defaults.
    EXPECT_EQ(dialogs.shownColour, QColor(Qt::white));
    // QColor(0x11, 0x22, 0x33) is stored with blue highest as 0x332211.
    EXPECT_EQ(menu.Settings().background, 0x332211u);
    EXPECT_TRUE(page.styleSheet().contains(QStringLiteral("#112233")));
    EXPECT_EQ(messages.Boxes().size(), 2u);

    // Cancelled dialogs change nothing and say nothing.
    dialogs.font.reset();
    dialogs.colour.reset();
    Trigger(menu, "字体设置");
    Trigger(menu, "背景色设置");
    EXPECT_EQ(menu.Settings().fontSize, 18);
    EXPECT_EQ(menu.Settings().background, 0x332211u);
    EXPECT_EQ(messages.Boxes().size(), 2u);
}

}  // namespace
}  // namespace tavrel
