/*
 * Shows the stored cases in a tree view and keeps its popup menu, its arrangement and its loading
 * state. The tree is filled one of two ways. BuildTree runs on this thread, preparing the ids with
 * PrepareItems and shaping them with FillTree. A CaseLoaderThread started by 显示全部命例 works in the
 * background, and its Loaded nodes replace the model. busy_ is set on both paths; while it is
 * true, ChooseArrangement and Refresh refuse with a notice, and BusyChanged lets other views
 * refuse as well. seenTopId_ keeps the highest id seen at the last fill, so Refresh can put the
 * cases stored since then in front of the shown ones.
 */
#include "cases/case_tree_view.h"
#include "qt/qt_text.h"

#include <QActionGroup>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMenu>
#include <QMouseEvent>
#include <QProgressBar>
#include <algorithm>
#include <iterator>

#include "cases/case_loader_thread.h"
#include "qt/interface_script.h"
#include "qt/message_seam.h"
#include "records/lunar_conversion.h"

namespace tavrel {
namespace {

constexpr const char* kViewItems[] = {"分类显示", "列表显示"};
// The order items in menu position; the last one, 无, stands for order 0.
constexpr const char* kOrderItems[] = {"时间降序（近-远）", "时间升序（远-近）", "姓氏升序（a-z）",
                                       "姓氏降序（z-a）", "无"};
constexpr int kOrderItemCount = 5;

// Converts a menu position to an order: positions 0 to 3 give orders 1 to 4, and the last
// position, 4, gives kOrderNone. ItemOfOrder does the reverse; for example, order 2 is position 1.
int OrderOfItem(int position) {
    return position + 1 == kOrderItemCount ? kOrderNone : position + 1;
}
int ItemOfOrder(int order) { return order == kOrderNone ? kOrderItemCount - 1 : order - 1; }

// The highest id among `ids`, or 0.
std::int32_t TopId(const std::vector<std::int32_t>& ids) {
    return ids.empty() ? 0 : *std::max_element(ids.begin(), ids.end());
}

}  // namespace

std::string CountCaption(int shown, std::int64_t stored) {
    // A negative stored count, or one equal to the shown count, gives the short caption. Otherwise
    // both numbers appear; for example, 1000 shown of 2500 stored gives 【 显示 1000 条，共 2500 条案例】.
    if (stored < 0 || stored == shown) return ShownCountCaption(shown);
    return "【 显示 " + std::to_string(shown) + " 条，共 " + std::to_string(stored) + " 条案例】";
}

CaseTreeView::CaseTreeView(MRecordBase& store, QWidget* parent)
    : QTreeView(parent), store_(store), model_(new CaseTreeModel(this)) {
    setObjectName(QStringLiteral("Tree"));
    setHeaderHidden(true);
    setUniformRowHeights(true);
    setModel(model_);
    // No in-place editing, and one selected case at a time.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // The bar starts hidden and is shown only while a loader runs.
    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("LoadProgress"));
    progress_->setVisible(false);
    BuildMenu();
    connect(this, &QTreeView::doubleClicked, this, [this](const QModelIndex& index) {
        // Category roots have id -1, so double-clicking one requests nothing.
        if (model_->IdOf(index) != -1) emit ViewCaseRequested();
    });
}

CaseTreeView::~CaseTreeView() {
    // Stops a running worker and waits for it before the view goes away, because a QThread must
    // not be destroyed while it is still running.
    if (loader_ == nullptr) return;
    loader_->RequestStop();
    loader_->wait();
}

void CaseTreeView::BuildMenu() {
    auto* popup = new QMenu(this);
    popup->setObjectName(QStringLiteral("PopMingLi"));
    menu_.popup = popup;
    const auto item = [&](const char* name, const char* text) {
        QAction* action = popup->addAction(Q(text));
        action->setObjectName(QString::fromLatin1(name));
        return action;
    };
    menu_.viewCase = item("pMenuView", "查看命例");
    menu_.pairCase = item("pMenuPair", "合盘：选为第二人");
    menu_.deleteCase = item("pMenuDelete", "删除命例");
    menu_.moveTo = popup->addMenu(Q("移动到"));
    menu_.moveTo->setObjectName(QStringLiteral("pMenuMoveTo"));
    popup->addSeparator();
    menu_.findName = item("pMenuFindName", "表内姓名查找");
    popup->addSeparator();
    menu_.loadAll = item("pMenuShowAll", "显示全部命例");
    menu_.refresh = item("pMenuRefresh", "刷新显示");
    menu_.showStyle = popup->addMenu(Q("显示方式"));
    menu_.showStyle->setObjectName(QStringLiteral("pMenuShowStyle"));
    popup->addSeparator();
    // Its text is set by SetShownCount straight after this, so it starts empty.
    menu_.shownCount = item("pMenuRecord", "");
    SetShownCount(0);

    viewGroup_ = new QActionGroup(this);
    for (const char* text : kViewItems) {
        QAction* action = menu_.showStyle->addAction(Q(text));
        action->setCheckable(true);
        viewGroup_->addAction(action);
    }
    menu_.showStyle->addSeparator();
    orderGroup_ = new QActionGroup(this);
    for (const char* text : kOrderItems) {
        QAction* action = menu_.showStyle->addAction(Q(text));
        action->setCheckable(true);
        orderGroup_->addAction(action);
    }
    // Both groups must already hold their actions, because SetArrangement checks them by position.
    SetArrangement(view_, order_);
    connect(viewGroup_, &QActionGroup::triggered, this, &CaseTreeView::ChooseArrangement);
    connect(orderGroup_, &QActionGroup::triggered, this, &CaseTreeView::ChooseArrangement);
    connect(menu_.viewCase, &QAction::triggered, this, &CaseTreeView::ViewCaseRequested);
    connect(menu_.loadAll, &QAction::triggered, this, &CaseTreeView::StartLoadAll);
}

void CaseTreeView::SetArrangement(int view, int order) {
    // Unknown values fall back to defaults: any view other than kListView becomes category view,
    // and any order outside kOrderNone to kSurnameDescending becomes kOrderNone. view_ then
    // indexes the view actions, so the two view constants must match the positions of 分类显示 and
    // 列表显示.
    view_ = view == kListView ? kListView : kCategoryView;
    order_ = order >= kOrderNone && order <= kSurnameDescending ? order : kOrderNone;
    viewGroup_->actions()[view_]->setChecked(true);
    orderGroup_->actions()[ItemOfOrder(order_)]->setChecked(true);
}

void CaseTreeView::ChooseArrangement() {
    if (busy_) {
        // The worker fills the tree in the arrangement it started with; the marks stay with it.
        SetArrangement(view_, order_);
        ShowNotice(this, kWaitForLoading);
        return;
    }
    // The positions of the checked actions give the new view and order; the tree is rebuilt from
    // the ids shown now, so the same set of cases stays on screen.
    view_ = static_cast<int>(viewGroup_->actions().indexOf(viewGroup_->checkedAction()));
    order_ =
        OrderOfItem(static_cast<int>(orderGroup_->actions().indexOf(orderGroup_->checkedAction())));
    BuildTree(GetShownIds());
}

void CaseTreeView::SetBusy(bool busy) {
    busy_ = busy;
    emit BusyChanged(busy);
}

bool CaseTreeView::BuildTree(const std::vector<std::int32_t>& ids) {
    emit CaptionChanged(Q(kPreparingCaption));
    const LunarToSolarFn lunarToSolar = LunarToSolarByMonth();
    PreparedTree prepared;
    std::string error;
    // busy_ covers only PrepareItems, which runs on this thread.
    SetBusy(true);
    const bool ok = PrepareItems(store_, ids, order_, lunarToSolar, prepared, error);
    SetBusy(false);
    // On failure the caption is cleared and the model keeps its old nodes.
    if (!ok) {
        emit CaptionChanged(QString());
        emit StoreFailed(Q(error));
        return false;
    }
    ShowNodes(FillTree(prepared, view_));
    return true;
}

bool CaseTreeView::ShowNewest() {
    std::vector<std::int32_t> ids;
    // At most kNewestCases ids are read, and the highest of them becomes the mark that Refresh
    // compares against.
    if (!store_.CaseIds(ids, kNewestCases)) {
        emit StoreFailed(Q(store_.GetLastError()));
        return false;
    }
    seenTopId_ = TopId(ids);
    return BuildTree(ids);
}

void CaseTreeView::Refresh() {
    if (busy_) {
        ShowNotice(this, kWaitForLoading);
        return;
    }
    std::vector<std::int32_t> newest;
    if (!store_.CaseIds(newest, kNewestCases)) {
        emit StoreFailed(Q(store_.GetLastError()));
        return;
    }
    std::vector<std::int32_t> added;
    // Only ids above the mark count as new. For example, with mark 120 and newest ids 125, 121 and
    // 119, added is 125 and 121, and the mark moves to 125.
    std::ranges::copy_if(newest, std::back_inserter(added),
                         [this](std::int32_t id) { return id > seenTopId_; });
    // Taking the max keeps the mark from going down when the newest read has a lower top, for
    // example after deletions.
    seenTopId_ = std::max(seenTopId_, TopId(newest));
    // Newest first, as the first fill shows them; cases no longer stored are left out.
    BuildTree(MergeShownIds(added, GetShownIds()));
}

void CaseTreeView::ShowNodes(std::vector<TreeNode> nodes) {
    model_->Reset(std::move(nodes));
    // The count is taken after the reset, from the nodes now in the model.
    SetShownCount(model_->CaseCount());
    emit CaptionChanged(QString());
}

QModelIndex CaseTreeView::MergeAndShow(const std::vector<std::int32_t>& shown,
                                       const std::vector<std::int32_t>& newIds,
                                       std::int32_t select) {
    // The node is looked up after the rebuild, because a rebuild makes every earlier index
    // invalid.
    BuildTree(MergeShownIds(shown, newIds));
    return FindCaseNode(select);
}

std::vector<std::int32_t> CaseTreeView::GetShownIds() const {
    return tavrel::GetShownIds(model_->Nodes());
}

std::int32_t CaseTreeView::GetSelectedId() const { return model_->IdOf(currentIndex()); }

QModelIndex CaseTreeView::FindCaseNode(std::int32_t id) const { return model_->FindCase(id); }

std::vector<std::pair<std::string, QModelIndex>> CaseTreeView::GetCategoryNodes() const {
    std::vector<std::pair<std::string, QModelIndex>> roots;
    if (view_ != kCategoryView) return roots;
    const auto& nodes = model_->Nodes();
    for (std::size_t row = 0; row < nodes.size(); ++row) {
        // Category roots are the top-level nodes with id -1.
        if (nodes[row].id == -1)
            roots.emplace_back(nodes[row].text, model_->index(static_cast<int>(row), 0));
    }
    return roots;
}

void CaseTreeView::SetShownCount(int count) {
    shownCount_ = count;
    ShowCounts();
}

void CaseTreeView::ShowCounts() {
    // Without a database path the stored count is -1, so the caption shows only the shown count.
    const std::int64_t stored = store_.DatabasePath().empty() ? -1 : store_.CaseCount();
    menu_.shownCount->setText(Ui(Q(CountCaption(shownCount_, stored))));
}

void CaseTreeView::StartLoadAll() {
    const std::int64_t cases = store_.CaseCount();
    // A negative count means the store could not be read.
    if (cases < 0) {
        emit StoreFailed(Q(store_.GetLastError()));
        return;
    }
    // CheckLoadAll decides from busy_ and the count whether to start, giving either a refusal or
    // an optional notice.
    const LoadAllCheck check = CheckLoadAll(busy_, cases);
    if (!check.start) {
        ShowNotice(this, check.refusal);
        return;
    }
    if (!check.notice.empty()) ShowNotice(this, check.notice);
    std::vector<std::int32_t> top;
    // A single id is read, and its value becomes seenTopId_ for the full load.
    if (!store_.CaseIds(top, 1)) {
        emit StoreFailed(Q(store_.GetLastError()));
        return;
    }
    emit CaptionChanged(Q(kLoadingCaption));
    SetBusy(true);
    seenTopId_ = TopId(top);
    // The worker receives the database path and program folder rather than store_, together with
    // the arrangement in force at the start.
    loader_ =
        new CaseLoaderThread(store_.DatabasePath(), store_.ProgramFolder(), view_, order_, this);
    // The range starts at the counted cases. Each Progress updates both the range and the value,
    // and the caption shows how many cases remain; for example, 300 done of 1000 shows 700.
    progress_->setRange(0, static_cast<int>(cases));
    progress_->setValue(0);
    progress_->setVisible(true);
    connect(loader_, &CaseLoaderThread::Progress, this, [this](int done, int total) {
        progress_->setRange(0, total);
        progress_->setValue(done);
        emit CaptionChanged(QString::number(total - done));
    });
    connect(loader_, &CaseLoaderThread::Loaded, this,
            [this](const std::shared_ptr<std::vector<TreeNode>>& nodes) {
                ShowNodes(std::move(*nodes));
            });
    connect(loader_, &CaseLoaderThread::Abandoned, this,
            [this](bool stopped, const QString& error) {
                emit CaptionChanged(QString());
                // A stop that was asked for is not reported as a failure.
                if (!stopped) emit StoreFailed(error);
            });
    // A worker stopped and deleted at close may still have its end queued: it ends no other one.
    connect(loader_, &QThread::finished, this, [this, worker = loader_] {
        if (loader_ == worker) LoaderFinished();
    });
    loader_->start();
}

void CaseTreeView::LoaderFinished() {
    // deleteLater is used because this runs from the worker's own finished signal.
    loader_->deleteLater();
    loader_ = nullptr;
    progress_->setVisible(false);
    SetBusy(false);
}

void CaseTreeView::StopLoading() {
    if (loader_ == nullptr) return;
    loader_->RequestStop();
    loader_->wait();
    // Signals the worker sent before it ended may still be queued: they find no worker.
    delete loader_;
    loader_ = nullptr;
    progress_->setVisible(false);
    SetBusy(false);
}

void CaseTreeView::mousePressEvent(QMouseEvent* event) {
    // A right press first makes the case under the pointer current, so 移动到 can be filled for it,
    // and then the normal press handling runs.
    if (event->button() == Qt::RightButton) {
        const QModelIndex index = indexAt(event->position().toPoint());
        if (index.isValid()) setCurrentIndex(index);
        emit MoveMenuRequested();
    }
    QTreeView::mousePressEvent(event);
}

void CaseTreeView::contextMenuEvent(QContextMenuEvent* event) {
    // The same popup opens at the pointer's global position; nothing in it is enabled or disabled
    // here.
    menu_.popup->popup(event->globalPos());
}

}  // namespace tavrel
