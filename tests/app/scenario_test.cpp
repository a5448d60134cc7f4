// Every command of the main window, the case windows and the tool windows, run one after another
// on a populated store; after each the whole store (rows and comment files) is compared with what
// the command may change. The run is repeated under every skin at two font sizes.
#include <sqlite3.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>

#include "case_window_fixture.h"
#include "cases/case_results_dialog.h"
#include "cases/case_search_dialog.h"
#include "cases/category_chooser_dialog.h"
#include "cases/category_editor_dialog.h"
#include "cases/export_class_dialog.h"
#include "platform/ini_file.h"
#include "records/comment_files.h"
#include "support/recorded_shell.h"
#include "support/scripted_dialogs.h"
#include "support/temp_folder.h"
#include "tools/chart_settings_dialog.h"
#include "tools/help_window.h"
#include "tools/perpetual_calendar_window.h"
#include "tools/pillar_search_window.h"
#include "tools/xiang_angle_window.h"

namespace tavrel {
namespace {

namespace fs = std::filesystem;
using testing::CaseWindowTest;
using testing::SeedCase;

// The test expects the tree to show 1000 of these cases at first, and all of them after 显示全部命例.
constexpr int kCaseCount = 3000;
// Indexed by case number modulo 5.
const char* const kCategories[] = {"家人", "客户", "同事", "朋友", "科学家"};

// Every row of both tables and every comment file, keyed "case:<id>", "extra:<n>", "file:<name>".
using Snapshot = std::map<std::string, std::string>;

Snapshot TakeSnapshot(const std::string& database, const std::string& comments) {
    Snapshot snapshot;
    sqlite3* db = nullptr;
    // The database is opened read-only, so taking a snapshot never changes the store it checks.
    if (sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        for (const auto& [sql, prefix] :
             {std::pair{"select * from case_extra;", "extra:"},
              std::pair{"select * from case_data order by id;", "case:"}}) {
            sqlite3_stmt* statement = nullptr;
            // A table that cannot be read adds no keys.
            if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) continue;
            for (int n = 0; sqlite3_step(statement) == SQLITE_ROW; ++n) {
                std::string row;
                for (int i = 0; i < sqlite3_column_count(statement); ++i) {
                    const auto* text = sqlite3_column_text(statement, i);
                    // SQL NULL is written as "∅" so it differs from an empty string.
                    row += (text != nullptr ? reinterpret_cast<const char*>(text) : "∅");
                    row += '|';
                }
                // Case rows are keyed by their id in column 0, while extra rows are keyed by their
                // position in the query result.
                const std::string key =
                    std::string(prefix) == "case:"
                        ? "case:" + std::to_string(sqlite3_column_int(statement, 0))
                        : "extra:" + std::to_string(n);
                snapshot[key] = row;
            }
            sqlite3_finalize(statement);
        }
    }
    // The handle is closed even when opening failed, since the open call can return one on
    // failure.
    sqlite3_close(db);
    std::error_code error;
    // The error code keeps a missing comments folder from throwing; it just adds no file keys.
    for (const auto& entry : fs::directory_iterator(comments, error)) {
        std::ifstream file(entry.path(), std::ios::binary);
        snapshot["file:" + entry.path().filename().string()] =
            std::string(std::istreambuf_iterator<char>(file), {});
    }
    return snapshot;
}

// What a command may do to the store: change or remove the keys named, add that many cases
// (each with its comment file); the bookkeeping row changes with every insert or delete.
struct Allowed {
    // keys may change or disappear; addedCases counts new "case:" keys, and a new case's comment
    // file passes with it.
    std::set<std::string> keys;
    int addedCases = 0;
};

struct Look {
    const char* skin;  // "" for none
    int fontDelta;
};

class ScenarioTest : public CaseWindowTest, public ::testing::WithParamInterface<Look> {
  protected:
    void SetUp() override {
        IniFile windowSettings(folder_.File("dat/tavrelinit.ini"));
        // Skin and font settings are written before Open, so the window reads them as it starts.
        windowSettings.WriteBool("window", "skined", *GetParam().skin != '\0');
        windowSettings.WriteString("window", "skinname", GetParam().skin);
        IniFile(folder_.File("dat/set.ini"))
            .WriteInteger("set", "iFontSizeVar", GetParam().fontDelta);
        std::vector<TRecordData> plain;
        std::vector<TRecordData> commented;
        for (int i = 1; i <= kCaseCount; ++i) {
            // For example i = 2800: 2800 % 7 = 0 gives "张2800" in 家人, born 1940-5-1 (1900 + 40, 1
            // + 4, 1 + 0).
            TRecordData record =
                SeedCase((i % 7 == 0 ? "张" : "李") + std::to_string(i), kCategories[i % 5],
                         1900 + i % 120, 1 + i % 12, 1 + i % 28);
            (i <= kCaseCount * 2 / 3 ? plain : commented).push_back(record);
        }
        Seed(plain, false);
        Seed(commented, true);
        birthdays_ = outside_.File("三人.txt");
        std::ofstream(birthdays_, std::ios::binary)
            << "王一 男 1950-5-6-12:30\r\n王二 女 1960-7-8-1:05\r\n王三 男 1970-9-10-23:59\r\n";
        Open();
        // The first snapshot is taken after the window has opened, so anything it writes at start
        // is not counted.
        before_ = Now();
    }

    Snapshot Now() const { return TakeSnapshot(DatabasePath(), CommentFolder(folder_.Root())); }

    // The keys of a stored case: its row and its comment file.
    std::set<std::string> CaseKeys(std::int32_t id) {
        // CaseKeys is evaluated while building Allowed, before the command runs, so a case about
        // to be deleted is still stored.
        const TRecordData record = Stored(id);
        std::set<std::string> keys{"case:" + std::to_string(id)};
        if (const auto file = FindCommentFile(folder_.Root(), record.remarkFile)) {
            keys.insert("file:" + fs::path(*file).filename().string());
        }
        return keys;
    }

    // Runs one command and checks that the store changed only as allowed.
    void Step(const std::string& name, const Allowed& allowed,
              const std::function<void()>& command) {
        SCOPED_TRACE(name);
        // Clearing first makes LastText belong to this step.
        messages_.Clear();
        command();
        Settle();
        const Snapshot after = Now();
        int added = 0;
        std::set<std::string> keys;
        // The union of both snapshots catches added, removed and changed keys alike.
        for (const auto& [key, value] : before_) keys.insert(key);
        for (const auto& [key, value] : after) keys.insert(key);
        for (const std::string& key : keys) {
            const auto was = before_.find(key);
            const auto is = after.find(key);
            // A changed key outside allowed.keys fails even when cases may be added.
            if (was != before_.end() && is != after.end() && was->second == is->second) continue;
            if (allowed.keys.contains(key)) continue;
            // Any step allowed to change something may also touch the extra rows.
            if (key.starts_with("extra:") && (allowed.addedCases > 0 || !allowed.keys.empty()))
                continue;
            if (was == before_.end() && allowed.addedCases > 0) {
                // For example 存新 adds case:3001 and its comment file: only the case key counts,
                // giving 1.
                added += key.starts_with("case:") ? 1 : 0;
                continue;
            }
            ADD_FAILURE() << name << " changed " << key << ": "
                          << (was != before_.end() ? was->second : "(none)") << " -> "
                          << (is != after.end() ? is->second : "(none)");
        }
        EXPECT_EQ(added, allowed.addedCases) << name;
        // Each step is compared with the state left by the step before it, not with the seeded
        // store.
        before_ = after;
    }

    static void Settle() {
        // Three rounds let events posted while handling earlier ones, and deletions they defer, be
        // handled too.
        for (int i = 0; i < 3; ++i) {
            QApplication::processEvents();
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    template <typename T>
    T* Dialog() const {
        Settle();
        // Returns nullptr when no such dialog is open; callers check it.
        return window_->findChild<T*>();
    }
    static void Press(const QObject& parent, const char* name) {
        auto* button = parent.findChild<QAbstractButton*>(QString::fromLatin1(name));
        // ASSERT leaves only Press, so the step goes on without the click.
        ASSERT_NE(button, nullptr) << name;
        QTest::mouseClick(button, Qt::LeftButton);
    }
    QAction* PopupItem(const char* name) {
        // An action in the popup need not be a child QObject of it, so its action list is searched
        // when findChild finds nothing; the last match wins.
        auto* action = Tree().Menu().popup->findChild<QAction*>(QString::fromLatin1(name));
        if (action == nullptr) {
            for (QAction* item : Tree().Menu().popup->actions()) {
                if (item->objectName() == QLatin1String(name)) action = item;
            }
        }
        EXPECT_NE(action, nullptr) << name;
        return action;
    }

    testing::ScriptedDialogs dialogs_;
    testing::RecordedShell shell_;
    testing::TempFolder outside_;
    std::string birthdays_;
    Snapshot before_;
};

TEST_P(ScenarioTest, EveryCommandChangesOnlyWhatItMay) {
    const Allowed nothing;
    ASSERT_EQ(Tree().ShownCount(), 1000);

    // The steps share one window and store, so their order matters: later steps rely on the case
    // added, viewed or changed before them.
    Step("本命盘", nothing, [&] { CastNew("赵甲"); });
    Step("chart kinds, views and zoom on every kind", nothing, [&] {
        // The pair chart with a case of the tree as the second person.
        Select(2900);
        Tree().Menu().pairCase->trigger();
        // Each kind button must keep its kind through both layouts and a zoom in and out.
        for (const char* button : {"Button2", "Button3", "BtoHePan", "BtoBenMingPan"}) {
            Press(*window_, button);
            const int kind = window_->View().State().chartKind;
            for (const char* view : {"RdoPanStyleSquare", "RdoPanStyleRound"}) {
                Press(*window_, view);
                window_->Menus().zoomIn->trigger();
                window_->Menus().zoomOut->trigger();
                EXPECT_EQ(window_->View().State().chartKind, kind) << button << " " << view;
            }
        }
        EXPECT_TRUE(window_->Chart().HasPairChart());
        EXPECT_TRUE(window_->ChartValid());
        EXPECT_TRUE(messages_.Boxes().empty()) << messages_.LastText();
    });
    Step("存新", {.keys = {}, .addedCases = 1}, [&] {
        Comment().setPlainText(QStringLiteral("新案例的评语"));
        Press(*window_, "BtoSave");
        auto* chooser = Dialog<CategoryChooserDialog>();
        ASSERT_NE(chooser, nullptr);
        chooser->findChild<QComboBox*>("CboFenLei")->setCurrentText(QStringLiteral("科学家"));
        Press(*chooser, "Btnok");
    });
    // The new case takes id 3001, the next after the 3000 seeded.
    const std::int32_t added = window_->CurrentId();
    ASSERT_EQ(added, kCaseCount + 1);
    Step("存旧 with a changed comment", {.keys = CaseKeys(added), .addedCases = 0}, [&] {
        Comment().setPlainText(QStringLiteral("改过的评语"));
        // The yes answer confirms overwriting the stored case.
        messages_.Answer({true});
        window_->Menus().saveCase->trigger();
        EXPECT_EQ(Stored(added).remarkText, "改过的评语");
    });
    Step("查看命例", nothing, [&] {
        Select(2500);
        Tree().Menu().viewCase->trigger();
        EXPECT_EQ(window_->CurrentId(), 2500);
    });
    Step("存旧 with a new name", {.keys = CaseKeys(2500), .addedCases = 0}, [&] {
        Find<QLineEdit>("EdtName")->setText(QStringLiteral("李改名"));
        messages_.Answer({true});
        Press(*window_, "BtoSave");
        EXPECT_EQ(Stored(2500).request.name, "李改名");
    });
    Step("存旧 refused with another birth in the panel", nothing, [&] {
        Find<QLineEdit>("EdtYear")->setText(QStringLiteral("2001"));
        // Declining leaves the store alone; the year is then put back so the panel matches case
        // 2500 again.
        messages_.Answer({false});
        Press(*window_, "BtoSave");
        Find<QLineEdit>("EdtYear")->setText(QString::number(Stored(2500).request.year));
    });
    Step("移动到", {.keys = CaseKeys(2400), .addedCases = 0}, [&] {
        Select(2400);
        const std::string own = Stored(2400).className;
        // Raising the signal fills the 移动到 submenu; its first entry must be another category than
        // the case's own.
        emit Tree().MoveMenuRequested();
        const QList<QAction*> targets = Tree().Menu().moveTo->actions();
        ASSERT_FALSE(targets.isEmpty());
        targets.front()->trigger();
        EXPECT_NE(Stored(2400).className, own);
    });
    Step("删除命例", {.keys = CaseKeys(2300), .addedCases = 0}, [&] {
        Select(2300);
        messages_.Answer({true});
        Tree().Menu().deleteCase->trigger();
        EXPECT_FALSE(Tree().FindCaseNode(2300).isValid());
    });
    Step("表内姓名查找", nothing, [&] {
        Tree().Menu().findName->trigger();
        auto* input = window_->findChild<QInputDialog*>(QStringLiteral("FindNameInput"));
        ASSERT_NE(input, nullptr);
        // 2800 is divisible by 7, so "张2800" names exactly that case.
        input->setTextValue(QStringLiteral("张2800"));
        input->accept();
        Settle();
        EXPECT_EQ(window_->CurrentId(), 2800);
    });
    Step("条件查找", nothing, [&] {
        PopupItem("MnuConditionSearch")->trigger();
        auto* search = Dialog<CaseSearchDialog>();
        ASSERT_NE(search, nullptr);
        search->findChild<QLineEdit*>("EdtName")->setText(QStringLiteral("张27"));
        Press(*search, "BtnSearch");
        auto* results = Dialog<CaseResultsDialog>();
        ASSERT_NE(results, nullptr);
        Press(*results, "BtnView");
    });
    Step("模糊查找", nothing, [&] {
        dialogs_.texts = {QStringLiteral("科学家 张")};
        PopupItem("MnuKeywordSearch")->trigger();
        auto* results = Dialog<CaseResultsDialog>();
        ASSERT_NE(results, nullptr);
        Press(*results, "BtnBack");
    });
    // Closing the editor stores the category list with the categories the cases use.
    Step("编辑类别 closed again", {.keys = {"extra:0"}, .addedCases = 0}, [&] {
        PopupItem("MnuEditCategories")->trigger();
        auto* editor = Dialog<CategoryEditorDialog>();
        ASSERT_NE(editor, nullptr);
        editor->reject();
    });
    Step("显示全部命例, arrangements and refresh", nothing, [&] {
        Tree().Menu().loadAll->trigger();
        // Loading all may take up to two minutes; 3000 seeded, plus 3001 added, minus 2300
        // deleted, leaves 3000.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !Tree().Loading(); }, 120000));
        EXPECT_EQ(Tree().ShownCount(), kCaseCount);
        for (QAction* arrangement : Tree().Menu().showStyle->actions()) arrangement->trigger();
        Tree().Menu().refresh->trigger();
        EXPECT_EQ(Tree().ShownCount(), kCaseCount);
    });
    // tavrel-cli, a process of its own, adds a case and an event while the window is open: the
    // count follows at once, the tree on 刷新显示, the events of the case on show at once.
    Step("another program adds a case and an event", {.keys = {}, .addedCases = 1}, [&] {
        // words is taken by value, so appending --db and the path changes only the copy;
        // TAVREL_HOME points the tool at the test's folder.
        const auto cli = [&](QStringList words) {
            QProcess process;
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert(QStringLiteral("TAVREL_HOME"),
                               QString::fromStdString(folder_.Root()));
            process.setProcessEnvironment(environment);
            process.start(
                QStringLiteral(TAVREL_CLI_PATH),
                words << QStringLiteral("--db") << QString::fromStdString(DatabasePath()));
            EXPECT_TRUE(process.waitForFinished(60000));
            EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
            return process.readAllStandardOutput().trimmed().toStdString();
        };
        const int shown = Tree().ShownCount();
        const std::int64_t stored = window_->Store().CaseCount();
        const std::string id = cli({QStringLiteral("db"), QStringLiteral("add"),
                                    QStringLiteral("--name"), QStringLiteral("外来"),
                                    QStringLiteral("--date"), QStringLiteral("1990-05-06 12:30"),
                                    QStringLiteral("--category"), QStringLiteral("朋友")});
        window_->FollowStore();
        // Before the refresh only the stored count changes in the caption.
        EXPECT_EQ(Tree().Menu().shownCount->text().toStdString(), CountCaption(shown, stored + 1));
        Tree().Menu().refresh->trigger();
        // "added case 3002"
        const std::int32_t theirs = std::stoi(id.substr(id.rfind(' ') + 1));
        EXPECT_TRUE(Tree().FindCaseNode(theirs).isValid());
        ViewCase(theirs);
        ASSERT_EQ(window_->CurrentId(), theirs);
        auto* events = Find<QTableWidget>("GridEvents");
        EXPECT_EQ(events->rowCount(), 0);
        cli({QStringLiteral("db"), QStringLiteral("event"), QStringLiteral("add"),
             QString::number(theirs), QStringLiteral("--date"), QStringLiteral("2001-5-6"),
             QStringLiteral("--kind"), QStringLiteral("事业")});
        window_->FollowStore();
        EXPECT_EQ(events->rowCount(), 1);
    });
    Step("备份案例数据", nothing, [&] {
        dialogs_.folder = QString::fromStdString(outside_.Path().string());
        window_->Menus().backupCases->trigger();
    });
    Step("导出db文件 and 导出生日文件", nothing, [&] {
        fs::create_directories(outside_.File("export"));
        dialogs_.folder = QString::fromStdString(outside_.File("export"));
        for (QAction* command :
             {window_->Menus().exportDbFile, window_->Menus().exportBirthdayFile}) {
            // A no answer declines the question the export asks; BitBtn1 then confirms the
            // category choice.
            messages_.Answer({false});
            command->trigger();
            auto* choice = Dialog<ExportClassDialog>();
            ASSERT_NE(choice, nullptr);
            Press(*choice, "BitBtn1");
            Settle();
        }
        // Both exports together must leave at least two entries in the folder.
        EXPECT_GE(std::distance(fs::directory_iterator(outside_.File("export")),
                                fs::directory_iterator()),
                  2);
    });
    Step("添加生日文件", {.keys = {}, .addedCases = 3}, [&] {
        dialogs_.openChoice = FileChoice{QString::fromStdString(birthdays_), 0};
        // Declining the restart leaves the count at zero.
        messages_.Answer({false});
        window_->Menus().addBirthdayFile->trigger();
        EXPECT_EQ(shell_.restarts, 0);
    });
    Step("万年历 and its 排盘", nothing, [&] {
        window_->Menus().calendar->trigger();
        auto* calendar = Dialog<PerpetualCalendarWindow>();
        ASSERT_NE(calendar, nullptr);
        Press(*calendar, "BtnPai");
        EXPECT_TRUE(window_->ChartValid());
        calendar->close();
    });
    Step("四柱排盘, 排盘设置, 交角 and 软件帮助 closed again", nothing, [&] {
        window_->Menus().pillarSearch->trigger();
        if (auto* pillars = Dialog<PillarSearchDialog>()) pillars->reject();
        window_->Menus().chartSettings->trigger();
        if (auto* settings = Dialog<ChartSettingsDialog>()) settings->reject();
        emit window_->AspectAngleRequested();
        if (auto* angles = Dialog<AspectAngleWindow>()) angles->reject();
        window_->Menus().help->trigger();
        if (auto* help = Dialog<HelpWindow>()) help->reject();
    });
    Step("经纬度设置 closed again", nothing, [&] {
        // The zero-delay timer fires inside the modal editor's own event loop and closes it, so
        // the trigger call below returns.
        QTimer::singleShot(0, [] {
            if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
        });
        window_->Menus().cityEditor->trigger();
    });
    Step("命稿设置 默认", nothing,
         [&] { window_->Menus().pageSettings->actions().front()->trigger(); });
    Step("新建", nothing, [&] {
        messages_.Answer({true});
        Press(*window_, "BtoNew");
        EXPECT_FALSE(window_->ChartValid());
    });
    Step("添加生日文件 and restart", {.keys = {}, .addedCases = 3}, [&] {
        messages_.Answer({true});
        // openChoice still holds the same file from the earlier step, so the same three people are
        // added again as new cases, and this time the restart is accepted.
        window_->Menus().addBirthdayFile->trigger();
        EXPECT_EQ(shell_.restarts, 1);
        // The window put down its size and place before the program restarts.
        EXPECT_TRUE(IniFile(folder_.File("dat/tavrelinit.ini")).SectionExists("winpos"));
    });
    // No step may have made the program quit.
    EXPECT_EQ(shell_.quits, 0);
}

INSTANTIATE_TEST_SUITE_P(Looks, ScenarioTest,
                         ::testing::Values(Look{"", 0}, Look{"", 4}, Look{"经典", 0},
                                           Look{"经典", 4}, Look{"夜色", 0}, Look{"夜色", 4},
                                           Look{"青瓷", 0}, Look{"青瓷", 4}),
                         [](const ::testing::TestParamInfo<Look>& look) {
                             // For example index 5 (夜色, 4) is named "Skin2Font4": each skin takes
                             // two consecutive indexes.
                             return "Skin" + std::to_string(look.index / 2) + "Font" +
                                    std::to_string(look.param.fontDelta);
                         });

}  // namespace
}  // namespace tavrel
