#pragma once

#include <QObject>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "chart/chart_request.h"
#include "records/case_events.h"
#include "records/record_data.h"
#include "records/store_watch.h"
#include "shell/workbench.h"

class QString;
class QTextEdit;
class QWidget;

namespace tavrel {

class CaseEventsPane;
class CaseSearchCommands;
class CaseTreeView;
class InputPanel;
struct MainMenus;
struct MainRegions;

inline constexpr std::string_view kCaseCommentChangedQuestion = "当前命例评语已改变，要保存吗？";
inline constexpr std::string_view kCommentChangedQuestion = "当前评语文本已改变，要保存吗？";
inline constexpr std::string_view kCastBeforeSaving = "请先排一个正确的盘后再保存";
// 存旧 asks this, then names each field it changes ("姓名：李四 → 李思"), or says none changes.
inline constexpr std::string_view kUpdateCaseQuestion = "要修改“%s”这条记录吗？";
inline constexpr std::string_view kUpdateCaseFieldsKept = "姓名、性别、出生时间和出生地都不变。";
inline constexpr std::string_view kCaseUpdated = "已保存编辑后的命例。";
inline constexpr std::string_view kStoreReplacedNotice =
    "案例数据已被另一个程序整理、还原或删除，已重新打开，案例树已刷新。";
// How often the window looks whether another process has changed or replaced the store.
inline constexpr int kStoreWatchMs = 1000;
inline constexpr std::string_view kSelectCaseFirst = "请先选择一个案例！";
inline constexpr std::string_view kDeleteShownCaseQuestion = "确定要删除当前正在查看的案例吗？";
inline constexpr std::string_view kFindNameTitle = "表内姓名查找";
inline constexpr std::string_view kFindNamePrompt = "请输入要查找的完整姓名：            ";
inline constexpr std::string_view kNameNotFound = "没有找到！";

// The main window as its case commands see it: the workbench, and the chart on show into which
// a chosen case is cast and from which a save stores one.
class CaseWindow : public Workbench {
  public:
    // The record the chart on show was cast from; a case shown or saved is written here.
    virtual TRecordData& CurrentRecord() = 0;
    virtual bool ChartValid() const = 0;
    virtual void SetChartValid(bool valid) = 0;
    // The cast of the current record and everything that follows it.
    virtual bool CastCurrentRecord() = 0;
    // Before a save: the panel's name and place name are taken; another birth in the panel is
    // cast first when the user says so. False when nothing is to be saved.
    virtual bool TakePanelEdits() = 0;
    // 合盘: `second` on the outer ring of the chart on show.
    virtual bool ShowPairChart(const TChartRequest& second) = 0;
    // Before the program restarts or ends without closing the window.
    virtual void SettleBeforeEnd(bool casesKept) = 0;
    virtual void ShowStatus(const QString& text) = 0;

  protected:
    ~CaseWindow() = default;
};

// The case commands of the main window: the store and its tree, view, pair, save, delete, move
// and find by name, the tree menu's searches and category editor, the 文件 menu's maintenance.
// It keeps which stored case is on show and its comment file.
class CaseCommands : public QObject {
    Q_OBJECT

  public:
    CaseCommands(CaseWindow& window, const MainRegions& regions, const MainMenus& menus);

    // Stored-case mode: the case on show is a stored one.
    bool StoredCaseMode() const { return storedCaseMode_; }
    std::int32_t CurrentId() const { return currentId_; }

    // Opens the store on dat/tavrel.db and shows the newest cases; from then on it follows
    // what other processes change in the store (FollowStore).
    void OpenStore();
    // When the store changed since the last look (another process, or another connection, wrote
    // to it, or replaced it): the counts of the tree and the events on show are read again, or
    // after a replaced file the store is opened again. A change is taken up once nothing else
    // works on the store: not while the tree loads or a dialog or a long command holds the
    // window.
    void FollowStore();
    // 查看命例 of the stored case `id`, wherever it was chosen.
    void ViewCase(std::int32_t id);
    // The result list of 条件查找 and 模糊查找 over `ids`, from which cases go to the tree.
    void ShowSearchResults(const std::vector<std::int32_t>& ids);
    // 存新 / 存旧 (BtoSave, 保存命例).
    void SaveCase();
    // The events of the case the events pane shows, for the timeline and the report.
    std::vector<TCaseEvent> ShownCaseEvents();
    // After every cast: the events pane follows the chart on show, and the timeline the pane.
    void FollowCast();
    // Before a new case, the close and the end: a changed comment of a stored case is offered.
    void OfferToSaveChangedComment();
    // 新建: no stored case on show, and the comment as a new case starts it.
    void ClearCase();
    // The stored-case mark takes a colour that reads on a new skin's button.
    void RestyleSaveButton();

  private:
    void ConnectTreeCommands();
    // The tree menu's searches and category editor.
    void ConnectCaseWindows();
    // The 文件 menu's commands on the whole store.
    void ConnectMaintenance(const MainMenus& menus);
    void FillInitialTree();
    // Opens the store again when its file was replaced (by another process, or by this one's
    // restore or reorganisation when the user goes on without a restart), saying so when
    // `byAnother`; true when it was.
    bool FollowReplacedStore(bool byAnother = true);
    // The store read again into the tree (刷新显示, and after commands that changed the store).
    void RefreshTree();
    // True, with the message, while the case tree is loading: case commands wait for it.
    bool RefusedWhileLoading();
    void ViewSelectedCase();
    // 合盘：选为第二人: the tree's selected case as the second person of the chart on show.
    void PairSelectedCase();
    void ShowCase(const TRecordData& record);
    void SaveStoredCase();
    void SaveNewCase(const std::string& category);
    void DeleteSelectedCase();
    void FillMoveMenu();
    void MoveSelectedCase(const std::string& category);
    void AskFindName();
    // 表内姓名查找: the first case node whose name matches.
    bool FindCaseByName(const std::string& typed);
    // The case on show is no longer a stored one (新建, deleted, or its store replaced): the
    // next save stores it anew, and the events pane says `why` it is off.
    void LeaveStoredCase(std::string_view why);
    void SetSaveButton(bool stored);
    // The comment editor's text as the store keeps it.
    std::string CommentText() const;

    CaseWindow& window_;
    // The main window as the parent of the messages and dialogs.
    QWidget* const parent_;
    MRecordBase& store_;
    CaseTreeView& tree_;
    InputPanel& panel_;
    QTextEdit& comment_;
    CaseEventsPane& events_;
    CaseSearchCommands* searches_ = nullptr;
    std::unique_ptr<StoreWatch> watch_;
    // The store changed and the window has not taken it up yet.
    bool storeChanged_ = false;
    // The stored case as it was read or last saved.
    TRecordData loadedCopy_;
    std::int32_t currentId_ = 0;
    std::string currentCommentFile_;
    bool storedCaseMode_ = false;
};

}  // namespace tavrel
