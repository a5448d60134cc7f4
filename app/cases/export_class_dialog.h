#pragma once

#include <QDialog>
#include <string>
#include <vector>

class QCheckBox;
class QListWidget;

namespace tavrel {

// TFrmExportClass (选择导出类别：): the categories an export covers.
class ExportClassDialog : public QDialog {
    Q_OBJECT

  public:
    ExportClassDialog(const std::vector<std::string>& categories, QWidget* parent = nullptr);

    // Once accepted: the checked names, and whether every entry was checked.
    const std::vector<std::string>& Names() const { return names_; }
    bool All() const { return all_; }

  private:
    void CheckEvery(bool checked);
    void Confirm();

    QListWidget* list_ = nullptr;
    QCheckBox* allBox_ = nullptr;
    std::vector<std::string> names_;
    bool all_ = false;
};

}  // namespace tavrel
