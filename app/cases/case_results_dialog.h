#pragma once

#include <QDialog>
#include <cstdint>
#include <string>
#include <vector>

class QCheckBox;
class QListWidget;

namespace tavrel {

// TFrmSameName: the cases a search found, one line each, to pick the one to view.
class CaseResultsDialog : public QDialog {
    Q_OBJECT

  public:
    CaseResultsDialog(const std::vector<std::string>& lines, std::vector<std::int32_t> ids,
                      QWidget* parent = nullptr);

    // Once accepted: the id of the chosen line and the two check boxes.
    std::int32_t Chosen() const { return chosen_; }
    bool ShowAll() const;
    bool ClearList() const;
    const std::vector<std::int32_t>& Ids() const { return ids_; }

  private:
    void View();

    std::vector<std::int32_t> ids_;
    QListWidget* list_ = nullptr;
    QCheckBox* showAll_ = nullptr;
    QCheckBox* clearList_ = nullptr;
    std::int32_t chosen_ = 0;
};

}  // namespace tavrel
