#pragma once

#include <QDialog>
#include <string>
#include <vector>

#include "records/case_store.h"
#include "records/category_editor.h"

class QListWidget;
class QPushButton;

namespace tavrel {

// TFrmEditClass (编辑类别): adds, deletes, renames, merges and orders the categories. The cases
// are rewritten at each command; the stored list when the dialog closes, however it closes.
class CategoryEditorDialog : public QDialog {
    Q_OBJECT

  public:
    explicit CategoryEditorDialog(MRecordBase& store, QWidget* parent = nullptr);

    // Something changed: the case tree is to be rebuilt.
    bool Changed() const { return editor_.Changed(); }
    const CategoryEditor& Editor() const { return editor_; }

    void done(int result) override;

  private:
    void MoveUp();
    void MoveDown();
    void Add();
    void Delete();
    void Rename();
    void Merge();
    int Selected() const;
    // Shows the command's messages and the lines as the model now has them.
    void Report(const std::vector<std::string>& messages, int selected);
    void Fill(int selected);

    MRecordBase& store_;
    CategoryEditor editor_;
    QListWidget* list_ = nullptr;
    QPushButton* delete_ = nullptr;
    bool closed_ = false;
};

}  // namespace tavrel
