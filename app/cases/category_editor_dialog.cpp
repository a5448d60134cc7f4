/*
 * Edits the store's category list through a CategoryEditor model, with one button per command. The
 * constructor opens the editor on the store and fills the list. Each command reads the selected
 * row and asks for any confirmation or name it needs. It then calls the matching editor method and
 * hands the returned messages to Report, which refills the list before showing them. The editor is
 * closed on the store in done, guarded so that it happens once.
 */
#include "cases/category_editor_dialog.h"
#include "qt/interface_script.h"
#include "qt/qt_text.h"

#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <optional>

#include "qt/dialog_seam.h"
#include "qt/message_seam.h"

namespace tavrel {
namespace {

// A category name typed into an input box; nothing when cancelled.
std::optional<std::string> AskName(QWidget* parent, std::string_view title, std::string_view prompt,
                                   const std::string& initial) {
    // The dialog seam returns nothing when the user cancels, and callers then do nothing.
    const std::optional<QString> text =
        Dialogs().InputText(parent, Ui(Q(title)), Ui(Q(prompt)), Q(initial));
    if (!text) return std::nullopt;
    return text->toStdString();
}

}  // namespace

CategoryEditorDialog::CategoryEditorDialog(MRecordBase& store, QWidget* parent)
    : QDialog(parent), store_(store) {
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("LstClass"));
    list_->setAccessibleName(QStringLiteral("类别"));
    // The lines pad the names to a width in GBK bytes, which lines up only in a fixed-pitch font
    // whose Chinese characters are two Latin cells wide: a CJK monospace face first.
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fixed.setFamilies({QStringLiteral("Noto Sans Mono CJK SC"), fixed.family()});
    list_->setFont(fixed);
    list_->setUniformItemSizes(true);

    auto* buttons = new QVBoxLayout;
    // Creates a named button in the right-hand column and wires its click to one of the command
    // slots. It returns the button so the caller can keep or adjust it.
    const auto add = [&](const char* name, const QString& text,
                         void (CategoryEditorDialog::*slot)()) {
        auto* button = new QPushButton(text, this);
        button->setObjectName(QLatin1String(name));
        connect(button, &QPushButton::clicked, this, slot);
        buttons->addWidget(button);
        return button;
    };
    QPushButton* up = add("Button1", QStringLiteral("▲"), &CategoryEditorDialog::MoveUp);
    QPushButton* down = add("Button2", QStringLiteral("▼"), &CategoryEditorDialog::MoveDown);
    up->setToolTip(QStringLiteral("上移"));
    down->setToolTip(QStringLiteral("下移"));
    // The arrows are read as what they do, not as their shapes.
    up->setAccessibleName(up->toolTip());
    down->setAccessibleName(down->toolTip());
    add("Button3", QStringLiteral("增加"), &CategoryEditorDialog::Add);
    delete_ = add("BtoDelete", QStringLiteral("删除"), &CategoryEditorDialog::Delete);
    add("BtoRename", QStringLiteral("改名"), &CategoryEditorDialog::Rename);
    add("BtoMove", QStringLiteral("移动"), &CategoryEditorDialog::Merge);
    buttons->addStretch();
    auto* back = new QPushButton(QStringLiteral("返回"), this);
    back->setObjectName(QStringLiteral("Button6"));
    connect(back, &QPushButton::clicked, this, &QDialog::accept);
    buttons->addWidget(back);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(list_, 1);
    layout->addLayout(buttons);

    // A failed open is reported, but the dialog is still built and filled from whatever the editor
    // holds.
    if (!editor_.Open(store_)) ShowError(this, editor_.GetLastError());
    Fill(-1);
}

void CategoryEditorDialog::done(int result) {
    // However the dialog closes, the stored list becomes the editor's.
    if (!closed_) {
        closed_ = true;
        if (!editor_.Close(store_)) ShowError(this, editor_.GetLastError());
    }
    QDialog::done(result);
}

int CategoryEditorDialog::Selected() const {
    // A current item can exist without being selected. Only a current row that is also selected
    // counts; otherwise the result is -1.
    return list_->currentItem() != nullptr && list_->currentItem()->isSelected()
               ? list_->currentRow()
               : -1;
}

void CategoryEditorDialog::Fill(int selected) {
    // The list is rebuilt from the model each time, so it never keeps lines the editor no longer
    // has.
    list_->clear();
    for (std::size_t i = 0; i < editor_.Lines().size(); ++i) {
        list_->addItem(Q(editor_.LineText(i)));
    }
    // The old row is reselected only if it still exists. For example, row 4 after a command that
    // leaves 4 lines (rows 0 to 3) selects nothing.
    if (selected >= 0 && selected < list_->count()) list_->setCurrentRow(selected);
    // The title is refreshed from the editor's caption at every fill.
    setWindowTitle(Ui(Q(editor_.Caption())));
}

void CategoryEditorDialog::Report(const std::vector<std::string>& messages, int selected) {
    // Refilling first means the notices appear over the list as it now stands.
    Fill(selected);
    for (const std::string& message : messages) ShowNotice(this, message);
}

void CategoryEditorDialog::MoveUp() {
    // The same variable goes to the editor and then to Report, so the reselected row is whatever
    // it holds after the call.
    int selected = Selected();
    const std::vector<std::string> messages = editor_.MoveUp(selected);
    Report(messages, selected);
}

void CategoryEditorDialog::MoveDown() {
    int selected = Selected();
    const std::vector<std::string> messages = editor_.MoveDown(selected);
    Report(messages, selected);
}

void CategoryEditorDialog::Add() {
    const std::optional<std::string> name =
        AskName(this, kNewCategoryTitle, kNewCategoryPrompt, {});
    if (!name) return;
    // The current selection is kept after an addition.
    Report(editor_.Add(*name), Selected());
}

void CategoryEditorDialog::Delete() {
    const int selected = Selected();
    // Confirmation is asked only for a selected row. With none, the editor is called with -1
    // straight away and its messages are shown.
    if (selected >= 0) {
        const std::string& name = editor_.Lines()[static_cast<std::size_t>(selected)].name;
        if (!AskYesNo(this, kCategoryQuestionTitle, DeleteCategoryQuestion(name))) return;
    }
    // The Delete button is off while the editor rewrites the store and is turned back on before
    // the messages appear. No row is reselected afterwards.
    delete_->setEnabled(false);
    const std::vector<std::string> messages = editor_.Delete(store_, selected);
    delete_->setEnabled(true);
    Report(messages, -1);
}

void CategoryEditorDialog::Rename() {
    const int selected = Selected();
    // With no selection, the editor gets -1 and an empty name without any question, and its
    // messages are shown.
    if (selected < 0) return Report(editor_.Rename(store_, selected, {}), selected);
    const std::string old = editor_.Lines()[static_cast<std::size_t>(selected)].name;
    if (!AskYesNo(this, kCategoryQuestionTitle, RenameCategoryQuestion(old))) return;
    // The old name is offered as the starting text of the name box.
    const std::optional<std::string> name =
        AskName(this, kNewCategoryTitle, kNewCategoryPrompt, old);
    // Declining the question or cancelling the name box leaves everything as it was.
    if (!name) return;
    Report(editor_.Rename(store_, selected, *name), selected);
}

void CategoryEditorDialog::Merge() {
    const int selected = Selected();
    // No selection, or a selected line whose ids are empty, goes to the editor with an empty
    // target and no questions. Only a line with ids is confirmed and asked for a target.
    if (selected < 0 || editor_.Lines()[static_cast<std::size_t>(selected)].ids.empty()) {
        return Report(editor_.Merge(store_, selected, {}), selected);
    }
    const std::string& source = editor_.Lines()[static_cast<std::size_t>(selected)].name;
    if (!AskYesNo(this, kCategoryQuestionTitle, MergeCategoryQuestion(source))) return;
    const std::optional<std::string> target =
        AskName(this, kTargetCategoryTitle, kTargetCategoryPrompt, {});
    if (!target) return;
    Report(editor_.Merge(store_, selected, *target), selected);
}

}  // namespace tavrel
