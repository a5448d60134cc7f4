/*
 * Compares how often chart features occur in a group of cases against a control, either for one
 * feature or for a whole grid of features. The group is either the found cases or the chosen
 * category, both taken from the StatisticsSource. Controls that cast no moments are counted at
 * once on the GUI thread. The others are cast on a worker QThread from births read again through a
 * second store connection. At most one worker runs, held in counter_ with a shared stop flag; its
 * finished handler passes the cast charts to FinishCount, which shows the counts or builds, labels
 * and draws the grid. Export and picture saving work on the last grid built.
 */
#include "tools/research_statistics_page.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QThread>
#include <QVBoxLayout>
#include <cmath>
#include <cstdio>
#include <limits>

#include "platform/file_util.h"
#include "platform/script_font_metrics.h"
#include "presentation/feature_heat_map.h"
#include "qt/drawing_output.h"
#include "qt/heat_map_file.h"
#include "qt/interface_script.h"
#include "qt/message_seam.h"
#include "qt/named_widget.h"
#include "qt/program_items.h"
#include "qt/qt_font_metrics.h"
#include "qt/qt_text.h"
#include "records/case_store.h"
#include "tools/research_widgets.h"

namespace tavrel {

namespace {

// Formats hits as a share of size with one decimal: 3 of 8 gives "37.5%". An empty set shows 0.0%
// instead of dividing by zero.
std::string Percent(std::size_t hits, std::size_t size) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f%%",
                  size == 0 ? 0.0 : 100.0 * static_cast<double>(hits) / static_cast<double>(size));
    return text;
}

// Formats one double with a printf format into a 32-byte buffer; snprintf cuts off anything
// longer.
std::string Number(const char* format, double value) {
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// A feature the control never has is infinitely likelier in the group.
std::string Ratio(double ratio) { return std::isinf(ratio) ? "∞" : Number("%.2f", ratio); }

}  // namespace

ResearchStatisticsPage::ResearchStatisticsPage(StatisticsSource& source, MRecordBase& store,
                                               QWidget* parent)
    : QWidget(parent), source_(source), store_(store) {
    setObjectName(QStringLiteral("TabStatistics"));
    cboGroup_ = Named(new QComboBox(this), "CboGroup");
    // StatisticsGroup reads this by index: 1 means the found cases, and any other index means the
    // chosen category.
    cboGroup_->addItems({Ui("所选类别的命例"), Ui("查找到的命例")});
    cboControl_ = Named(new QComboBox(this), "CboControl");
    // The group here is always a part of the store: the rest of it comes first, as on the
    // command line.
    for (const ControlKind kind :
         {ControlKind::kRest, ControlKind::kShuffle, ControlKind::kSameYear, ControlKind::kEven}) {
        // Each item carries its ControlKind as data, so ShowControlChoice and StartCount cast that
        // data rather than relying on the item's position.
        cboControl_->addItem(Ui(Q(ControlNameOf(kind).title)), static_cast<int>(kind));
    }
    spnSamples_ = Named(new QSpinBox(this), "SpnSamples");
    // Samples and seed matter only to controls that cast moments; ShowControlChoice disables them
    // otherwise.
    spnSamples_->setRange(100, 20000);
    spnSamples_->setSingleStep(1000);
    spnSamples_->setValue(2000);
    spnSeed_ = Named(new QSpinBox(this), "SpnSeed");
    // A QSpinBox holds an int, so the seed stops at INT_MAX; StartCount converts it to uint32.
    spnSeed_->setRange(0, std::numeric_limits<int>::max());
    spnSeed_->setValue(static_cast<int>(kDefaultControlSeed));
    labKeeps_ = Named(new QLabel(this), "LabKeeps");
    labKeeps_->setWordWrap(true);
    cboRule_ = Named(new QComboBox(this), "CboRule");
    for (const GridRule rule : {GridRule::kBonferroni, GridRule::kFalseDiscovery}) {
        // The rule is stored as item data and read back the same way in StartCount.
        cboRule_->addItem(Ui(Q(RuleTitle(rule))), static_cast<int>(rule));
    }
    btnCount_ = NamedButton(this, "BtnCount", "统计");
    labStats_ = Named(new QLabel(this), "LabStats");
    labStats_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    labStats_->setAccessibleName(QStringLiteral("统计结果"));
    cboGrid_ = Named(new QComboBox(this), "CboGrid");
    // Unlike the other combos, these entries are read by position: StartCount casts the current
    // index straight to GridKind.
    for (const char* grid : {"星曜×宫位", "星曜×星宿", "星曜×宫支"})
        AddProgramItem(*cboGrid_, grid);
    btnGrid_ = NamedButton(this, "BtnGrid", "生成网格");
    auto* exportCsv = NamedButton(this, "BtnExportCsv", "导出CSV");
    auto* savePicture = NamedButton(this, "BtnSavePicture", "保存图片");
    labWarning_ = Named(new QLabel(Ui(Q(kMultipleComparisonsWarning)), this), "LabWarning");
    labWarning_->setWordWrap(true);
    QFont strong = labWarning_->font();
    strong.setBold(true);
    labWarning_->setFont(strong);
    // The multiple-comparisons warning stays hidden until ShowGrid first runs.
    labWarning_->hide();
    imgHeatMap_ = Named(new QLabel(this), "ImgHeatMap");
    imgHeatMap_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto* scroll = Named(new QScrollArea(this), "ScrHeatMap");
    scroll->setWidget(imgHeatMap_);
    // Not resizable, so the heat map keeps its natural size and the area scrolls instead of
    // squeezing the picture.
    scroll->setWidgetResizable(false);
    grdFeatures_ = Named(new QTableWidget(this), "GrdFeatures");
    grdFeatures_->setAccessibleName(QStringLiteral("特征网格"));
    grdFeatures_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The picture and the figures each take the whole page below the controls.
    auto* views = Named(new QTabWidget(this), "PgcGrid");
    views->setAccessibleName(QStringLiteral("网格"));
    views->setTabPosition(QTabWidget::South);
    views->addTab(scroll, QStringLiteral("热图"));
    views->addTab(grdFeatures_, QStringLiteral("数表"));

    auto* counts = new QHBoxLayout;
    counts->addWidget(BuddyCaption(this, "组", cboGroup_));
    counts->addWidget(cboGroup_);
    counts->addWidget(BuddyCaption(this, "对照", cboControl_));
    counts->addWidget(cboControl_);
    counts->addWidget(BuddyCaption(this, "样本数", spnSamples_));
    counts->addWidget(spnSamples_);
    counts->addWidget(BuddyCaption(this, "种子", spnSeed_));
    counts->addWidget(spnSeed_);
    counts->addWidget(btnCount_);
    counts->addStretch();
    auto* grid = new QHBoxLayout;
    grid->addWidget(BuddyCaption(this, "网格", cboGrid_));
    grid->addWidget(cboGrid_);
    grid->addWidget(BuddyCaption(this, "标记", cboRule_));
    grid->addWidget(cboRule_);
    grid->addWidget(btnGrid_);
    grid->addStretch();
    grid->addWidget(exportCsv);
    grid->addWidget(savePicture);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(counts);
    layout->addWidget(labKeeps_);
    layout->addWidget(labStats_);
    layout->addLayout(grid);
    layout->addWidget(labWarning_);
    layout->addWidget(views, 1);

    connect(cboControl_, &QComboBox::currentIndexChanged, this,
            &ResearchStatisticsPage::ShowControlChoice);
    // Run once so the spin boxes and the description already match the first control before any
    // change signal arrives.
    ShowControlChoice();
    // false counts the single feature read from the source; true builds the grid of the chosen
    // kind.
    connect(btnCount_, &QPushButton::clicked, this, [this] { StartCount(false); });
    connect(btnGrid_, &QPushButton::clicked, this, [this] { StartCount(true); });
    connect(exportCsv, &QPushButton::clicked, this, &ResearchStatisticsPage::ExportGrid);
    connect(savePicture, &QPushButton::clicked, this, &ResearchStatisticsPage::SaveGridPicture);
}

ResearchStatisticsPage::~ResearchStatisticsPage() {
    // Nothing to stop when no count is running.
    if (counter_ == nullptr) return;
    // Random moments stop at their next chunk; the worker must be gone before the window, or it
    // would outlive the program that waits for nothing.
    counter_->disconnect(this);
    counterStop_->store(true);
    counter_->wait();
}

void ResearchStatisticsPage::ShowControlChoice() {
    const auto kind = static_cast<ControlKind>(cboControl_->currentData().toInt());
    spnSamples_->setEnabled(CastsMoments(kind));
    spnSeed_->setEnabled(CastsMoments(kind));
    labKeeps_->setText(Ui(Q("对照：" + std::string(ControlNameOf(kind).keeps))));
}

// Names at most five of the cases that could not be cast. With seven left out, it lists the first
// five ids with their reasons and ends in "；……）". It returns an empty string when none were left
// out, so callers can always append it. Otherwise it starts with a newline so the list sits on its
// own line.
std::string ResearchStatisticsPage::LeftOutText() const {
    const std::vector<TNotCast>& left = source_.NotCastCases();
    if (left.empty()) return "";
    std::string text = "\n未计入：" + std::to_string(left.size()) + "个命例无法排盘（";
    constexpr std::size_t kNamed = 5;
    for (std::size_t i = 0; i < left.size() && i < kNamed; ++i) {
        if (i > 0) text += "；";
        text.append("编号").append(std::to_string(left[i].id)).append("：").append(left[i].reason);
    }
    return text + (left.size() > kNamed ? "；……）" : "）");
}

void ResearchStatisticsPage::EnableCounts(bool enabled) {
    btnCount_->setEnabled(enabled);
    btnGrid_->setEnabled(enabled);
}

// Fills the group's positions and name from the chosen source. It returns false after a notice
// when no category is chosen or the group is empty, and the caller then stops.
bool ResearchStatisticsPage::StatisticsGroup(std::vector<std::size_t>& group, std::string& name) {
    if (cboGroup_->currentIndex() == 1) {
        group = source_.FoundCases();
        name = "查找到的命例";
    } else {
        name = source_.ChosenCategory();
        if (name.empty()) {
            ShowNotice(window(), kNoGroupCategory);
            return false;
        }
        group = SearchCases(source_.IndexedCases(), {}, name);
    }
    if (group.empty()) ShowNotice(window(), kEmptyGroup);
    return !group.empty();
}

void ResearchStatisticsPage::StartCount(bool grid) {
    // Ignored until the index is ready and while a worker runs, so at most one count is in flight.
    if (!source_.IndexReady() || counter_ != nullptr) return;
    // What is counted is fixed at the press: the lists may change while moments are cast.
    CountRequest request;
    request.grid = grid;
    request.control = static_cast<ControlKind>(cboControl_->currentData().toInt());
    request.seed = static_cast<std::uint32_t>(spnSeed_->value());
    request.gridKind = static_cast<GridKind>(cboGrid_->currentIndex());
    request.rule = static_cast<GridRule>(cboRule_->currentData().toInt());
    request.gridName = ProgramText(*cboGrid_);
    // A single-feature count needs a feature read from the source; a grid counts every cell and
    // skips this step.
    if (!grid && !source_.ReadFeature(request.feature)) return;
    if (!StatisticsGroup(request.group, request.groupName)) return;
    // Counted right away with an empty random control, because this control takes its charts from
    // the indexed cases.
    if (!CastsMoments(request.control)) return FinishCount(request, {});

    // Control moments are cast on a worker; the births come from the group's stored cases.
    std::vector<std::int32_t> ids;
    // Ids rather than positions cross to the worker, since it reads the cases through its own
    // store connection.
    for (const std::size_t at : request.group) ids.push_back(source_.IndexedCases()[at].id);
    struct Work {
        std::vector<TChartFeatures> control;
        std::string message;
        bool cast = false;
    };
    // Shared by the worker and the finished handler. The handler reads it only after the thread
    // has finished, so the results outlive the thread object without any lock.
    auto work = std::make_shared<Work>();
    // Each run gets a fresh flag. The lambda captures its own copy of the pointer, so the flag
    // outlives counter_ being cleared.
    counterStop_ = std::make_shared<std::atomic<bool>>(false);
    const std::string database = store_.DatabasePath();
    const std::string folder = store_.ProgramFolder();
    const auto count = static_cast<std::size_t>(spnSamples_->value());
    // Everything the worker uses is captured by value, including the request, the index settings
    // and the store paths, so it never touches the page or store_.
    counter_ = QThread::create([=, stop = counterStop_, settings = source_.IndexSettings()] {
        MRecordBase store;
        // A separate MRecordBase is opened on the same database for reading off the GUI thread. A
        // failed open or batch leaves cast false, with the store's error as the message.
        if (store.Open(database, folder, false) == -1 || !store.BeginBatch()) {
            work->message = store.GetLastError();
            return;
        }
        std::vector<TChartRequest> births;
        for (const std::int32_t id : ids) {
            // Cases that can no longer be read are skipped, so births may be fewer than the cases
            // in the group.
            if (TRecordData record; store.ReadCaseBatch(id, record)) {
                births.push_back(record.request);
            }
        }
        store.EndBatch();
        work->cast = CastRandomControl(request.control, births, count, request.seed, settings, 0,
                                       *stop, work->control, work->message);
    });
    // With the page as parent, the thread object is deleted with the page, after the destructor
    // has waited for it.
    counter_->setParent(this);
    labStats_->setText(Ui(Q("正在排" + std::to_string(count) + "个对照时刻的盘……")));
    emit CountingChanged();
    // Runs on the GUI thread once the worker has returned. counter_ is cleared and CountingChanged
    // emitted before any message box, so the controls can react. CountFinished follows on both
    // success and failure.
    connect(counter_, &QThread::finished, this, [this, request, work] {
        counter_->deleteLater();
        counter_ = nullptr;
        emit CountingChanged();
        if (!work->cast) {
            labStats_->clear();
            ShowError(window(), work->message);
        } else {
            FinishCount(request, work->control);
        }
        emit CountFinished();
    });
    counter_->start();
}

// For a single feature, counts the group against the cast charts or against the rest of the index.
// For a grid, collects feature pointers for group and control, builds grid_, and sets the label to
// its title, the number of marked cells and the left-out cases before ShowGrid draws it.
void ResearchStatisticsPage::FinishCount(const CountRequest& request,
                                         const std::vector<TChartFeatures>& randomControl) {
    const std::vector<TIndexedCase>& cases = source_.IndexedCases();
    const bool moments = CastsMoments(request.control);
    if (!request.grid) {
        const TFeatureCounts counts =
            moments ? CountAgainstCharts(cases, request.group, randomControl, request.feature)
                    : CountAgainstRest(cases, request.group, request.feature);
        if (counts.controlSize == 0) return ShowNotice(window(), kEmptyControl);
        return ShowCounts(counts, request);
    }
    std::vector<const TChartFeatures*> groupCharts;
    std::vector<const TChartFeatures*> controlCharts;
    // Marks the group's positions so that a rest control, built below, leaves them out.
    std::vector<bool> inGroup(cases.size(), false);
    for (const std::size_t at : request.group) {
        inGroup[at] = true;
        groupCharts.push_back(&cases[at].features);
    }
    if (moments) {
        // These pointers point into randomControl, which the caller owns for the length of this
        // call.
        for (const TChartFeatures& chart : randomControl) controlCharts.push_back(&chart);
    } else {
        for (std::size_t at = 0; at < cases.size(); ++at) {
            if (!inGroup[at]) controlCharts.push_back(&cases[at].features);
        }
    }
    // Either control can be empty, for example when the group covers every indexed case; then no
    // grid is built and grid_ keeps its previous content.
    if (controlCharts.empty()) return ShowNotice(window(), kEmptyControl);
    grid_ = BuildFeatureGrid(request.gridKind, groupCharts, controlCharts);
    grid_.rule = request.rule;
    std::string control = std::string(ControlNameOf(request.control).title);
    if (moments) control += "，种子" + std::to_string(request.seed);
    const ShownText title =
        ShownText(request.gridName + "：") + ShownText::Typed(request.groupName) +
        ShownText("（" + std::to_string(groupCharts.size()) + "个）对" + control + "（" +
                  std::to_string(controlCharts.size()) + "个）");
    // The plain title and group name are kept because ShowGrid, ExportGrid and SaveGridPicture use
    // them after the request is gone.
    gridTitle_ = title.Plain();
    groupName_ = request.groupName;
    std::size_t marked = 0;
    // Counts the cells that pass the chosen rule; this matches the " *" marks that ShowGrid puts
    // in the table.
    for (const TGridCell& cell : grid_.cells) marked += Marked(cell, grid_.rule) ? 1 : 0;
    labStats_->setText(
        Ui(title + ShownText("\n标记（" + std::string(RuleTitle(grid_.rule)) + "）：" +
                             std::to_string(marked) + "格" + LeftOutText())));
    ShowGrid();
}

// Writes three lines: the group's share, the control's share with its kind and seed, then the
// ratio with its 95% interval, the p-value with the test used, and a permutation p-value seeded
// like the control. For example, 6 of 20 against 30 of 200 shows 30.0% and 15.0%.
void ResearchStatisticsPage::ShowCounts(const TFeatureCounts& counts, const CountRequest& request) {
    const TFeatureComparison comparison = CompareCounts(counts);
    std::string controlName = std::string(ControlNameOf(request.control).title);
    if (CastsMoments(request.control)) controlName += "，种子" + std::to_string(request.seed);
    std::string text = "组：" + std::to_string(counts.groupSize) + "个命例，其中" +
                       std::to_string(counts.groupHits) + "个有此特征（" +
                       Percent(counts.groupHits, counts.groupSize) + "）\n";
    text += "对照（" + controlName + "）：" + std::to_string(counts.controlSize) + "个，其中" +
            std::to_string(counts.controlHits) + "个有此特征（" +
            Percent(counts.controlHits, counts.controlSize) + "）\n";
    text += "比值：" + Ratio(comparison.ratio) + "（95%置信区间 " + Ratio(comparison.ratioLow) +
            "～" + Ratio(comparison.ratioHigh) + "）　p值：" + Number("%.4g", comparison.pValue) +
            "（" + std::string(TestTitle(comparison.test)) + "）　置换检验p值：" +
            Number("%.4g", PermutationPValue(counts, kPermutations, request.seed)) + "（" +
            std::to_string(kPermutations) + "次）";
    labStats_->setText(Ui(Q(text + LeftOutText())));
}

// Refills the table from grid_, then renders the heat map at its natural size for the current
// script.
void ResearchStatisticsPage::ShowGrid() {
    grdFeatures_->clear();
    grdFeatures_->setRowCount(static_cast<int>(grid_.rows.size()));
    grdFeatures_->setColumnCount(static_cast<int>(grid_.columns.size()));
    QStringList rows;
    QStringList columns;
    for (const std::string& row : grid_.rows) rows << Ui(Q(row));
    for (const std::string& column : grid_.columns) columns << Ui(Q(column));
    grdFeatures_->setVerticalHeaderLabels(rows);
    grdFeatures_->setHorizontalHeaderLabels(columns);
    // Each cell shows ratio, p and q on three lines, with " *" when the rule marks it. The tooltip
    // gives raw hits and sizes, such as "4/20 对 10/200", and the ratio's interval.
    for (std::size_t r = 0; r < grid_.rows.size(); ++r) {
        for (std::size_t c = 0; c < grid_.columns.size(); ++c) {
            const TGridCell& cell = grid_.Cell(r, c);
            auto* item = new QTableWidgetItem(
                Q(Ratio(cell.comparison.ratio) + "\n" + Number("p=%.3g", cell.comparison.pValue) +
                  "\n" + Number("q=%.3g", cell.qValue) + (Marked(cell, grid_.rule) ? " *" : "")));
            item->setToolTip(
                Ui(Q(std::to_string(cell.counts.groupHits) + "/" +
                     std::to_string(cell.counts.groupSize) + " 对 " +
                     std::to_string(cell.counts.controlHits) + "/" +
                     std::to_string(cell.counts.controlSize) + "，比值95%置信区间 " +
                     Ratio(cell.comparison.ratioLow) + "～" + Ratio(cell.comparison.ratioHigh))));
            grdFeatures_->setItem(static_cast<int>(r), static_cast<int>(c), item);
        }
    }
    grdFeatures_->resizeColumnsToContents();
    grdFeatures_->resizeRowsToContents();
    // Once any grid is shown, this page never hides the warning again.
    labWarning_->show();

    // The title names the user's category, which stays as typed in either script.
    const std::vector<std::string> kept{groupName_};
    const ScriptTexts texts(CurrentTextScript(), kept);
    const QtFontMetrics qtMetrics;
    const HeatMapSize size =
        NaturalHeatMapSize(grid_, gridTitle_, ScriptFontMetrics(qtMetrics, texts));
    // Rendered at the widget's device pixel ratio so the picture stays sharp on high-density
    // screens.
    QImage picture = RenderDrawing(
        size.width, size.height, devicePixelRatioF(),
        [this](Canvas& canvas) { DrawFeatureHeatMap(canvas, grid_, gridTitle_); }, kept);
    imgHeatMap_->setPixmap(QPixmap::fromImage(std::move(picture)));
    imgHeatMap_->adjustSize();
}

void ResearchStatisticsPage::ExportGrid() {
    // Both saving actions refuse until a grid with cells has been built.
    if (grid_.cells.empty()) return ShowNotice(window(), "请先生成网格。");
    const std::optional<std::string> name =
        ChooseSaveName(window(), "导出网格", {QStringLiteral("csv格式 (*.csv)")}, {".csv"});
    if (!name) return;
    // The CSV text is prefixed with kUtf8Mark and written through WriteFileAtomically. A failure
    // names the file as the user typed it.
    if (!WriteFileAtomically(*name, std::string(kUtf8Mark) + FeatureGridCsv(grid_))) {
        ShowError(window(), ShownText("无法写入文件：") + ShownText::Typed(*name));
    }
}

void ResearchStatisticsPage::SaveGridPicture() {
    if (grid_.cells.empty()) return ShowNotice(window(), "请先生成网格。");
    const std::optional<std::string> name =
        ChooseSaveName(window(), "保存图片",
                       {QStringLiteral("png格式 (*.png)"), QStringLiteral("svg格式 (*.svg)"),
                        QStringLiteral("pdf格式 (*.pdf)")},
                       {".png", ".svg", ".pdf"});
    if (!name) return;
    std::string message;
    // The group name is passed as kept text, as in ShowGrid, so the saved picture keeps it as
    // typed.
    if (!WriteHeatMapFile(grid_, gridTitle_, *name, message, {{groupName_}})) {
        ShowError(window(), "无法保存图片：" + message);
    }
}

}  // namespace tavrel
