/*
 * Runs the case research window. The user builds a list of conditions, either picked from three
 * chained lists or typed in. A search then finds the indexed cases that meet all of them, and the
 * results can be opened, sent to the case tree or exported as CSV. The index is built on a
 * ChartIndexThread, started by the constructor and by 更新索引. UpdateCommands keeps searching,
 * counting and refreshing disabled while that thread runs or the statistics page is counting.
 * IndexDone moves the finished index into cases_ and notCast_. Saved searches live in the
 * workbench's settings file. The aspect settings from dat/set.ini are used both to parse
 * conditions and to cast the index.
 */
#include "tools/case_research_window.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableView>
#include <QThread>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>

#include "platform/data_root.h"
#include "platform/file_util.h"
#include "platform/ini_file.h"
#include "qt/dialog_seam.h"
#include "qt/interface_script.h"
#include "qt/message_seam.h"
#include "qt/named_widget.h"
#include "qt/program_items.h"
#include "qt/qt_text.h"
#include "qt/ui_font.h"
#include "records/case_store.h"
#include "research/condition_lists.h"
#include "shell/workbench.h"
#include "tools/chart_index_thread.h"
#include "tools/research_result_model.h"
#include "tools/research_widgets.h"

namespace tavrel {

namespace {

// A list with no items is disabled. So a subject with no relations greys out the relation list,
// and a relation with no values greys out the value list.
void FillList(QComboBox* list, const std::vector<std::string>& items) {
    list->clear();
    for (const std::string& item : items) AddProgramItem(*list, item);
    list->setEnabled(!items.empty());
}

// A field of a CSV line, quoted where it holds a separator, a quote or a line break.
std::string CsvField(const std::string& text) {
    // For example, abc is returned as it is, ab,c becomes "ab,c" and a"b becomes "a""b": each
    // inner quote is doubled and the whole field is wrapped in quotes.
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

}  // namespace

CaseResearchWindow::CaseResearchWindow(Workbench& bench, MUiFont& fonts, QWidget* parent)
    : QWidget(parent, Qt::Window), bench_(bench) {
    setObjectName(QStringLiteral("FrmResearch"));
    setWindowTitle(Q(kResearchTitle));
    // Settings are loaded before words_, because ConditionWords builds the condition vocabulary
    // from their aspects.
    settings_ = LoadSettingsFile(DataPath(bench.Root(), "dat/set.ini"));
    words_ = ConditionWords(settings_.aspects);
    saved_ = ReadSavedSearches(bench.SettingsFile());
    BuildControls();
    FillSubjects();
    FillSavedSearches();
    // The object named ImgHeatMap keeps its own font size. Every other control follows the user's
    // delta.
    fonts.ScaleForm(*this, {QStringLiteral("ImgHeatMap")});
    // The window is at least 880 by 700 pixels, and larger where the scaled layout asks for more.
    resize(std::max(sizeHint().width(), 880), std::max(sizeHint().height(), 700));
    // Indexing starts at once. Until IndexDone, indexReady_ stays false, so searching and counting
    // are disabled.
    RefreshIndex();
}

// The destructor asks the thread to stop and then waits for it, because the thread is a child of
// this window and will be deleted with it. A QThread destroyed while still running ends the
// program.
CaseResearchWindow::~CaseResearchWindow() {
    if (indexer_ != nullptr) {
        indexer_->RequestStop();
        indexer_->wait();
    }
}

// Closing only asks the indexer to stop and does not wait; the destructor does the waiting.
// IndexDone still clears indexer_ once the thread ends.
void CaseResearchWindow::closeEvent(QCloseEvent* event) {
    if (indexer_ != nullptr) indexer_->RequestStop();
    QWidget::closeEvent(event);
}

void CaseResearchWindow::BuildControls() {
    auto* tabs = Named(new QTabWidget(this), "PgcResearch");
    tabs->setAccessibleName(QStringLiteral("查找与统计"));
    tabs->addTab(BuildResultsPage(), QStringLiteral("查找结果"));
    // The statistics page must exist before the first UpdateCommands, which reads statistics_. Its
    // CountingChanged signal re-runs UpdateCommands, so refreshing is blocked while a count runs.
    statistics_ = new ResearchStatisticsPage(*this, bench_.Store(), this);
    connect(statistics_, &ResearchStatisticsPage::CountingChanged, this,
            &CaseResearchWindow::UpdateCommands);
    connect(statistics_, &ResearchStatisticsPage::CountFinished, this,
            &CaseResearchWindow::CountFinished);
    tabs->addTab(statistics_, QStringLiteral("统计"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(BuildConditionBox());
    layout->addWidget(tabs, 1);
    layout->addWidget(BuildIndexLine());
}

QWidget* CaseResearchWindow::BuildConditionBox() {
    auto* box = Named(new QGroupBox(QStringLiteral("条件（同时满足）"), this), "GrpConditions");
    cboSubject_ = Named(new QComboBox(box), "CboSubject");
    cboSubject_->setAccessibleName(QStringLiteral("主体"));
    cboRelation_ = Named(new QComboBox(box), "CboRelation");
    cboRelation_->setAccessibleName(QStringLiteral("关系"));
    cboValue_ = Named(new QComboBox(box), "CboValue");
    cboValue_->setAccessibleName(QStringLiteral("值"));
    cboValue_->setMaxVisibleItems(20);
    cboValue_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    auto* add = NamedButton(box, "BtnAdd", "添加");
    edtCondition_ = Named(new QLineEdit(box), "EdtCondition");
    edtCondition_->setPlaceholderText(QStringLiteral("或直接输入条件，如：太阳 在 命宫"));
    edtCondition_->setAccessibleName(QStringLiteral("输入条件"));
    auto* addTyped = NamedButton(box, "BtnAddTyped", "加入");
    lstConditions_ = Named(new QListWidget(box), "LstConditions");
    lstConditions_->setAccessibleName(QStringLiteral("条件"));
    // The condition list is capped at five text lines high, measured with its font before scaling.
    lstConditions_->setMaximumHeight(lstConditions_->fontMetrics().height() * 5);
    auto* remove = NamedButton(box, "BtnRemove", "移除");
    auto* clear = NamedButton(box, "BtnClearConditions", "清空");
    cboCategory_ = Named(new QComboBox(box), "CboCategory");
    cboSaved_ = Named(new QComboBox(box), "CboSaved");
    cboSaved_->setMinimumContentsLength(8);
    cboSaved_->setPlaceholderText(Ui("（选择已存的查找）"));
    auto* save = NamedButton(box, "BtnSaveSearch", "保存查找");
    auto* forget = NamedButton(box, "BtnDeleteSearch", "删除查找");

    auto* layout = new QGridLayout(box);
    auto* pick = new QHBoxLayout;
    pick->addWidget(cboSubject_);
    pick->addWidget(cboRelation_);
    pick->addWidget(cboValue_, 1);
    pick->addWidget(add);
    layout->addLayout(pick, 0, 0);
    auto* typed = new QHBoxLayout;
    typed->addWidget(edtCondition_, 1);
    typed->addWidget(addTyped);
    layout->addLayout(typed, 1, 0);
    layout->addWidget(lstConditions_, 2, 0);
    auto* edit = new QVBoxLayout;
    edit->addWidget(remove);
    edit->addWidget(clear);
    edit->addStretch();
    layout->addLayout(edit, 2, 1);
    auto* kept = new QHBoxLayout;
    kept->addWidget(BuddyCaption(box, "类别", cboCategory_));
    kept->addWidget(cboCategory_);
    kept->addSpacing(16);
    kept->addWidget(BuddyCaption(box, "已存查找", cboSaved_));
    kept->addWidget(cboSaved_, 1);
    kept->addWidget(save);
    kept->addWidget(forget);
    layout->addLayout(kept, 3, 0, 1, 2);

    connect(cboSubject_, &QComboBox::currentIndexChanged, this, &CaseResearchWindow::SubjectChosen);
    connect(cboRelation_, &QComboBox::currentIndexChanged, this,
            &CaseResearchWindow::RelationChosen);
    // The value list is read only while it is enabled, so a relation that takes no value adds a
    // condition made of subject and relation alone.
    connect(add, &QPushButton::clicked, this, [this] {
        AddCondition(
            ConditionText(ProgramText(*cboSubject_), ProgramText(*cboRelation_),
                          cboValue_->isEnabled() ? ProgramText(*cboValue_) : std::string()));
    });
    // Typed text is trimmed. The field is cleared only when AddCondition accepts it, so a rejected
    // condition stays there to be corrected.
    const auto addTypedText = [this] {
        if (edtCondition_->text().trimmed().isEmpty()) return;
        if (AddCondition(edtCondition_->text().trimmed().toStdString())) edtCondition_->clear();
    };
    connect(addTyped, &QPushButton::clicked, this, addTypedText);
    connect(edtCondition_, &QLineEdit::returnPressed, this, addTypedText);
    connect(remove, &QPushButton::clicked, this,
            [this] { delete lstConditions_->takeItem(lstConditions_->currentRow()); });
    connect(clear, &QPushButton::clicked, lstConditions_, &QListWidget::clear);
    // Only a choice made by the user reaches LoadSearch, because FillSavedSearches and SaveSearch
    // block this signal while they change the list.
    connect(cboSaved_, &QComboBox::currentIndexChanged, this, &CaseResearchWindow::LoadSearch);
    connect(save, &QPushButton::clicked, this, &CaseResearchWindow::SaveSearch);
    connect(forget, &QPushButton::clicked, this, &CaseResearchWindow::DeleteSearch);
    return box;
}

QWidget* CaseResearchWindow::BuildResultsPage() {
    auto* page = Named(new QWidget(this), "TabResults");
    btnSearch_ = NamedButton(page, "BtnSearch", "查找");
    labFound_ = Named(new QLabel(page), "LabFound");
    results_ = new ResearchResultModel(cases_, bench_.Store(), this);
    grdResults_ = Named(new QTableView(page), "GrdResults");
    grdResults_->setAccessibleName(QStringLiteral("查找结果"));
    grdResults_->setModel(results_);
    grdResults_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdResults_->setSelectionMode(QAbstractItemView::SingleSelection);
    grdResults_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdResults_->verticalHeader()->hide();
    // Row height is the font height plus 6 pixels, so rows follow the scaled font.
    grdResults_->verticalHeader()->setDefaultSectionSize(grdResults_->fontMetrics().height() + 6);
    grdResults_->horizontalHeader()->setStretchLastSection(true);
    grdResults_->setToolTip(QStringLiteral("双击查看命例"));
    auto* send = NamedButton(page, "BtnSendToTree", "送到命例树");
    auto* exportButton = NamedButton(page, "BtnExport", "导出…");

    auto* top = new QHBoxLayout;
    top->addWidget(btnSearch_);
    top->addWidget(labFound_, 1);
    top->addWidget(send);
    top->addWidget(exportButton);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(top);
    layout->addWidget(grdResults_, 1);

    connect(btnSearch_, &QPushButton::clicked, this, &CaseResearchWindow::Search);
    connect(grdResults_, &QTableView::doubleClicked, this,
            [this](const QModelIndex& index) { OpenResult(index.row()); });
    connect(send, &QPushButton::clicked, this, &CaseResearchWindow::SendToTree);
    connect(exportButton, &QPushButton::clicked, this, &CaseResearchWindow::ExportResults);
    return page;
}

QWidget* CaseResearchWindow::BuildIndexLine() {
    auto* line = new QWidget(this);
    labIndex_ = Named(new QLabel(line), "LabIndex");
    prgIndex_ = Named(new QProgressBar(line), "PrgIndex");
    prgIndex_->setFormat(QStringLiteral("%v / %m"));
    prgIndex_->setAccessibleName(QStringLiteral("索引进度"));
    btnCancelIndex_ = NamedButton(line, "BtnCancelIndex", "取消");
    btnRefreshIndex_ = NamedButton(line, "BtnRefreshIndex", "更新索引");
    auto* layout = new QHBoxLayout(line);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(labIndex_, 1);
    layout->addWidget(prgIndex_);
    layout->addWidget(btnCancelIndex_);
    layout->addWidget(btnRefreshIndex_);
    connect(btnCancelIndex_, &QPushButton::clicked, this, [this] {
        if (indexer_ != nullptr) indexer_->RequestStop();
    });
    connect(btnRefreshIndex_, &QPushButton::clicked, this, &CaseResearchWindow::RefreshIndex);
    return line;
}

// The lists are chained: subjects fill relations, and relations fill values. Each fill selects the
// first item, so every list below it is always filled for the current choice.
void CaseResearchWindow::FillSubjects() {
    FillList(cboSubject_, words_.subjects);
    SubjectChosen();
}

void CaseResearchWindow::SubjectChosen() {
    FillList(cboRelation_, ConditionRelations(words_, ProgramText(*cboSubject_)));
    RelationChosen();
}

void CaseResearchWindow::RelationChosen() {
    FillList(cboValue_,
             ConditionValues(words_, ProgramText(*cboSubject_), ProgramText(*cboRelation_)));
}

void CaseResearchWindow::FillCategories() {
    std::vector<std::string> categories;
    // A failed read leaves only the "all categories" item.
    if (!bench_.Store().ReadCategories(categories)) categories.clear();
    const QString chosen = cboCategory_->currentText();
    cboCategory_->clear();
    cboCategory_->addItem(Ui(kAllCategories));
    for (const std::string& category : categories) cboCategory_->addItem(Q(category));
    // An earlier choice is kept if it is still in the list. Otherwise findText returns -1 and the
    // list falls back to index 0, all categories.
    cboCategory_->setCurrentIndex(std::max(cboCategory_->findText(chosen), 0));
}

void CaseResearchWindow::FillSavedSearches() {
    // Filling the list chooses nothing: only a choice of the user loads a search.
    const QSignalBlocker quiet(cboSaved_);
    cboSaved_->clear();
    for (const TSavedSearch& search : saved_) cboSaved_->addItem(Q(search.name));
    // Index -1 shows the placeholder instead of a saved search.
    cboSaved_->setCurrentIndex(-1);
}

void CaseResearchWindow::AddConditionItem(const std::string& text) {
    // Shown in the interface's script, read back as written: the saved searches keep it so.
    auto* item = new QListWidgetItem(Ui(Q(text)), lstConditions_);
    item->setData(Qt::UserRole, Q(text));
}

bool CaseResearchWindow::AddCondition(const std::string& text) {
    TFeatureCondition condition{};
    std::string message;
    // This parse only checks the text. The list stores the text, and Search parses it again
    // through ReadConditions.
    if (!ParseCondition(text, settings_.aspects, condition, message)) {
        ShowMessage(this, kResearchTitle, message, MessageIcon::kWarning);
        return false;
    }
    AddConditionItem(text);
    return true;
}

std::vector<std::string> CaseResearchWindow::ConditionTexts() const {
    std::vector<std::string> texts;
    for (int i = 0; i < lstConditions_->count(); ++i) {
        texts.push_back(lstConditions_->item(i)->data(Qt::UserRole).toString().toStdString());
    }
    return texts;
}

bool CaseResearchWindow::ReadConditions(std::vector<TFeatureCondition>& conditions) {
    std::string message;
    if (ParseConditions(ConditionTexts(), settings_.aspects, conditions, message)) return true;
    ShowMessage(this, kResearchTitle, message, MessageIcon::kWarning);
    return false;
}

// An empty list gets a notice of its own rather than a parse error.
bool CaseResearchWindow::ReadFeature(std::vector<TFeatureCondition>& feature) {
    if (lstConditions_->count() == 0) {
        ShowNotice(this, kNoConditions);
        return false;
    }
    return ReadConditions(feature);
}

std::string CaseResearchWindow::ChosenCategory() const {
    // Index 0, which is all categories, and an empty combo both give an empty string.
    return cboCategory_->currentIndex() <= 0 ? std::string()
                                             : cboCategory_->currentText().toStdString();
}

void CaseResearchWindow::RefreshIndex() {
    // A refresh is refused while indexing or counting, because a count holds positions in cases_
    // that a new index would replace.
    if (indexer_ != nullptr || statistics_->Counting()) return;
    // The categories may have been edited since the window opened.
    FillCategories();
    indexReady_ = false;
    // The index and the random control of the studies on it are cast under the settings of now.
    settings_ = LoadSettingsFile(DataPath(bench_.Root(), "dat/set.ini"));
    labIndex_->setText(QStringLiteral("索引：正在更新……（更新完之前不能查找和统计）"));
    // A range of 0 to 0 shows a busy bar until the first Progress signal gives a total.
    prgIndex_->setRange(0, 0);
    prgIndex_->show();
    btnCancelIndex_->show();
    // The window is the thread's parent, which is why the destructor has to wait for it to finish.
    indexer_ = new ChartIndexThread(bench_.Store().DatabasePath(), bench_.Store().ProgramFolder(),
                                    settings_, this);
    connect(indexer_, &ChartIndexThread::Progress, this, [this](int done, int total) {
        prgIndex_->setRange(0, total);
        prgIndex_->setValue(done);
    });
    // finished is sent from the worker thread, so this connection is queued: IndexDone runs on the
    // window's thread after the work has ended.
    connect(indexer_, &QThread::finished, this, &CaseResearchWindow::IndexDone);
    UpdateCommands();
    indexer_->start();
}

void CaseResearchWindow::IndexDone() {
    // indexer_ is cleared first so that UpdateCommands sees that no indexing is running.
    // deleteLater keeps the object alive for the reads below and deletes it once control returns
    // to the event loop.
    ChartIndexThread* indexer = indexer_;
    indexer_ = nullptr;
    indexer->deleteLater();
    prgIndex_->hide();
    btnCancelIndex_->hide();
    UpdateCommands();
    // On failure, indexReady_ stays false from RefreshIndex, so searching and counting stay off
    // until a refresh succeeds.
    if (!indexer->Succeeded()) {
        labIndex_->setText(Ui(Q("索引：无法更新（" + indexer->Message() + "）")));
        emit IndexFinished();
        return;
    }
    // The result table shows positions in the cases: it is emptied before they are replaced.
    found_.clear();
    results_->SetRows({});
    // The finished thread no longer touches its index, so its cases and its list of cases that
    // could not be cast are moved out of it.
    cases_ = std::move(indexer->Index().cases);
    notCast_ = std::move(indexer->Index().notCast);
    labFound_->clear();
    indexReady_ = true;
    UpdateCommands();
    const TIndexReport& report = indexer->Report();
    std::string text = "索引：" + std::to_string(cases_.size()) + "个命例，";
    // A cancelled update still installs the cases indexed so far; missing counts the cases left
    // out.
    text += report.cancelled
                ? "更新已取消，还有" + std::to_string(indexer->Index().missing) + "个命例不在索引中"
                : std::string("已更新");
    std::string reasons;
    for (const TNotCast& left : notCast_) {
        if (!reasons.empty()) reasons += '\n';
        reasons.append("编号").append(std::to_string(left.id)).append("：").append(left.reason);
    }
    // For example, the label reads 索引：120个命例，已更新；3个命例无法排盘，未计入, and the tooltip lists each failed
    // id with its reason, one per line.
    if (!notCast_.empty())
        text += "；" + std::to_string(notCast_.size()) + "个命例无法排盘，未计入";
    labIndex_->setToolTip(Ui(Q(reasons)));
    labIndex_->setText(Ui(Q(text)));
    emit IndexFinished();
}

void CaseResearchWindow::UpdateCommands() {
    // The index is not replaced under a count that holds positions in it.
    const bool idle = indexer_ == nullptr && !statistics_->Counting();
    btnSearch_->setEnabled(indexReady_ && indexer_ == nullptr);
    statistics_->EnableCounts(indexReady_ && idle);
    btnRefreshIndex_->setEnabled(idle);
}

void CaseResearchWindow::Search() {
    if (!indexReady_) return;
    std::vector<TFeatureCondition> conditions;
    if (!ReadConditions(conditions)) return;
    // A case is found only when it meets every condition in the list, within the chosen category.
    found_ = SearchCases(cases_, conditions, ChosenCategory());
    results_->SetRows(found_);
    std::string found = "找到" + std::to_string(found_.size()) + "个命例";
    if (!notCast_.empty()) {
        found.append("（另有")
            .append(std::to_string(notCast_.size()))
            .append("个命例无法排盘，未参与查找）");
    }
    labFound_->setText(Ui(Q(found)));
    grdResults_->resizeColumnsToContents();
}

void CaseResearchWindow::OpenResult(int row) {
    // The bounds check stops a row that is no longer in the model from being opened.
    if (row < 0 || row >= static_cast<int>(results_->Size())) return;
    bench_.ViewCase(results_->Case(static_cast<std::size_t>(row)).id);
}

void CaseResearchWindow::SendToTree() {
    if (results_->Size() == 0) return ShowNotice(this, kNoResults);
    bench_.ShowSearchResults(results_->Ids());
}

void CaseResearchWindow::ExportResults() {
    if (results_->Size() == 0) return ShowNotice(this, kNoResults);
    const std::optional<std::string> name =
        ChooseSaveName(this, "导出查找结果", {QStringLiteral("csv格式 (*.csv)")}, {".csv"});
    if (!name) return;
    // The file starts with the UTF-8 mark so that readers which look for it take the Chinese text
    // as UTF-8. Each line ends in CRLF.
    std::string csv(kUtf8Mark);
    csv += "编号,姓名,类别,出生时间\r\n";
    for (std::size_t row = 0; row < results_->Size(); ++row) {
        const TIndexedCase& found = results_->Case(row);
        csv += std::to_string(found.id) + ',' + CsvField(found.name) + ',' +
               CsvField(found.category) + ',' + results_->Birth(row) + "\r\n";
    }
    // The file is written atomically. On failure the user sees the path that could not be written.
    if (!WriteFileAtomically(*name, csv))
        ShowError(this, ShownText("无法写入文件：") + ShownText::Typed(*name));
}

void CaseResearchWindow::SaveSearch() {
    if (lstConditions_->count() == 0) return ShowNotice(this, kNoConditions);
    // The current saved name is offered as the default. An empty or blank answer saves nothing.
    const std::optional<QString> typed =
        Dialogs().InputText(this, Ui("保存查找"), Ui("查找的名称："), cboSaved_->currentText());
    if (!typed || typed->trimmed().isEmpty()) return;
    const std::string name = typed->trimmed().toStdString();
    PutSavedSearch(saved_, {name, ChosenCategory(), ConditionTexts()});
    // A failed write is reported, but saved_ already holds the new search, so the list below still
    // shows it.
    if (!WriteSavedSearches(bench_.SettingsFile(), saved_)) {
        ShowError(this,
                  ShownText("无法写入文件：") + ShownText::Typed(bench_.SettingsFile().Path()));
    }
    // The list is filled again and the new name selected with signals blocked, so selecting it
    // does not reload the conditions that were just saved.
    FillSavedSearches();
    const QSignalBlocker quiet(cboSaved_);
    cboSaved_->setCurrentText(Q(name));
}

void CaseResearchWindow::LoadSearch(int index) {
    // An index of -1, which comes from a cleared list or the placeholder, loads nothing.
    if (index < 0 || index >= static_cast<int>(saved_.size())) return;
    const TSavedSearch& search = saved_[static_cast<std::size_t>(index)];
    lstConditions_->clear();
    for (const std::string& condition : search.conditions) AddConditionItem(condition);
    // A category that is no longer in the list falls back to index 0, all categories.
    const int category = search.category.empty() ? 0 : cboCategory_->findText(Q(search.category));
    cboCategory_->setCurrentIndex(std::max(category, 0));
}

void CaseResearchWindow::DeleteSearch() {
    if (cboSaved_->currentIndex() < 0) return;
    // A name not found among the saved searches writes nothing and leaves the list as it is.
    if (!RemoveSavedSearch(saved_, cboSaved_->currentText().toStdString())) return;
    if (!WriteSavedSearches(bench_.SettingsFile(), saved_)) {
        ShowError(this,
                  ShownText("无法写入文件：") + ShownText::Typed(bench_.SettingsFile().Path()));
    }
    FillSavedSearches();
}

}  // namespace tavrel
