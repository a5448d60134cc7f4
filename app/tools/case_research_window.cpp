#include "tools/case_research_window.h"

#include <QAbstractTableModel>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QThread>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>

#include "calendar/display_year.h"
#include "platform/data_root.h"
#include "platform/file_util.h"
#include "platform/ini_file.h"
#include "platform/script_font_metrics.h"
#include "presentation/feature_heat_map.h"
#include "qt/dialog_seam.h"
#include "qt/drawing_output.h"
#include "qt/heat_map_file.h"
#include "qt/interface_script.h"
#include "qt/message_seam.h"
#include "qt/named_widget.h"
#include "qt/qt_font_metrics.h"
#include "qt/qt_text.h"
#include "qt/ui_font.h"
#include "records/case_store.h"
#include "research/condition_lists.h"
#include "shell/workbench.h"
#include "tools/chart_index_thread.h"

namespace tavrel {

namespace {

QPushButton* Button(QWidget* parent, const char* name, const char* text) {
    return Named(new QPushButton(QString::fromUtf8(text), parent), name);
}

QLabel* Caption(QWidget* parent, const char* text, QWidget* buddy) {
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    label->setBuddy(buddy);
    buddy->setAccessibleName(QString::fromUtf8(text));
    return label;
}

void FillList(QComboBox* list, const std::vector<std::string>& items) {
    list->clear();
    for (const std::string& item : items) list->addItem(Q(item));
    list->setEnabled(!items.empty());
}

std::string Percent(std::size_t hits, std::size_t size) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f%%",
                  size == 0 ? 0.0 : 100.0 * static_cast<double>(hits) / static_cast<double>(size));
    return text;
}

std::string Number(const char* format, double value) {
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// A feature the control never has is infinitely likelier in the group.
std::string Ratio(double ratio) { return std::isinf(ratio) ? "∞" : Number("%.2f", ratio); }

// A field of a CSV line, quoted where it holds a separator, a quote or a line break.
std::string CsvField(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

// Spreadsheet programs take a CSV file for UTF-8 only with the byte order mark.
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

// A file name chosen in the save dialog, with the chosen filter's extension appended unless it
// already ends so; a file of that name is replaced only when the user says so.
std::optional<std::string> ChooseSaveName(QWidget* parent, const char* title,
                                          const QStringList& filters,
                                          const std::vector<std::string_view>& extensions) {
    const std::optional<FileChoice> choice =
        Dialogs().SaveFile(parent, QString::fromUtf8(title), filters);
    if (!choice || choice->path.isEmpty()) return std::nullopt;
    const auto filter = static_cast<std::size_t>(
        std::clamp(choice->filterIndex, 0, static_cast<int>(extensions.size()) - 1));
    std::string name = choice->path.toStdString();
    if (!choice->path.endsWith(Q(extensions[filter]), Qt::CaseInsensitive)) {
        name += extensions[filter];
    }
    std::error_code error;
    if (std::filesystem::exists(name, error) &&
        !AskYesNo(parent, title, name + " 已存在，要替换它吗？")) {
        return std::nullopt;
    }
    return name;
}

}  // namespace

// The found cases as the result table shows them: positions in the window's indexed cases, so a
// search of any length is shown at once. The birth dates are read from the store a block of rows
// at a time, when the view first shows a row of the block.
class ResearchResultModel final : public QAbstractTableModel {
  public:
    ResearchResultModel(const std::vector<TIndexedCase>& cases, MRecordBase& store, QObject* parent)
        : QAbstractTableModel(parent), cases_(cases), store_(store) {}

    void SetRows(std::vector<std::size_t> positions) {
        beginResetModel();
        positions_ = std::move(positions);
        births_.assign(positions_.size(), std::nullopt);
        endResetModel();
    }
    std::size_t Size() const { return positions_.size(); }
    const TIndexedCase& Case(std::size_t row) const { return cases_[positions_[row]]; }
    std::vector<std::int32_t> Ids() const {
        std::vector<std::int32_t> ids;
        for (const std::size_t at : positions_) ids.push_back(cases_[at].id);
        return ids;
    }
    std::string Birth(std::size_t row) const {
        if (!births_[row]) ReadBirths(row - row % kBlock);
        return births_[row].value_or(std::string());
    }

    int rowCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : static_cast<int>(positions_.size());
    }
    int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : 4; }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole || !index.isValid()) return {};
        const auto row = static_cast<std::size_t>(index.row());
        switch (index.column()) {
            case 0:
                return Case(row).id;
            case 1:
                return Q(Case(row).name);
            case 2:
                return Q(Case(row).category);
            default:
                return InterfaceScript::Shown(Q(Birth(row)));
        }
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
        static const char* const kHeaders[] = {"编号", "姓名", "类别", "出生时间"};
        return InterfaceScript::Shown(QString::fromUtf8(kHeaders[section]));
    }

  private:
    static constexpr std::size_t kBlock = 100;

    void ReadBirths(std::size_t first) const {
        const std::size_t end = std::min(first + kBlock, positions_.size());
        const bool batch = store_.BeginBatch();
        for (std::size_t row = first; row < end; ++row) {
            TRecordData record;
            births_[row] = std::string();
            if (!store_.ReadCaseBatch(Case(row).id, record)) continue;
            const TChartRequest& r = record.request;
            char text[64];
            std::snprintf(text, sizeof text, "%d-%d-%d %d:%02d%s", DisplayYearOf(r.year), r.month,
                          r.day, r.hour, r.minute, r.isLunar != 0 ? "（农历）" : "");
            births_[row] = text;
        }
        if (batch) store_.EndBatch();
    }

    const std::vector<TIndexedCase>& cases_;
    MRecordBase& store_;
    std::vector<std::size_t> positions_;
    mutable std::vector<std::optional<std::string>> births_;
};

CaseResearchWindow::CaseResearchWindow(Workbench& bench, MUiFont& fonts, QWidget* parent)
    : QWidget(parent, Qt::Window), bench_(bench) {
    setObjectName(QStringLiteral("FrmResearch"));
    setWindowTitle(Q(kResearchTitle));
    settings_ = LoadSettingsFile(DataPath(bench.Root(), "dat/set.ini"));
    words_ = ConditionWords(settings_.aspects);
    saved_ = ReadSavedSearches(bench.SettingsFile());
    BuildControls();
    FillSubjects();
    FillSavedSearches();
    fonts.ScaleForm(*this, {QStringLiteral("ImgHeatMap")});
    resize(std::max(sizeHint().width(), 880), std::max(sizeHint().height(), 700));
    RefreshIndex();
}

CaseResearchWindow::~CaseResearchWindow() {
    if (indexer_ != nullptr) {
        indexer_->RequestStop();
        indexer_->wait();
    }
    if (counter_ != nullptr) {
        // Random moments stop at their next chunk; the worker must be gone before the window,
        // or it would outlive the program that waits for nothing.
        counter_->disconnect(this);
        counterStop_->store(true);
        counter_->wait();
    }
}

void CaseResearchWindow::closeEvent(QCloseEvent* event) {
    if (indexer_ != nullptr) indexer_->RequestStop();
    QWidget::closeEvent(event);
}

void CaseResearchWindow::BuildControls() {
    auto* tabs = Named(new QTabWidget(this), "PgcResearch");
    tabs->setAccessibleName(QStringLiteral("查找与统计"));
    tabs->addTab(BuildResultsPage(), QStringLiteral("查找结果"));
    tabs->addTab(BuildStatisticsPage(), QStringLiteral("统计"));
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
    auto* add = Button(box, "BtnAdd", "添加");
    edtCondition_ = Named(new QLineEdit(box), "EdtCondition");
    edtCondition_->setPlaceholderText(QStringLiteral("或直接输入条件，如：太阳 在 命宫"));
    edtCondition_->setAccessibleName(QStringLiteral("输入条件"));
    auto* addTyped = Button(box, "BtnAddTyped", "加入");
    lstConditions_ = Named(new QListWidget(box), "LstConditions");
    lstConditions_->setAccessibleName(QStringLiteral("条件"));
    lstConditions_->setMaximumHeight(lstConditions_->fontMetrics().height() * 5);
    auto* remove = Button(box, "BtnRemove", "移除");
    auto* clear = Button(box, "BtnClearConditions", "清空");
    cboCategory_ = Named(new QComboBox(box), "CboCategory");
    cboSaved_ = Named(new QComboBox(box), "CboSaved");
    cboSaved_->setMinimumContentsLength(8);
    cboSaved_->setPlaceholderText(QStringLiteral("（选择已存的查找）"));
    auto* save = Button(box, "BtnSaveSearch", "保存查找");
    auto* forget = Button(box, "BtnDeleteSearch", "删除查找");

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
    kept->addWidget(Caption(box, "类别", cboCategory_));
    kept->addWidget(cboCategory_);
    kept->addSpacing(16);
    kept->addWidget(Caption(box, "已存查找", cboSaved_));
    kept->addWidget(cboSaved_, 1);
    kept->addWidget(save);
    kept->addWidget(forget);
    layout->addLayout(kept, 3, 0, 1, 2);

    connect(cboSubject_, &QComboBox::currentIndexChanged, this, &CaseResearchWindow::SubjectChosen);
    connect(cboRelation_, &QComboBox::currentIndexChanged, this,
            &CaseResearchWindow::RelationChosen);
    connect(add, &QPushButton::clicked, this, [this] {
        AddCondition(ConditionText(
            cboSubject_->currentText().toStdString(), cboRelation_->currentText().toStdString(),
            cboValue_->isEnabled() ? cboValue_->currentText().toStdString() : std::string()));
    });
    const auto addTypedText = [this] {
        if (edtCondition_->text().trimmed().isEmpty()) return;
        if (AddCondition(edtCondition_->text().trimmed().toStdString())) edtCondition_->clear();
    };
    connect(addTyped, &QPushButton::clicked, this, addTypedText);
    connect(edtCondition_, &QLineEdit::returnPressed, this, addTypedText);
    connect(remove, &QPushButton::clicked, this,
            [this] { delete lstConditions_->takeItem(lstConditions_->currentRow()); });
    connect(clear, &QPushButton::clicked, lstConditions_, &QListWidget::clear);
    connect(cboSaved_, &QComboBox::currentIndexChanged, this, &CaseResearchWindow::LoadSearch);
    connect(save, &QPushButton::clicked, this, &CaseResearchWindow::SaveSearch);
    connect(forget, &QPushButton::clicked, this, &CaseResearchWindow::DeleteSearch);
    return box;
}

QWidget* CaseResearchWindow::BuildResultsPage() {
    auto* page = Named(new QWidget(this), "TabResults");
    btnSearch_ = Button(page, "BtnSearch", "查找");
    labFound_ = Named(new QLabel(page), "LabFound");
    results_ = new ResearchResultModel(cases_, bench_.Store(), this);
    grdResults_ = Named(new QTableView(page), "GrdResults");
    grdResults_->setAccessibleName(QStringLiteral("查找结果"));
    grdResults_->setModel(results_);
    grdResults_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdResults_->setSelectionMode(QAbstractItemView::SingleSelection);
    grdResults_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdResults_->verticalHeader()->hide();
    grdResults_->verticalHeader()->setDefaultSectionSize(grdResults_->fontMetrics().height() + 6);
    grdResults_->horizontalHeader()->setStretchLastSection(true);
    grdResults_->setToolTip(QStringLiteral("双击查看命例"));
    auto* send = Button(page, "BtnSendToTree", "送到命例树");
    auto* exportButton = Button(page, "BtnExport", "导出…");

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

QWidget* CaseResearchWindow::BuildStatisticsPage() {
    auto* page = Named(new QWidget(this), "TabStatistics");
    cboGroup_ = Named(new QComboBox(page), "CboGroup");
    cboGroup_->addItems({QStringLiteral("所选类别的命例"), QStringLiteral("查找到的命例")});
    cboControl_ = Named(new QComboBox(page), "CboControl");
    cboControl_->addItems({QStringLiteral("其余命例"), QStringLiteral("随机时刻")});
    spnSamples_ = Named(new QSpinBox(page), "SpnSamples");
    spnSamples_->setRange(100, 20000);
    spnSamples_->setSingleStep(1000);
    spnSamples_->setValue(2000);
    spnSamples_->setEnabled(false);
    btnCount_ = Button(page, "BtnCount", "统计");
    labStats_ = Named(new QLabel(page), "LabStats");
    labStats_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    labStats_->setAccessibleName(QStringLiteral("统计结果"));
    cboGrid_ = Named(new QComboBox(page), "CboGrid");
    cboGrid_->addItems(
        {QStringLiteral("星曜×宫位"), QStringLiteral("星曜×星宿"), QStringLiteral("星曜×宫支")});
    btnGrid_ = Button(page, "BtnGrid", "生成网格");
    auto* exportCsv = Button(page, "BtnExportCsv", "导出CSV");
    auto* savePicture = Button(page, "BtnSavePicture", "保存图片");
    labWarning_ = Named(new QLabel(Q(kMultipleComparisonsWarning), page), "LabWarning");
    labWarning_->setWordWrap(true);
    QFont strong = labWarning_->font();
    strong.setBold(true);
    labWarning_->setFont(strong);
    labWarning_->hide();
    imgHeatMap_ = Named(new QLabel(page), "ImgHeatMap");
    imgHeatMap_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto* scroll = Named(new QScrollArea(page), "ScrHeatMap");
    scroll->setWidget(imgHeatMap_);
    scroll->setWidgetResizable(false);
    grdFeatures_ = Named(new QTableWidget(page), "GrdFeatures");
    grdFeatures_->setAccessibleName(QStringLiteral("特征网格"));
    grdFeatures_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The picture and the figures each take the whole page below the controls.
    auto* views = Named(new QTabWidget(page), "PgcGrid");
    views->setAccessibleName(QStringLiteral("网格"));
    views->setTabPosition(QTabWidget::South);
    views->addTab(scroll, QStringLiteral("热图"));
    views->addTab(grdFeatures_, QStringLiteral("数表"));

    auto* counts = new QHBoxLayout;
    counts->addWidget(Caption(page, "组", cboGroup_));
    counts->addWidget(cboGroup_);
    counts->addWidget(Caption(page, "对照", cboControl_));
    counts->addWidget(cboControl_);
    counts->addWidget(Caption(page, "样本数", spnSamples_));
    counts->addWidget(spnSamples_);
    counts->addWidget(btnCount_);
    counts->addStretch();
    auto* grid = new QHBoxLayout;
    grid->addWidget(Caption(page, "网格", cboGrid_));
    grid->addWidget(cboGrid_);
    grid->addWidget(btnGrid_);
    grid->addStretch();
    grid->addWidget(exportCsv);
    grid->addWidget(savePicture);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(counts);
    layout->addWidget(labStats_);
    layout->addLayout(grid);
    layout->addWidget(labWarning_);
    layout->addWidget(views, 1);

    connect(cboControl_, &QComboBox::currentIndexChanged, this,
            [this](int index) { spnSamples_->setEnabled(index == 1); });
    connect(btnCount_, &QPushButton::clicked, this, [this] { StartCount(false); });
    connect(btnGrid_, &QPushButton::clicked, this, [this] { StartCount(true); });
    connect(exportCsv, &QPushButton::clicked, this, &CaseResearchWindow::ExportGrid);
    connect(savePicture, &QPushButton::clicked, this, &CaseResearchWindow::SaveGridPicture);
    return page;
}

QWidget* CaseResearchWindow::BuildIndexLine() {
    auto* line = new QWidget(this);
    labIndex_ = Named(new QLabel(line), "LabIndex");
    prgIndex_ = Named(new QProgressBar(line), "PrgIndex");
    prgIndex_->setFormat(QStringLiteral("%v / %m"));
    prgIndex_->setAccessibleName(QStringLiteral("索引进度"));
    btnCancelIndex_ = Button(line, "BtnCancelIndex", "取消");
    btnRefreshIndex_ = Button(line, "BtnRefreshIndex", "更新索引");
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

void CaseResearchWindow::FillSubjects() {
    FillList(cboSubject_, words_.subjects);
    SubjectChosen();
}

void CaseResearchWindow::SubjectChosen() {
    FillList(cboRelation_, ConditionRelations(words_, cboSubject_->currentText().toStdString()));
    RelationChosen();
}

void CaseResearchWindow::RelationChosen() {
    FillList(cboValue_, ConditionValues(words_, cboSubject_->currentText().toStdString(),
                                        cboRelation_->currentText().toStdString()));
}

void CaseResearchWindow::FillCategories() {
    std::vector<std::string> categories;
    if (!bench_.Store().ReadCategories(categories)) categories.clear();
    InterfaceScript::KeepUserTexts(categories);
    const QString chosen = cboCategory_->currentText();
    cboCategory_->clear();
    cboCategory_->addItem(Q(kAllCategories));
    for (const std::string& category : categories) cboCategory_->addItem(Q(category));
    cboCategory_->setCurrentIndex(std::max(cboCategory_->findText(chosen), 0));
}

void CaseResearchWindow::FillSavedSearches() {
    // Filling the list chooses nothing: only a choice of the user loads a search.
    const QSignalBlocker quiet(cboSaved_);
    cboSaved_->clear();
    for (const TSavedSearch& search : saved_) cboSaved_->addItem(Q(search.name));
    cboSaved_->setCurrentIndex(-1);
}

bool CaseResearchWindow::AddCondition(const std::string& text) {
    TFeatureCondition condition{};
    std::string message;
    if (!ParseCondition(text, settings_.aspects, condition, message)) {
        ShowMessage(this, kResearchTitle, message, MessageIcon::kWarning);
        return false;
    }
    lstConditions_->addItem(Q(text));
    return true;
}

std::vector<std::string> CaseResearchWindow::ConditionTexts() const {
    std::vector<std::string> texts;
    for (int i = 0; i < lstConditions_->count(); ++i) {
        texts.push_back(lstConditions_->item(i)->text().toStdString());
    }
    return texts;
}

bool CaseResearchWindow::ReadConditions(std::vector<TFeatureCondition>& conditions) {
    std::string message;
    if (ParseConditions(ConditionTexts(), settings_.aspects, conditions, message)) return true;
    ShowMessage(this, kResearchTitle, message, MessageIcon::kWarning);
    return false;
}

std::string CaseResearchWindow::ChosenCategory() const {
    return cboCategory_->currentIndex() <= 0 ? std::string()
                                             : cboCategory_->currentText().toStdString();
}

void CaseResearchWindow::RefreshIndex() {
    if (indexer_ != nullptr || counter_ != nullptr) return;
    // The categories may have been edited since the window opened.
    FillCategories();
    indexReady_ = false;
    // The index and the random control of the studies on it are cast under the settings of now.
    settings_ = LoadSettingsFile(DataPath(bench_.Root(), "dat/set.ini"));
    labIndex_->setText(QStringLiteral("索引：正在更新……（更新完之前不能查找和统计）"));
    prgIndex_->setRange(0, 0);
    prgIndex_->show();
    btnCancelIndex_->show();
    indexer_ = new ChartIndexThread(bench_.Store().DatabasePath(), bench_.Store().ProgramFolder(),
                                    settings_, this);
    connect(indexer_, &ChartIndexThread::Progress, this, [this](int done, int total) {
        prgIndex_->setRange(0, total);
        prgIndex_->setValue(done);
    });
    connect(indexer_, &QThread::finished, this, &CaseResearchWindow::IndexDone);
    UpdateCommands();
    indexer_->start();
}

void CaseResearchWindow::IndexDone() {
    ChartIndexThread* indexer = indexer_;
    indexer_ = nullptr;
    indexer->deleteLater();
    prgIndex_->hide();
    btnCancelIndex_->hide();
    UpdateCommands();
    if (!indexer->Succeeded()) {
        labIndex_->setText(Q("索引：无法更新（" + indexer->Message() + "）"));
        emit IndexFinished();
        return;
    }
    // The result table shows positions in the cases: it is emptied before they are replaced.
    found_.clear();
    results_->SetRows({});
    cases_ = std::move(indexer->Cases());
    labFound_->clear();
    indexReady_ = true;
    UpdateCommands();
    const TIndexReport& report = indexer->Report();
    std::string text = "索引：" + std::to_string(cases_.size()) + "个命例，";
    text += report.cancelled
                ? "更新已取消，还有" + std::to_string(indexer->Missing()) + "个命例不在索引中"
                : std::string("已更新");
    if (report.failed > 0) text += "；" + std::to_string(report.failed) + "个命例无法排盘";
    labIndex_->setText(Q(text));
    emit IndexFinished();
}

void CaseResearchWindow::UpdateCommands() {
    // The index is not replaced under a count that holds positions in it.
    const bool idle = indexer_ == nullptr && counter_ == nullptr;
    btnSearch_->setEnabled(indexReady_ && indexer_ == nullptr);
    btnCount_->setEnabled(indexReady_ && idle);
    btnGrid_->setEnabled(indexReady_ && idle);
    btnRefreshIndex_->setEnabled(idle);
}

void CaseResearchWindow::Search() {
    if (!indexReady_) return;
    std::vector<TFeatureCondition> conditions;
    if (!ReadConditions(conditions)) return;
    found_ = SearchCases(cases_, conditions, ChosenCategory());
    results_->SetRows(found_);
    labFound_->setText(Q("找到" + std::to_string(found_.size()) + "个命例"));
    grdResults_->resizeColumnsToContents();
}

void CaseResearchWindow::OpenResult(int row) {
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
    std::string csv(kUtf8Mark);
    csv += "编号,姓名,类别,出生时间\r\n";
    for (std::size_t row = 0; row < results_->Size(); ++row) {
        const TIndexedCase& found = results_->Case(row);
        csv += std::to_string(found.id) + ',' + CsvField(found.name) + ',' +
               CsvField(found.category) + ',' + results_->Birth(row) + "\r\n";
    }
    if (!WriteFileAtomically(*name, csv)) ShowError(this, "无法写入文件：" + *name);
}

bool CaseResearchWindow::StatisticsGroup(std::vector<std::size_t>& group, std::string& name) {
    if (cboGroup_->currentIndex() == 1) {
        group = found_;
        name = "查找到的命例";
    } else {
        name = ChosenCategory();
        if (name.empty()) {
            ShowNotice(this, kNoGroupCategory);
            return false;
        }
        group = SearchCases(cases_, {}, name);
    }
    if (group.empty()) ShowNotice(this, kEmptyGroup);
    return !group.empty();
}

void CaseResearchWindow::StartCount(bool grid) {
    if (!indexReady_ || counter_ != nullptr) return;
    // What is counted is fixed at the press: the lists may change while moments are cast.
    CountRequest request;
    request.grid = grid;
    request.random = cboControl_->currentIndex() == 1;
    request.gridKind = static_cast<GridKind>(cboGrid_->currentIndex());
    request.gridName = cboGrid_->currentText().toStdString();
    if (!grid) {
        if (lstConditions_->count() == 0) return ShowNotice(this, kNoConditions);
        if (!ReadConditions(request.feature)) return;
    }
    if (!StatisticsGroup(request.group, request.groupName)) return;
    if (!request.random) return FinishCount(request, {});

    // Random moments are cast on a worker; the births come from the group's stored cases.
    std::vector<std::int32_t> ids;
    for (const std::size_t at : request.group) ids.push_back(cases_[at].id);
    struct Work {
        std::vector<TChartFeatures> control;
        std::string message;
        bool cast = false;
    };
    auto work = std::make_shared<Work>();
    counterStop_ = std::make_shared<std::atomic<bool>>(false);
    const std::string database = bench_.Store().DatabasePath();
    const std::string folder = bench_.Store().ProgramFolder();
    const auto count = static_cast<std::size_t>(spnSamples_->value());
    counter_ = QThread::create([=, stop = counterStop_, settings = settings_] {
        MRecordBase store;
        if (store.Open(database, folder, false) == -1 || !store.BeginBatch()) {
            work->message = store.GetLastError();
            return;
        }
        std::vector<TChartRequest> births;
        for (const std::int32_t id : ids) {
            if (TRecordData record; store.ReadCaseBatch(id, record)) {
                births.push_back(record.request);
            }
        }
        store.EndBatch();
        work->cast = CastRandomControl(births, count, kRandomControlSeed, settings, 0, *stop,
                                       work->control, work->message);
    });
    counter_->setParent(this);
    labStats_->setText(Q("正在排" + std::to_string(count) + "个随机时刻的盘……"));
    UpdateCommands();
    connect(counter_, &QThread::finished, this, [this, request, work] {
        counter_->deleteLater();
        counter_ = nullptr;
        UpdateCommands();
        if (!work->cast) {
            labStats_->clear();
            ShowError(this, work->message);
        } else {
            FinishCount(request, work->control);
        }
        emit CountFinished();
    });
    counter_->start();
}

void CaseResearchWindow::FinishCount(const CountRequest& request,
                                     const std::vector<TChartFeatures>& randomControl) {
    const std::string controlName = request.random ? "随机时刻" : "其余命例";
    if (!request.grid) {
        const TFeatureCounts counts =
            request.random
                ? CountAgainstCharts(cases_, request.group, randomControl, request.feature)
                : CountAgainstRest(cases_, request.group, request.feature);
        if (counts.controlSize == 0) return ShowNotice(this, kEmptyControl);
        return ShowCounts(counts, controlName);
    }
    std::vector<const TChartFeatures*> groupCharts;
    std::vector<const TChartFeatures*> controlCharts;
    std::vector<bool> inGroup(cases_.size(), false);
    for (const std::size_t at : request.group) {
        inGroup[at] = true;
        groupCharts.push_back(&cases_[at].features);
    }
    if (request.random) {
        for (const TChartFeatures& chart : randomControl) controlCharts.push_back(&chart);
    } else {
        for (std::size_t at = 0; at < cases_.size(); ++at) {
            if (!inGroup[at]) controlCharts.push_back(&cases_[at].features);
        }
    }
    if (controlCharts.empty()) return ShowNotice(this, kEmptyControl);
    grid_ = BuildFeatureGrid(request.gridKind, groupCharts, controlCharts);
    gridTitle_ = request.gridName + "：" + request.groupName + "（" +
                 std::to_string(groupCharts.size()) + "个）对" + controlName + "（" +
                 std::to_string(controlCharts.size()) + "个）";
    labStats_->setText(Q(gridTitle_));
    ShowGrid();
}

void CaseResearchWindow::ShowCounts(const TFeatureCounts& counts, const std::string& controlName) {
    const TFeatureComparison comparison = CompareCounts(counts);
    std::string text = "组：" + std::to_string(counts.groupSize) + "个命例，其中" +
                       std::to_string(counts.groupHits) + "个有此特征（" +
                       Percent(counts.groupHits, counts.groupSize) + "）\n";
    text += "对照（" + controlName + "）：" + std::to_string(counts.controlSize) + "个，其中" +
            std::to_string(counts.controlHits) + "个有此特征（" +
            Percent(counts.controlHits, counts.controlSize) + "）\n";
    text += "比值：" + Ratio(comparison.ratio) + "　p值：" + Number("%.4g", comparison.pValue) +
            "（" + std::string(TestName(comparison.test)) + "）";
    labStats_->setText(Q(text));
}

void CaseResearchWindow::ShowGrid() {
    grdFeatures_->clear();
    grdFeatures_->setRowCount(static_cast<int>(grid_.rows.size()));
    grdFeatures_->setColumnCount(static_cast<int>(grid_.columns.size()));
    QStringList rows;
    QStringList columns;
    for (const std::string& row : grid_.rows) rows << Q(row);
    for (const std::string& column : grid_.columns) columns << Q(column);
    grdFeatures_->setVerticalHeaderLabels(rows);
    grdFeatures_->setHorizontalHeaderLabels(columns);
    for (std::size_t r = 0; r < grid_.rows.size(); ++r) {
        for (std::size_t c = 0; c < grid_.columns.size(); ++c) {
            const TGridCell& cell = grid_.Cell(r, c);
            auto* item = new QTableWidgetItem(
                Q(Ratio(cell.comparison.ratio) + "\n" + Number("p=%.3g", cell.comparison.pValue)));
            item->setToolTip(Q(std::to_string(cell.counts.groupHits) + "/" +
                               std::to_string(cell.counts.groupSize) + " 对 " +
                               std::to_string(cell.counts.controlHits) + "/" +
                               std::to_string(cell.counts.controlSize)));
            grdFeatures_->setItem(static_cast<int>(r), static_cast<int>(c), item);
        }
    }
    grdFeatures_->resizeColumnsToContents();
    grdFeatures_->resizeRowsToContents();
    labWarning_->show();

    // The title names the user's category, which stays as typed in either script.
    const std::vector<std::string> kept = InterfaceScript::UserTexts();
    const ScriptTexts texts(CurrentTextScript(), kept);
    const QtFontMetrics qtMetrics;
    const HeatMapSize size =
        NaturalHeatMapSize(grid_, gridTitle_, ScriptFontMetrics(qtMetrics, texts));
    QImage picture = RenderDrawing(
        size.width, size.height, devicePixelRatioF(),
        [this](Canvas& canvas) { DrawFeatureHeatMap(canvas, grid_, gridTitle_); }, kept);
    imgHeatMap_->setPixmap(QPixmap::fromImage(std::move(picture)));
    imgHeatMap_->adjustSize();
}

void CaseResearchWindow::ExportGrid() {
    if (grid_.cells.empty()) return ShowNotice(this, "请先生成网格。");
    const std::optional<std::string> name =
        ChooseSaveName(this, "导出网格", {QStringLiteral("csv格式 (*.csv)")}, {".csv"});
    if (!name) return;
    if (!WriteFileAtomically(*name, std::string(kUtf8Mark) + FeatureGridCsv(grid_))) {
        ShowError(this, "无法写入文件：" + *name);
    }
}

void CaseResearchWindow::SaveGridPicture() {
    if (grid_.cells.empty()) return ShowNotice(this, "请先生成网格。");
    const std::optional<std::string> name =
        ChooseSaveName(this, "保存图片",
                       {QStringLiteral("png格式 (*.png)"), QStringLiteral("svg格式 (*.svg)"),
                        QStringLiteral("pdf格式 (*.pdf)")},
                       {".png", ".svg", ".pdf"});
    if (!name) return;
    std::string message;
    if (!WriteHeatMapFile(grid_, gridTitle_, *name, message, InterfaceScript::UserTexts())) {
        ShowError(this, "无法保存图片：" + message);
    }
}

void CaseResearchWindow::SaveSearch() {
    if (lstConditions_->count() == 0) return ShowNotice(this, kNoConditions);
    const std::optional<QString> typed = Dialogs().InputText(
        this, QStringLiteral("保存查找"), QStringLiteral("查找的名称："), cboSaved_->currentText());
    if (!typed || typed->trimmed().isEmpty()) return;
    const std::string name = typed->trimmed().toStdString();
    PutSavedSearch(saved_, {name, ChosenCategory(), ConditionTexts()});
    if (!WriteSavedSearches(bench_.SettingsFile(), saved_)) {
        ShowError(this, "无法写入文件：" + bench_.SettingsFile().Path());
    }
    FillSavedSearches();
    const QSignalBlocker quiet(cboSaved_);
    cboSaved_->setCurrentText(Q(name));
}

void CaseResearchWindow::LoadSearch(int index) {
    if (index < 0 || index >= static_cast<int>(saved_.size())) return;
    const TSavedSearch& search = saved_[static_cast<std::size_t>(index)];
    lstConditions_->clear();
    for (const std::string& condition : search.conditions) lstConditions_->addItem(Q(condition));
    const int category = search.category.empty() ? 0 : cboCategory_->findText(Q(search.category));
    cboCategory_->setCurrentIndex(std::max(category, 0));
}

void CaseResearchWindow::DeleteSearch() {
    if (cboSaved_->currentIndex() < 0) return;
    if (!RemoveSavedSearch(saved_, cboSaved_->currentText().toStdString())) return;
    if (!WriteSavedSearches(bench_.SettingsFile(), saved_)) {
        ShowError(this, "无法写入文件：" + bench_.SettingsFile().Path());
    }
    FillSavedSearches();
}

}  // namespace tavrel
