#pragma once

#include <QTreeView>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "cases/case_tree_model.h"
#include "records/case_store.h"

class QAction;
class QActionGroup;
class QMenu;
class QProgressBar;

namespace tavrel {

class CaseLoaderThread;

// How many of the newest cases the first fill and a refresh show at most.
inline constexpr std::size_t kNewestCases = 1000;

// pMenuRecord: "【 n 条案例】" while the tree shows every stored case, else also how many the
// store holds (a negative number when that could not be read).
std::string CountCaption(int shown, std::int64_t stored);

// The menu items of PopMingLi.
struct CaseTreeMenu {
    QMenu* popup;         // PopMingLi
    QAction* viewCase;    // 查看命例
    QAction* pairCase;    // 合盘：选为第二人
    QAction* deleteCase;  // 删除命例
    QMenu* moveTo;        // 移动到, rebuilt on every right press
    QAction* findName;    // 表内姓名查找
    QAction* loadAll;     // 显示全部命例
    QAction* refresh;     // 刷新显示
    QMenu* showStyle;     // pMenuShowStyle: 分类显示, 列表显示, the five orders
    QAction* shownCount;  // pMenuRecord: 【 n 条案例】
};

// Tree: the stored cases at the left of the main window, by category or as one list, in one of
// five orders; its popup menu PopMingLi; the loading worker of 显示全部命例 and the busy state
// that keeps the case commands away while the tree is being filled.
class CaseTreeView : public QTreeView {
    Q_OBJECT

  public:
    CaseTreeView(MRecordBase& store, QWidget* parent = nullptr);
    ~CaseTreeView() override;

    const CaseTreeMenu& Menu() const { return menu_; }
    CaseTreeModel& Model() { return *model_; }
    // The bar that shows the loading worker's progress (the window puts it in its status bar).
    QProgressBar* ProgressBar() const { return progress_; }

    int TreeViewKind() const { return view_; }
    int Order() const { return order_; }
    // The stored view and order, with their menu items checked.
    void SetArrangement(int view, int order);

    // Prepares the cases of `ids` on this thread and shows them; false with the store's text.
    bool BuildTree(const std::vector<std::int32_t>& ids);
    // The newest cases of the store (the first fill).
    bool ShowNewest();
    // 刷新显示: the store read again. The cases shown that are still stored, as they are stored
    // now, after the cases stored since the tree was filled (the newest kNewestCases of them),
    // by whatever program stored them.
    void Refresh();
    // BuildTree of the shown ids followed by the new ones; the node of `select` (may be invalid).
    QModelIndex MergeAndShow(const std::vector<std::int32_t>& shown,
                             const std::vector<std::int32_t>& newIds, std::int32_t select);
    std::vector<std::int32_t> GetShownIds() const;
    std::int32_t GetSelectedId() const;
    QModelIndex FindCaseNode(std::int32_t id) const;
    // The category roots in tree order; none in list view.
    std::vector<std::pair<std::string, QModelIndex>> GetCategoryNodes() const;
    // The number of cases shown, and with it the number the store holds, in pMenuRecord.
    void SetShownCount(int count);
    int ShownCount() const { return shownCount_; }
    // pMenuRecord again with the number of cases the store holds now.
    void ShowCounts();

    // 显示全部命例.
    void StartLoadAll();
    bool Busy() const { return busy_; }
    bool Loading() const { return loader_ != nullptr; }
    // Asks the worker to stop and waits until it has ended.
    void StopLoading();

  signals:
    // 查看命例 and the double click.
    void ViewCaseRequested();
    // The window title the tree wants while it works ("" gives the window's own title back).
    void CaptionChanged(const QString& caption);
    // The busy state changed (the chart view refuses its commands while busy).
    void BusyChanged(bool busy);
    // A right press rebuilt nothing yet: the window fills 移动到 for the selected case.
    void MoveMenuRequested();
    // A load or a fill failed: the store's text.
    void StoreFailed(const QString& error);

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

  private:
    void BuildMenu();
    void ChooseArrangement();
    void SetBusy(bool busy);
    void ShowNodes(std::vector<TreeNode> nodes);
    void LoaderFinished();

    MRecordBase& store_;
    CaseTreeModel* model_;
    CaseTreeMenu menu_{};
    QActionGroup* viewGroup_ = nullptr;
    QActionGroup* orderGroup_ = nullptr;
    QProgressBar* progress_ = nullptr;
    int view_ = kCategoryView;
    int order_ = kOrderNone;
    int shownCount_ = 0;
    // The highest id of the store when the tree was last filled from it: the cases above it are
    // the ones stored since.
    std::int32_t seenTopId_ = 0;
    bool busy_ = false;
    CaseLoaderThread* loader_ = nullptr;
};

}  // namespace tavrel
