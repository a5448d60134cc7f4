#pragma once

#include <QMenu>
#include <string>

class QTextEdit;

namespace tavrel {

enum class EditorPage {
    kAnalysis,  // RedtDuan, the written analysis of the chart
    kComment,   // RedtPingYu, the user's own comment on the case
};

// The name a file saved under `chosen` gets: ".rtf" for the first filter of the save dialog,
// ".txt" for the second, appended whatever the name already ends with.
std::string SavedFileName(const std::string& chosen, int filterIndex);

// The pop-up menu of a rich-text editor (PopupRdtsend of the analysis page, PopPingYu of the
// comment editor): editing, 设置选中文本, 导入断语 (analysis page only), 另存为 and 打印. It
// becomes the editor's context menu and lives as long as the editor.
class EditorMenu final : public QMenu {
    Q_OBJECT

  public:
    EditorMenu(QTextEdit& editor, EditorPage page);

    // The commands of the items that open dialogs.
    void FormatSelection();
    void ImportText();
    void SaveAs();
    void Print();

  private:
    QAction* AddItem(const char* text, void (EditorMenu::*command)());
    void UpdateItems();

    QTextEdit& editor_;
    QAction* formatItem_ = nullptr;
};

}  // namespace tavrel
