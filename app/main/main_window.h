#pragma once

#include <QMainWindow>
#include <memory>
#include <optional>

#include "chart/zx_china.h"
#include "main/main_menus.h"
#include "main/window_settings.h"
#include "places/custom_place.h"
#include "platform/data_root.h"
#include "platform/ini_file.h"
#include "platform/script_font_metrics.h"
#include "platform/text_script.h"
#include "presentation/chart_view.h"
#include "qt/qt_font_metrics.h"
#include "qt/ui_font.h"
#include "records/case_store.h"
#include "records/record_data.h"
#include "shell/workbench.h"

class QSplitter;
class QTabWidget;
class QTextEdit;

namespace tavrel {

class AnalysisPageMenu;
class CaseEventsPane;
class AnnualPickerWindow;
class CaseSearchCommands;
class CaseTreeView;
class ChartPage;
class InputPanel;
class SheetPage;
class SkinMenu;
class TimelinePage;

inline constexpr std::string_view kCloseTitle = "关闭";
inline constexpr std::string_view kCloseQuestion = "确定要关闭软件吗？";
inline constexpr std::string_view kNewCaseTitle = "新建";
inline constexpr std::string_view kNewCaseQuestion =
    "确定要开始建立一个新案例吗?这将清除现有评语！";
inline constexpr std::string_view kCommentChangedQuestion = "当前评语文本已改变，要保存吗？";
inline constexpr std::string_view kCastAnnualFirst = "请先排一个本命盘。";
inline constexpr std::string_view kCaseCommentChangedQuestion = "当前命例评语已改变，要保存吗？";
inline constexpr std::string_view kCastBeforeSaving = "请先排一个正确的盘后再保存";
inline constexpr std::string_view kUpdateCaseQuestion = "要修改“%s”这条记录吗？";
// 存旧 of a chart cast from another birth than the stored one.
inline constexpr std::string_view kUpdateCaseBirthQuestion =
    "要修改“%s”这条记录吗？它的出生时间和地点将改为当前命盘的。";
// A save while the panel holds another birth than the chart on show.
// Asked when the typed clock time happened twice in its zone (summer time ending).
inline constexpr std::string_view kRepeatedHourTitle = "出生时间出现两次";
inline constexpr std::string_view kRepeatedHourQuestion =
    "\n\n是否按夏令时（第一次）排盘？选“否”则按标准时（第二次）排盘。";
inline constexpr std::string_view kPanelDiffersQuestion =
    "右边面板的出生时间或地点与显示的命盘不同。要按面板重新排盘后再保存吗？";
inline constexpr std::string_view kCaseUpdated = "已保存编辑后的命例。";
inline constexpr std::string_view kStoreReplacedNotice =
    "案例数据已被另一个程序整理、还原或删除，已重新打开，案例树已刷新。";
// How often the window looks whether another process has replaced the store's file.
inline constexpr int kStoreWatchMs = 2000;
inline constexpr std::string_view kSelectCaseFirst = "请先选择一个案例！";
inline constexpr std::string_view kDeleteShownCaseQuestion = "确定要删除当前正在查看的案例吗？";
inline constexpr std::string_view kFindNameTitle = "表内姓名查找";
inline constexpr std::string_view kFindNamePrompt = "请输入要查找的完整姓名：            ";
inline constexpr std::string_view kNameNotFound = "没有找到！";

// TFrmMain: the one main window of the program. The case tree on the left, the birth-entry
// panel on the right, in the middle the pages of the chart image, the analysis, the
// four-pillars sheet and the life's timeline above the comment editor and the case's events;
// one chart engine behind them.
class MainWindow : public QMainWindow, public Workbench {
    Q_OBJECT

  public:
    explicit MainWindow(DataRoot root, QWidget* parent = nullptr);
    ~MainWindow() override;

    QWidget& Window() override { return *this; }
    const DataRoot& Root() const override { return root_; }
    const CZxChina& Chart() const override { return *chart_; }
    ChartView& View() { return *view_; }
    const ChartView& View() const override { return *view_; }
    InputPanel& Panel() { return *panel_; }
    const MainMenus& Menus() const { return menus_; }
    IniFile& SettingsFile() override { return settingsFile_; }
    TDateRec EnteredDate() const override;
    bool EnteredMale() const override;
    bool CastMoment(const PanelMoment& moment) override;
    const TRecordData& CurrentRecord() const { return record_; }
    TRecordData& CurrentRecord() { return record_; }
    bool ChartValid() const { return chartValid_; }
    // Stored-case mode: the case on show is a stored one (the case commands set it).
    void SetStoredCaseMode(bool stored) { storedCaseMode_ = stored; }
    bool StoredCaseMode() const { return storedCaseMode_; }
    std::int32_t CurrentId() const { return currentId_; }

    // The case store on dat/tavrel.db, opened when the window is first shown. Dialogs that
    // change the stored cases (import, restore, categories) call Tree().BuildTree(...) or
    // RefreshTree() afterwards; none of them may run while Tree().Busy().
    MRecordBase& Store() override { return store_; }
    CaseTreeView& Tree() { return *tree_; }
    // The shown cases again, in the current view and order (刷新显示).
    void RefreshTree();

    // The case commands on the tree's selected case; each refuses while the tree is busy.
    void ViewSelectedCase();
    // 合盘：选为第二人: the tree's selected case is cast on an engine of its own and its stars go
    // on the outer ring of the chart on show, which then shows the pair chart (合盘). A new
    // natal cast clears it.
    void PairSelectedCase();
    bool ShowPairChart(const TChartRequest& second);
    // 合盘第二人 of the input panel: its entry as the second person.
    void PairFromPanel();
    // 查看命例 of the stored case `id`, wherever it was chosen.
    void ViewCase(std::int32_t id) override;
    // The result list of 条件查找 and 模糊查找 over `ids`, from which cases go to the tree.
    void ShowSearchResults(const std::vector<std::int32_t>& ids) override;
    // True, with the message, while the case tree is loading: case commands wait for it.
    bool RefusedWhileLoading();
    // 存新 / 存旧 (BtoSave, 保存命例).
    void SaveCase();
    void DeleteSelectedCase();
    void MoveSelectedCase(const std::string& category);
    // 表内姓名查找: the first case node whose name matches.
    bool FindCaseByName(const std::string& typed);

    // 本命盘: the panel's entry checked and cast; false when it was refused or failed, and the
    // chart on show is then still the one before.
    bool CastCommand();
    void ChooseRepeatedHour(TChartRequest& request);
    // The cast of the current record and everything that follows it.
    bool CastCurrentRecord();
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
    // Before the program restarts or ends without closing the window: the window settings are
    // written and, while the stored cases are still the ones on show, a changed comment offered.
    void SettleBeforeEnd(bool casesKept);

  signals:
    // Every natal cast and the close destroy the annual-time picker.
    void CloseAnnualPicker();
    // 流年时间 with a chart cast: the annual-time picker opens.
    void AnnualPickerRequested();
    // The save command of the case on show (存新, 保存命例, a changed comment at close).
    void SaveCaseRequested();
    // 交角: the aspect-angle window.
    void AspectAngleRequested();

  protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

    // Opens the store and shows the newest cases.
    void OpenCaseStore();
    void FillInitialTree();
    // Opens the store again when another process has replaced its file, and says so.
    void FollowReplacedStore();

  private:
    void BuildRegions();
    void LoadWindowSettings();
    void SaveWindowSettings();
    void ConnectCommands();
    // The other windows: the annual-time picker, the place dialogs, the skins, the help.
    void ConnectWindows();
    void OpenAnnualPicker();
    // 选项 › 界面文字: kept for the next start.
    void ChooseInterfaceScript(TextScript script);
    // 导出报告…: the report dialog over the chart on show.
    void OpenReportDialog();
    void ChooseCustomPlace();
    void EditCityCoordinates();
    void SetChartValid(bool valid);
    // The panel's name, cleaned (with its message) and shown back in the panel.
    std::string TakeNameFromPanel();
    // The birth the panel shows, read as a cast reads it; nothing when the year or coordinates
    // cannot be read (with `report`, after telling the user why).
    std::optional<TChartRequest> ReadPanel(bool report);
    // Casts `request`; when it cannot be cast, the chart on show stays as it was.
    bool CastRequest(const TChartRequest& request);
    // Before a save: the panel's name and place name are taken; another birth in the panel is
    // cast first when the user says so. False when nothing is to be saved.
    bool TakePanelEdits();
    // Whether the chart on show was cast from the birth of the stored case.
    bool ShownBirthIsStored() const;
    // The events of the stored case on show, for its timeline; none for another birth.
    std::vector<TCaseEvent> ShownCaseEvents();
    // The chart image and the sheet at the screen's pixel density, the analysis left as it is.
    void RenderPictures();
    void AskToSaveChangedComment();
    QSize FirstStartSize() const;
    void ConnectCaseCommands();
    // The tree menu's searches and category editor, the 文件 menu's maintenance.
    void ConnectCaseWindows();
    // True (after telling the user) while the tree is busy.
    void ShowCase(const TRecordData& record);
    void SaveStoredCase();
    void SaveNewCase(const std::string& category);
    void SetSaveButton(bool stored);
    // The events pane follows the case on show: its events while it is a stored case.
    void ShowEventsOfCase();
    void FillMoveMenu();
    void AskFindName();
    // The comment editor's text as the store keeps it.
    std::string CommentText() const;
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
    bool storedCaseMode_ = false;
    bool shownOnce_ = false;

    MRecordBase store_;
    TRecordData loadedCopy_;
    std::int32_t currentId_ = 0;
    std::string currentCommentFile_;

    MUiFont fonts_;
    CustomPlace customPlace_;
    std::unique_ptr<AnnualPickerWindow> picker_;
    AnalysisPageMenu* pageMenu_ = nullptr;
    SkinMenu* skins_ = nullptr;
    MainMenus menus_{};
    QSplitter* treeSplitter_ = nullptr;
    QSplitter* pageSplitter_ = nullptr;
    CaseTreeView* tree_ = nullptr;
    CaseSearchCommands* searches_ = nullptr;
    InputPanel* panel_ = nullptr;
    QTabWidget* pages_ = nullptr;
    ChartPage* chartPage_ = nullptr;
    QTextEdit* analysis_ = nullptr;
    SheetPage* sheetPage_ = nullptr;
    TimelinePage* timelinePage_ = nullptr;
    QTextEdit* comment_ = nullptr;
    CaseEventsPane* events_ = nullptr;
};

}  // namespace tavrel
