#pragma once

#include <QDialog>
#include <string>
#include <vector>

class QComboBox;

namespace tavrel {

// TFrmFenLei (分类保存): the category of a new case, one of the stored categories.
class CategoryChooserDialog : public QDialog {
    Q_OBJECT

  public:
    CategoryChooserDialog(std::vector<std::string> categories, QWidget* parent = nullptr);

    // The chosen category once the dialog was accepted.
    const std::string& Chosen() const { return chosen_; }

  private:
    void Confirm();

    std::vector<std::string> categories_;
    QComboBox* combo_ = nullptr;
    std::string chosen_;
};

}  // namespace tavrel
