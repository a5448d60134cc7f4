/*
 * Wires the case tree, the maintenance menu and the search windows to the case store, and tracks
 * whether the chart on show is a stored case through storedCaseMode_, currentId_ and loadedCopy_,
 * so a save either updates that row or inserts a new one. Most commands first pass
 * RefusedWhileLoading, which reopens the store when another process has replaced its file and
 * refuses while the tree is still loading. After OpenStore, a timer polls the store watch and
 * refreshes the counts and events. The comment editor, its comment file and the events pane follow
 * the case on show.
 */
#include "main/case_commands.h"

#include <QAction>
#include <QApplication>
#include <QInputDialog>
#include <QMenu>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <filesystem>

#include "cases/case_events_pane.h"
#include "cases/case_maintenance_menu.h"
#include "cases/case_search_commands.h"
#include "cases/case_tree_view.h"
#include "cases/category_chooser_dialog.h"
#include "cases/category_editor_dialog.h"
#include "main/input_panel.h"
#include "main/main_menus.h"
#include "main/main_regions.h"
#include "platform/data_root.h"
#include "platform/rtf_writer.h"
#include "qt/after_accept.h"
#include "qt/interface_script.h"
#include "qt/message_seam.h"
#include "qt/qt_text.h"
#include "qt/rich_text_bridge.h"
#include "records/case_field_changes.h"
#include "records/case_saving.h"
#include "records/case_store.h"
#include "records/case_tree.h"
#include "records/comment_files.h"

namespace tavrel {
namespace {

// The pattern with its one "%s" replaced by the user's `value`.
ShownText Replace(std::string_view pattern, std::string_view value) {
    // The pattern must hold "%s"; only its first occurrence is replaced, and the user's value is
    // added as Typed text, apart from the program's own text.
    const std::size_t at = pattern.find("%s");
    return ShownText(pattern.substr(0, at)) + ShownText::Typed(value) +
           ShownText(pattern.substr(at + 2));
}

// 存旧's question: each field the save changes, old → new, or that none does; the name and the
// values are the user's.
ShownText UpdateQuestion(const std::string& name, const std::vector<CaseFieldChange>& changes) {
    // With no changes the question ends with the kUpdateCaseFieldsKept line; otherwise each change
    // adds a line of the form field：old → new.
    ShownText text = Replace(kUpdateCaseQuestion, name);
    if (changes.empty()) return text + ShownText("\n" + std::string(kUpdateCaseFieldsKept));
    for (const CaseFieldChange& change : changes) {
        text += ShownText("\n" + change.field + "：") + ShownText::Typed(change.before) + " → " +
                ShownText::Typed(change.after);
    }
    return text;
}

// The comment file of a case: the one on disk (also under a GBK name), else where it goes.
std::string CommentFileOf(const MRecordBase& store, const TRecordData& record) {
    // An unusable base gives an empty path, which callers take as "no comment file".
    if (!IsUsableCommentBase(record.remarkFile)) return {};
    // An existing file wins; otherwise the path where a new comment file would be written is
    // returned.
    if (const auto found = FindCommentFile(store.ProgramFolder(), record.remarkFile)) return *found;
    return CommentFilePath(store.ProgramFolder(), record.remarkFile);
}

}  // namespace

// The window widget is the QObject parent, so these commands are deleted along with the window.
CaseCommands::CaseCommands(CaseWindow& window, const MainRegions& regions, const MainMenus& menus)
    : QObject(&window.Window()),
      window_(window),
      parent_(&window.Window()),
      store_(window.Store()),
      tree_(*regions.tree),
      panel_(*regions.panel),
      comment_(*regions.comment),
      events_(*regions.events) {
    ConnectTreeCommands();
    ConnectMaintenance(menus);
    ConnectCaseWindows();
}

void CaseCommands::ConnectTreeCommands() {
    const CaseTreeMenu& menu = tree_.Menu();
    connect(&tree_, &CaseTreeView::ViewCaseRequested, this, &CaseCommands::ViewSelectedCase);
    connect(menu.pairCase, &QAction::triggered, this, &CaseCommands::PairSelectedCase);
    connect(menu.deleteCase, &QAction::triggered, this, &CaseCommands::DeleteSelectedCase);
    connect(menu.findName, &QAction::triggered, this, &CaseCommands::AskFindName);
    // Refresh, like the other tree commands, is ignored while the tree is loading.
    connect(menu.refresh, &QAction::triggered, this, [this] {
        if (!RefusedWhileLoading()) RefreshTree();
    });
    connect(&tree_, &CaseTreeView::MoveMenuRequested, this, &CaseCommands::FillMoveMenu);
}

void CaseCommands::ConnectMaintenance(const MainMenus& menus) {
    // The two callbacks let maintenance refresh the tree and settle the window after it changes
    // the store; casesKept is passed on unchanged.
    auto* maintenance = new CaseMaintenance(
        *parent_, store_, window_.Root(), [this] { RefreshTree(); },
        [this](bool casesKept) { window_.SettleBeforeEnd(casesKept); });
    // The connection's context is the maintenance object, so each menu action stops calling it
    // once that object is gone.
    const auto bind = [this, maintenance](QAction* action, void (CaseMaintenance::*command)()) {
        connect(action, &QAction::triggered, maintenance, [this, maintenance, command] {
            if (!RefusedWhileLoading()) (maintenance->*command)();
        });
    };
    bind(menus.restoreCases, &CaseMaintenance::RestoreCases);
    bind(menus.backupCases, &CaseMaintenance::BackupCases);
    bind(menus.deleteCases, &CaseMaintenance::DeleteCases);
    bind(menus.compactCases, &CaseMaintenance::CompactCases);
    bind(menus.addBirthdayFile, &CaseMaintenance::AddBirthdayFile);
    bind(menus.addBirthdayFiles, &CaseMaintenance::AddBirthdayFiles);
    bind(menus.addDbFile, &CaseMaintenance::AddDbFile);
    bind(menus.exportBirthdayFile, &CaseMaintenance::ExportBirthdayFile);
    bind(menus.exportDbFile, &CaseMaintenance::ExportDbFile);
}

void CaseCommands::ConnectCaseWindows() {
    auto* searches = new CaseSearchCommands(*parent_, store_);
    searches_ = searches;
    connect(searches, &CaseSearchCommands::CasesFound, this,
            [this](const std::vector<int>& ids, int chosen, bool clearList) {
                // With clearList set, the tree shows only the found ids; otherwise they are merged
                // with the ids already shown.
                const std::vector<std::int32_t> shown =
                    clearList ? std::vector<std::int32_t>{} : tree_.GetShownIds();
                const QModelIndex node = tree_.MergeAndShow(
                    shown, std::vector<std::int32_t>(ids.begin(), ids.end()), chosen);
                // An invalid node means the chosen case is not shown, and no case is viewed.
                if (!node.isValid()) return;
                tree_.setCurrentIndex(node);
                ViewSelectedCase();
            });
    QMenu* popup = tree_.Menu().popup;
    popup->addSeparator();
    const auto item = [this, popup](const char* name, const char* text, auto command) {
        QAction* action = popup->addAction(QString::fromUtf8(text));
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this, [this, command] {
            if (!RefusedWhileLoading()) command();
        });
        return action;
    };
    QAction* condition =
        item("MnuConditionSearch", "条件查找", [searches] { searches->ConditionSearch(); });
    // The action is also added to the window, so Ctrl+F works anywhere in it while the popup is
    // closed.
    condition->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    condition->setShortcutContext(Qt::WindowShortcut);
    parent_->addAction(condition);
    item("MnuKeywordSearch", "模糊查找", [searches] { searches->KeywordSearch(); });
    item("MnuEditCategories", "编辑类别", [this] {
        // The editor is non-modal and deletes itself on close; the tree is refreshed only when the
        // editor reports a change.
        auto* dialog = new CategoryEditorDialog(store_, parent_);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        connect(dialog, &QDialog::finished, this, [this, dialog] {
            if (dialog->Changed()) RefreshTree();
        });
        dialog->open();
    });
}

void CaseCommands::OpenStore() {
    const DataRoot& root = window_.Root();
    const std::string path = DataPath(root, "dat/tavrel.db");
    std::error_code error;
    // A failure here is ignored; Open reports whatever then goes wrong with the path.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
    // Open gives -1 on failure, which shows the error and leaves the tree and the watch unset, and
    // 1 on success with a notice to show.
    const int opened = store_.Open(path, root.folder, true);
    if (opened == -1) {
        ShowError(parent_, store_.GetLastError());
        return;
    }
    if (opened == 1) ShowNotice(parent_, store_.GetLastError());
    FillInitialTree();
    // The hint stands where it cannot become a case's comment.
    const std::string hint = InitialFillHint(store_.CaseCount());
    if (!hint.empty()) window_.ShowStatus(Ui(Q(hint).trimmed()));
    // Another process (tavrel-cli) may add, change or delete cases meanwhile, or reorganise,
    // restore or delete the whole store.
    watch_ = std::make_unique<StoreWatch>(path);
    // The watch's first answer is discarded; only later answers reach storeChanged_.
    watch_->Changed();
    auto* timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, &CaseCommands::FollowStore);
    timer->start(kStoreWatchMs);
}

void CaseCommands::FillInitialTree() { tree_.ShowNewest(); }

void CaseCommands::FollowStore() {
    if (watch_ == nullptr) return;
    // Changed() is called on every tick, and storeChanged_ holds a change seen while the tree is
    // busy or a modal dialog is open until a tick where neither is true.
    storeChanged_ = watch_->Changed() || storeChanged_;
    if (!storeChanged_ || tree_.Busy() || QApplication::activeModalWidget() != nullptr) return;
    storeChanged_ = false;
    // A replaced file is reopened and the tree is filled again; an ordinary change only refreshes
    // the counts and the events.
    if (FollowReplacedStore()) return;
    tree_.ShowCounts();
    events_.Refresh();
}

bool CaseCommands::FollowReplacedStore(bool byAnother) {
    // Returns false when the tree is busy, no store is open or the file is unchanged; then the
    // caller carries on with the store it already has.
    if (tree_.Busy() || store_.DatabasePath().empty() || !store_.FileReplaced()) return false;
    // The ids of the old file name other cases, or none, in the new one: the chart on show is
    // no longer a stored case, and the tree is read again.
    if (storedCaseMode_) LeaveStoredCase(kEventsNotStored);
    // When reopening fails, the error goes to the status bar and true is still returned, so the
    // caller does not refresh from the old file.
    if (store_.Open(store_.DatabasePath(), store_.ProgramFolder(), false) == -1) {
        window_.ShowStatus(Ui(Q(store_.GetLastError())));
        return true;
    }
    FillInitialTree();
    // RefreshTree passes false, so a refresh the user asks for shows no notice that the store was
    // replaced.
    if (byAnother) window_.ShowStatus(Ui(kStoreReplacedNotice));
    return true;
}

void CaseCommands::RefreshTree() {
    if (!FollowReplacedStore(false)) tree_.Refresh();
}

bool CaseCommands::RefusedWhileLoading() {
    // A case command never works on ids of a file that another process has replaced.
    FollowReplacedStore();
    // True means refused: the user has already been told to wait, and the caller must stop.
    if (!tree_.Busy()) return false;
    ShowNotice(parent_, kWaitForLoading);
    return true;
}

std::string CaseCommands::CommentText() const {
    // The prompt is stored as the program wrote it, whatever script showed it.
    if (comment_.toPlainText() == Ui(kDefaultRemark)) return kDefaultRemark;
    std::string text = comment_.toPlainText().toStdString();
    // Every single quote is dropped from the stored comment, so it's becomes its.
    std::erase(text, '\'');
    return text;
}

void CaseCommands::SetSaveButton(bool stored) {
    // The save button is looked up by object name and used without a null check, so the panel must
    // contain BtoSave.
    auto* save = panel_.findChild<QPushButton*>(QStringLiteral("BtoSave"));
    // 存旧 updates the case on show; 存新 stores the chart as a new case.
    save->setText(Q(stored ? "存旧" : "存新"));
    save->setStyleSheet(stored ? StoredCaseMark(*save) : QString());
}

void CaseCommands::RestyleSaveButton() {
    // Only a stored case's button carries the mark, which StoredCaseMark builds from the button
    // itself.
    if (storedCaseMode_) SetSaveButton(true);
}

// The events go with the stored case only while its birth is on show: a cast of another birth
// would otherwise take them to the wrong person.
void CaseCommands::FollowCast() {
    if (!storedCaseMode_) {
        events_.ShowNoCase(kEventsNotStored);
    } else if (CaseFieldChanges(loadedCopy_.request, window_.CurrentRecord().request).empty()) {
        events_.ShowCase(currentId_);
    } else {
        events_.ShowNoCase(kEventsOtherBirth);
    }
}

void CaseCommands::LeaveStoredCase(std::string_view why) {
    // currentId_ and loadedCopy_ keep their values, but nothing reads them while storedCaseMode_
    // is false.
    storedCaseMode_ = false;
    SetSaveButton(false);
    events_.ShowNoCase(why);
}

void CaseCommands::ClearCase() {
    LeaveStoredCase(kEventsOtherBirth);
    comment_.setPlainText(Ui(kDefaultRemark));
    // Clearing the flag keeps the prompt from counting as an edited comment in the save offers.
    comment_.document()->setModified(false);
}

std::vector<TCaseEvent> CaseCommands::ShownCaseEvents() {
    std::vector<TCaseEvent> events;
    // A case id of zero or less in the events pane means no case, so the list is empty; a failed
    // read shows the error and also gives an empty list.
    if (events_.CaseId() <= 0) return events;
    if (!store_.ReadCaseEvents(events_.CaseId(), events)) {
        ShowError(parent_, store_.GetLastError());
        events.clear();
    }
    return events;
}

void CaseCommands::OfferToSaveChangedComment() {
    if (storedCaseMode_ && comment_.document()->isModified() &&
        AskYesNo(parent_, "提示", kCommentChangedQuestion)) {
        SaveCase();
    }
}

void CaseCommands::ViewSelectedCase() {
    if (RefusedWhileLoading()) return;
    ViewCase(tree_.GetSelectedId());
}

void CaseCommands::PairSelectedCase() {
    if (RefusedWhileLoading()) return;
    TRecordData record;
    const std::int32_t id = tree_.GetSelectedId();
    if (id == -1 || !store_.ReadCase(id, record)) return;
    window_.ShowPairChart(record.request);
}

void CaseCommands::ShowSearchResults(const std::vector<std::int32_t>& ids) {
    if (!RefusedWhileLoading()) searches_->ShowResults(ids);
}

void CaseCommands::ViewCase(std::int32_t id) {
    if (RefusedWhileLoading()) return;
    TRecordData record;
    // A selected id of -1 means nothing is selected; a case that cannot be read is skipped without
    // a message.
    if (id == -1 || !store_.ReadCase(id, record)) return;
    if (storedCaseMode_ && comment_.document()->isModified() &&
        AskYesNo(parent_, "提示", kCaseCommentChangedQuestion)) {
        SaveStoredCase();
        // The case may be the one just saved.
        if (!store_.ReadCase(id, record)) return;
    }
    ShowCase(record);
}

void CaseCommands::ShowCase(const TRecordData& record) {
    // The chart is marked invalid first, so a save is refused until CastCurrentRecord succeeds.
    window_.SetChartValid(false);
    panel_.ShowRequest(record.request);
    window_.CurrentRecord() = record;
    // loadedCopy_ is the baseline that FollowCast and SaveStoredCase compare the current request
    // against.
    loadedCopy_ = record;
    storedCaseMode_ = true;
    currentId_ = record.id;
    FollowCast();
    currentCommentFile_ = CommentFileOf(store_, record);
    // The comment file is used when it exists and loads; otherwise the record's remark is shown,
    // with the stored default prompt put into the interface script.
    if (currentCommentFile_.empty() || !std::filesystem::exists(currentCommentFile_) ||
        !LoadTextFile(comment_, currentCommentFile_)) {
        comment_.setPlainText(record.remarkText == kDefaultRemark ? Ui(kDefaultRemark)
                                                                  : Q(record.remarkText));
    }
    // Only a successful cast clears the comment's modified flag and labels the button 存旧.
    if (!window_.CastCurrentRecord()) return;
    comment_.document()->setModified(false);
    SetSaveButton(true);
}

void CaseCommands::SaveCase() {
    if (RefusedWhileLoading()) return;
    if (!window_.ChartValid()) {
        ShowMessage(parent_, "提示", kCastBeforeSaving, MessageIcon::kInformation);
        return;
    }
    if (!window_.TakePanelEdits()) return;
    if (storedCaseMode_) {
        // The case is read again so that a row deleted meanwhile is stored anew instead of being
        // updated.
        if (TRecordData stored; store_.ReadCase(currentId_, stored)) {
            SaveStoredCase();
            return;
        }
        // The case on show was deleted: a save stores it anew rather than update no row.
        LeaveStoredCase(kEventsCaseDeleted);
    }
    std::vector<std::string> categories;
    if (!store_.ReadCategories(categories)) {
        ShowError(parent_, store_.GetLastError());
        return;
    }
    auto* chooser = new CategoryChooserDialog(categories, parent_);
    chooser->setAttribute(Qt::WA_DeleteOnClose);
    // The outer lambda reads Chosen() when the dialog is accepted, and the inner one keeps its own
    // copy of the category, so the save does not reach into the dialog, which deletes itself on
    // close.
    RunWhenAccepted(chooser, this, [this, chooser] {
        return [this, category = chooser->Chosen()] { SaveNewCase(category); };
    });
    chooser->open();
}

void CaseCommands::SaveStoredCase() {
    TRecordData& record = window_.CurrentRecord();
    const std::vector<CaseFieldChange> changes =
        CaseFieldChanges(loadedCopy_.request, record.request);
    if (!AskYesNo(parent_, "提示", UpdateQuestion(loadedCopy_.request.name, changes))) return;
    record.remarkText = CommentText();
    // On failure the comment stays modified and loadedCopy_ is unchanged, so a later save compares
    // against the same baseline.
    if (!store_.UpdateCase(currentId_, record)) {
        ShowError(parent_, store_.GetLastError());
        return;
    }
    if (!currentCommentFile_.empty()) {
        // The RTF is written only when the case has a comment file path, and its result is not
        // checked.
        SaveTextFile(*comment_.document(), currentCommentFile_, TextFileKind::kRtf);
    }
    comment_.document()->setModified(false);
    loadedCopy_ = record;
    FollowCast();
    const QModelIndex node = tree_.FindCaseNode(currentId_);
    // When the case's node is not in the tree, its text is not updated and no notice is shown.
    if (!node.isValid()) return;
    tree_.Model().SetCase(node, MakeNodeText(record), record.request.isMale);
    tree_.expand(node.parent());
    ShowNotice(parent_, kCaseUpdated);
}

void CaseCommands::SaveNewCase(const std::string& category) {
    TRecordData& record = window_.CurrentRecord();
    record.className = category;
    record.remarkText = CommentText();
    const SavedCase saved =
        tavrel::SaveNewCase(store_, record, WriteRtf(RichTextOf(*comment_.document())));
    if (saved.id == -1) {
        ShowError(parent_, saved.error);
        return;
    }
    currentCommentFile_ = saved.commentPath;
    tree_.SetShownCount(tree_.ShownCount() + 1);
    CaseTreeModel& model = tree_.Model();
    const QModelIndex parent =
        tree_.TreeViewKind() == kCategoryView ? model.CategoryRoot(category) : QModelIndex();
    model.AddCase(parent, MakeNodeText(record), saved.id, record.request.isMale);
    if (parent.isValid()) tree_.expand(parent);
    currentId_ = saved.id;
    storedCaseMode_ = true;
    loadedCopy_ = record;
    FollowCast();
    comment_.document()->setModified(false);
    SetSaveButton(true);
}

void CaseCommands::DeleteSelectedCase() {
    if (RefusedWhileLoading()) return;
    const std::int32_t id = tree_.GetSelectedId();
    if (id == -1) {
        ShowNotice(parent_, kSelectCaseFirst);
        return;
    }
    const std::string name = NodeName(tree_.Model().NodeOf(tree_.currentIndex())->text);
    if (!AskYesNo(parent_, "注意",
                  ShownText("确定要删除“") + ShownText::Typed(name) + "”这个命例吗？"))
        return;
    // Deleting the case on show needs a second yes, and it also ends stored-case mode and
    // invalidates the chart.
    const bool onShow = storedCaseMode_ && id == currentId_;
    std::string commentFile;
    if (onShow) {
        if (!AskYesNo(parent_, "提示", kDeleteShownCaseQuestion)) return;
        commentFile = currentCommentFile_;
    } else if (TRecordData record; store_.ReadCase(id, record)) {
        commentFile = CommentFileOf(store_, record);
    }
    // The row goes first: when it cannot be deleted, the case keeps its comment and its node.
    if (!store_.DeleteCase(id)) {
        ShowError(parent_, store_.GetLastError());
        return;
    }
    if (onShow) {
        window_.SetChartValid(false);
        LeaveStoredCase(kEventsCaseDeleted);
    }
    if (!commentFile.empty()) {
        std::error_code error;
        // A comment file that cannot be removed is left on disk without a message.
        std::filesystem::remove(commentFile, error);
    }
    tree_.Model().Remove(tree_.FindCaseNode(id));
    tree_.SetShownCount(tree_.ShownCount() - 1);
}

void CaseCommands::FillMoveMenu() {
    QMenu* moveTo = tree_.Menu().moveTo;
    moveTo->clear();
    const QModelIndex selected = tree_.currentIndex();
    // The menu stays empty unless a case node, not a category node, is selected in the category
    // view; the case's own category is left out.
    if (tree_.Model().IdOf(selected) == -1 || tree_.TreeViewKind() != kCategoryView) return;
    const std::string own = tree_.Model().NodeOf(selected.parent())->text;
    for (const auto& [name, node] : tree_.GetCategoryNodes()) {
        if (name == own) continue;
        QAction* item = moveTo->addAction(Q(name));
        connect(item, &QAction::triggered, this,
                [this, category = name] { MoveSelectedCase(category); });
    }
}

void CaseCommands::MoveSelectedCase(const std::string& category) {
    if (RefusedWhileLoading()) return;
    const std::int32_t id = tree_.GetSelectedId();
    if (id == -1 || tree_.TreeViewKind() != kCategoryView) return;
    TRecordData record;
    if (!store_.ReadCase(id, record)) {
        ShowError(parent_, store_.GetLastError());
        return;
    }
    record.className = category;
    if (!store_.UpdateCase(id, record)) {
        ShowError(parent_, store_.GetLastError());
        return;
    }
    // The case on show keeps its new category, or the next 存旧 would move it back.
    if (storedCaseMode_ && id == currentId_) {
        window_.CurrentRecord().className = category;
        loadedCopy_.className = category;
    }
    CaseTreeModel& model = tree_.Model();
    const QModelIndex node = tree_.FindCaseNode(id);
    const std::string text = model.NodeOf(node)->text;
    // The node is moved by removing it and adding its text again under the new category's root.
    model.Remove(node);
    const QModelIndex parent = model.CategoryRoot(category);
    model.AddCase(parent, text, id, record.request.isMale);
}

void CaseCommands::AskFindName() {
    if (RefusedWhileLoading()) return;
    auto* input = new QInputDialog(parent_);
    input->setObjectName(QStringLiteral("FindNameInput"));
    input->setAttribute(Qt::WA_DeleteOnClose);
    input->setWindowTitle(Q(kFindNameTitle));
    input->setLabelText(Q(kFindNamePrompt));
    // textValueSelected fires only when the dialog is accepted, and blank input is ignored.
    connect(input, &QInputDialog::textValueSelected, this, [this](const QString& text) {
        const std::string typed = text.trimmed().toStdString();
        if (!typed.empty()) FindCaseByName(typed);
    });
    input->open();
}

bool CaseCommands::FindCaseByName(const std::string& typed) {
    CaseTreeModel& model = tree_.Model();
    const auto& roots = model.Nodes();
    const auto matches = [&](const TreeNode& node) {
        return node.id != -1 && NameFindMatches(NodeName(node.text), typed);
    };
    // Only top-level nodes and their direct children are searched; in row order, a top-level node
    // is checked before its children, and the first match wins.
    for (std::size_t row = 0; row < roots.size(); ++row) {
        const QModelIndex root = model.index(static_cast<int>(row), 0);
        QModelIndex found = matches(roots[row]) ? root : QModelIndex();
        for (std::size_t child = 0; !found.isValid() && child < roots[row].children.size();
             ++child) {
            if (matches(roots[row].children[child]))
                found = model.index(static_cast<int>(child), 0, root);
        }
        if (!found.isValid()) continue;
        tree_.setCurrentIndex(found);
        ViewSelectedCase();
        // Focus goes back to the tree after the case is viewed, so the keyboard stays on the tree.
        tree_.setFocus(Qt::OtherFocusReason);
        return true;
    }
    // When no case name matches, the user is told and false is returned.
    ShowNotice(parent_, kNameNotFound);
    return false;
}

}  // namespace tavrel
