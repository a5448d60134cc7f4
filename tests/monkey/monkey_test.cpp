// Random input on the real main window over a populated case store: clicks, keys, menu commands,
// typed text and combo choices, with every question and standard dialog answered at random. After
// each command the store may differ only where that command may change it.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QDateTime>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "cases/case_tree_view.h"
#include "cases/category_chooser_dialog.h"
#include "cases/category_editor_dialog.h"
#include "chart_view/chart_page.h"
#include "chart_view/image_commands.h"
#include "main/main_window.h"
#include "monkey/store_changes.h"
#include "platform/data_root.h"
#include "platform/file_util.h"
#include "qt/dialog_seam.h"
#include "qt/message_seam.h"
#include "qt/program_shell.h"
#include "records/case_exchange.h"
#include "records/case_store.h"
#include "records/comment_files.h"
#include "records/exchange_messages.h"
#include "support/qt_application.h"
#include "support/shipped_data_folder.h"
#include "support/temp_folder.h"

namespace tavrel::testing {
namespace {

using Clock = std::chrono::steady_clock;

// Falls back when the variable is unset, empty or not a whole number, since toLongLong then
// reports failure.
std::int64_t EnvironmentNumber(const char* name, std::int64_t fallback) {
    bool ok = false;
    const std::int64_t value = qEnvironmentVariable(name).toLongLong(&ok);
    return ok ? value : fallback;
}

// The random source of one run and the log of everything it did, shared by the monkey and the
// seams that answer for the user.
class Randomness {
  public:
    // The whole run's choices come from this one engine, so the same seed replays the same
    // sequence of choices.
    explicit Randomness(std::uint64_t seed) : engine_(seed) {}

    // Gives a uniform value from 0 to count − 1; callers pass a count of at least 1.
    int Below(int count) { return std::uniform_int_distribution<int>(0, count - 1)(engine_); }
    bool OneIn(int count) { return Below(count) == 0; }
    template <typename T>
    T& Pick(std::vector<T>& items) {
        // Returns a reference into items; callers check that the vector is not empty before
        // calling.
        return items[static_cast<std::size_t>(Below(static_cast<int>(items.size())))];
    }
    // Builds text of 0 to 8 characters, since Below(9) gives 0..8, so empty text is one of the
    // outcomes. It mixes ASCII, which TypeInto sends as key presses, with Chinese, which it
    // commits through the input method.
    QString Text() {
        static const QString kLetters = QStringLiteral("abcxyzAZ0123456789:.- 甲乙张三李四朋友");
        QString text;
        for (int n = Below(9); n > 0; --n) text += kLetters[Below(kLetters.size())];
        return text;
    }

    // Run pushes one "#n" line for each command, and Note adds the details under it, indented by
    // four spaces.
    std::vector<std::string> log;
    void Note(const std::string& line) { log.push_back("    " + line); }

    // What the seams see of a command widens what it may change: the questions of the commands
    // that replace the store and the file choices of the imports come before any change.
    std::function<void(bool Allowance::*)> grant;
    // Does nothing until the monkey sets grant, which it does in its constructor.
    void Grant(bool Allowance::*what) {
        if (grant) grant(what);
    }

  private:
    std::mt19937_64 engine_;
};

std::string Text(const QString& text) { return text.toStdString(); }

// Questions answered at random; every box goes into the log.
class RandomMessages final : public MessageSeam {
  public:
    explicit RandomMessages(Randomness& random) : random_(random) { InstallMessageSeam(this); }
    ~RandomMessages() override { InstallMessageSeam(nullptr); }

    // Message boxes need no answer, so they are only logged.
    void Show(QWidget*, const QString& title, const QString& text, MessageIcon) override {
        random_.Note("box " + Text(title) + ": " + Text(text));
    }
    bool Ask(QWidget*, const QString& title, const QString& text) override {
        const std::string asked = Text(text);
        // The replacing questions widen the allowance before the answer is drawn, so the grant
        // stands whether the answer is yes or no.
        if (asked == kRestoreQuestion || asked == kDeleteAllQuestion ||
            asked == kReorganiseQuestion) {
            random_.Grant(&Allowance::replaces);
        }
        // Answers yes half the time.
        const bool yes = random_.OneIn(2);
        random_.Note("question " + Text(title) + ": " + Text(text) + (yes ? " → yes" : " → no"));
        return yes;
    }

  private:
    Randomness& random_;
};

// The standard dialogs answered at random: cancelled, or a place in the scratch folder outside
// the data folder, or one of the files there; printing is always cancelled.
class RandomDialogs final : public DialogSeam {
  public:
    RandomDialogs(Randomness& random, QString scratch) : random_(random), scratch_(scratch) {
        InstallDialogSeam(this);
    }
    ~RandomDialogs() override { InstallDialogSeam(nullptr); }

    // A filter list with an entry starting "all.txt " or "all.db " belongs to an import, so new
    // cases are allowed even if the choice is then cancelled. The dialog is cancelled in one of
    // three calls, or always when there is no filter.
    std::optional<FileChoice> OpenFile(QWidget*, const QStringList& filters) override {
        if (filters.filter(QRegularExpression(QStringLiteral("^all\\.(txt|db) "))).size() > 0) {
            random_.Grant(&Allowance::newCases);
        }
        if (filters.isEmpty() || random_.OneIn(3)) return Cancelled("open file");
        const int filter = random_.Below(static_cast<int>(filters.size()));
        std::vector<QString> files;
        // The name filter is "*" plus the chosen extension, for example "*.txt", searched through
        // the scratch folder and its subfolders.
        QDirIterator found(scratch_, {Extension(filters[filter]).prepend('*')}, QDir::Files,
                           QDirIterator::Subdirectories);
        while (found.hasNext()) files.push_back(found.next());
        // A path that does not exist is always among the candidates. This tries the program on a
        // missing file and keeps Pick from ever seeing an empty list.
        files.push_back(scratch_ + QStringLiteral("/missing") + Extension(filters[filter]));
        const QString path = random_.Pick(files);
        random_.Note("open file → " + Text(path));
        return FileChoice{path, filter};
    }
    std::optional<FileChoice> SaveFile(QWidget*, const QString&,
                                       const QStringList& filters) override {
        if (filters.isEmpty() || random_.OneIn(3)) return Cancelled("save file");
        const int filter = random_.Below(static_cast<int>(filters.size()));
        // Only four names, saved0 to saved3, are used for each extension, so later saves may
        // overwrite earlier ones.
        const QString path = scratch_ + QStringLiteral("/saved%1").arg(random_.Below(4)) +
                             Extension(filters[filter]);
        random_.Note("save file → " + Text(path));
        return FileChoice{path, filter};
    }
    std::optional<QFont> ChooseFont(QWidget*, const QFont& initial) override {
        if (random_.OneIn(2)) return Cancelled("font");
        QFont font = initial;
        // The size is drawn from 6 to 25 points.
        font.setPointSize(6 + random_.Below(20));
        random_.Note("font → " + std::to_string(font.pointSize()));
        return font;
    }
    std::optional<QColor> ChooseColour(QWidget*, const QColor&) override {
        if (random_.OneIn(2)) return Cancelled("colour");
        const QColor colour(random_.Below(256), random_.Below(256), random_.Below(256));
        random_.Note("colour → " + Text(colour.name()));
        return colour;
    }
    // Printing is always declined, so nothing reaches a printer.
    bool SetUpPrinter(QWidget*, QPrinter&) override {
        random_.Note("print dialog → cancelled");
        return false;
    }
    std::optional<QString> ChooseFolder(QWidget*, const QString& title) override {
        // The import-folder title widens the allowance before the cancel is drawn. The scratch
        // folder itself is always a candidate.
        if (Text(title) == kChooseImportFolder) random_.Grant(&Allowance::newCases);
        if (random_.OneIn(3)) return Cancelled("folder " + Text(title));
        std::vector<QString> folders{scratch_};
        QDirIterator found(scratch_, QDir::Dirs | QDir::NoDotAndDotDot,
                           QDirIterator::Subdirectories);
        while (found.hasNext()) folders.push_back(found.next());
        const QString folder = random_.Pick(folders);
        random_.Note("folder " + Text(title) + " → " + Text(folder));
        return folder;
    }
    std::optional<QString> InputText(QWidget*, const QString& title, const QString& prompt,
                                     const QString& initial) override {
        if (random_.OneIn(3)) return Cancelled("input " + Text(title));
        // One in three calls cancels. Of the rest, one in three keeps the initial text and the
        // others get random text.
        QString text = random_.OneIn(3) ? initial : random_.Text();
        // Now and then the code that deleting every case asks for, which its title shows.
        const QString code = title.section(QStringLiteral("："), 1).trimmed();
        if (!code.isEmpty() && random_.OneIn(8)) text = code;
        random_.Note("input " + Text(title) + Text(prompt) + " → " + Text(text));
        return text;
    }
    std::optional<int> ChooseItem(QWidget*, const QString& title, const QString&,
                                  const QStringList& items) override {
        if (items.isEmpty() || random_.OneIn(3)) return Cancelled("list " + Text(title));
        const int row = random_.Below(static_cast<int>(items.size()));
        random_.Note("list " + Text(title) + " → " + Text(items[row]));
        return row;
    }

  private:
    // std::nullopt converts to each of the optional return types of the dialog methods.
    std::nullopt_t Cancelled(const std::string& what) {
        random_.Note(what + " → cancelled");
        return std::nullopt;
    }
    // ".txt" of "all.txt (*.txt)".
    static QString Extension(const QString& filter) {
        const qsizetype star = filter.indexOf(QStringLiteral("*."));
        if (star < 0) return QStringLiteral(".txt");
        return filter.mid(star + 1).section(QRegularExpression(QStringLiteral("[ )]")), 0, 0);
    }

    Randomness& random_;
    QString scratch_;
};

// Restarts and quits are only noted: the monkey starts the window again itself.
class RecordingShell final : public ShellSeam {
  public:
    explicit RecordingShell(Randomness& random) : random_(random) { InstallShellSeam(this); }
    ~RecordingShell() override { InstallShellSeam(nullptr); }

    void Restart() override {
        random_.Note("restart asked");
        // Setting ended makes the next Tick start a new main window once no command is running.
        ended = true;
    }
    void Quit() override {
        random_.Note("quit asked");
        ended = true;
    }
    void OpenFolder(const QString& folder) override { random_.Note("open folder " + Text(folder)); }

    bool ended = false;

  private:
    Randomness& random_;
};

// Walks submenus recursively and collects only their leaf actions. A disabled or hidden submenu is
// skipped with everything inside it.
void CollectActions(const QList<QAction*>& actions, std::vector<QAction*>& into) {
    for (QAction* action : actions) {
        if (action->isSeparator() || !action->isEnabled() || !action->isVisible()) continue;
        if (action->menu() != nullptr) {
            CollectActions(action->menu()->actions(), into);
        } else {
            into.push_back(action);
        }
    }
}

// Letters come as key presses; Chinese ones as the input method commits them.
void TypeInto(QPointer<QWidget> widget, const QString& text) {
    for (const QChar letter : text) {
        // Each character is sent only while the widget lives, since an earlier key may have closed
        // the window that held it.
        if (widget == nullptr) return;
        if (letter.unicode() < 0x80) {
            QTest::keyClick(widget, letter.toLatin1());
        } else {
            QInputMethodEvent commit;
            commit.setCommitString(letter);
            QApplication::sendEvent(widget, &commit);
        }
    }
}

// True when widget is ancestor or lies under it through its chain of parents; a null widget gives
// false.
bool Within(const QWidget* widget, const QWidget* ancestor) {
    for (; widget != nullptr; widget = widget->parentWidget()) {
        if (widget == ancestor) return true;
    }
    return false;
}

// Prefers the object name and falls back to the class name for unnamed widgets.
std::string NameOf(const QObject* object) {
    return Text(object->objectName().isEmpty()
                    ? QString::fromLatin1(object->metaObject()->className())
                    : object->objectName());
}

// The dialogs of Qt that the program must open through its seams; the monkey closes any it meets
// and reports it, since a real one would let it loose on the user's files and printers.
bool IsStandardDialog(const QWidget* window) {
    // Every QInputDialog counts as a standard dialog except the one named FindNameInput.
    if (const auto* input = qobject_cast<const QInputDialog*>(window)) {
        // 表内姓名查找 is the program's own input window.
        return input->objectName() != QStringLiteral("FindNameInput");
    }
    return qobject_cast<const QFileDialog*>(window) != nullptr ||
           qobject_cast<const QPrintDialog*>(window) != nullptr ||
           qobject_cast<const QColorDialog*>(window) != nullptr ||
           qobject_cast<const QFontDialog*>(window) != nullptr ||
           qobject_cast<const QMessageBox*>(window) != nullptr;
}

// Drives the main window with random commands from a one-millisecond timer. Each command goes
// through Run, which tracks what it may change, then reads the store and compares it with the
// reading before.
class Monkey : public QObject {
  public:
    // Members are initialised in declaration order, so random_ exists before the three seams that
    // keep references to it, and root_ exists before reader_ uses Database().
    Monkey(std::string root, const QString& scratch, std::uint64_t seed, int seconds)
        : root_(std::move(root)),
          random_(seed),
          messages_(random_),
          dialogs_(random_, scratch),
          shell_(random_),
          seconds_(seconds),
          reader_(Database(), CommentFolder(root_)) {
        random_.grant = [this](bool Allowance::*what) {
            // Widens every allowance on the stack, both the command that asked and the commands it
            // runs within. Run reads its entry back after the action so that it sees these grants.
            for (Allowance& running : running_) running.*what = true;
        };
    }

    void Play() {
        // The first reading is both the baseline for the final check and the reading the first
        // comparison starts from.
        start_ = reader_.Read();
        previous_ = start_;
        // A failed ASSERT returns from Play, which the test catches with ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(start_.read);
        began_ = Clock::now();
        end_ = began_ + std::chrono::seconds(seconds_);
        StartProgram();
        Schedule();
        // Blocks until WindDown quits the loop.
        loop_.exec();
        delete window_;
        // The comparison after the window is deleted allows nothing, so any change made while
        // closing is judged against an empty allowance.
        Compare(Allowance{}, "program end");
    }

    std::string Database() const { return root_ + "/dat/tavrel.db"; }
    const StoreSnapshot& Start() const { return start_; }
    const std::set<std::int32_t>& Touched() const { return touched_; }
    const std::vector<std::string>& Faults() const { return faults_; }
    const std::vector<std::string>& Log() const { return random_.log; }
    int Commands() const { return commands_; }
    int StoreChanges() const { return storeChanges_; }
    int Restarts() const { return restarts_; }
    const std::vector<std::string>& StandardDialogs() const { return standardDialogs_; }
    double Seconds() const { return std::chrono::duration<double>(Clock::now() - began_).count(); }

  private:
    // A new timer each time: the one that runs a command may sit in a modal window's loop. Not
    // a zero one: what a command queued for later runs before the next command.
    void Schedule() {
        QTimer::singleShot(std::chrono::milliseconds(1), this, [this] { Tick(); });
    }

    void Tick() {
        if (finished_) return;
        // The next tick is scheduled first, so ticks keep coming even when the command below opens
        // a modal loop.
        Schedule();
        // The work an accepted dialog queued runs after its command: it is still that command's.
        Allowance left = last_;
        // The comparison here covers work queued by the last command, under its allowance plus
        // those of the commands still on the stack.
        for (const Allowance& enclosing : running_) left.Add(enclosing);
        Compare(left, "work left by " + lastCommand_);
        // Once time is up, every tick calls WindDown until it ends the loop.
        if (Clock::now() >= end_) return WindDown();
        // A new window is started only when no command is on the stack, so a restart never happens
        // inside a modal loop.
        if (running_.empty() && (shell_.ended || window_ == nullptr || !window_->isVisible())) {
            // A program started on a deleted store makes a new, empty one.
            Allowance fresh;
            // New categories are allowed only when the last reading had no categories and no
            // cases.
            fresh.categories =
                previous_.content->categories.empty() && previous_.content->cases.empty();
            return Run("start the program again", fresh, [this] {
                delete window_;
                StartProgram();
            });
        }
        QWidget* modal = QApplication::activeModalWidget();
        // A standard dialog here was opened without going through the seams. It is recorded with
        // the command count and closed as a command that may change nothing beyond its context.
        if (modal != nullptr && IsStandardDialog(modal)) {
            standardDialogs_.push_back("a standard dialog outside the seams: " +
                                       std::string(modal->metaObject()->className()) + " \"" +
                                       Text(modal->windowTitle()) + "\" after command " +
                                       std::to_string(commands_));
            return Run("close " + NameOf(modal), {}, [modal] { modal->close(); });
        }
        // A print preview may print from its own buttons: printing is always cancelled.
        if (auto* preview = qobject_cast<QPrintPreviewDialog*>(modal)) {
            return Run("close the print preview", {}, [preview] { preview->reject(); });
        }
        // Of twelve equal draws, click, key, menu command and case click get two each; typing (8),
        // combo choice (9), zoom (10) and the other program (11) get one each.
        switch (random_.Below(12)) {
            case 10:
                return ZoomChart();
            case 11:
                return OtherProgram();
            case 0:
            case 1:
                return Click();
            case 2:
            case 3:
                return Key();
            case 4:
            case 5:
                return MenuCommand();
            case 6:
            case 7:
                return ClickCase();
            case 8:
                return Type();
            default:
                return Choose();
        }
    }

    // After the time is up: popups and modal windows are closed, the commands on the stack end.
    void WindDown() {
        // Closes one popup or modal window per tick and returns. Ticks repeat this until none is
        // left and the commands on the stack have unwound, and only then is the loop quit.
        if (QWidget* popup = QApplication::activePopupWidget()) {
            return Run("close popup " + NameOf(popup), {}, [popup] { popup->close(); });
        }
        if (QWidget* modal = QApplication::activeModalWidget()) {
            return Run("close " + NameOf(modal), {}, [modal] {
                // Dialogs are rejected, so closing one counts as the user's cancel.
                if (auto* dialog = qobject_cast<QDialog*>(modal)) return dialog->reject();
                modal->close();
            });
        }
        // A command is still inside a modal loop that has just been closed; a later tick finishes
        // once it returns.
        if (!running_.empty()) return;
        finished_ = true;
        loop_.quit();
    }

    void StartProgram() {
        // The first start counts too, so Restarts is at least 1.
        ++restarts_;
        shell_.ended = false;
        window_ = new MainWindow({root_, DataRootMode::kOverride});
        window_->show();
    }

    // The windows a user can reach now: an open popup, else the modal window, else all.
    std::vector<QWidget*> Reachable() const {
        if (QWidget* popup = QApplication::activePopupWidget()) return {popup};
        QWidget* modal = QApplication::activeModalWidget();
        std::vector<QWidget*> windows;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            // Hidden windows, tooltips and menus are left out; an open menu is reached as the
            // popup above.
            if (!window->isVisible() || window->windowType() == Qt::ToolTip ||
                qobject_cast<QMenu*>(window) != nullptr) {
                continue;
            }
            // While a modal window is open, only it and the windows inside it can be reached.
            if (modal == nullptr || Within(window, modal)) windows.push_back(window);
        }
        return windows;
    }

    template <typename T>
    std::vector<T*> Visible() const {
        std::vector<T*> found;
        for (QWidget* window : Reachable()) {
            for (T* widget : window->findChildren<T*>()) {
                // Only visible, enabled widgets are kept, as a user could use no others.
                if (widget->isVisible() && widget->isEnabled()) found.push_back(widget);
            }
        }
        return found;
    }

    void Click() {
        std::vector<QWidget*> windows = Reachable();
        if (windows.empty()) return;
        QWidget* window = random_.Pick(windows);
        // std::max keeps Below from getting 0 for a window of zero width or height.
        const QPoint point(random_.Below(std::max(1, window->width())),
                           random_.Below(std::max(1, window->height())));
        // childAt gives the deepest child under the point, or the window itself when there is
        // none, and the point is mapped into that widget's coordinates.
        QWidget* target = window->childAt(point);
        if (target == nullptr) target = window;
        const QPoint at = target->mapFrom(window, point);
        // Kind 0 of 8 is a right click, 1 a double click, and 2 to 7 a plain left click.
        const int kind = random_.Below(8);
        const Qt::MouseButton button = kind == 0 ? Qt::RightButton : Qt::LeftButton;
        const std::string what = kind == 0 ? "right click" : kind == 1 ? "double click" : "click";
        Run(what + " " + NameOf(target) + " in " + NameOf(window) + " at " +
                std::to_string(at.x()) + "," + std::to_string(at.y()),
            {}, [target = QPointer<QWidget>(target), at, button, kind] {
                if (kind == 1) return QTest::mouseDClick(target, button, {}, at);
                QTest::mousePress(target, button, {}, at);
                if (target != nullptr) QTest::mouseRelease(target, button, {}, at);
            });
    }

    // A click or double click on a case of the tree, its category opened first: random points
    // seldom hit one of the short rows.
    void ClickCase() {
        const std::vector<QWidget*> windows = Reachable();
        // Falls back to a key press when the main window is absent or a modal window keeps it from
        // being reached.
        if (window_ == nullptr || std::ranges::find(windows, window_.data()) == windows.end()) {
            return Key();
        }
        CaseTreeView& tree = window_->Tree();
        CaseTreeModel& model = tree.Model();
        if (model.rowCount() == 0) return Click();
        // Picks a top-level row, then one of its children if it has any; a top-level row without
        // children is clicked itself.
        QModelIndex node = model.index(random_.Below(model.rowCount()), 0);
        if (model.rowCount(node) > 0) {
            node = model.index(random_.Below(model.rowCount(node)), 0, node);
        }
        const bool twice = random_.OneIn(3);
        Run(std::string(twice ? "double click" : "click") + " the case " +
                Text(node.data().toString()) + " in Tree",
            {}, [tree = QPointer<CaseTreeView>(&tree), node = QPersistentModelIndex(node), twice] {
                if (tree == nullptr || !node.isValid()) return;
                // The parent is expanded and the row scrolled into view so that visualRect gives a
                // point on screen.
                tree->expand(node.parent());
                tree->scrollTo(node);
                const QPoint at = tree->visualRect(node).center();
                if (twice) return QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, at);
                QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
            });
    }

    void Key() {
        // Only the entries named with "Ctrl" are sent with the Control modifier; D and X are not
        // among the plain letters.
        static const std::vector<std::pair<int, const char*>> kKeys{
            {Qt::Key_A, "A"},        {Qt::Key_Z, "Z"},         {Qt::Key_1, "1"},
            {Qt::Key_9, "9"},        {Qt::Key_Tab, "Tab"},     {Qt::Key_Return, "Enter"},
            {Qt::Key_Escape, "Esc"}, {Qt::Key_Up, "Up"},       {Qt::Key_Down, "Down"},
            {Qt::Key_Left, "Left"},  {Qt::Key_Right, "Right"}, {Qt::Key_Space, "Space"},
            {Qt::Key_D, "Ctrl+D"},   {Qt::Key_X, "Ctrl+X"}};
        std::vector<QWidget*> windows = Reachable();
        if (windows.empty()) return;
        // The focused widget is kept if it lies in a reachable window. Otherwise a random
        // reachable window's focus widget, or the window itself, takes the key.
        QWidget* target = QApplication::focusWidget();
        if (target == nullptr || std::none_of(windows.begin(), windows.end(),
                                              [&](QWidget* w) { return Within(target, w); })) {
            QWidget* window = random_.Pick(windows);
            target = window->focusWidget() != nullptr ? window->focusWidget() : window;
        }
        const auto& [code, name] =
            kKeys[static_cast<std::size_t>(random_.Below(static_cast<int>(kKeys.size())))];
        const auto key = code;
        const Qt::KeyboardModifiers modifiers =
            std::string_view(name).starts_with("Ctrl") ? Qt::ControlModifier : Qt::NoModifier;
        Run(std::string("key ") + name + " to " + NameOf(target), {},
            [target = QPointer<QWidget>(target), key, modifiers] {
                QTest::keyPress(target, static_cast<Qt::Key>(key), modifiers);
                if (target != nullptr)
                    QTest::keyRelease(target, static_cast<Qt::Key>(key), modifiers);
            });
    }

    // A chart kind chosen on the chart page, then the chart zoomed by its keys: the chart on show
    // stays the kind chosen, with its second person, only larger or smaller.
    void ZoomChart() {
        // Needs a valid chart and no modal window or popup; otherwise a key press runs instead.
        if (window_ == nullptr || !window_->ChartValid() ||
            QApplication::activeModalWidget() != nullptr ||
            QApplication::activePopupWidget() != nullptr) {
            return Key();
        }
        static const char* const kKindButtons[] = {"BtoBenMingPan", "Button2", "Button3",
                                                   "BtoHePan"};
        const char* button = kKindButtons[random_.Below(4)];
        const bool larger = random_.OneIn(2);
        Run(std::string("zoom ") + (larger ? "in" : "out") + " on " + button, {},
            [this, button, larger] {
                auto* kind = window_->findChild<QAbstractButton*>(QString::fromLatin1(button));
                if (kind == nullptr || !kind->isVisible()) return;
                QTest::mouseClick(kind, Qt::LeftButton);
                // The zoom is skipped when the window is gone or choosing the kind opened a modal
                // window.
                if (window_ == nullptr || QApplication::activeModalWidget() != nullptr) return;
                // The state before is copied so it can be compared after the zoom; the state after
                // is read by reference.
                const ChartDrawState before = window_->View().State();
                const bool pair = window_->Chart().HasPairChart();
                QTest::keyClick(window_, larger ? Qt::Key_Equal : Qt::Key_Minus,
                                Qt::ControlModifier);
                if (window_ == nullptr) return;
                const ChartDrawState& after = window_->View().State();
                // A zoom may change only the scale. A different chart kind, a different selected
                // sector, or gaining or losing the second person's chart is a fault.
                if (after.chartKind != before.chartKind ||
                    after.selectedSector != before.selectedSector ||
                    window_->Chart().HasPairChart() != pair) {
                    faults_.push_back(
                        "zoom on " + std::string(button) + " changed the chart: kind " +
                        std::to_string(before.chartKind) + " → " + std::to_string(after.chartKind));
                }
            });
    }

    // Another program writes to the store while the window is open: a case added, or an event
    // added to a stored case, through a connection of its own. The window takes it up; then the
    // count it shows must be the store's.
    void OtherProgram() {
        // Not while a dialog or a long command of the window holds the input: the window's own
        // write would keep the other program waiting for its lock.
        if (QApplication::activeModalWidget() != nullptr) return Key();
        // Adding a case allows new cases. Adding an event to a stored case gets no allowance
        // beyond the context.
        const bool addCase = random_.OneIn(2);
        Allowance allowed;
        allowed.newCases = addCase;
        Run(addCase ? "another program adds a case" : "another program adds an event", allowed,
            [this, addCase] {
                // A separate MRecordBase stands for another program with its own connection; when
                // it cannot open, nothing is written.
                MRecordBase other;
                if (other.Open(Database(), root_, false) == -1) return;
                if (addCase) {
                    TRecordData record;
                    // The name ends in 0..99 and the year is drawn from 1950 to 2009, so different
                    // added cases may share a name.
                    record.request.name = "外来" + std::to_string(random_.Below(100));
                    record.request.year = static_cast<std::int16_t>(1950 + random_.Below(60));
                    record.request.month = 3;
                    record.request.day = 4;
                    record.request.zone = 8;
                    record.request.longitude = 116.4F;
                    record.request.latitude = 39.9F;
                    record.className = "朋友";
                    random_.Note("added as " + std::to_string(other.InsertCase(record)));
                } else {
                    std::vector<std::int32_t> ids;
                    // Nothing is added when the store lists no case.
                    if (!other.CaseIds(ids, 50) || ids.empty()) return;
                    const std::int32_t id = random_.Pick(ids);
                    random_.Note("event of " + std::to_string(id) + ": " +
                                 (other.AddCaseEvent({id, 2001, 5, 6, -1, 0, "事业", "外来"})
                                      ? "added"
                                      : other.GetLastError()));
                }
                if (window_ == nullptr || !window_->isVisible()) return;
                // After FollowStore, the count is checked only when no modal window is open and
                // the tree is not busy, since the caption may lag while either holds.
                window_->FollowStore();
                CaseTreeView& tree = window_->Tree();
                if (QApplication::activeModalWidget() != nullptr || tree.Busy()) return;
                // The expected caption joins the number of cases the tree shows with the case
                // count in the other connection's store.
                const std::string expected = CountCaption(tree.ShownCount(), other.CaseCount());
                const std::string shown = Text(tree.Menu().shownCount->text());
                if (shown != expected) {
                    faults_.push_back("the count reads " + shown + " with " + expected +
                                      " in the store");
                }
            });
    }

    // A command from the menu bar, the case tree's menu or the chart image's menu, as a user
    // reaches them when no other window holds the input.
    void MenuCommand() {
        // Runs only when no popup or modal window holds the input and the main window exists;
        // otherwise a key press runs.
        if (QApplication::activePopupWidget() != nullptr ||
            QApplication::activeModalWidget() != nullptr || window_ == nullptr) {
            return Key();
        }
        std::vector<QAction*> actions;
        CollectActions(window_->menuBar()->actions(), actions);
        // A right press on the tree fills 移动到 before its menu opens.
        emit window_->Tree().MoveMenuRequested();
        CollectActions(window_->Tree().Menu().popup->actions(), actions);
        // The chart image's commands join the candidates only while a visible chart page exists.
        if (auto* page = window_->findChild<ChartPage*>(); page != nullptr && page->isVisible()) {
            CollectActions(page->Commands().Menu()->actions(), actions);
        }
        if (actions.empty()) return;
        QAction* action = random_.Pick(actions);
        Run("menu " + Text(action->text()) + " [" + Text(action->objectName()) + "]", {},
            [action = QPointer<QAction>(action)] {
                if (action != nullptr) action->trigger();
            });
    }

    void Type() {
        std::vector<QLineEdit*> edits = Visible<QLineEdit>();
        if (edits.empty()) return Key();
        QLineEdit* edit = random_.Pick(edits);
        // Replacing selects everything first, so the typed text, which may be empty, overwrites
        // the field; otherwise it is inserted at the cursor.
        const bool replace = random_.OneIn(2);
        const QString text = random_.Text();
        Run("type \"" + Text(text) + "\" into " + NameOf(edit) + (replace ? " replacing" : ""), {},
            [edit = QPointer<QLineEdit>(edit), replace, text] {
                if (edit == nullptr) return;
                edit->setFocus(Qt::OtherFocusReason);
                if (replace) edit->selectAll();
                TypeInto(edit.data(), text);
            });
    }

    void Choose() {
        std::vector<QComboBox*> combos = Visible<QComboBox>();
        // Empty combos are dropped, since Below(0) has no valid range.
        std::erase_if(combos, [](QComboBox* combo) { return combo->count() == 0; });
        if (combos.empty()) return Click();
        QComboBox* combo = random_.Pick(combos);
        const int index = random_.Below(combo->count());
        Run("choose \"" + Text(combo->itemText(index)) + "\" in " + NameOf(combo), {},
            [combo = QPointer<QComboBox>(combo), index] {
                // What a choice in the opened list does: the index, then the user's signals.
                combo->setCurrentIndex(index);
                // The checks guard the signals against a combo that setCurrentIndex's handlers may
                // have deleted.
                if (combo != nullptr) emit combo->activated(index);
                if (combo != nullptr) emit combo->textActivated(combo->itemText(index));
            });
    }

    // Which cases the program on show lets a command touch: the case on show, the selected one,
    // and whatever the open case windows do.
    Allowance Context() const {
        Allowance allowed;
        if (window_ == nullptr) return allowed;
        // The case on show counts only in stored-case mode. The tree's selected id is added in
        // every case.
        if (window_->StoredCaseMode()) allowed.cases.insert(window_->CurrentId());
        allowed.cases.insert(window_->Tree().GetSelectedId());
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (!window->isVisible()) continue;
            // An open category chooser allows new cases and an open category editor allows
            // category changes, whichever command is running.
            if (qobject_cast<CategoryChooserDialog*>(window) != nullptr) allowed.newCases = true;
            if (qobject_cast<CategoryEditorDialog*>(window) != nullptr) allowed.categories = true;
        }
        return allowed;
    }

    template <typename Action>
    void Run(const std::string& text, Allowance allowed, Action action) {
        // Numbers the command and logs it, then pushes its allowance, widened by the current
        // context, onto running_ so that the seams can grant more during the action.
        const int index = ++commands_;
        random_.log.push_back("#" + std::to_string(index) + " " + text);
        allowed.Add(Context());
        running_.push_back(allowed);
        action();
        // The entry is read back from the stack because grants made during the action changed it
        // there and not in the local copy.
        allowed = running_.back();
        running_.pop_back();
        // A command that ran a modal loop has the allowance of the commands it ran within.
        allowed.Add(Context());
        for (const Allowance& enclosing : running_) allowed.Add(enclosing);
        Compare(allowed, "#" + std::to_string(index) + " " + text);
        // Kept for the next Tick, which compares the work this command queued under the same
        // allowance.
        last_ = allowed;
        lastCommand_ = "#" + std::to_string(index);
    }

    void Compare(const Allowance& allowed, const std::string& command) {
        // An unreadable store skips the comparison and keeps previous_, so the next comparison
        // covers both spans.
        const StoreSnapshot now = reader_.Read();
        // A writer holds the store: the next command compares.
        if (!now.read) return;
        const StoreChange change = CompareSnapshots(previous_, now, allowed);
        previous_ = now;
        if (!change.changed) return;
        ++storeChanges_;
        std::cout << "[monkey] " << command << " changed the store: " << change.summary << '\n';
        random_.Note("store changed: " + change.summary);
        // After an allowed replacement, the new reading becomes the baseline and no case counts as
        // touched, so the final check compares with the replaced store.
        if (allowed.replaces) {
            std::cout << "[monkey] the store was replaced: a new baseline\n";
            start_ = now;
            touched_.clear();
        }
        // Ids are added after any clearing, so the cases of the replacing change itself still
        // count as touched.
        touched_.insert(change.touched.begin(), change.touched.end());
        for (const std::string& fault : change.faults) {
            faults_.push_back(command + ": " + fault);
            std::cout << "[monkey] UNINTENDED CHANGE " << faults_.back() << '\n';
        }
    }

    std::string root_;
    // random_ is declared before messages_, dialogs_ and shell_, which keep references to it from
    // the constructor.
    Randomness random_;
    RandomMessages messages_;
    RandomDialogs dialogs_;
    RecordingShell shell_;
    int seconds_;
    // Declared after root_, whose value its initialiser reads through Database().
    StoreReader reader_;
    // Becomes null by itself when the window is deleted, which Tick and the commands check.
    QPointer<MainWindow> window_;
    QEventLoop loop_;
    Clock::time_point began_;
    Clock::time_point end_;
    bool finished_ = false;
    // The allowances of commands in progress, innermost last; it holds more than one entry while a
    // command's modal loop runs further ticks.
    std::vector<Allowance> running_;
    Allowance last_;
    std::string lastCommand_;
    StoreSnapshot start_;
    StoreSnapshot previous_;
    // Every case id a change has touched since the baseline; the final check spares these.
    std::set<std::int32_t> touched_;
    std::vector<std::string> faults_;
    std::vector<std::string> standardDialogs_;
    int commands_ = 0;
    int storeChanges_ = 0;
    int restarts_ = 0;
};

// 3,000 cases in six categories, every third with its comment file.
void SeedStore(const std::string& root) {
    std::filesystem::create_directories(root + "/dat");
    MRecordBase store;
    ASSERT_EQ(store.Open(root + "/dat/tavrel.db", root, false), 0) << store.GetLastError();
    ASSERT_TRUE(store.BeginBatch(MRecordBase::BatchKind::kWrite));
    for (int i = 0; i < 3000; ++i) {
        TRecordData record;
        TChartRequest& r = record.request;
        r.name = "例" + std::to_string(i);
        r.year = static_cast<std::int16_t>(1900 + i % 120);
        r.month = static_cast<std::int16_t>(1 + i % 12);
        r.day = static_cast<std::int16_t>(1 + i % 28);
        r.hour = static_cast<std::int16_t>(i % 24);
        r.minute = static_cast<std::int16_t>(i % 60);
        r.zone = 8;
        // Sexes alternate, since i % 2 gives 1 for odd i and 0 for even.
        r.isMale = static_cast<std::int16_t>(i % 2);
        r.provinceIndex = 34;
        r.longitude = 120.5F;
        r.latitude = 30.25F;
        r.placeText = "未知地";
        record.className = DefaultCategories()[static_cast<std::size_t>(i % 6)];
        record.remarkText = "评语" + r.name;
        const bool comment = i % 3 == 0;
        // The comment file's name is made before the insert, which fills remarkFile for the
        // record; the file is written only after the insert succeeds.
        const std::string path =
            comment ? store.MakeCommentFileName(record, record.remarkFile) : std::string();
        ASSERT_NE(store.InsertCaseBatch(record), -1) << store.GetLastError();
        if (comment) {
            ASSERT_TRUE(WriteCommentFile(path, record.remarkText));
        }
    }
    ASSERT_TRUE(store.EndBatch());
}

TEST(Monkey, RandomInputChangesOnlyWhatItsCommandsMay) {
    QtApplication();
    // Every line reaches the output before a crash would lose it.
    std::cout << std::unitbuf;
    // The monkey may close the main window; it starts it again as the desktop would.
    QApplication::setQuitOnLastWindowClosed(false);
    // Without TAVREL_MONKEY_SEED, the current time in milliseconds seeds the run, and the seed is
    // printed so the run can be replayed.
    const std::uint64_t seed = static_cast<std::uint64_t>(
        EnvironmentNumber("TAVREL_MONKEY_SEED", QDateTime::currentMSecsSinceEpoch()));
    const int seconds = static_cast<int>(EnvironmentNumber("TAVREL_MONKEY_SECONDS", 60));
    std::cout << "[monkey] seed " << seed << " (TAVREL_MONKEY_SEED replays it), " << seconds
              << " s\n";

    const ShippedDataFolder data;
    // SeedStore asserts inside a void function, so its fatal failures are caught here.
    ASSERT_NO_FATAL_FAILURE(SeedStore(data.Root()));
    // Files to import and folders to write into, outside the data folder.
    const TempFolder scratch;
    // The scratch file holds two cases in CRLF lines for the import dialogs to find.
    ASSERT_TRUE(WriteFileAtomically(scratch.File("朋友.txt"),
                                    "张三 男 1980-5-6-12:30 浙江省杭州市\r\n"
                                    "李四 女 1975-11-2-8:05\r\n"));

    Monkey monkey(data.Root(), QString::fromStdString(scratch.Path().string()), seed, seconds);
    ASSERT_NO_FATAL_FAILURE(monkey.Play());

    // A fresh reader takes the final reading after the monkey has deleted its window.
    const StoreSnapshot end = StoreReader(monkey.Database(), CommentFolder(data.Root())).Read();
    ASSERT_TRUE(end.read);
    EXPECT_EQ(IntegrityOf(monkey.Database()), "ok");
    std::vector<std::string> untouchedChanged;
    // Every starting case that no change touched must still exist and equal its starting row.
    // Cases added during the run are not checked, and an untouched case that was deleted counts as
    // changed.
    for (const auto& [id, row] : monkey.Start().content->cases) {
        if (monkey.Touched().contains(id)) continue;
        const auto now = end.content->cases.find(id);
        if (now == end.content->cases.end() || !(now->second == row)) {
            untouchedChanged.push_back(std::to_string(id));
        }
    }
    EXPECT_TRUE(untouchedChanged.empty())
        << untouchedChanged.size() << " cases no logged command touched differ from the start";

    std::cout << "[monkey] " << monkey.Commands() << " commands in " << monkey.Seconds() << " s, "
              << monkey.StoreChanges() << " changed the store, " << monkey.Restarts()
              << " program starts, " << monkey.StandardDialogs().size()
              << " standard dialogs outside the seams\n";
    // Closed as a user's cancel: a fault of the window code to report, not a change of the store.
    for (const std::string& dialog : monkey.StandardDialogs()) {
        std::cout << "[monkey] FINDING " << dialog << '\n';
    }
    // The full log is written only when a fault or a failure occurred, under a name carrying the
    // seed.
    if (!monkey.Faults().empty() || HasFailure()) {
        const std::string logPath = (std::filesystem::temp_directory_path() /
                                     ("tavrel-monkey-" + std::to_string(seed) + ".log"))
                                        .string();
        std::ofstream file(logPath);
        for (const std::string& line : monkey.Log()) file << line << '\n';
        std::cout << "[monkey] the whole command log: " << logPath << '\n';
        // Prints at most the last 80 log lines; for a log of 500 lines, printing starts at index
        // 420.
        const std::size_t from = monkey.Log().size() > 80 ? monkey.Log().size() - 80 : 0;
        for (std::size_t i = from; i < monkey.Log().size(); ++i) {
            std::cout << monkey.Log()[i] << '\n';
        }
    }
    // Faults become test failures only after the log is written.
    for (const std::string& fault : monkey.Faults()) ADD_FAILURE() << fault;
}

}  // namespace
}  // namespace tavrel::testing
