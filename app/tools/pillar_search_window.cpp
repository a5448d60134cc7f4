/*
 * Runs the reverse four-pillar search dialog. Preset fills the six lists from the stored pillars
 * and sets the sex. Each 反推 press passes the lists and the start year to MPillarSearch, runs a
 * search and shows its text in the memo, scrolled to the end. 本命盘 is enabled only after a search
 * that found something. It accepts the dialog, after which the caller reads SearchedPillars and
 * HandOver.
 */
#include "tools/pillar_search_window.h"
#include "qt/qt_text.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "calendar/calendar_names.h"
#include "calendar/display_year.h"
#include "qt/contrast.h"
#include "qt/message_seam.h"
#include "qt/ui_font.h"
#include "qt/up_down.h"

namespace tavrel {

namespace {

// List index k of a stem list is stem number (k + 1) mod 10, of a branch list (k + 1) mod 12.
QComboBox* StemList(QWidget* parent, const char* name, const char* caption) {
    // The list therefore starts with stem 1, and stem 0 comes last at index 9.
    auto* list = new QComboBox(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setAccessibleName(QString::fromUtf8(caption));
    for (int k = 0; k < 10; ++k)
        list->addItem(Q(STEM_NAME[static_cast<std::size_t>((k + 1) % 10)]));
    return list;
}

QComboBox* BranchList(QWidget* parent, const char* name, const char* caption) {
    auto* list = new QComboBox(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setAccessibleName(QString::fromUtf8(caption));
    // Branch 0 comes last here, at index 11.
    for (int k = 0; k < 12; ++k) {
        list->addItem(Q(BRANCH_NAME[static_cast<std::size_t>((k + 1) % 12)]));
    }
    // Twelve visible items show the whole list without scrolling.
    list->setMaxVisibleItems(12);
    return list;
}

}  // namespace

PillarSearchDialog::PillarSearchDialog(MUiFont& fonts, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmFanTui"));
    setWindowTitle(QStringLiteral("四柱排盘"));
    BuildControls();
    fonts.ScaleForm(*this, {});
}

void PillarSearchDialog::BuildControls() {
    yearStem_ = StemList(this, "cbotian0", "年干");
    yearBranch_ = BranchList(this, "cbodi0", "年支");
    monthBranch_ = BranchList(this, "cbodi1", "月支");
    dayStem_ = StemList(this, "cbotian2", "日干");
    dayBranch_ = BranchList(this, "cbodi2", "日支");
    hourBranch_ = BranchList(this, "cbodi3", "时支");
    male_ = new QRadioButton(QStringLiteral("男"), this);
    male_->setObjectName(QStringLiteral("Rdona1"));
    male_->setChecked(true);
    female_ = new QRadioButton(QStringLiteral("女"), this);
    female_->setObjectName(QStringLiteral("Rdonv1"));

    auto* panel = new QFrame(this);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    auto* pillars = new QGridLayout(panel);
    // Each row puts the label in column 0 and the lists in columns 1 and 2. A nullptr second
    // widget leaves column 2 empty for pillars that have only a branch.
    const auto row = [&](int at, const char* label, QWidget* first, QWidget* second) {
        pillars->addWidget(new QLabel(QString::fromUtf8(label), panel), at, 0);
        pillars->addWidget(first, at, 1);
        if (second != nullptr) pillars->addWidget(second, at, 2);
    };
    row(0, "年柱", yearStem_, yearBranch_);
    row(1, "月支", monthBranch_, nullptr);
    row(2, "日柱", dayStem_, dayBranch_);
    row(3, "时支", hourBranch_, nullptr);
    row(4, "性别", male_, female_);

    memo_ = new QPlainTextEdit(this);
    memo_->setObjectName(QStringLiteral("Memo1"));
    memo_->setReadOnly(true);
    memo_->setAccessibleName(QStringLiteral("反推结果"));
    memo_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    KeepTextReadable(*memo_, QColor(0x80, 0x80, 0x00), QPalette::Base,
                     QStringLiteral("QPlainTextEdit { color: %1; }"));
    auto* startLabel = new QLabel(QStringLiteral("起始年"), this);
    KeepTextReadable(*startLabel, Qt::red, QPalette::Window,
                     QStringLiteral("QLabel { color: %1; }"));
    edtYear_ = new QLineEdit(QStringLiteral("1950"), this);
    edtYear_->setObjectName(QStringLiteral("Edtyear"));
    // Five characters fit a year as low as -4712, with its sign.
    edtYear_->setMaxLength(5);
    startLabel->setBuddy(edtYear_);
    QFont bold = edtYear_->font();
    bold.setBold(true);
    edtYear_->setFont(bold);
    upYear_ = new UpDown(-4712, 9999, this);
    upYear_->setObjectName(QStringLiteral("Upyear"));
    // The UpDown holds calendar years from -4712 to 9999, and the arrows write the DisplayYearOf
    // form into the field.
    upYear_->NameButtons(startLabel->text());
    upYear_->SetPosition(1950);
    searchButton_ = new QPushButton(QStringLiteral("反推"), this);
    searchButton_->setObjectName(QStringLiteral("Btncha"));
    searchButton_->setDefault(true);
    castButton_ = new QPushButton(QStringLiteral("本命盘"), this);
    castButton_->setObjectName(QStringLiteral("Btnpai"));
    // There is nothing to cast until a search finds something.
    castButton_->setEnabled(false);

    auto* yearRow = new QHBoxLayout;
    yearRow->addWidget(startLabel);
    yearRow->addWidget(edtYear_);
    yearRow->addWidget(upYear_);
    yearRow->addWidget(searchButton_);
    yearRow->addWidget(castButton_);
    auto* right = new QVBoxLayout;
    right->addWidget(memo_, 1);
    right->addLayout(yearRow);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(panel);
    layout->addLayout(right, 1);

    connect(upYear_, &UpDown::Clicked, this,
            [this](int year) { edtYear_->setText(QString::number(DisplayYearOf(year))); });
    connect(searchButton_, &QPushButton::clicked, this, &PillarSearchDialog::SearchCommand);
    // 本命盘 only closes the dialog with OK; the find stays in search_ for HandOver to read.
    connect(castButton_, &QPushButton::clicked, this, &QDialog::accept);
}

void PillarSearchDialog::Preset(const std::array<std::uint8_t, 4>& stored, bool male) {
    const PillarChoice choice = PresetChoice(stored);
    yearStem_->setCurrentIndex(choice.yearStem);
    yearBranch_->setCurrentIndex(choice.yearBranch);
    monthBranch_->setCurrentIndex(choice.monthBranch);
    dayStem_->setCurrentIndex(choice.dayStem);
    dayBranch_->setCurrentIndex(choice.dayBranch);
    hourBranch_->setCurrentIndex(choice.hourBranch);
    (male ? male_ : female_)->setChecked(true);
    // A new preset disables 本命盘 until the next search.
    castButton_->setEnabled(false);
    upYear_->SetPosition(1950);
}

void PillarSearchDialog::SearchCommand() {
    const PillarChoice choice{yearStem_->currentIndex(),    yearBranch_->currentIndex(),
                              monthBranch_->currentIndex(), dayStem_->currentIndex(),
                              dayBranch_->currentIndex(),   hourBranch_->currentIndex()};
    // ReadPillars gets the raw start-year text and the list indices. Its error caption tells which
    // input was refused. A refused start year leaves 本命盘 as it was and moves the focus to the year
    // field. Any other refusal disables 本命盘.
    if (!search_.ReadPillars(edtYear_->text().toStdString(), choice)) {
        const bool yearRefused = search_.lastErrorCaption == kStartYearCaption;
        if (!yearRefused) castButton_->setEnabled(false);
        ShowMessage(this, search_.lastErrorCaption, search_.lastError,
                    yearRefused ? MessageIcon::kWarning : MessageIcon::kError);
        if (yearRefused) edtYear_->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Disabled before the search runs, so a search that finds nothing leaves no earlier find
    // castable.
    castButton_->setEnabled(false);
    // The arrows follow the start year that ReadPillars accepted.
    upYear_->SetPosition(search_.startYear);
    const bool found = search_.PillarSearch();
    memo_->setPlainText(
        Q(search_.resultText).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    // The cursor and the scroll bar both go to the end, so the newest lines of the result are in
    // view.
    memo_->moveCursor(QTextCursor::End);
    memo_->verticalScrollBar()->setValue(memo_->verticalScrollBar()->maximum());
    castButton_->setEnabled(found);
}

// The sex is read when the result is handed over, so a change to the radio buttons after the
// search still counts.
PillarHandOver PillarSearchDialog::HandOver() const { return search_.HandOver(male_->isChecked()); }

}  // namespace tavrel
