// The case commands of the main window: the store and the tree, view, save, delete, move and
// find by name.
#include <QAction>
#include <QInputDialog>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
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
#include "main/main_window.h"
#include "qt/after_accept.h"
#include "qt/interface_script.h"
#include "qt/message_seam.h"
#include "qt/qt_text.h"
#include "qt/rich_text_bridge.h"
#include "records/case_saving.h"
#include "records/comment_files.h"
#include "tavrel/version.h"

namespace tavrel {
namespace {

// Puts `value` in place of the first "%s" of `pattern` only, so a second "%s" stays as it is; for
// example "Update %s?" with "Li" becomes "Update Li?". The pattern has to hold the marker.
std::string Replace(std::string_view pattern, std::string_view value) {
    std::string text(pattern);
    text.replace(text.find("%s"), 2, value);
    return text;
}

// The comment file of a case: the one on disk (also under a GBK name), else where it goes.
std::string CommentFileOf(const MRecordBase& store, const TRecordData& record) {
    // A case whose remark-file base is not usable has no comment file, and the empty path makes
    // callers fall back to the remark text stored in the row and write no file.
    if (!IsUsableCommentBase(record.remarkFile)) return {};
    // A file that exists wins over the built path, so loading and deleting reach the file on disk
    // even when its name differs from the path built below.
    if (const auto found = FindCommentFile(store.ProgramFolder(), record.remarkFile)) return *found;
    // With no file yet, this is the path a save will write to.
    return CommentFilePath(store.ProgramFolder(), record.remarkFile);
}

}  // namespace

// Wires the tree's view, pair, delete, find-by-name and move-menu requests to the window's
// handlers. Each handler checks RefusedWhileLoading itself, so these connections need no guard.
void MainWindow::ConnectCaseCommands() {
    const CaseTreeMenu& menu = tree_->Menu();
    connect(tree_, &CaseTreeView::ViewCaseRequested, this, &MainWindow::ViewSelectedCase);
    connect(menu.pairCase, &QAction::triggered, this, &MainWindow::PairSelectedCase);
    connect(menu.deleteCase, &QAction::triggered, this, &MainWindow::DeleteSelectedCase);
    connect(menu.findName, &QAction::triggered, this, &MainWindow::AskFindName);
    connect(tree_, &CaseTreeView::MoveMenuRequested, this, &MainWindow::FillMoveMenu);
    connect(tree_, &CaseTreeView::CaptionChanged, this, [this](const QString& caption) {
        // An empty caption falls back to the application title.
        setWindowTitle(caption.isEmpty() ? QString::fromUtf8(kApplicationTitle) : caption);
    });
    // While the tree loads, the chart view shows its loading state.
    connect(tree_, &CaseTreeView::BusyChanged, this,
            [this](bool busy) { view_->SetLoading(busy); });
    connect(tree_, &CaseTreeView::StoreFailed, this,
            [this](const QString& error) { ShowError(this, error.toStdString()); });
}

void MainWindow::ConnectCaseWindows() {
    // The maintenance commands get two callbacks: one rebuilds the tree from its shown ids after
    // they change the store, and one settles the window before a restart or end.
    auto* maintenance = new CaseMaintenance(
        *this, store_, root_, [this] { RefreshTree(); },
        [this](bool casesKept) { SettleBeforeEnd(casesKept); });
    // Each maintenance menu action runs its command only when RefusedWhileLoading lets it. The
    // connection's context is the maintenance object, so the connection ends with that object.
    const auto bind = [this, maintenance](QAction* action, void (CaseMaintenance::*command)()) {
        connect(action, &QAction::triggered, maintenance, [this, maintenance, command] {
            if (!RefusedWhileLoading()) (maintenance->*command)();
        });
    };
    bind(menus_.restoreCases, &CaseMaintenance::RestoreCases);
    bind(menus_.backupCases, &CaseMaintenance::BackupCases);
    bind(menus_.deleteCases, &CaseMaintenance::DeleteCases);
    bind(menus_.compactCases, &CaseMaintenance::CompactCases);
    bind(menus_.addBirthdayFile, &CaseMaintenance::AddBirthdayFile);
    bind(menus_.addBirthdayFiles, &CaseMaintenance::AddBirthdayFiles);
    bind(menus_.addDbFile, &CaseMaintenance::AddDbFile);
    bind(menus_.exportBirthdayFile, &CaseMaintenance::ExportBirthdayFile);
    bind(menus_.exportDbFile, &CaseMaintenance::ExportDbFile);
    auto* searches = new CaseSearchCommands(*this, store_);
    // Kept so that ShowSearchResults hands ids to the same search object.
    searches_ = searches;
    connect(searches, &CaseSearchCommands::CasesFound, this,
            [this](const std::vector<int>& ids, int chosen, bool clearList) {
                // With clearList the found ids replace the tree's list; otherwise they are merged
                // into the ids already shown.
                const std::vector<std::int32_t> shown =
                    clearList ? std::vector<std::int32_t>{} : tree_->GetShownIds();
                const QModelIndex node = tree_->MergeAndShow(
                    shown, std::vector<std::int32_t>(ids.begin(), ids.end()), chosen);
                // An invalid node leaves nothing to select, so no case is viewed.
                if (!node.isValid()) return;
                tree_->setCurrentIndex(node);
                // The chosen case is viewed through the same path as a tree request, which
                // includes the loading guard and the unsaved-comment question.
                ViewSelectedCase();
            });
    QMenu* popup = tree_->Menu().popup;
    popup->addSeparator();
    // Adds a named entry to the tree's popup, and its command, like the others, runs only while
    // the tree is not loading.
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
    condition->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    condition->setShortcutContext(Qt::WindowShortcut);
    // The window holds the action as well, so Ctrl+F works anywhere in the window while the popup
    // is closed.
    addAction(condition);
    item("MnuKeywordSearch", "模糊查找", [searches] { searches->KeywordSearch(); });
    item("MnuEditCategories", "编辑类别", [this] {
        // The editor deletes itself when it closes, and the tree is rebuilt only when the editor
        // reports a change.
        auto* dialog = new CategoryEditorDialog(store_, this);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        connect(dialog, &QDialog::finished, this, [this, dialog] {
            if (dialog->Changed()) RefreshTree();
        });
        dialog->open();
    });
}

// When Open returns -1, the error is shown and there is no tree and no watch timer. When it
// returns 1, its message is shown as a notice. In both non-failing cases the tree is filled and
// the store is then watched.
void MainWindow::OpenCaseStore() {
    const std::string path = DataPath(root_, "dat/tavrel.db");
    std::error_code error;
    // A failure to create the folder is ignored here, and the outcome is left to Open.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
    const int opened = store_.Open(path, root_.folder, true);
    if (opened == -1) {
        ShowError(this, store_.GetLastError());
        return;
    }
    if (opened == 1) ShowNotice(this, store_.GetLastError());
    FillInitialTree();
    // The hint stands where it cannot become a case's comment.
    const std::string hint = InitialFillHint(store_.CaseCount());
    if (!hint.empty()) statusBar()->showMessage(Q(hint).trimmed());
    // Another process (tavrel-cli) may reorganise, restore or delete the store meanwhile.
    auto* watch = new QTimer(this);
    connect(watch, &QTimer::timeout, this, &MainWindow::FollowReplacedStore);
    watch->start(kStoreWatchMs);
}

void MainWindow::FillInitialTree() { tree_->BuildTree(InitialTreeIds(store_)); }

void MainWindow::FollowReplacedStore() {
    // Does nothing while the tree loads, while no store file is open, or while the file on disk is
    // still the one that was opened.
    if (tree_->Busy() || store_.DatabasePath().empty() || !store_.FileReplaced()) return;
    // The ids of the old file name other cases, or none, in the new one: the chart on show is
    // no longer a stored case, and the tree is read again.
    if (storedCaseMode_) {
        storedCaseMode_ = false;
        SetSaveButton(false);
        ShowEventsOfCase();
    }
    // Unlike the first open, this one passes false. On failure only the status bar tells the user,
    // and the tree keeps the ids it had.
    if (store_.Open(store_.DatabasePath(), store_.ProgramFolder(), false) == -1) {
        statusBar()->showMessage(Q(store_.GetLastError()));
        return;
    }
    FillInitialTree();
    statusBar()->showMessage(Q(kStoreReplacedNotice));
}

// Rebuilds from the ids the tree shows now, so a list of search results stays that list.
void MainWindow::RefreshTree() { tree_->BuildTree(tree_->GetShownIds()); }

// Returns true when a command must not run, after telling the user to wait.
bool MainWindow::RefusedWhileLoading() {
    // A case command never works on ids of a file that another process has replaced.
    FollowReplacedStore();
    if (!tree_->Busy()) return false;
    ShowNotice(this, kWaitForLoading);
    return true;
}

std::string MainWindow::CommentText() const {
    std::string text = comment_->toPlainText().toStdString();
    // Single quotes are dropped from the comment before it goes into the record, so "it's" becomes
    // "its".
    std::erase(text, '\'');
    return text;
}

void MainWindow::SetSaveButton(bool stored) {
    // The button is found by object name. "存旧" updates the case on show and "存新" stores a new one;
    // a stored case also gets a style mark.
    auto* save = panel_->findChild<QPushButton*>(QStringLiteral("BtoSave"));
    save->setText(Q(stored ? "存旧" : "存新"));
    save->setStyleSheet(stored ? StoredCaseMark(*save) : QString());
}

// Passes 0 instead of the id while the chart on show is not a stored case.
void MainWindow::ShowEventsOfCase() { events_->ShowCase(storedCaseMode_ ? currentId_ : 0); }

void MainWindow::ViewSelectedCase() {
    if (RefusedWhileLoading()) return;
    // GetSelectedId gives -1 when nothing is selected, and ViewCase then does nothing.
    ViewCase(tree_->GetSelectedId());
}

void MainWindow::PairSelectedCase() {
    if (RefusedWhileLoading()) return;
    TRecordData record;
    const std::int32_t id = tree_->GetSelectedId();
    // Only the pair chart is cast, from the stored case's birth; the current record and the panel
    // stay unchanged.
    if (id == -1 || !store_.ReadCase(id, record)) return;
    ShowPairChart(record.request);
}

void MainWindow::ShowSearchResults(const std::vector<std::int32_t>& ids) {
    if (!RefusedWhileLoading()) searches_->ShowResults(ids);
}

void MainWindow::ViewCase(std::int32_t id) {
    if (RefusedWhileLoading()) return;
    TRecordData record;
    // The case is read before the comment question, so a missing case asks nothing.
    if (id == -1 || !store_.ReadCase(id, record)) return;
    // If the user answers yes, the unsaved comment of the case on show is saved first. If the user
    // answers no, the edits are lost, because the new case's comment replaces the editor.
    if (storedCaseMode_ && comment_->document()->isModified() &&
        AskYesNo(this, "提示", kCaseCommentChangedQuestion)) {
        SaveStoredCase();
        // The case may be the one just saved.
        if (!store_.ReadCase(id, record)) return;
    }
    ShowCase(record);
}

void MainWindow::ShowCase(const TRecordData& record) {
    InterfaceScript::KeepUserTexts(
        {record.request.name, record.request.placeText, record.className});
    // The chart is marked invalid before the panel and record change, so the old chart never
    // counts as the new record's.
    SetChartValid(false);
    panel_->ShowRequest(record.request);
    record_ = record;
    // loadedCopy_ keeps the record as it was read; SaveStoredCase names the case by its loaded
    // name.
    loadedCopy_ = record;
    storedCaseMode_ = true;
    currentId_ = record.id;
    ShowEventsOfCase();
    currentCommentFile_ = CommentFileOf(store_, record);
    // The comment file's text is used when the file exists and loads; otherwise the remark text
    // stored in the row is used.
    if (currentCommentFile_.empty() || !std::filesystem::exists(currentCommentFile_) ||
        !LoadTextFile(*comment_, currentCommentFile_)) {
        comment_->setPlainText(Q(record.remarkText));
    }
    // Only a successful cast marks the comment unchanged and switches the button to "存旧".
    if (!CastCurrentRecord()) return;
    comment_->document()->setModified(false);
    SetSaveButton(true);
}

void MainWindow::SaveCase() {
    if (RefusedWhileLoading()) return;
    if (!chartValid_) {
        ShowMessage(this, "提示", kCastBeforeSaving, MessageIcon::kInformation);
        return;
    }
    // The panel's edits go into the record first, and when they are refused nothing is saved.
    if (!TakePanelEdits()) return;
    if (storedCaseMode_) {
        // An update needs the row to still exist.
        if (TRecordData stored; store_.ReadCase(currentId_, stored)) {
            SaveStoredCase();
            return;
        }
        // The case on show was deleted: a save stores it anew rather than update no row.
        storedCaseMode_ = false;
        SetSaveButton(false);
        ShowEventsOfCase();
    }
    std::vector<std::string> categories;
    // A new case needs a category chosen from the stored ones, and a failed read stops the save.
    if (!store_.ReadCategories(categories)) {
        ShowError(this, store_.GetLastError());
        return;
    }
    auto* chooser = new CategoryChooserDialog(categories, this);
    chooser->setAttribute(Qt::WA_DeleteOnClose);
    // SaveNewCase runs only after the chooser is accepted, with the category read at that moment;
    // cancelling stores nothing.
    RunWhenAccepted(chooser, this, [this, chooser] {
        return [this, category = chooser->Chosen()] { SaveNewCase(category); };
    });
    chooser->open();
}

void MainWindow::SaveStoredCase() {
    // The question depends on whether the birth shown is still the stored one. The name filled in
    // is the loaded name, even if the panel renamed the case.
    const std::string_view question =
        ShownBirthIsStored() ? kUpdateCaseQuestion : kUpdateCaseBirthQuestion;
    if (!AskYesNo(this, "提示", Replace(question, loadedCopy_.request.name))) return;
    record_.remarkText = CommentText();
    // The row is updated first, and the comment file is written only after that succeeds.
    if (!store_.UpdateCase(currentId_, record_)) {
        ShowError(this, store_.GetLastError());
        return;
    }
    if (!currentCommentFile_.empty()) {
        SaveTextFile(*comment_->document(), currentCommentFile_, TextFileKind::kRtf);
    }
    comment_->document()->setModified(false);
    // The loaded name follows the saved one, so the next question uses it.
    loadedCopy_.request.name = record_.request.name;
    const QModelIndex node = tree_->FindCaseNode(currentId_);
    // A case not in the tree's list gets no node update and no notice either.
    if (!node.isValid()) return;
    tree_->Model().SetCase(node, MakeNodeText(record_), record_.request.isMale);
    tree_->expand(node.parent());
    ShowNotice(this, kCaseUpdated);
}

void MainWindow::SaveNewCase(const std::string& category) {
    record_.className = category;
    record_.remarkText = CommentText();
    // The namespace-qualified free function stores the row and writes the comment through the
    // callback; an id of -1 means failure.
    const SavedCase saved = tavrel::SaveNewCase(store_, record_, [this](const std::string& path) {
        return SaveTextFile(*comment_->document(), path, TextFileKind::kRtf);
    });
    if (saved.id == -1) {
        ShowError(this, saved.error);
        return;
    }
    currentCommentFile_ = saved.commentPath;
    // The count and the node are added without rebuilding the tree. In the category view the node
    // goes under its category root; otherwise it goes at the top level.
    tree_->SetShownCount(tree_->ShownCount() + 1);
    CaseTreeModel& model = tree_->Model();
    const QModelIndex parent =
        tree_->TreeViewKind() == kCategoryView ? model.CategoryRoot(category) : QModelIndex();
    model.AddCase(parent, MakeNodeText(record_), saved.id, record_.request.isMale);
    if (parent.isValid()) tree_->expand(parent);
    currentId_ = saved.id;
    storedCaseMode_ = true;
    ShowEventsOfCase();
    comment_->document()->setModified(false);
    SetSaveButton(true);
    loadedCopy_ = record_;
    // A warning comes after the case is stored, so the case counts as saved anyway.
    if (!saved.warning.empty()) ShowError(this, saved.warning);
}

void MainWindow::DeleteSelectedCase() {
    if (RefusedWhileLoading()) return;
    const std::int32_t id = tree_->GetSelectedId();
    if (id == -1) {
        ShowNotice(this, kSelectCaseFirst);
        return;
    }
    const std::string name = NodeName(tree_->Model().NodeOf(tree_->currentIndex())->text);
    if (!AskYesNo(this, "注意", "确定要删除“" + name + "”这个命例吗？")) return;
    // Deleting the case on show asks a second question and afterwards leaves its chart invalid. A
    // later SaveCase then finds the row gone and stores the case anew.
    const bool onShow = storedCaseMode_ && id == currentId_;
    std::string commentFile;
    if (onShow) {
        if (!AskYesNo(this, "提示", kDeleteShownCaseQuestion)) return;
        commentFile = currentCommentFile_;
    } else if (TRecordData record; store_.ReadCase(id, record)) {
        commentFile = CommentFileOf(store_, record);
    }
    // The row goes first: when it cannot be deleted, the case keeps its comment and its node.
    if (!store_.DeleteCase(id)) {
        ShowError(this, store_.GetLastError());
        return;
    }
    if (onShow) {
        SetChartValid(false);
        ShowEventsOfCase();
    }
    if (!commentFile.empty()) {
        std::error_code error;
        // Errors in removing the file are ignored, since the row is already gone.
        std::filesystem::remove(commentFile, error);
    }
    // The node is removed and the count lowered by one, without rebuilding the tree.
    tree_->Model().Remove(tree_->FindCaseNode(id));
    tree_->SetShownCount(tree_->ShownCount() - 1);
}

void MainWindow::FillMoveMenu() {
    QMenu* moveTo = tree_->Menu().moveTo;
    moveTo->clear();
    const QModelIndex selected = tree_->currentIndex();
    // The menu stays empty for a category node (id -1) or outside the category view.
    if (tree_->Model().IdOf(selected) == -1 || tree_->TreeViewKind() != kCategoryView) return;
    const std::string own = tree_->Model().NodeOf(selected.parent())->text;
    for (const auto& [name, node] : tree_->GetCategoryNodes()) {
        // The case's own category is skipped, so every entry really moves the case.
        if (name == own) continue;
        QAction* item = moveTo->addAction(Q(name));
        connect(item, &QAction::triggered, this,
                [this, category = name] { MoveSelectedCase(category); });
    }
}

void MainWindow::MoveSelectedCase(const std::string& category) {
    if (RefusedWhileLoading()) return;
    const std::int32_t id = tree_->GetSelectedId();
    // Checked again, because the selection or view may change between filling the menu and the
    // click.
    if (id == -1 || tree_->TreeViewKind() != kCategoryView) return;
    TRecordData record;
    if (!store_.ReadCase(id, record)) {
        ShowError(this, store_.GetLastError());
        return;
    }
    record.className = category;
    if (!store_.UpdateCase(id, record)) {
        ShowError(this, store_.GetLastError());
        return;
    }
    // The case on show keeps its new category, or the next 存旧 would move it back.
    if (storedCaseMode_ && id == currentId_) {
        record_.className = category;
        loadedCopy_.className = category;
    }
    CaseTreeModel& model = tree_->Model();
    const QModelIndex node = tree_->FindCaseNode(id);
    const std::string text = model.NodeOf(node)->text;
    // The node keeps its text and moves from its old category to the new category's root.
    model.Remove(node);
    const QModelIndex parent = model.CategoryRoot(category);
    model.AddCase(parent, text, id, record.request.isMale);
}

void MainWindow::AskFindName() {
    if (RefusedWhileLoading()) return;
    auto* input = new QInputDialog(this);
    input->setObjectName(QStringLiteral("FindNameInput"));
    input->setAttribute(Qt::WA_DeleteOnClose);
    input->setWindowTitle(Q(kFindNameTitle));
    input->setLabelText(Q(kFindNamePrompt));
    connect(input, &QInputDialog::textValueSelected, this, [this](const QString& text) {
        const std::string typed = text.trimmed().toStdString();
        // The typed name is trimmed, and empty input searches nothing.
        if (!typed.empty()) FindCaseByName(typed);
    });
    input->open();
}

bool MainWindow::FindCaseByName(const std::string& typed) {
    CaseTreeModel& model = tree_->Model();
    const auto& roots = model.Nodes();
    const auto matches = [&](const TreeNode& node) {
        // Only case nodes (id not -1) can match, compared by the name part of their text.
        return node.id != -1 && NameFindMatches(NodeName(node.text), typed);
    };
    // The search covers top-level nodes and their direct children in tree order, and each root is
    // checked before its children. The first match wins; when cases in categories A and B both
    // match, the one under A (the earlier row) is viewed.
    for (std::size_t row = 0; row < roots.size(); ++row) {
        const QModelIndex root = model.index(static_cast<int>(row), 0);
        QModelIndex found = matches(roots[row]) ? root : QModelIndex();
        for (std::size_t child = 0; !found.isValid() && child < roots[row].children.size();
             ++child) {
            if (matches(roots[row].children[child]))
                found = model.index(static_cast<int>(child), 0, root);
        }
        if (!found.isValid()) continue;
        tree_->setCurrentIndex(found);
        ViewSelectedCase();
        // Focus returns to the tree after the case is viewed.
        tree_->setFocus(Qt::OtherFocusReason);
        return true;
    }
    // When no node matches, the user is told and false is returned.
    ShowNotice(this, kNameNotFound);
    return false;
}

}  // namespace tavrel
