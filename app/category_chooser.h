#pragma once

#include <QDialog>
#include <string>
#include <vector>

class QListWidget;

namespace tavrel {

// The category a new case is saved under, picked from the store's list (first one preselected).
class CategoryChooser : public QDialog {
    Q_OBJECT

  public:
    CategoryChooser(const std::vector<std::string>& categories, QWidget* parent = nullptr);

    std::string Chosen() const;

  private:
    QListWidget* list_;
};

}  // namespace tavrel
