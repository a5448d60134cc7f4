#pragma once

#include <QMainWindow>
#include <memory>
#include <optional>

#include "chart/zx_china.h"
#include "main/case_commands.h"
#include "main/main_menus.h"
#include "main/main_regions.h"
#include "main/window_settings.h"
#include "platform/data_root.h"
#include "platform/ini_file.h"
#include "platform/script_font_metrics.h"
#include "platform/text_script.h"
#include "presentation/chart_view.h"
#include "qt/qt_font_metrics.h"
#include "qt/ui_font.h"
#include "records/case_store.h"
#include "records/record_data.h"

namespace tavrel {

class AnalysisPageMenu;
class AnnualPickerWindow;
class CaseTreeView;
class InputPanel;
class SkinMenu;
struct ReportRequest;

inline constexpr std::string_view kCloseTitle = "关闭";
inline constexpr std::string_view kCloseQuestion = "确定要关闭软件吗？";
inline constexpr std::string_view kNewCaseTitle = "新建";
inline constexpr std::string_view kNewCaseQuestion =
    "确定要开始建立一个新案例吗?这将清除现有评语！";
inline constexpr std::string_view kCastAnnualFirst = "请先排一个本命盘。";
// Asked when the typed clock time happened twice in its zone (summer time ending).
inline constexpr std::string_view kRepeatedHourTitle = "出生时间出现两次";
inline constexpr std::string_view kRepeatedHourQuestion =
    "\n\n是否按夏令时（第一次）排盘？选“否”则按标准时（第二次）排盘。";
// A save while the panel holds another birth than the chart on show.
inline constexpr std::string_view kPanelDiffersQuestion =
    "右边面板的出生时间或地点与显示的命盘不同。要按面板重新排盘后再保存吗？";
// The events the row below the pages lists at its first height.
inline constexpr int kEventRowsShown = 4;

// TFrmMain: the one main window of the program. The case tree on the left, the birth-entry
// panel on the right, in the middle the pages of the chart image, the analysis, the
// four-pillars sheet and the life's timeline above the comment editor and the case's events;
// one chart engine behind them. The case commands are its CaseCommands, the tools its
// ToolWindows.
class MainWindow : public QMainWindow, public CaseWindow {
    Q_OBJECT

  public:
    explicit MainWindow(DataRoot root, QWidget* parent = nullptr);
    ~MainWindow() override;

    QWidget& Window() override { return *this; }
    const DataRoot& Root() const override { return root_; }
    const CZxChina& Chart() const override { return *chart_; }
    ChartView& View() { return *view_; }
    const ChartView& View() const override { return *view_; }
    InputPanel& Panel() { return *regions_.panel; }
    const MainMenus& Menus() const { return menus_; }
    IniFile& SettingsFile() override { return settingsFile_; }
    const TRecordData& CurrentRecord() const { return record_; }
    TRecordData& CurrentRecord() override { return record_; }
    bool ChartValid() const override { return chartValid_; }
    bool StoredCaseMode() const { return cases_->StoredCaseMode(); }
    std::int32_t CurrentId() const { return cases_->CurrentId(); }

    // The case store on dat/tavrel.db, opened when the window is first shown. Dialogs that
    // change the stored cases (import, restore, categories) rebuild the tree afterwards; none
    // of them may run while Tree().Busy().
    MRecordBase& Store() override { return store_; }
    CaseTreeView& Tree() { return *regions_.tree; }

    TDateRec EnteredDate() const override;
    bool EnteredMale() const override;
    bool CastMoment(const PanelMoment& moment) override;
    bool CastTrialBirth(const TChartRequest& birth, const std::vector<TCaseEvent>& events) override;
    void ViewCase(std::int32_t id) override;
    void ShowSearchResults(const std::vector<std::int32_t>& ids) override;
    // 存新 / 存旧 (BtoSave, 保存命例).
    void SaveCase();

    // 合盘：选为第二人 and 合盘第二人: `second` is cast on an engine of its own and its stars go
    // on the outer ring of the chart on show, which then shows the pair chart (合盘). A new
    // natal cast clears it.
    bool ShowPairChart(const TChartRequest& second) override;
    // 合盘第二人 of the input panel: its entry as the second person.
    void PairFromPanel();
    // 本命盘: the panel's entry checked and cast; false when it was refused or failed, and the
    // chart on show is then still the one before.
    bool CastCommand();
    void ChooseRepeatedHour(TChartRequest& request);
    bool CastCurrentRecord() override;
    void CentreChartImage();
    // 新建.
    void NewCase();
    // 放大星图 (+1) and 缩小星图 (-1).
    void Zoom(int delta);
    // Draws the chart image and the analysis of what the chart view has on show.
    void RedrawChart();
    // After the annual-time picker cast an annual chart: it comes on show at once.
    void ShowCastAnnualChart();
    // A year chosen on the timeline: its annual chart (AnnualMomentOfYear) comes on show.
    void CastYearAnnualChart(int year);
    // Takes up what another process (or another connection) changed in the store: the count of
    // stored cases and the events on show. Run by a timer; tests call it.
    void FollowStore();
    // Before the program restarts or ends without closing the window: the window settings are
    // written and, while the stored cases are still the ones on show, a changed comment offered.
    void SettleBeforeEnd(bool casesKept) override;

  signals:
    // Every natal cast and the close destroy the annual-time picker.
    void CloseAnnualPicker();
    // 流年时间 with a chart cast: the annual-time picker opens.
    void AnnualPickerRequested();
    // 交角: the aspect-angle window.
    void AspectAngleRequested();

  protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void SetChartValid(bool valid) override;
    bool TakePanelEdits() override;
    void ShowStatus(const QString& text) override;
    void LoadWindowSettings();
    void SaveWindowSettings();
    void ConnectCommands();
    // The save commands go to the case commands; the tree's caption and loading state show in
    // the window.
    void ConnectCaseCommands();
    // The other windows: the tools, the annual-time picker, the report, the skins, and the
    // dialogs apart from the chart.
    void ConnectWindows();
    void OpenAnnualPicker();
    // 导出报告…: the report dialog over the chart on show.
    void OpenReportDialog();
    // The report's rectification section: the command line's default scan of the case's events.
    void RectifyForReport(ReportRequest& request) const;
    // The panel's name, cleaned (with its message) and shown back in the panel.
    std::string TakeNameFromPanel();
    // The birth the panel shows, read as a cast reads it; nothing when the year or coordinates
    // cannot be read (with `report`, after telling the user why).
    std::optional<TChartRequest> ReadPanel(bool report);
    // The natal cast of `request` on an engine of its own, which then becomes the chart
    // engine; when it fails, its message is shown and the engine keeps the chart it had.
    bool CastNatal(const TChartRequest& request);
    // Casts `request`; when it cannot be cast, the chart on show stays as it was.
    bool CastRequest(const TChartRequest& request);
    // After a natal cast: the default annual chart, the natal chart on show, the sheet, the
    // events of the case.
    void ShowNewCast();
    // The chart image and the sheet at the screen's pixel density, the analysis left as it is.
    void RenderPictures();
    QSize FirstStartSize() const;
    // The height of the row of the comment and the events: the stored one, or at first enough
    // for kEventRowsShown events.
    int CommentRowHeight() const;
    double PixelRatio() const;

    DataRoot root_;
    IniFile settingsFile_;
    WindowSettings settings_;
    // Star labels and other texts are measured as the script draws them.
    QtFontMetrics qtMetrics_;
    ScriptTexts metricTexts_{CurrentTextScript(), {}};
    ScriptFontMetrics metrics_{qtMetrics_, metricTexts_};
    std::unique_ptr<CZxChina> chart_;
    std::unique_ptr<CZxChina> pairChart_;  // the second person of a pair chart
    std::unique_ptr<ChartView> view_;
    TRecordData record_;
    bool chartValid_ = false;
    bool shownOnce_ = false;

    MRecordBase store_;
    MUiFont fonts_;
    std::unique_ptr<AnnualPickerWindow> picker_;
    AnalysisPageMenu* pageMenu_ = nullptr;
    SkinMenu* skins_ = nullptr;
    MainMenus menus_{};
    MainRegions regions_;
    CaseCommands* cases_ = nullptr;
};

}  // namespace tavrel
