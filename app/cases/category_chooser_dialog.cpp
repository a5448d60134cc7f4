/*
 * Lets the user pick or type the category a new case is filed under, from the list given at
 * construction. The constructor fills an editable combo box with that list and preselects its
 * first entry, if there is one. OK runs Confirm, which checks the text through ChooseCategory and
 * accepts only when that yields a name, so Chosen holds a value only after acceptance. Cancel
 * rejects and leaves Chosen empty.
 */
#include "cases/category_chooser_dialog.h"
#include "qt/qt_text.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "qt/message_seam.h"
#include "records/category_editor.h"

namespace tavrel {
CategoryChooserDialog::CategoryChooserDialog(std::vector<std::string> categories, QWidget* parent)
    : QDialog(parent), categories_(std::move(categories)) {
    setObjectName(QStringLiteral("TFrmFenLei"));
    setWindowTitle(QStringLiteral("分类保存"));
    combo_ = new QComboBox(this);
    combo_->setObjectName(QStringLiteral("CboFenLei"));
    combo_->setAccessibleName(QStringLiteral("类别"));
    combo_->setEditable(true);
    // The line edit itself stops typed names at 13 characters.
    combo_->lineEdit()->setMaxLength(13);
    // The line edit gets the combo's accessible name, so assistive technology reads the same label
    // whichever part has focus.
    combo_->lineEdit()->setAccessibleName(combo_->accessibleName());
    combo_->setMaxVisibleItems(16);
    for (const std::string& name : categories_) combo_->addItem(Q(name));
    if (!categories_.empty()) combo_->setCurrentIndex(0);

    auto* ok = new QPushButton(QStringLiteral("确定"), this);
    ok->setObjectName(QStringLiteral("Btnok"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("取消"), this);
    cancel->setObjectName(QStringLiteral("Btnno"));
    connect(ok, &QPushButton::clicked, this, &CategoryChooserDialog::Confirm);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(combo_);
    layout->addLayout(buttons);
}

void CategoryChooserDialog::Confirm() {
    // Whatever ChooseCategory returns becomes the chosen category, not the raw typed text.
    const std::optional<std::string> chosen =
        tavrel::ChooseCategory(categories_, combo_->currentText().toStdString());
    // With no result the error is shown and the dialog stays open for another try.
    if (!chosen) {
        ShowError(this, kChooseExistingCategory);
        return;
    }
    chosen_ = *chosen;
    accept();
}

}  // namespace tavrel
