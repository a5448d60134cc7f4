/*
 * Runs birth-time rectification for one stored case. Start re-reads the case and its events and
 * prepares a scan input from the rules file and dat/set.ini. It then runs Rectify on a QThread
 * while a timer polls the shared progress counters into the bar. The thread's finished signal
 * passes the report to TakeResult, and ShowResult fills the score plot and the interval ranking.
 * Choosing a candidate, on the plot or in the list, casts a trial chart through the Workbench, and
 * Adopt writes the chosen time back to the case with a comment line. Closing or destroying the
 * window cancels the worker and waits for it.
 */
#include "tools/rectification_window.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTextCursor>
#include <QTextEdit>
#include <QThread>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <tuple>

#include "calendar/display_date.h"
#include "chart/load_settings.h"
#include "chart/time_grid.h"
#include "platform/data_root.h"
#include "presentation/rectification_text.h"
#include "presentation/script_canvas.h"
#include "qt/interface_script.h"
#include "qt/message_seam.h"
#include "qt/named_widget.h"
#include "qt/qt_canvas.h"
#include "qt/qt_text.h"
#include "qt/rich_text_bridge.h"
#include "qt/ui_font.h"
#include "records/case_store.h"
#include "records/comment_files.h"
#include "shell/workbench.h"

namespace tavrel {
namespace {

// Twelve hours, or 720 minutes, on either side of the entered time.
constexpr int kMostAroundMinutes = 12 * 60;
constexpr int kMostShuffles = 10000;
// While a scan runs, the progress bar is refreshed every 100 ms.
constexpr int kPollMs = 100;
// The list shows the best intervals; the rest score too little to be read.
constexpr std::size_t kIntervalsListed = 20;

// The birth entry as the user typed it: a lunar date says so.
std::string EntryText(const TChartRequest& r) {
    // For example, a lunar leap-month entry reads "农历闰月 " followed by the formatted minute, while
    // a solar entry is only the formatted minute.
    const std::string clock = FormatDisplayMinute({r.year, r.month, r.day, r.hour, r.minute});
    if (r.isLunar == 0) return clock;
    return std::string(r.isLeapMonth != 0 ? "农历闰月 " : "农历 ") + clock;
}

bool SameEntry(const TChartRequest& a, const TChartRequest& b) {
    // The name and other fields are left out: only the birth moment and its calendar kind decide
    // whether the stored entry is still the one that was scanned.
    return std::tie(a.year, a.month, a.day, a.hour, a.minute, a.isLunar, a.isLeapMonth) ==
           std::tie(b.year, b.month, b.day, b.hour, b.minute, b.isLunar, b.isLeapMonth);
}

// The line added to the comment file: in the file the editor keeps, so its formatting stays;
// a case without a file gets one with the whole comment.
bool AppendCommentLine(const std::string& folder, const TRecordData& record,
                       const std::string& line) {
    const std::optional<std::string> existing = FindCommentFileIn(folder, record.remarkFile);
    if (!existing) {
        // A case with no comment file gets a new file holding the whole remark text. Adopt has
        // already appended the new line to that text.
        return WriteCommentFile(CommentFileIn(folder, record.remarkFile), record.remarkText);
    }
    // The file is loaded into an off-screen editor and the line is added as a new block at the
    // end, so the earlier text keeps its formatting. The file is then written back as RTF.
    QTextEdit editor;
    if (!LoadTextFile(editor, *existing)) return false;
    QTextCursor cursor(editor.document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertBlock();
    cursor.insertText(Q(line));
    return SaveTextFile(*editor.document(), *existing, TextFileKind::kRtf);
}

}  // namespace

RectificationPlotView::RectificationPlotView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("PlotRectify"));
    setAccessibleName(Ui("得分图"));
    // Half the designed height, so the plot can give up room to the ranking list.
    setMinimumHeight(kRectificationPlotHeight / 2);
}

void RectificationPlotView::Show(TRectificationPlot plot) {
    // Show only stores the plot and schedules a repaint; paintEvent draws everything from plot_.
    plot_ = std::move(plot);
    update();
}

QSize RectificationPlotView::sizeHint() const {
    return {kRectificationPlotWidth, kRectificationPlotHeight};
}

void RectificationPlotView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QtCanvas canvas(painter, width(), height());
    ScriptCanvas shown(canvas, texts_);
    DrawRectificationPlot(shown, plot_);
}

void RectificationPlotView::mousePressEvent(QMouseEvent* event) {
    // The click's x position is mapped to a candidate. Only candidates with a non-negative score
    // are reported.
    const auto candidate =
        RectificationCandidateAt(plot_, width(), static_cast<int>(event->position().x()));
    if (candidate && plot_.scores[*candidate] >= 0) emit CandidateClicked(*candidate);
}

RectificationWindow::RectificationWindow(Workbench& bench, std::int32_t caseId, MUiFont& fonts,
                                         QWidget* parent)
    : QWidget(parent, Qt::Window),
      bench_(bench),
      caseId_(caseId),
      progress_(std::make_shared<TScanProgress>()) {
    setObjectName(QStringLiteral("FrmRectify"));
    BuildControls();
    // The plot draws its texts at the sizes of the drawings it shares with the report.
    fonts.ScaleForm(*this, {QStringLiteral("PlotRectify")});
    // The title and the label come from the stored case. When it cannot be read, the label shows
    // the store's error instead.
    if (bench_.Store().ReadCase(caseId_, record_)) {
        setWindowTitle(
            Ui(kRectifyTitle + ShownText(" — ") + ShownText::Typed(record_.request.name)));
        birth_->setText(Ui(ShownText::Typed(record_.request.name) + "  出生时间 " +
                           EntryText(record_.request)));
    } else {
        setWindowTitle(Ui(kRectifyTitle));
        birth_->setText(Ui(bench_.Store().GetLastError()));
    }
}

// The thread's finished handler refers to this window, so the worker is cancelled and joined
// before the window goes away.
RectificationWindow::~RectificationWindow() { StopWorker(); }

void RectificationWindow::BuildControls() {
    auto* layout = new QVBoxLayout(this);
    birth_ = Named(new QLabel(this), "LblRectifyBirth");
    layout->addWidget(birth_);

    auto* choice = new QHBoxLayout;
    kind_ = Named(new QComboBox(this), "CboRectifyWindow");
    kind_->setAccessibleName(Ui("候选范围"));
    kind_->addItems({Ui("出生时间前后"), Ui("本时辰"), Ui("全天")});
    around_ = Named(new QSpinBox(this), "SpnRectifyAround");
    around_->setAccessibleName(Ui("前后分钟"));
    around_->setRange(1, kMostAroundMinutes);
    // The default values come from TRectificationChoice.
    around_->setValue(TRectificationChoice{}.around);
    around_->setSuffix(Ui(" 分钟"));
    step_ = Named(new QSpinBox(this), "SpnRectifyStep");
    step_->setAccessibleName(Ui("步长"));
    step_->setRange(1, 60);
    step_->setSuffix(Ui(" 分钟"));
    shuffles_ = Named(new QSpinBox(this), "SpnRectifyShuffles");
    shuffles_->setAccessibleName(Ui("打乱次数"));
    // Zero shuffles is allowed; ShowResult then reports that no shuffle test was done.
    shuffles_->setRange(0, kMostShuffles);
    shuffles_->setValue(TRectificationChoice{}.shuffles);
    start_ = Named(new QPushButton(Ui("开始"), this), "BtnRectifyStart");
    cancel_ = Named(new QPushButton(Ui("取消"), this), "BtnRectifyCancel");
    bar_ = Named(new QProgressBar(this), "PrgRectify");
    for (QWidget* w : std::initializer_list<QWidget*>{kind_, around_}) choice->addWidget(w);
    choice->addWidget(new QLabel(Ui("步长"), this));
    choice->addWidget(step_);
    choice->addWidget(new QLabel(Ui("打乱"), this));
    choice->addWidget(shuffles_);
    choice->addWidget(start_);
    choice->addWidget(cancel_);
    choice->addWidget(bar_, 1);
    layout->addLayout(choice);

    status_ = Named(new QLabel(this), "LblRectifyStatus");
    status_->setWordWrap(true);
    layout->addWidget(status_);
    plot_ = new RectificationPlotView(this);
    layout->addWidget(plot_, 2);
    ranking_ = Named(new QTreeWidget(this), "TreeRectifyRanking");
    ranking_->setAccessibleName(Ui("候选时间排名"));
    ranking_->setHeaderHidden(true);
    layout->addWidget(ranking_, 2);
    luck_ = Named(new QLabel(this), "LblRectifyLuck");
    luck_->setWordWrap(true);
    layout->addWidget(luck_);
    auto* caveat = Named(new QLabel(Ui(kRectificationCaveat), this), "LblRectifyCaveat");
    caveat->setWordWrap(true);
    layout->addWidget(caveat);

    auto* adoptRow = new QHBoxLayout;
    chosenText_ = Named(new QLabel(Ui(kRectifyChooseFirst), this), "LblRectifyChosen");
    adopt_ = Named(new QPushButton(Ui("采用"), this), "BtnRectifyAdopt");
    adoptRow->addWidget(chosenText_, 1);
    adoptRow->addWidget(adopt_);
    layout->addLayout(adoptRow);

    poll_ = new QTimer(this);
    poll_->setInterval(kPollMs);
    connect(poll_, &QTimer::timeout, this, &RectificationWindow::ShowProgress);
    connect(kind_, &QComboBox::currentIndexChanged, this,
            [this](int index) { around_->setEnabled(index == 0); });
    connect(start_, &QPushButton::clicked, this, &RectificationWindow::Start);
    connect(cancel_, &QPushButton::clicked, this, &RectificationWindow::Cancel);
    connect(adopt_, &QPushButton::clicked, this, &RectificationWindow::Adopt);
    connect(plot_, &RectificationPlotView::CandidateClicked, this,
            &RectificationWindow::ChooseCandidate);
    connect(ranking_, &QTreeWidget::itemClicked, this, &RectificationWindow::IntervalChosen);
    SetRunning(false);
    resize(kRectificationPlotWidth + 40, kRectificationPlotHeight * 2);
}

void RectificationWindow::SetRunning(bool running) {
    // While a scan runs, the choices and Start are locked and Cancel is enabled. Adopt needs a
    // finished result and a chosen candidate. The poll timer runs only during a scan.
    for (QWidget* w : std::initializer_list<QWidget*>{kind_, step_, shuffles_, start_}) {
        w->setEnabled(!running);
    }
    around_->setEnabled(!running && kind_->currentIndex() == 0);
    cancel_->setEnabled(running);
    adopt_->setEnabled(!running && result_ != nullptr && chosen_.has_value());
    if (running) {
        poll_->start();
    } else {
        poll_->stop();
    }
}

void RectificationWindow::Start() {
    if (Busy()) return;
    // A fresh progress object makes each scan start uncancelled and counting from zero.
    progress_ = std::make_shared<TScanProgress>();
    result_.reset();
    chosen_.reset();
    plot_->Show({});
    ranking_->clear();
    luck_->clear();
    chosenText_->setText(Ui(kRectifyChooseFirst));
    MRecordBase& store = bench_.Store();
    std::string error;
    // The case and its events are re-read on each Start, so the scan uses what is stored now
    // rather than what the constructor read.
    if (!store.ReadCase(caseId_, record_) || !store.ReadCaseEvents(caseId_, events_)) {
        error = store.GetLastError();
    }
    // The list index is cast to ScanWindowKind, so the order of the three entries has to follow
    // that enum.
    const TRectificationChoice choice{static_cast<ScanWindowKind>(kind_->currentIndex()),
                                      around_->value(), step_->value(), shuffles_->value()};
    TRectificationInput input;
    if (error.empty()) {
        const DataRoot& root = bench_.Root();
        PrepareRectification(DataPath(root, kRectificationRulesFile),
                             LoadSettingsFile(DataPath(root, "dat/set.ini")), record_.request,
                             events_, choice, input, error);
    }
    if (!error.empty()) {
        // Preparation errors take the same path as a failed scan. TakeResult does not read the
        // report when the error is set.
        TakeResult(nullptr, error);
        return;
    }
    // scanned_ records the entry this scan started from; Adopt checks the stored case against it.
    scanned_ = record_.request;
    birth_->setText(
        Ui(ShownText::Typed(record_.request.name) + "  出生时间 " + EntryText(record_.request)));
    auto report = std::make_shared<TRectificationReport>();
    auto problem = std::make_shared<ShownText>();
    // The worker keeps its own hold on the progress it counts in.
    worker_ = QThread::create(
        [input = std::move(input), report, problem, progress = progress_]() mutable {
            input.progress = progress.get();
            Rectify(input, *report, *problem);
        });
    connect(worker_, &QThread::finished, this, [this, report, problem] {
        // wait makes sure the thread's run has returned, and deleteLater is used because this
        // object is the sender of the signal being handled.
        worker_->wait();
        worker_->deleteLater();
        worker_ = nullptr;
        TakeResult(report, *problem);
    });
    status_->setText(Ui("正在排盘计分…"));
    bar_->setValue(0);
    SetRunning(true);
    worker_->start();
}

void RectificationWindow::Cancel() {
    if (Busy()) progress_->cancelled = true;
}

void RectificationWindow::StopWorker() {
    if (worker_ == nullptr) return;
    progress_->cancelled = true;
    worker_->wait();
    delete worker_;
    worker_ = nullptr;
}

void RectificationWindow::TakeResult(std::shared_ptr<TRectificationReport> report,
                                     const ShownText& error) {
    // Cancellation takes precedence: a cancelled scan shows no result, even if the worker had
    // completed.
    if (progress_->cancelled) {
        status_->setText(Ui(kRectifyCancelled));
    } else if (!error.empty()) {
        // The events as they stand cannot be ranked: nothing is shown and nothing can be stored.
        status_->setText(Ui(error));
        ShowNotice(this, error);
    } else {
        result_ = std::make_unique<TRectificationReport>(std::move(*report));
        ShowResult();
    }
    // The bar is shown full only after a successful scan; otherwise it drops back to 0.
    bar_->setValue(error.empty() && !progress_->cancelled ? bar_->maximum() : 0);
    SetRunning(false);
    // Emitted at the end of every scan, whether it was cancelled, failed or completed.
    emit ScanFinished();
}

void RectificationWindow::ShowProgress() {
    // The total is 0 until the worker has counted its work, and a maximum of at least 1 keeps the
    // bar's range valid.
    bar_->setMaximum(std::max(1, progress_->total.load()));
    bar_->setValue(progress_->done.load());
}

void RectificationWindow::ShowResult() {
    const TRectificationReport& report = *result_;
    const std::vector<TCandidateChart>& candidates = report.charts.Candidates();
    // The status reads, for example, "候选时间 A — B，共 N 个", built from the first and last candidate
    // clocks.
    ShownText status = "候选时间 " + FormatDisplayMinute(candidates.front().clock) + " — " +
                       FormatDisplayMinute(candidates.back().clock) + "，共 " +
                       std::to_string(candidates.size()) + " 个";
    for (const ShownText& warning : report.warnings) status += "\n注意：" + warning;
    status_->setText(Ui(status));
    plot_->Show(RectificationPlotOf(report.charts, report.ranking));
    const std::vector<TCandidateInterval>& intervals = report.ranking.intervals;
    // At most 20 intervals are listed. Each top row keeps its interval's index in Qt::UserRole, so
    // that IntervalChosen can find it.
    for (std::size_t i = 0; i < intervals.size() && i < kIntervalsListed; ++i) {
        auto* item = new QTreeWidgetItem(ranking_, {Ui(IntervalHeading(report, i))});
        item->setData(0, Qt::UserRole, static_cast<qulonglong>(i));
        // The hit texts use the sex of the interval's first candidate.
        const bool male = candidates[intervals[i].first].male;
        for (const TTimingHit& hit : intervals[i].hits) {
            new QTreeWidgetItem(item, {Ui(HitText(hit, report.events, male))});
        }
    }
    ranking_->expandToDepth(0);
    std::string luck = report.shuffles == 0 ? "未做打乱检验。" : LuckText(report) + "。";
    if (intervals.size() > 1) {
        // The gap text comes first, and only when there are at least two intervals to compare.
        luck = GapText(report.ranking) + "。" + luck;
    }
    luck_->setText(Ui(luck));
}

void RectificationWindow::IntervalChosen() {
    QTreeWidgetItem* item = ranking_->currentItem();
    if (result_ == nullptr || item == nullptr) return;
    // A click on a hit row counts as a click on its interval.
    if (item->parent() != nullptr) item = item->parent();
    const TCandidateInterval& interval =
        result_->ranking.intervals[item->data(0, Qt::UserRole).toULongLong()];
    // The middle of the interval stands farthest from the times where its hits change.
    ChooseCandidate((interval.first + interval.last) / 2);
}

void RectificationWindow::ChooseCandidate(std::size_t c) {
    if (result_ == nullptr || c >= result_->charts.Candidates().size()) return;
    // A candidate whose cast flag is false cannot be chosen.
    if (!result_->charts.Candidates()[c].cast) return;
    chosen_ = c;
    const int score = result_->ranking.scores[c];
    chosenText_->setText(
        Ui("选定 " + EntryText(ChosenBirth()) + "  得分 " + std::to_string(score)));
    // Re-evaluates whether Adopt can be enabled, now that a candidate is chosen.
    SetRunning(false);
    bench_.CastTrialBirth(ChosenBirth(), events_);
}

TChartRequest RectificationWindow::ChosenBirth() const {
    const TDateRec clock = result_->charts.Candidates()[*chosen_].clock;
    const TDateRec given = result_->charts.GivenClock();
    TChartRequest birth = scanned_;
    birth.hour = clock.hour;
    birth.minute = clock.minute;
    // On the given day the date stays as entered, lunar or solar; past midnight the candidate
    // is its solar clock reading.
    if (std::tie(clock.year, clock.month, clock.day) !=
        std::tie(given.year, given.month, given.day)) {
        birth.year = clock.year;
        birth.month = clock.month;
        birth.day = clock.day;
        birth.isLunar = 0;
        birth.isLeapMonth = 0;
    }
    return birth;
}

void RectificationWindow::Adopt() {
    if (result_ == nullptr || !chosen_) {
        ShowNotice(this, kRectifyChooseFirst);
        return;
    }
    const TChartRequest birth = ChosenBirth();
    const std::string from = EntryText(scanned_);
    const std::string to = EntryText(birth);
    if (!AskYesNo(this, kRectifyTitle,
                  "把“" + ShownText::Typed(scanned_.name) + "”的出生时间从 " + from + " 改为 " +
                      to + "？\n原来的时间会记在命例的评语里。")) {
        return;
    }
    // The main window first settles a comment being edited for the case, so the line below is
    // added to what the user wrote.
    bench_.ViewCase(caseId_);
    MRecordBase& store = bench_.Store();
    TRecordData record;
    // The case is read again here, so the update starts from what is stored rather than from
    // record_.
    if (!store.ReadCase(caseId_, record)) {
        ShowError(this, store.GetLastError());
        return;
    }
    // If the stored entry no longer matches the scanned one, the candidate's offset would apply to
    // a different time, so nothing is saved.
    if (!SameEntry(record.request, scanned_)) {
        ShowNotice(this, "命例的出生时间已在别处改过，没有保存；请重新开始。");
        return;
    }
    // The line records the old entry, today's date and the new entry.
    const std::string line = "出生时间原为 " + from + "，" + FormatDisplayDate(LocalClockNow()) +
                             " 校正时辰改为 " + to + "。";
    TChartRequest& stored = record.request;
    std::tie(stored.year, stored.month, stored.day, stored.hour, stored.minute, stored.isLunar,
             stored.isLeapMonth) = std::tie(birth.year, birth.month, birth.day, birth.hour,
                                            birth.minute, birth.isLunar, birth.isLeapMonth);
    // A newline is added only between existing text and the new line.
    record.remarkText += (record.remarkText.empty() ? "" : "\n") + line;
    if (!IsUsableCommentBase(record.remarkFile)) {
        // A case without a usable comment base gets a file name here, so AppendCommentLine has a
        // file to write to.
        store.MakeCommentFileName(record, record.remarkFile);
    }
    // The case is updated first, so a comment file that cannot be written still leaves the new
    // time stored, and the message says so.
    if (!store.UpdateCase(caseId_, record)) {
        ShowError(this, store.GetLastError());
        return;
    }
    if (!AppendCommentLine(store.Comments(), record, line)) {
        ShowError(this, "出生时间已保存，但评语文件写不进去：" + line);
    }
    // Later adoptions compare against the time just stored.
    scanned_ = birth;
    birth_->setText(Ui(ShownText::Typed(stored.name) + "  出生时间 " + to));
    // The scan was of the old time: its offsets no longer read from the stored one.
    result_.reset();
    chosen_.reset();
    SetRunning(false);
    status_->setText(Ui("已采用 " + to + "。"));
    // The main window is shown the case again, now with its new birth time.
    bench_.ViewCase(caseId_);
}

void RectificationWindow::closeEvent(QCloseEvent* event) {
    // The worker is cancelled and joined before the window closes.
    StopWorker();
    QWidget::closeEvent(event);
}

}  // namespace tavrel
