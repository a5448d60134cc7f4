/*
 * Tests the context menu of the rich text editors: which items each page gets, the selection font
 * item, saving as RTF or text, importing a file into the analysis page, and printing.
 * ScriptedDialogs answers the dialogs and RecordedMessages records the message boxes. Each test
 * sets a choice, triggers a menu item or calls its handler, then checks the written file, the
 * editor's document as read through RichTextOf, and the boxes shown.
 */
#include "main/editor_menu.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QPrinter>
#include <QTextCursor>
#include <QTextEdit>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/file_util.h"
#include "qt/rich_text_bridge.h"
#include "support/qt_application.h"
#include "support/recorded_messages.h"
#include "support/scripted_dialogs.h"
#include "support/temp_folder.h"

namespace tavrel {
namespace {

using testing::QtApplication;
using testing::RecordedMessages;
using testing::ScriptedDialogs;
using testing::TempFolder;

// Finds an item by its exact shown text and returns null when no item matches.
QAction* Item(QMenu& menu, const char* text) {
    for (QAction* action : menu.actions()) {
        if (action->text() == QString::fromUtf8(text)) return action;
    }
    return nullptr;
}

// Separators have no text and are left out, so the lists compare only item texts in menu order.
std::vector<std::string> ItemTexts(const QMenu& menu) {
    std::vector<std::string> texts;
    for (const QAction* action : menu.actions()) {
        if (!action->isSeparator()) texts.push_back(action->text().toStdString());
    }
    return texts;
}

// A missing or unreadable file reads as an empty string.
std::string FileText(const std::string& path) { return ReadFileBytes(path).value_or(""); }

TEST(SavedFileName, AppendsTheExtensionOfTheChosenFilterWhateverTheNameEndsWith) {
    struct Case {
        const char* chosen;
        int filter;
        const char* saved;
    };
    // Filter 0 appends .rtf and filter 1 appends .txt even when the name already ends with that
    // extension, so note.txt under filter 1 becomes note.txt.txt.
    for (const Case& c :
         {Case{"/t/note", 0, "/t/note.rtf"}, Case{"/t/note", 1, "/t/note.txt"},
          Case{"/t/note.txt", 1, "/t/note.txt.txt"}, Case{"/t/note.rtf", 0, "/t/note.rtf.rtf"},
          Case{"/t/note.rtf", 1, "/t/note.rtf.txt"}}) {
        EXPECT_EQ(SavedFileName(c.chosen, c.filter), c.saved) << c.chosen << " " << c.filter;
    }
}

TEST(EditorMenu, OnlyTheAnalysisPageImportsText) {
    QtApplication();
    QTextEdit analysis;
    QTextEdit comment;
    // The analysis page's menu has the import item before Save As and Print; the comment page's
    // menu has no import item.
    const EditorMenu analysisMenu(analysis, EditorPage::kAnalysis);
    const EditorMenu commentMenu(comment, EditorPage::kComment);

    EXPECT_EQ(analysisMenu.objectName().toStdString(), "PopupRdtsend");
    EXPECT_EQ(commentMenu.objectName().toStdString(), "PopPingYu");
    const std::vector<std::string> common = {"撤销", "复制", "粘帖",        "剪切",
                                             "删除", "全选", "设置选中文本"};
    std::vector<std::string> analysisItems = common;
    analysisItems.insert(analysisItems.end(), {"导入断语", "另存为", "打印"});
    std::vector<std::string> commentItems = common;
    commentItems.insert(commentItems.end(), {"另存为", "打印"});
    EXPECT_EQ(ItemTexts(analysisMenu), analysisItems);
    EXPECT_EQ(ItemTexts(commentMenu), commentItems);
    // After the menu is built, the editor asks for a custom context menu; this is checked on the
    // comment page.
    EXPECT_EQ(comment.contextMenuPolicy(), Qt::CustomContextMenu);
}

TEST(EditorMenu, SelectionFontNeedsASelectionAndChangesOnlyTheSelection) {
    QtApplication();
    ScriptedDialogs dialogs;
    QTextEdit editor;
    EditorMenu menu(editor, EditorPage::kComment);
    editor.setPlainText(QString::fromUtf8("七政四余"));

    // aboutToShow is emitted by hand because the item's enabled state is decided as the menu is
    // about to show; with no selection the item stays disabled.
    emit menu.aboutToShow();
    EXPECT_FALSE(Item(menu, "设置选中文本")->isEnabled());

    // Selects the first two characters by moving from position 0 to position 2 with the anchor
    // kept.
    QTextCursor cursor(editor.document());
    cursor.setPosition(0);
    cursor.setPosition(2, QTextCursor::KeepAnchor);
    editor.setTextCursor(cursor);
    emit menu.aboutToShow();
    ASSERT_TRUE(Item(menu, "设置选中文本")->isEnabled());
    QFont chosen(QStringLiteral("Noto Sans CJK SC"));
    chosen.setPointSize(20);
    chosen.setBold(true);
    // The scripted font dialog returns this font when the item is triggered.
    dialogs.font = chosen;
    Item(menu, "设置选中文本")->trigger();

    const RichTextDocument document = RichTextOf(*editor.document());
    ASSERT_EQ(document.paragraphs.size(), 1u);
    // The new format splits the one paragraph into two runs: the first two characters in 20-point
    // bold, and the rest not bold.
    ASSERT_EQ(document.paragraphs[0].runs.size(), 2u);
    EXPECT_EQ(document.paragraphs[0].runs[0].text, "七政");
    EXPECT_EQ(document.paragraphs[0].runs[0].fontSize, 20);
    EXPECT_TRUE(document.paragraphs[0].runs[0].bold);
    EXPECT_FALSE(document.paragraphs[0].runs[1].bold);
}

TEST(EditorMenu, SavesTheChosenNameWithTheFilterExtensionAppended) {
    QtApplication();
    RecordedMessages messages;
    ScriptedDialogs dialogs;
    const TempFolder folder;
    QTextEdit editor;
    EditorMenu menu(editor, EditorPage::kComment);
    editor.setPlainText(QString::fromUtf8("评语第一行\n第二行"));

    // Filter index 1 is the text filter, so the chosen note.txt is saved as note.txt.txt and
    // note.txt itself is never written.
    dialogs.saveChoice = FileChoice{QString::fromStdString(folder.File("note.txt")), 1};
    Item(menu, "另存为")->trigger();
    EXPECT_EQ(dialogs.shownFilters, QStringList({QString::fromUtf8("Rtf格式 (*.rtf)"),
                                                 QString::fromUtf8("Txt格式 (*.txt)")}));
    EXPECT_FALSE(std::filesystem::exists(folder.File("note.txt")));
    EXPECT_EQ(FileText(folder.File("note.txt.txt")), "评语第一行\n第二行");
    ASSERT_EQ(messages.Boxes().size(), 1u);
    EXPECT_EQ(messages.Boxes()[0].title, "提示");
    EXPECT_EQ(messages.Boxes()[0].text, "已保存！");

    // With filter 0 the bare name note gets .rtf, and the file starts with the RTF header.
    dialogs.saveChoice = FileChoice{QString::fromStdString(folder.File("note")), 0};
    Item(menu, "另存为")->trigger();
    EXPECT_TRUE(FileText(folder.File("note.rtf")).starts_with("{\\rtf1"));
}

TEST(EditorMenu, AFailedSaveSaysSoInsteadOfSaved) {
    QtApplication();
    RecordedMessages messages;
    ScriptedDialogs dialogs;
    const TempFolder folder;
    const std::string blocker = folder.File("file");
    // A regular file where a folder is needed makes any path beneath it unwritable.
    std::ofstream(blocker) << "x";
    QTextEdit editor;
    EditorMenu menu(editor, EditorPage::kComment);

    dialogs.saveChoice = FileChoice{QString::fromStdString(blocker + "/note"), 0};
    // SaveAs is called directly; with filter 0 the error names the path with .rtf appended.
    menu.SaveAs();
    ASSERT_EQ(messages.Boxes().size(), 1u);
    EXPECT_EQ(messages.Boxes()[0].title, "错误");
    EXPECT_EQ(messages.Boxes()[0].text, "文件保存失败：" + blocker + "/note.rtf");
    EXPECT_EQ(messages.Boxes()[0].icon, MessageIcon::kError);
}

TEST(EditorMenu, ImportReplacesThePageAndAnUnreadableFileAsksToRetry) {
    QtApplication();
    RecordedMessages messages;
    ScriptedDialogs dialogs;
    const TempFolder folder;
    QTextEdit page;
    // The page's own font is 14 points, and the imported plain text is expected to take it on.
    page.setFont(QFont(QString::fromUtf8("宋体"), 14));
    EditorMenu menu(page, EditorPage::kAnalysis);
    page.setPlainText(QStringLiteral("old"));

    // A plain-text file in GBK, as Windows programs save them, takes the page's own font.
    std::ofstream(folder.File("duan.txt"), std::ios::binary) << "\xb6\xcf\xd3\xef\r\nline";
    // Filter index 1 picks the text filter for the import.
    dialogs.openChoice = FileChoice{QString::fromStdString(folder.File("duan.txt")), 1};
    Item(menu, "导入断语")->trigger();
    EXPECT_EQ(dialogs.shownFilters,
              QStringList({QStringLiteral("All.rtf (*.rtf)"), QStringLiteral("All.txt (*.txt)")}));
    // The file's CRLF line end becomes a single line break in the page, and the old text is
    // replaced.
    EXPECT_EQ(page.toPlainText().toStdString(), "断语\nline");
    const RichTextDocument document = RichTextOf(*page.document());
    EXPECT_EQ(document.paragraphs[0].runs[0].fontSize, 14);
    EXPECT_TRUE(messages.Boxes().empty());

    // A file that does not exist makes the import show a single retry box.
    dialogs.openChoice = FileChoice{QString::fromStdString(folder.File("gone.rtf")), 0};
    menu.ImportText();
    ASSERT_EQ(messages.Boxes().size(), 1u);
    EXPECT_EQ(messages.Boxes()[0].title, "重试一次");
    EXPECT_EQ(messages.Boxes()[0].text, "导入文件出错,请重试一次");
}

TEST(EditorMenu, PrintsAfterTheQuestionAndReportsAPrinterFault) {
    QtApplication();
    RecordedMessages messages;
    ScriptedDialogs dialogs;
    const TempFolder folder;
    QTextEdit editor;
    EditorMenu menu(editor, EditorPage::kComment);
    editor.setPlainText(QString::fromUtf8("七政四余"));

    // The question is answered no, so no print dialog opens and only the question box is recorded.
    messages.Answer({false});
    menu.Print();
    EXPECT_EQ(dialogs.printDialogs, 0);
    ASSERT_EQ(messages.Boxes().size(), 1u);
    EXPECT_EQ(messages.Boxes()[0].title, "打印");
    EXPECT_EQ(messages.Boxes()[0].text, "准备开始打印吗?");

    const std::string pdf = folder.File("page.pdf");
    // The scripted print dialog points the printer at a PDF file, so the printing can be checked
    // by the file it writes.
    dialogs.setUpPrinter = [&](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(pdf));
        return true;
    };
    // Boxes are cleared between rounds, so each count covers only that Print call.
    messages.Clear();
    menu.Print();
    EXPECT_EQ(dialogs.printDialogs, 1);
    EXPECT_TRUE(FileText(pdf).starts_with("%PDF"));
    EXPECT_EQ(messages.Boxes().size(), 1u);  // the question only

    dialogs.setUpPrinter = [&](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        // A folder that does not exist makes the printer fail to start.
        printer.setOutputFileName(QString::fromStdString(folder.File("no/such/folder/page.pdf")));
        return true;
    };
    messages.Clear();
    {
        // Qt says on its own channel that the printer could not start; the user sees our box.
        const QtMessageHandler previous =
            qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
        menu.Print();
        qInstallMessageHandler(previous);
    }
    // Two boxes are shown: the confirmation question first, then the print error.
    ASSERT_EQ(messages.Boxes().size(), 2u);
    EXPECT_EQ(messages.Boxes()[1].title, "打印错误");
    EXPECT_EQ(messages.Boxes()[1].text, "打印错误，请检查打印设备！");
    EXPECT_EQ(messages.Boxes()[1].icon, MessageIcon::kError);
}

}  // namespace
}  // namespace tavrel
