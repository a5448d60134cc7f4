#pragma once

#include <QWidget>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/script_texts.h"
#include "platform/text_script.h"
#include "presentation/rectification_plot.h"
#include "records/record_data.h"
#include "research/rectification_scan.h"

class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QThread;
class QTimer;
class QTreeWidget;

namespace tavrel {

class MUiFont;
class Workbench;

inline constexpr std::string_view kRectifyTitle = "校正时辰";
inline constexpr std::string_view kRectifyCancelled = "已取消，没有结果。";
inline constexpr std::string_view kRectifyChooseFirst = "请先在图上或排名中选一个候选时间。";

// The score plot of a scan: a click on a candidate chooses it.
class RectificationPlotView : public QWidget {
    Q_OBJECT

  public:
    explicit RectificationPlotView(QWidget* parent = nullptr);
    void Show(TRectificationPlot plot);
    QSize sizeHint() const override;

  signals:
    void CandidateClicked(std::size_t candidate);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    TRectificationPlot plot_;
    // The plot's labels in the script the window is shown in.
    const ScriptTexts texts_{CurrentTextScript(), {}};
};

// 校正时辰: the birth time of a stored case tried against its events. The window choice, 开始
// and 取消 with the scan on a worker thread, the plot (a click casts that time in the main window
// with the events on its timeline), the ranked intervals with their hits, the luck figure and
// the caveat; 采用 stores the chosen time on the case after asking, the old one kept in its
// comment.
class RectificationWindow : public QWidget {
    Q_OBJECT

  public:
    RectificationWindow(Workbench& bench, std::int32_t caseId, MUiFont& fonts,
                        QWidget* parent = nullptr);
    ~RectificationWindow() override;

    std::int32_t CaseId() const { return caseId_; }
    // A scan is running.
    bool Busy() const { return worker_ != nullptr; }
    // The last scan's result, when it ended well.
    const TRectificationReport* Result() const { return result_.get(); }
    // Chooses candidate `c` of the result, as a click on the plot does.
    void ChooseCandidate(std::size_t c);

    // 开始: the case and its events read from the store and the scan started.
    void Start();
    void Cancel();
    // 采用.
    void Adopt();

  signals:
    // A scan ended: with a result, refused, or cancelled.
    void ScanFinished();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void BuildControls();
    void SetRunning(bool running);
    void TakeResult(std::shared_ptr<TRectificationReport> report, const ShownText& error);
    void ShowResult();
    void ShowProgress();
    void IntervalChosen();
    // Stops a running scan and waits for its thread, its result thrown away.
    void StopWorker();
    // The chosen candidate's birth entry, its date as entered unless the time passes midnight.
    TChartRequest ChosenBirth() const;

    Workbench& bench_;
    const std::int32_t caseId_;
    TRecordData record_;
    std::vector<TCaseEvent> events_;
    TChartRequest scanned_;
    std::shared_ptr<TScanProgress> progress_;
    QThread* worker_ = nullptr;
    std::unique_ptr<TRectificationReport> result_;
    std::optional<std::size_t> chosen_;

    QComboBox* kind_ = nullptr;
    QSpinBox* around_ = nullptr;
    QSpinBox* step_ = nullptr;
    QSpinBox* shuffles_ = nullptr;
    QPushButton* start_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QProgressBar* bar_ = nullptr;
    QTimer* poll_ = nullptr;
    QLabel* birth_ = nullptr;
    QLabel* status_ = nullptr;
    RectificationPlotView* plot_ = nullptr;
    QTreeWidget* ranking_ = nullptr;
    QLabel* luck_ = nullptr;
    QLabel* chosenText_ = nullptr;
    QPushButton* adopt_ = nullptr;
};

}  // namespace tavrel
