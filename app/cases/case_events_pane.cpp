/*
 * Lists the events of one stored case in a table and lets the user add them, delete them and edit
 * their notes in place. Each change is written through the store, and then the whole list is read
 * again. ShowCase and ShowNoCase set caseId_ and call Reload, which refills the table from events_
 * with filling_ raised so that NoteEdited ignores the table's own item changes. Refresh reloads
 * only when a fresh read differs from events_. While an editor has the focus it sets
 * refreshAfterEdit_ instead, and the delegate's closeEditor then queues the deferred Refresh. A
 * kind that kinds_ lacks is added to it and written to the settings once an event with it is
 * stored.
 */
#include "cases/case_events_pane.h"

#include <QAbstractItemDelegate>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "qt/interface_script.h"
#include "qt/message_seam.h"
#include "qt/program_items.h"
#include "qt/qt_text.h"
#include "records/case_event_edits.h"
#include "records/case_event_text.h"

namespace tavrel {

namespace {

// Column order of the table; kColumns counts the columns and sizes the table in the constructor,
// so a new column has to go before it.
enum Column { kDateColumn, kTimeColumn, kKindColumn, kNoteColumn, kColumns };

// The default kinds are the program's words, the others the user's.
bool IsDefaultKind(std::string_view kind) {
    // Exact string match against kDefaultEventKinds; the answer decides whether a kind is shown
    // through Ui or as stored.
    return std::find(kDefaultEventKinds.begin(), kDefaultEventKinds.end(), kind) !=
           kDefaultEventKinds.end();
}

// Clears the editable flag when editable is false; Reload leaves only the note cell editable, so
// no other cell ever opens an editor.
QTableWidgetItem* Cell(const QString& text, bool editable) {
    auto* item = new QTableWidgetItem(text);
    if (!editable) item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    return item;
}

// The object name is taken as Latin-1, while the accessible name and the placeholder are read as
// UTF-8 interface text.
QLineEdit* Field(const char* name, const char* accessible, const char* hint, QWidget* parent) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(QString::fromLatin1(name));
    field->setAccessibleName(QString::fromUtf8(accessible));
    field->setPlaceholderText(QString::fromUtf8(hint));
    return field;
}

}  // namespace

CaseEventsPane::CaseEventsPane(MRecordBase& store, IniFile& settings, QWidget* parent)
    : QWidget(parent),
      store_(store),
      settings_(settings),
      kinds_(EventKinds::FromLine(settings.ReadString(kEventSection, kEventKindsKey, ""))) {
    setObjectName(QStringLiteral("PnlEvents"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);

    note_ = new QLabel(this);
    note_->setObjectName(QStringLiteral("LblEventsNote"));
    note_->setWordWrap(true);
    layout->addWidget(note_);

    table_ = new QTableWidget(0, kColumns, this);
    table_->setObjectName(QStringLiteral("GridEvents"));
    table_->setAccessibleName(Q("事件"));
    table_->setHorizontalHeaderLabels({Ui("日期"), Ui("时间"), Ui("类别"), Ui("说明")});
    table_->verticalHeader()->hide();
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table_->horizontalHeader()->setStretchLastSection(true);
    // Row height is the font's line height plus 6 pixels; changeEvent repeats this on a font
    // change, and HeightForRows counts rows at this height.
    table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 6);
    layout->addWidget(table_, 1);

    // The entry and the buttons share one line, so the low pane keeps room for the table.
    auto* entry = new QHBoxLayout;
    entry->setSpacing(2);
    date_ = Field("EdtEventDate", "事件日期", "年-月-日", this);
    // The date field starts at today's date, written as a four-digit year, a two-digit month and a
    // two-digit day.
    date_->setText(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    // The cap is 1.5 times the advance of the sample text; for example, an advance of 88 pixels
    // caps the field at 132.
    date_->setMaximumWidth(fontMetrics().horizontalAdvance(QStringLiteral("-0000-00-00")) * 3 / 2);
    time_ = Field("EdtEventTime", "事件时间", "时:分", this);
    time_->setMaximumWidth(fontMetrics().horizontalAdvance(QStringLiteral("00:00")) * 2);
    kind_ = new QComboBox(this);
    kind_->setObjectName(QStringLiteral("CboEventKind"));
    kind_->setAccessibleName(Q("事件类别"));
    kind_->setEditable(true);
    // NoInsert keeps a typed kind out of the list when Enter is pressed; KeepKind adds it only
    // after an event with that kind is stored.
    kind_->setInsertPolicy(QComboBox::NoInsert);
    // The field a kind is typed into is read by itself.
    kind_->lineEdit()->setAccessibleName(kind_->accessibleName());
    text_ = Field("EdtEventNote", "事件说明", "说明", this);
    add_ = new QPushButton(Q("添加"), this);
    add_->setObjectName(QStringLiteral("BtnAddEvent"));
    delete_ = new QPushButton(Q("删除"), this);
    delete_->setObjectName(QStringLiteral("BtnDeleteEvent"));
    // A menu item of the table rather than a button: the entry line already takes the width
    // the pane has on a small screen.
    rectify_ = new QAction(Q("校正时辰…"), table_);
    rectify_->setObjectName(QStringLiteral("ActRectify"));
    table_->addAction(rectify_);
    // ActionsContextMenu turns the table's actions, here rectify_ alone, into its right-click
    // menu.
    table_->setContextMenuPolicy(Qt::ActionsContextMenu);
    for (QWidget* control : std::initializer_list<QWidget*>{date_, time_, kind_}) {
        entry->addWidget(control);
    }
    entry->addWidget(text_, 1);
    entry->addWidget(add_);
    entry->addWidget(delete_);
    layout->addLayout(entry);

    // Filled after the initializer list has read kinds_, so the box offers the stored kinds from
    // the start.
    FillKinds();
    connect(add_, &QPushButton::clicked, this, &CaseEventsPane::AddEvent);
    // Enter in the note field adds the event just as the button does.
    connect(text_, &QLineEdit::returnPressed, this, &CaseEventsPane::AddEvent);
    connect(delete_, &QPushButton::clicked, this, &CaseEventsPane::DeleteSelected);
    connect(rectify_, &QAction::triggered, this, [this] {
        // The request is sent only for a stored case; Reload also disables the action when there
        // is no case or no event.
        if (caseId_ > 0) emit RectifyRequested(caseId_);
    });
    // itemChanged also fires for every item that setItem puts in, and NoteEdited filters those out
    // through filling_.
    connect(table_, &QTableWidget::itemChanged, this, &CaseEventsPane::NoteEdited);
    // An edit left unchanged brings no reload of its own.
    connect(table_->itemDelegate(), &QAbstractItemDelegate::closeEditor, this, [this] {
        // Queued so that Refresh runs after the delegate has finished closing the editor and the
        // focus has left it; otherwise Refresh would find the editor still focused and defer
        // again.
        if (refreshAfterEdit_) {
            QMetaObject::invokeMethod(this, &CaseEventsPane::Refresh, Qt::QueuedConnection);
        }
    });
    // The pane starts disabled, with the not-stored note, until ShowCase is called.
    ShowNoCase(kEventsNotStored);
}

void CaseEventsPane::ShowCase(std::int32_t id) {
    // Only ids above 0 are read by Reload; 0 or less lists nothing.
    caseId_ = id;
    Enable(true);
    Reload();
}

void CaseEventsPane::ShowNoCase(std::string_view why) {
    // A caseId_ of 0 makes Reload skip the store and empty the table.
    caseId_ = 0;
    note_->setText(Ui(Q(why)));
    Enable(false);
    Reload();
}

void CaseEventsPane::Refresh() {
    if (caseId_ <= 0) return;
    // An open editor holds the focus inside the table.
    const QWidget* focus = QApplication::focusWidget();
    // Focus on the table itself means no editor is open; only focus on a descendant widget counts
    // as an edit in progress.
    if (focus != nullptr && focus != table_ && table_->isAncestorOf(focus)) {
        refreshAfterEdit_ = true;
        return;
    }
    // A look in the background that cannot read the store now shows no message: the events
    // stay as they are until the next change.
    std::vector<TCaseEvent> stored;
    // Nothing changes when the read fails or the list is unchanged, so the current row and the
    // scroll position survive a background check.
    if (!store_.ReadCaseEvents(caseId_, stored) || stored == events_) return;
    Reload();
}

int CaseEventsPane::HeightForRows(int rows) const {
    // The entry line is as tall as the tallest of the date field, the kind box and the add button.
    const int entry = std::max(
        {date_->sizeHint().height(), kind_->sizeHint().height(), add_->sizeHint().height()});
    // A narrow pane scrolls the columns sideways: the bar takes room below the rows.
    const int table = table_->horizontalHeader()->sizeHint().height() +
                      rows * table_->verticalHeader()->defaultSectionSize() +
                      table_->horizontalScrollBar()->sizeHint().height() + 2 * table_->frameWidth();
    // For example, a header of 24, 5 rows of 22, a scroll bar of 16 and a frame of 1 give
    // 24+110+16+2 = 152; with spacing 2 and an entry line of 26 the result is 180.
    return table + layout()->spacing() + entry;
}

void CaseEventsPane::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // An enlarged interface font gives the rows room for their text.
    if (event->type() == QEvent::FontChange) {
        table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 6);
    }
}

void CaseEventsPane::Enable(bool enabled) {
    // The note is visible only while the controls are disabled, to say why they are.
    note_->setVisible(!enabled);
    for (QWidget* control :
         std::initializer_list<QWidget*>{table_, date_, time_, kind_, text_, add_, delete_}) {
        control->setEnabled(enabled);
    }
}

void CaseEventsPane::Reload() {
    // A full reload covers whatever change the deferred refresh was waiting for.
    refreshAfterEdit_ = false;
    events_.clear();
    // On a failed read the error is shown, and the table is filled from whatever events_ then
    // holds.
    if (caseId_ > 0 && !store_.ReadCaseEvents(caseId_, events_)) {
        ShowError(this, store_.GetLastError());
    }
    filling_ = true;
    // Row r shows events_[r], so the row indexes in DeleteSelected and NoteEdited map straight
    // back to events.
    table_->setRowCount(static_cast<int>(events_.size()));
    for (int row = 0; row < table_->rowCount(); ++row) {
        const TCaseEvent& event = events_[static_cast<std::size_t>(row)];
        table_->setItem(row, kDateColumn, Cell(Q(EventDateText(event)), false));
        table_->setItem(row, kTimeColumn, Cell(Q(EventTimeText(event)), false));
        table_->setItem(row, kKindColumn,
                        Cell(IsDefaultKind(event.kind) ? Ui(Q(event.kind)) : Q(event.kind), false));
        table_->setItem(row, kNoteColumn, Cell(Q(event.note), true));
    }
    filling_ = false;
    // A time is tried against events; without them there is nothing to try it on.
    rectify_->setEnabled(caseId_ > 0 && !events_.empty());
    // Sent after every reload, including one that leaves the table empty.
    emit EventsChanged();
}

void CaseEventsPane::AddEvent() {
    if (caseId_ <= 0) return;
    // The note comes from the text field; date and time are filled in by the two readers below,
    // and the kind after them.
    TCaseEvent event{caseId_, 0, 1, 1, -1, 0, "", text_->text().toStdString()};
    // Each failed check stops with its own notice and leaves the fields as typed, so the user can
    // correct them.
    if (!ReadEventDate(date_->text().toStdString(), event)) {
        ShowNotice(this, kEventDateWrong);
        return;
    }
    if (!ReadEventTime(time_->text().toStdString(), event)) {
        ShowNotice(this, kEventTimeWrong);
        return;
    }
    // An empty result after cleaning counts as no kind and is refused.
    event.kind = EventKinds::Cleaned(ProgramText(*kind_));
    if (event.kind.empty()) {
        ShowNotice(this, kEventKindMissing);
        return;
    }
    if (!store_.AddCaseEvent(event)) {
        ShowError(this, store_.GetLastError());
        return;
    }
    // Runs only after the store accepted the event, so a failed add never adds a kind.
    KeepKind(event.kind);
    // Only the note is cleared; date, time and kind stay for the next event.
    text_->clear();
    Reload();
}

void CaseEventsPane::DeleteSelected() {
    const int row = table_->currentRow();
    // currentRow is -1 when there is no current row; the bound on events_ keeps the index within
    // the list read last.
    if (caseId_ <= 0 || row < 0 || row >= static_cast<int>(events_.size())) {
        ShowNotice(this, kSelectEventFirst);
        return;
    }
    std::string error;
    if (!DeleteOneCaseEvent(store_, events_[static_cast<std::size_t>(row)], error)) {
        ShowError(this, error);
    }
    // Reloads even after a failed delete, so the table shows what the store holds.
    Reload();
}

void CaseEventsPane::NoteEdited(QTableWidgetItem* item) {
    // The column check is needed because the items set during Reload reach this slot too, and
    // filling_ covers only that pass.
    if (filling_ || item->column() != kNoteColumn) return;
    const auto row = static_cast<std::size_t>(item->row());
    if (row >= events_.size()) return;
    const std::string note = item->text().toStdString();
    // An edit that leaves the note as stored writes nothing and causes no reload.
    if (note == events_[row].note) return;
    std::string error;
    if (!ChangeCaseEventNote(store_, events_[row], note, error)) ShowError(this, error);
    // Reloaded after the signal is done with the item.
    QMetaObject::invokeMethod(this, &CaseEventsPane::Reload, Qt::QueuedConnection);
}

void CaseEventsPane::KeepKind(const std::string& kind) {
    // Add returns false for a kind already listed, which skips the settings write and the refill.
    if (!kinds_.Add(kind)) return;
    settings_.WriteString(kEventSection, kEventKindsKey, kinds_.ToLine());
    // FillKinds clears the box, so the new kind has to be chosen again by its index afterwards.
    FillKinds();
    kind_->setCurrentIndex(FindProgramItem(*kind_, kind));
}

void CaseEventsPane::FillKinds() {
    kind_->clear();
    // A default kind is shown in the interface's script and stored as written.
    for (const std::string& name : kinds_.Names()) {
        if (IsDefaultKind(name)) {
            // Default kinds go in through AddProgramItem, which is the form that FindProgramItem
            // in KeepKind looks up.
            AddProgramItem(*kind_, name);
        } else {
            kind_->addItem(Q(name));
        }
    }
}

}  // namespace tavrel
