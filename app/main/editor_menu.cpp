/*
 * Gives a rich-text editor a pop-up menu of its own in place of the built-in one. The editing
 * items call the editor's own slots directly. Format, import, save and print are the menu's
 * commands: they open dialogs through Dialogs() and report failures through the message helpers.
 * Before each showing, aboutToShow lets UpdateItems enable the format item only while text is
 * selected.
 */
#include "main/editor_menu.h"

#include <QPrinter>
#include <QTextEdit>

#include "qt/dialog_seam.h"
#include "qt/message_seam.h"
#include "qt/rich_text_bridge.h"

namespace tavrel {

// Only index 1 (the Txt filter) gives ".txt"; index 0, or any other index, gives ".rtf". For
// example, "notes" with index 0 becomes "notes.rtf".
std::string SavedFileName(const std::string& chosen, int filterIndex) {
    return chosen + (filterIndex == 1 ? ".txt" : ".rtf");
}

EditorMenu::EditorMenu(QTextEdit& editor, EditorPage page) : QMenu(&editor), editor_(editor) {
    setObjectName(page == EditorPage::kAnalysis ? QStringLiteral("PopupRdtsend")
                                                : QStringLiteral("PopPingYu"));
    QTextEdit* const e = &editor_;
    addAction(QString::fromUtf8("撤销"), e, &QTextEdit::undo);
    addSeparator();
    addAction(QString::fromUtf8("复制"), e, &QTextEdit::copy);
    addAction(QString::fromUtf8("粘帖"), e, &QTextEdit::paste);
    addAction(QString::fromUtf8("剪切"), e, &QTextEdit::cut);
    // removeSelectedText does nothing when there is no selection, so 删除 never removes a single
    // character.
    addAction(QString::fromUtf8("删除"), e, [e] { e->textCursor().removeSelectedText(); });
    addAction(QString::fromUtf8("全选"), e, &QTextEdit::selectAll);
    addSeparator();
    // The item is kept so that UpdateItems can enable or disable it each time the menu opens.
    formatItem_ = AddItem("设置选中文本", &EditorMenu::FormatSelection);
    if (page == EditorPage::kAnalysis) AddItem("导入断语", &EditorMenu::ImportText);
    AddItem("另存为", &EditorMenu::SaveAs);
    addSeparator();
    AddItem("打印", &EditorMenu::Print);

    connect(this, &QMenu::aboutToShow, this, &EditorMenu::UpdateItems);
    // With a custom policy the editor emits customContextMenuRequested instead of showing its
    // standard menu. The position comes in viewport coordinates, so it is mapped to the screen
    // before popup.
    editor_.setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&editor_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { popup(editor_.viewport()->mapToGlobal(at)); });
}

QAction* EditorMenu::AddItem(const char* text, void (EditorMenu::*command)()) {
    return addAction(QString::fromUtf8(text), this, command);
}

void EditorMenu::UpdateItems() { formatItem_->setEnabled(editor_.textCursor().hasSelection()); }

// The selection is checked again because the command is public and can run without the menu. The
// dialog opens on the font at the cursor, and only the font is merged, so colours and other
// character properties stay as they are.
void EditorMenu::FormatSelection() {
    QTextCursor cursor = editor_.textCursor();
    if (!cursor.hasSelection()) return;
    const std::optional<QFont> font = Dialogs().ChooseFont(&editor_, cursor.charFormat().font());
    if (!font) return;
    QTextCharFormat format;
    format.setFont(*font);
    cursor.mergeCharFormat(format);
}

void EditorMenu::ImportText() {
    const std::optional<FileChoice> choice = Dialogs().OpenFile(
        &editor_, {QString::fromUtf8("All.rtf (*.rtf)"), QString::fromUtf8("All.txt (*.txt)")});
    if (!choice) return;
    // The page starts over in its own font before the file's text comes in.
    editor_.clear();
    editor_.setCurrentCharFormat(QTextCharFormat());
    if (!LoadTextFile(editor_, choice->path.toStdString())) {
        ShowMessage(&editor_, "重试一次", "导入文件出错,请重试一次", MessageIcon::kWarning);
    }
}

void EditorMenu::SaveAs() {
    const std::optional<FileChoice> choice = Dialogs().SaveFile(
        &editor_, QString(),
        {QString::fromUtf8("Rtf格式 (*.rtf)"), QString::fromUtf8("Txt格式 (*.txt)")});
    if (!choice) return;
    // The extension and the file kind both follow filterIndex, so a file saved as ".txt" is always
    // written as plain text and any other as RTF.
    const std::string path = SavedFileName(choice->path.toStdString(), choice->filterIndex);
    const TextFileKind kind =
        choice->filterIndex == 1 ? TextFileKind::kPlainText : TextFileKind::kRtf;
    if (!SaveTextFile(*editor_.document(), path, kind)) {
        ShowError(&editor_, ShownText("文件保存失败：") + ShownText::Typed(path));
        return;
    }
    ShowNotice(&editor_, "已保存！");
}

// The user confirms twice, first with the question and then with the printer dialog; cancelling
// either prints nothing. Errors are judged only from the printer's state after print returns.
void EditorMenu::Print() {
    if (!AskYesNo(&editor_, "打印", "准备开始打印吗?")) return;
    QPrinter printer(QPrinter::HighResolution);
    if (!Dialogs().SetUpPrinter(&editor_, printer)) return;
    printer.setDocName(QString());
    editor_.print(&printer);
    if (printer.printerState() == QPrinter::Error || printer.printerState() == QPrinter::Aborted) {
        ShowMessage(&editor_, "打印错误", "打印错误，请检查打印设备！", MessageIcon::kError);
    }
}

}  // namespace tavrel
