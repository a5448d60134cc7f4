/*
 * Picks a category from a fixed list with OK, Cancel or a double-click. Chosen reads the current
 * row's text, or an empty string when there is none.
 */
#include "category_chooser.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QVBoxLayout>

namespace tavrel {

CategoryChooser::CategoryChooser(const std::vector<std::string>& categories, QWidget* parent)
    : QDialog(parent), list_(new QListWidget(this)) {
    setObjectName(QStringLiteral("TFrmSelectClass"));
    setWindowTitle(QStringLiteral("选择类别"));
    list_->setObjectName(QStringLiteral("LstClass"));
    for (const std::string& name : categories) list_->addItem(QString::fromStdString(name));
    list_->setCurrentRow(0);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // OK accepts only while a row is current, so with no current row OK does nothing.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        if (list_->currentItem() != nullptr) accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // A double-click accepts without OK.
    connect(list_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_);
    layout->addWidget(buttons);
}

std::string CategoryChooser::Chosen() const {
    return list_->currentItem() == nullptr ? std::string()
                                           : list_->currentItem()->text().toStdString();
}

}  // namespace tavrel
