/*
 * Builds the 查找命例 dialog and moves values between its widgets and the caller's SearchConditions.
 * The constructor lays out the sex radios, province, birth-year range, comment, category and name,
 * then fills them through Show from DialogOfConditions of the kept conditions. Search reads the
 * widgets with Fields and passes the caller's conditions_ to ConditionsOfDialog to be filled. It
 * stops on a conversion message or an empty store, runs SearchByConditions with the buttons
 * disabled, and accepts only when something was found. Clear, after a yes, resets the widgets to
 * default fields and does not touch conditions_.
 */
#include "cases/case_search_dialog.h"
#include "qt/interface_script.h"
#include "qt/program_items.h"
#include "qt/qt_text.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "cases/operation_progress.h"
#include "places/province_names.h"
#include "qt/message_seam.h"

namespace tavrel {
namespace {

// Makes a line edit with an object name, an accessible caption and a character limit; the visible
// label comes from its form row.
QLineEdit* Edit(QWidget* parent, const char* name, const QString& caption, int maxLength) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setAccessibleName(caption);
    edit->setMaxLength(maxLength);
    return edit;
}

// The box after the field `field`, read with that field's caption: there are two of them.
QCheckBox* WholeText(QWidget* parent, const char* name, const QString& field) {
    auto* box = new QCheckBox(QStringLiteral("全字匹配"), parent);
    box->setObjectName(QLatin1String(name));
    // The accessible name joins the field caption and the box text, so the category box reads as
    // "类别全字匹配".
    box->setAccessibleName(field + box->text());
    return box;
}

// Puts an edit and its check box on one row; stretch factor 1 gives the edit all the spare width.
QHBoxLayout* Row(QWidget* first, QWidget* second) {
    auto* row = new QHBoxLayout;
    row->addWidget(first, 1);
    row->addWidget(second);
    return row;
}

}  // namespace

CaseSearchDialog::CaseSearchDialog(SearchConditions& conditions, MRecordBase& store,
                                   QWidget* parent)
    : QDialog(parent), conditions_(conditions), store_(store) {
    setWindowTitle(QStringLiteral("查找命例"));

    auto* sexBox = new QGroupBox(QStringLiteral("性别"), this);
    sexBox->setObjectName(QStringLiteral("RdoSex"));
    auto* sexRow = new QHBoxLayout(sexBox);
    sex_ = new QButtonGroup(this);
    const QString sexes[] = {QStringLiteral("无"), QStringLiteral("男"), QStringLiteral("女")};
    // Button ids 0, 1 and 2 follow the order of sexes, so a sexEntry is simply the checked button
    // id.
    for (int i = 0; i < 3; ++i) {
        auto* radio = new QRadioButton(sexes[i], sexBox);
        radio->setObjectName(QStringLiteral("RdoSex%1").arg(i));
        sex_->addButton(radio, i);
        sexRow->addWidget(radio);
    }

    province_ = new QComboBox(this);
    province_->setObjectName(QStringLiteral("CboProv"));
    // Entry 0 stands for all provinces, so province i sits at combo index i + 1, and provinceEntry
    // is the combo index.
    province_->addItem(Ui("全部省份"));
    for (int i = 0; i < kProvinceCount; ++i) province_->addItem(PlaceShown(ProvinceName(i)));

    yearFrom_ = Edit(this, "LedtY1", QStringLiteral("出生年从"), 4);
    yearTo_ = Edit(this, "LedtY2", QStringLiteral("出生年到"), 4);
    comment_ = Edit(this, "EdtComment", QStringLiteral("评语"), 40);
    category_ = new QComboBox(this);
    category_->setObjectName(QStringLiteral("CboClass"));
    category_->setAccessibleName(QStringLiteral("类别"));
    // Editable, so a category that is not in the stored list can still be typed; the 20-character
    // limit is set on its line edit.
    category_->setEditable(true);
    category_->lineEdit()->setMaxLength(20);
    category_->lineEdit()->setAccessibleName(category_->accessibleName());
    std::vector<std::string> categories;
    store_.ReadCategories(categories);
    for (const std::string& name : categories) category_->addItem(Q(name));
    categoryWhole_ = WholeText(this, "ChkClass", category_->accessibleName());
    name_ = Edit(this, "EdtName", QStringLiteral("姓名"), 20);
    nameWhole_ = WholeText(this, "ChkName", name_->accessibleName());

    auto* years = new QHBoxLayout;
    years->addWidget(yearFrom_);
    years->addWidget(new QLabel(QStringLiteral("到"), this));
    years->addWidget(yearTo_);
    auto* form = new QFormLayout;
    form->addRow(sexBox);
    form->addRow(QStringLiteral("省份"), province_);
    form->addRow(QStringLiteral("出生年从"), years);
    form->addRow(QStringLiteral("评语"), comment_);
    form->addRow(QStringLiteral("类别"), Row(category_, categoryWhole_));
    form->addRow(QStringLiteral("姓名"), Row(name_, nameWhole_));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    // Each button made here is also kept in buttons_, which SetBusy disables while a search runs.
    const auto add = [&](const char* name, const QString& text, void (CaseSearchDialog::*slot)()) {
        auto* button = new QPushButton(text, this);
        button->setObjectName(QLatin1String(name));
        connect(button, &QPushButton::clicked, this, slot);
        buttons->addWidget(button);
        buttons_.push_back(button);
        return button;
    };
    add("BtoAll", QStringLiteral("清空"), &CaseSearchDialog::Clear);
    add("BtnSearch", QStringLiteral("查找"), &CaseSearchDialog::Search)->setDefault(true);
    // Close goes into buttons_ as well, so it cannot be used during a search.
    auto* close = new QPushButton(QStringLiteral("关闭"), this);
    close->setObjectName(QStringLiteral("BtoCancel"));
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(close);
    buttons_.push_back(close);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);

    // Every widget must exist before Show, because Show writes into each of them.
    Show(DialogOfConditions(conditions_));
}

void CaseSearchDialog::Show(const SearchDialogFields& fields) {
    // sexEntry has to be 0, 1 or 2, since QButtonGroup::button returns null for any id that has no
    // button.
    sex_->button(fields.sexEntry)->setChecked(true);
    province_->setCurrentIndex(fields.provinceEntry);
    yearFrom_->setText(Q(fields.yearFrom));
    yearTo_->setText(Q(fields.yearTo));
    name_->setText(Q(fields.name));
    nameWhole_->setChecked(fields.nameWhole);
    category_->setEditText(Q(fields.category));
    categoryWhole_->setChecked(fields.categoryWhole);
    comment_->setText(Q(fields.comment));
}

SearchDialogFields CaseSearchDialog::Fields() const {
    SearchDialogFields fields;
    // A group with nothing checked, or a combo with no current item, reports -1; both fall back to
    // entry 0.
    fields.sexEntry = sex_->checkedId() < 0 ? 0 : sex_->checkedId();
    fields.provinceEntry = province_->currentIndex() < 0 ? 0 : province_->currentIndex();
    fields.yearFrom = yearFrom_->text().toStdString();
    fields.yearTo = yearTo_->text().toStdString();
    fields.name = name_->text().toStdString();
    fields.nameWhole = nameWhole_->isChecked();
    // currentText of the editable combo is whatever was typed, whether or not it matches a listed
    // category.
    fields.category = category_->currentText().toStdString();
    fields.categoryWhole = categoryWhole_->isChecked();
    fields.comment = comment_->text().toStdString();
    return fields;
}

void CaseSearchDialog::Clear() {
    // A no answer leaves every field as it was.
    if (!AskYesNo(this, "提示", kClearConditionsQuestion)) return;
    Show(SearchDialogFields{});
}

void CaseSearchDialog::Search() {
    std::string message;
    // If the conditions cannot be built, the message appears under the year-error title and the
    // dialog stays open for correction.
    if (!ConditionsOfDialog(Fields(), conditions_, message)) {
        return ShowMessage(this, kYearErrorTitle, message, MessageIcon::kWarning);
    }
    // With no stored cases there is nothing to search; the notice leaves the dialog open.
    if (store_.CaseCount() == 0) return ShowNotice(this, kNothingToSearch);
    // The buttons stay disabled for as long as the search runs.
    SetBusy(true);
    {
        OperationProgress progress(this, QStringLiteral("正在查找……"), true);
        found_ = SearchByConditions(store_, conditions_);
    }
    SetBusy(false);
    // With no hits a message is shown and the dialog stays open.
    if (found_.empty()) {
        return ShowMessage(this, "信息", kNoConditionHit, MessageIcon::kInformation);
    }
    // Accepting only after a hit means Found is never empty when the accepted handler reads it.
    accept();
}

void CaseSearchDialog::SetBusy(bool busy) {
    for (QPushButton* button : buttons_) button->setEnabled(!busy);
}

}  // namespace tavrel
