/*
 * A dialog that lists search result lines next to the ids_ vector, where line n stands for
 * ids_[n]. View is reached by the button or a double click; it stores the selected row's id in
 * chosen_ and accepts. Without a selected row, it shows a notice and the dialog stays open. The
 * two check boxes are only read by callers, through ShowAll and ClearList.
 */
#include "cases/case_results_dialog.h"
#include "qt/interface_script.h"
#include "qt/qt_text.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "qt/message_seam.h"
#include "records/case_search.h"

namespace tavrel {
CaseResultsDialog::CaseResultsDialog(const std::vector<std::string>& lines,
                                     std::vector<std::int32_t> ids, QWidget* parent)
    : QDialog(parent), ids_(std::move(ids)) {
    setWindowTitle(Ui(Q(ResultsCaption(lines.size()))));
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("LstResult"));
    list_->setAccessibleName(QStringLiteral("查找结果"));
    for (const std::string& line : lines) list_->addItem(Q(line));
    // The first line starts current and selected, so Enter or the button works without a click.
    if (list_->count() > 0) list_->setCurrentRow(0);
    list_->setFocus();
    connect(list_, &QListWidget::itemDoubleClicked, this, &CaseResultsDialog::View);

    showAll_ = new QCheckBox(QStringLiteral("全部显示到列表"), this);
    showAll_->setObjectName(QStringLiteral("ChkShow"));
    clearList_ = new QCheckBox(QStringLiteral("清空现有列表"), this);
    clearList_->setObjectName(QStringLiteral("ChkClear"));
    auto* view = new QPushButton(QStringLiteral("查看案例"), this);
    view->setObjectName(QStringLiteral("BtnView"));
    // As the default button, it runs View when Enter is pressed in the dialog.
    view->setDefault(true);
    auto* back = new QPushButton(QStringLiteral("返回"), this);
    back->setObjectName(QStringLiteral("BtnBack"));
    connect(view, &QPushButton::clicked, this, &CaseResultsDialog::View);
    connect(back, &QPushButton::clicked, this, &QDialog::reject);

    auto* checks = new QHBoxLayout;
    checks->addWidget(showAll_);
    checks->addWidget(clearList_);
    checks->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(view);
    buttons->addWidget(back);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_);
    layout->addLayout(checks);
    layout->addLayout(buttons);
}

bool CaseResultsDialog::ShowAll() const { return showAll_->isChecked(); }
bool CaseResultsDialog::ClearList() const { return clearList_->isChecked(); }

void CaseResultsDialog::View() {
    // A current item that is not selected counts as no choice, and so does having no current item.
    const int row = list_->currentItem() != nullptr && list_->currentItem()->isSelected()
                        ? list_->currentRow()
                        : -1;
    // The row must also fall inside ids_, which is filled separately from the lines.
    if (row < 0 || static_cast<std::size_t>(row) >= ids_.size()) {
        return ShowNotice(this, kChooseResultLine);
    }
    chosen_ = ids_[static_cast<std::size_t>(row)];
    accept();
}

}  // namespace tavrel
