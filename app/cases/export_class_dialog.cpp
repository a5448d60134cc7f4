/*
 * Lets the user tick which categories an export covers. Every entry starts checked, and the All
 * box checks or unchecks every entry at once. OK collects the checked names in list order and
 * accepts only when at least one is checked, recording whether all were. Back rejects, leaving
 * Names empty and All false.
 */
#include "cases/export_class_dialog.h"
#include "qt/qt_text.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "qt/message_seam.h"
#include "records/exchange_messages.h"

namespace tavrel {
ExportClassDialog::ExportClassDialog(const std::vector<std::string>& categories, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(Q(kExportCategoryCaption));
    // The main window's font, enlarged as the user chose, rather than the application's.
    setAttribute(Qt::WA_WindowPropagation);
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("LstClass"));
    list_->setAccessibleName(QStringLiteral("类别"));
    for (const std::string& name : categories) {
        auto* item = new QListWidgetItem(Q(name), list_);
        // Each entry gets its own check box and starts checked, matching the All box's initial
        // state.
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
    }
    allBox_ = new QCheckBox(QStringLiteral("全部"), this);
    allBox_->setObjectName(QStringLiteral("ChkAll"));
    allBox_->setChecked(true);
    // The box's own change, by a click or by assistive technology's toggle (which clicks
    // nothing); checking entries one by one leaves the box alone.
    connect(allBox_, &QCheckBox::toggled, this, &ExportClassDialog::CheckEvery);

    auto* ok = new QPushButton(QStringLiteral("确定导出"), this);
    ok->setObjectName(QStringLiteral("BitBtn1"));
    ok->setDefault(true);
    auto* back = new QPushButton(QStringLiteral("返回"), this);
    back->setObjectName(QStringLiteral("BitBtn2"));
    connect(ok, &QPushButton::clicked, this, &ExportClassDialog::Confirm);
    connect(back, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(allBox_);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(back);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_);
    layout->addLayout(buttons);
}

void ExportClassDialog::CheckEvery(bool checked) {
    // Sets every entry to the box's new state, overwriting any ticks made one by one.
    for (int i = 0; i < list_->count(); ++i) {
        list_->item(i)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    }
}

void ExportClassDialog::Confirm() {
    // The names are rebuilt from scratch at each OK, in list order.
    names_.clear();
    for (int i = 0; i < list_->count(); ++i) {
        if (list_->item(i)->checkState() == Qt::Checked) {
            names_.push_back(list_->item(i)->text().toStdString());
        }
    }
    // With nothing checked, a notice is shown and the dialog stays open.
    if (names_.empty()) {
        ShowNotice(this, kNoCategoryChosen);
        return;
    }
    // For example, four of five entries checked gives false, and all five gives true.
    all_ = names_.size() == static_cast<std::size_t>(list_->count());
    accept();
}

}  // namespace tavrel
