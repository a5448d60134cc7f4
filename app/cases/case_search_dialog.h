#pragma once

#include <QDialog>
#include <cstdint>
#include <vector>

#include "records/case_search.h"
#include "records/case_store.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace tavrel {

// TFrmSearch (查找命例): the conditions of 条件查找. It opens with the kept conditions, writes
// what was typed back into them and closes accepted once the search found cases.
class CaseSearchDialog : public QDialog {
    Q_OBJECT

  public:
    CaseSearchDialog(SearchConditions& conditions, MRecordBase& store, QWidget* parent = nullptr);

    // The ids found, increasing, once accepted.
    const std::vector<std::int32_t>& Found() const { return found_; }

  private:
    void Show(const SearchDialogFields& fields);
    SearchDialogFields Fields() const;
    void Clear();
    void Search();
    void SetBusy(bool busy);

    SearchConditions& conditions_;
    MRecordBase& store_;
    std::vector<std::int32_t> found_;
    QButtonGroup* sex_ = nullptr;
    QComboBox* province_ = nullptr;
    QLineEdit* yearFrom_ = nullptr;
    QLineEdit* yearTo_ = nullptr;
    QLineEdit* comment_ = nullptr;
    QComboBox* category_ = nullptr;
    QCheckBox* categoryWhole_ = nullptr;
    QLineEdit* name_ = nullptr;
    QCheckBox* nameWhole_ = nullptr;
    std::vector<QPushButton*> buttons_;
};

}  // namespace tavrel
