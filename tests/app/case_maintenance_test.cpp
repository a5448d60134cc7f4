/*
 * Tests CaseMaintenance, the file menu commands: importing birthday text files and case databases,
 * backup, restore, export, deleting all cases and reorganising. They run against a store opened by
 * StoreWindowTest, with folder, file and text dialogs scripted through dialogs and message boxes
 * recorded. RecordedShell counts restarts, quits and opened folders. The commands object is built
 * on first use with two callbacks, one counting tree refreshes and one recording when the window
 * is told the program ends. Tests follow progress through the ProgressShown signal.
 */
#include <QAction>
#include <QCheckBox>
#include <QListWidget>
#include <QPointer>
#include <QProgressDialog>
#include <fstream>
#include <memory>

#include "case_windows_fixture.h"
#include "cases/case_maintenance_menu.h"
#include "cases/export_class_dialog.h"
#include "cases/operation_progress.h"
#include "main/main_window.h"
#include "records/exchange_messages.h"
#include "support/recorded_shell.h"
#include "support/temp_folder.h"

namespace tavrel {
namespace {

namespace fs = std::filesystem;
using testing::CaseOf;

class CaseMaintenanceTest : public testing::StoreWindowTest {
  protected:
    // The object is made on first use and then kept, so signal connections made on it and later
    // commands go to the same object.
    CaseMaintenance& Commands() {
        if (!commands_) {
            commands_ = std::make_unique<CaseMaintenance>(
                window, store, Root(), [this] { ++refreshed; },
                [this](bool casesKept) {
                    // The count of restarts and quits at call time shows whether the window was
                    // told before or after the program was asked to go: {true, 0} means before.
                    settled.push_back({casesKept, shell.restarts + shell.quits});
                });
        }
        return *commands_;
    }
    // The category choice the export opened.
    ExportClassDialog* ExportChoice() const {
        // Deferred deletes are sent first, so a choice closed earlier through deleteLater is no
        // longer found; only direct children of the window are searched.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return window.findChild<ExportClassDialog*>(QString(), Qt::FindDirectChildrenOnly);
    }
    // Lets the queued work of a closed dialog run.
    static void Settle() {
        // Runs queued events, then the deferred deletes they posted, so work queued behind a
        // closed dialog has finished.
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Each question text followed by a newline, in the order raised.
    std::string Questions() const {
        std::string text;
        for (const auto& box : messages.Boxes()) {
            if (box.question) text += box.text + "\n";
        }
        return text;
    }

    testing::RecordedShell shell;
    testing::TempFolder outside;
    int refreshed = 0;
    // Each time the window was told the program ends: whether its cases were kept, and how
    // many restarts or quits had been asked for by then.
    std::vector<std::pair<bool, int>> settled;

  private:
    std::unique_ptr<CaseMaintenance> commands_;
};

// The number just before ％ is returned; -1 when there is no number there, as in "导出进度：％", or no ％
// at all.
TEST(ProgressText, GivesThePercentageAtItsEnd) {
    EXPECT_EQ(PercentOfProgressText("导入进度：40％"), 40);
    EXPECT_EQ(PercentOfProgressText("整理进度：100％"), 100);
    EXPECT_EQ(PercentOfProgressText("导出进度：0％"), 0);
    EXPECT_EQ(PercentOfProgressText("导出进度：％"), -1);
    EXPECT_EQ(PercentOfProgressText("正在查找……"), -1);
}

TEST_F(CaseMaintenanceTest, ImportsABirthdayFileShowingItsProgress) {
    // 2000 lines: sex alternates, the year cycles 1950 to 1999, and only lines with i % 3 == 0
    // name a place. That is 667 lines (0, 3, …, 1998), so 1333 are read as UTC+8, as the message
    // says.
    const std::string file = outside.File("同学.txt");
    {
        std::ofstream out(file, std::ios::binary);
        for (int i = 0; i < 2000; ++i) {
            out << "学生" << i << (i % 2 == 0 ? " 男 " : " 女 ") << 1950 + i % 50 << "-5-6-12:30"
                << (i % 3 == 0 ? " 浙江省杭州市" : "") << "\r\n";
        }
    }
    dialogs.openChoice = FileChoice{QString::fromStdString(file), 0};
    std::vector<int> seen;
    QObject::connect(
        &Commands(), &CaseMaintenance::ProgressShown, [&](int percent, const QString&) {
            auto* dialog = window.findChild<QProgressDialog*>(QStringLiteral("ProgressDialog"));
            ASSERT_NE(dialog, nullptr);
            EXPECT_TRUE(dialog->isVisible());
            EXPECT_EQ(dialog->value(), percent);
            EXPECT_EQ(dialog->labelText(), QStringLiteral("导入进度：%1％").arg(percent));
            seen.push_back(percent);
        });
    // One No, for the restart question, so the program goes on and the tree is refreshed once
    // instead.
    messages.Answer({false});
    Commands().AddBirthdayFile();

    EXPECT_EQ(seen, (std::vector<int>{0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100}));
    EXPECT_EQ(dialogs.shownFilters, QStringList{QStringLiteral("all.txt (*.txt)")});
    EXPECT_EQ(window.findChild<QProgressDialog*>(), nullptr);
    EXPECT_EQ(Texts(), (std::vector<std::string>{
                           "共导入 2000 个案例，其中 1333 个案例的出生地不明或没有时区，按东八区"
                           "（UTC+8）读入！请重启软件！",
                           std::string(kRestartQuestion)}));
    EXPECT_EQ(store.GetLastId(), 2000);
    TRecordData record;
    ASSERT_TRUE(store.ReadCase(2000, record));
    // Cases take their category from the file name, 同学.
    EXPECT_EQ(record.className, "同学");
    // Declined restart: the program goes on with the tree rebuilt.
    EXPECT_EQ(shell.restarts, 0);
    EXPECT_EQ(refreshed, 1);
}

TEST_F(CaseMaintenanceTest, TheProgressWindowStaysUntilTheImportEnds) {
    const std::string file = outside.File("同学.txt");
    {
        std::ofstream out(file, std::ios::binary);
        for (int i = 0; i < 100; ++i) out << "学生" << i << " 男 1950-5-6-12:30\r\n";
    }
    dialogs.openChoice = FileChoice{QString::fromStdString(file), 0};
    std::vector<bool> visible;
    // Escape and close are tried on every progress report; the dialog stays visible each time, and
    // more than one report is seen.
    QObject::connect(&Commands(), &CaseMaintenance::ProgressShown, [&](int, const QString&) {
        auto* dialog = window.findChild<QProgressDialog*>(QStringLiteral("ProgressDialog"));
        ASSERT_NE(dialog, nullptr);
        // Both would let the main window take commands in the middle of the import.
        QTest::keyClick(dialog, Qt::Key_Escape);
        dialog->close();
        visible.push_back(dialog->isVisible());
    });
    messages.Answer({false});
    Commands().AddBirthdayFile();
    ASSERT_GT(visible.size(), 1u);
    EXPECT_EQ(visible, std::vector<bool>(visible.size(), true));
    EXPECT_EQ(store.GetLastId(), 100);
}

TEST_F(CaseMaintenanceTest, ImportsEveryBirthdayFileOfAFolderAndRestarts) {
    // Only .txt files count: 说明.md is passed over. 家人.txt gives 2 cases; 朋友.txt gives 1 and skips
    // 29 February 2023, a date that does not exist.
    std::ofstream(outside.File("家人.txt"))
        << "张三 男 1980-5-6-12:30\r\n李四 女 1981-5-6-12:30\r\n";
    std::ofstream(outside.File("朋友.txt"))
        << "王五 男 1982-5-6-12:30\r\n赵六 女 2023-2-29-1:2\r\n";
    std::ofstream(outside.File("说明.md")) << "王五 男 1982-5-6-12:30\r\n";
    dialogs.folder = QString::fromStdString(outside.Path().string());
    Commands().AddBirthdayFiles();
    EXPECT_EQ(dialogs.shownFolderTitles, QStringList{QStringLiteral("请选择导入文件夹：")});
    EXPECT_EQ(Texts(), (std::vector<std::string>{
                           "共导入 3 个案例，跳过 1 行：朋友.txt 第 2 行日期不存在，其中 3 个案例的"
                           "出生地不明或没有时区，按东八区（UTC+8）读入！请重启软件！",
                           std::string(kRestartQuestion)}));
    // No answer is queued, and the import ends in a restart with no tree refresh.
    EXPECT_EQ(shell.restarts, 1);
    EXPECT_EQ(refreshed, 0);
    // The window keeps its settings and the comment on show before the program goes.
    EXPECT_EQ(settled, (std::vector<std::pair<bool, int>>{{true, 0}}));

    // A folder without birthday files shows nothing; one that is gone is refused.
    messages.Clear();
    // The comment folder holds no birthday files, so nothing is shown; a folder that does not
    // exist gets the refusal.
    dialogs.folder = QString::fromStdString(Comments());
    Commands().AddBirthdayFiles();
    EXPECT_TRUE(messages.Boxes().empty());
    dialogs.folder = QString::fromStdString(outside.File("gone"));
    Commands().AddBirthdayFiles();
    EXPECT_EQ(Texts(), (std::vector<std::string>{"不存在的文件夹，无法导入！"}));
}

// A file whose only line cannot be read names that line and the file, stores nothing and asks for
// no restart.
TEST_F(CaseMaintenanceTest, ABirthdayFileWithoutACaseShowsWhy) {
    const std::string file = outside.File("同学.txt");
    std::ofstream(file) << "坏行\r\n";
    dialogs.openChoice = FileChoice{QString::fromStdString(file), 0};
    Commands().AddBirthdayFile();
    EXPECT_EQ(
        Texts(),
        (std::vector<std::string>{"生日文件中没有可以导入的案例，跳过 1 行：第 1 行无法识别！（" +
                                  file + " 未导入）"}));
    EXPECT_EQ(store.GetLastId(), 0);
    EXPECT_EQ(shell.restarts, 0);
}

// The backup goes into a new folder whose name starts with Tavrel_备份_ and carries the time down to
// seconds. The restore from that folder undoes the case added afterwards and asks three things:
// the restore question, the success note and the restart question.
TEST_F(CaseMaintenanceTest, BacksUpThenRestoresThenAsksToRestart) {
    AddAll({CaseOf("张三", 1980, "家人"), CaseOf("李四", 1981, "朋友")});
    const testing::StoreState backedUp = State();
    dialogs.folder = QString::fromStdString(outside.Path().string());
    Commands().BackupCases();
    EXPECT_EQ(dialogs.shownFolderTitles, QStringList{QStringLiteral("请选择备份位置：")});
    ASSERT_EQ(messages.Boxes().size(), 1U);
    const std::string text = messages.LastText();
    EXPECT_TRUE(text.starts_with("成功备份，已保存到" + outside.Path().string() + "/Tavrel_备份_"))
        << text;
    EXPECT_TRUE(text.ends_with("秒/目录下")) << text;
    std::vector<fs::path> backups;
    for (const auto& entry : fs::directory_iterator(outside.Path()))
        backups.push_back(entry.path());
    ASSERT_EQ(backups.size(), 1U);

    // Work after the backup that the restore takes back.
    AddAll({CaseOf("王五", 1982, "家人")});
    ASSERT_NE(State(), backedUp);
    messages.Clear();
    dialogs.shownFolderTitles.clear();
    dialogs.folder = QString::fromStdString(backups[0].string());
    Commands().RestoreCases();
    EXPECT_EQ(dialogs.shownFolderTitles, QStringList{QStringLiteral("请选择要还原的数据位置：")});
    ASSERT_EQ(messages.Boxes().size(), 3U);
    EXPECT_EQ(messages.Boxes()[0].title, "注意了");
    EXPECT_EQ(messages.Boxes()[0].text, kRestoreQuestion);
    EXPECT_EQ(messages.Boxes()[1].text, "成功还原，请重新打开软件！");
    EXPECT_EQ(messages.Boxes()[2].title, kRestartTitle);
    EXPECT_EQ(messages.Boxes()[2].text, kRestartQuestion);
    EXPECT_EQ(shell.restarts, 1);
    EXPECT_EQ(State(), backedUp);
}

// A restore source that lacks a part is refused, and the current data stays exactly as it was.
TEST_F(CaseMaintenanceTest, KeepsEverythingWhenTheRestoreSourceLacksAFile) {
    AddAll({CaseOf("张三", 1980, "家人"), CaseOf("李四", 1981, "朋友")});
    const testing::StoreState before = State();
    struct Source {
        const char* what;
        bool database;
        bool commentFolder;
        bool commentFile;
        const char* message;
    };
    const Source sources[] = {
        {"no database", false, true, true, "没有要还原的的db数据文件！"},
        {"no comment folder", true, false, false, "没有要还原的评语文件夹！"},
        {"no comment file", true, true, false, "找不到源评语文件！"},
    };
    for (const Source& source : sources) {
        testing::TempFolder backup;
        if (source.database) fs::copy_file(DatabasePath(), backup.File("tavrel.db"));
        if (source.commentFolder) fs::create_directory(backup.File("tavrel_f"));
        if (source.commentFile) std::ofstream(backup.File("tavrel_f/a.rtf")) << "{\\rtf1 a}";
        messages.Clear();
        dialogs.folder = QString::fromStdString(backup.Path().string());
        Commands().RestoreCases();
        EXPECT_EQ(messages.LastText(), source.message) << source.what;
        EXPECT_EQ(shell.restarts + shell.quits, 0) << source.what;
        EXPECT_EQ(State(), before) << source.what;
    }
    // No to the question: nothing is asked further.
    messages.Clear();
    dialogs.shownFolderTitles.clear();
    // A No to the first question means the folder is never asked for: the question comes before
    // the choice.
    messages.Answer({false});
    Commands().RestoreCases();
    EXPECT_TRUE(dialogs.shownFolderTitles.empty());
}

// The export choice starts with ChkAll checked; unchecking it clears every item, and OK with none
// chosen is refused while the choice stays open.
TEST_F(CaseMaintenanceTest, ExportsTheChosenCategoriesIntoANewDatabase) {
    AddAll(
        {CaseOf("张三", 1980, "家人"), CaseOf("李四", 1981, "朋友"), CaseOf("王五", 1982, "家人")});
    dialogs.folder = QString::fromStdString(outside.Path().string());
    Commands().ExportDbFile();
    ExportClassDialog* choice = ExportChoice();
    ASSERT_NE(choice, nullptr);
    EXPECT_EQ(choice->windowTitle().toStdString(), "选择导出类别：");
    EXPECT_TRUE(Child<QCheckBox>(*choice, "ChkAll")->isChecked());
    Click(*choice, "ChkAll");
    auto* list = Child<QListWidget>(*choice, "LstClass");
    for (int i = 0; i < list->count(); ++i) EXPECT_EQ(list->item(i)->checkState(), Qt::Unchecked);
    Click(*choice, "BitBtn1");
    EXPECT_EQ(Texts(), (std::vector<std::string>{"没有选择要导出的类别！"}));
    EXPECT_TRUE(choice->isVisible());

    list->findItems(QStringLiteral("家人"), Qt::MatchExactly).front()->setCheckState(Qt::Checked);
    messages.Clear();
    std::vector<int> seen;
    // The export runs once the choice has closed: run under its button, the events it lets
    // through deleted the choice and the button still on the stack.
    const QPointer<ExportClassDialog> open = choice;
    bool choiceOpenWhileExporting = false;
    QObject::connect(&Commands(), &CaseMaintenance::ProgressShown,
                     [&](int percent, const QString&) {
                         seen.push_back(percent);
                         choiceOpenWhileExporting = choiceOpenWhileExporting || !open.isNull();
                     });
    Click(*choice, "BitBtn1");
    // OK only queues the export, so no folder has been asked for until Settle runs it.
    EXPECT_TRUE(dialogs.shownFolderTitles.isEmpty());
    Settle();
    EXPECT_FALSE(choiceOpenWhileExporting);
    EXPECT_EQ(dialogs.shownFolderTitles, QStringList{QStringLiteral("请选择存放位置：")});
    EXPECT_EQ(seen.back(), 100);

    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(outside.Path())) files.push_back(entry.path());
    ASSERT_EQ(files.size(), 1U);
    EXPECT_TRUE(files[0].filename().string().starts_with("Tavrel_"));
    EXPECT_EQ(Texts(), (std::vector<std::string>{" 2 个案例已经保存为数据库文件：" +
                                                 files[0].string() + "，要打开所在文件夹吗？"}));
    EXPECT_EQ(shell.openedFolders, QStringList{QString::fromStdString(outside.Path().string())});
    MRecordBase exported;
    ASSERT_EQ(exported.Open(files[0].string(), outside.Path().string(), false), 0);
    // The two 家人 cases, 张三 and 王五, are numbered 1 and 2 in the exported database, so 王五 is 2.
    EXPECT_EQ(exported.GetLastId(), 2);
    TRecordData record;
    ASSERT_TRUE(exported.ReadCase(2, record));
    EXPECT_EQ(record.request.name, "王五");
}

TEST_F(CaseMaintenanceTest, ImportsAnotherCaseDatabaseButNotOneOfAnotherType) {
    AddAll({CaseOf("张三", 1980, "家人")});
    const std::string source = outside.File("other.db");
    {
        // The source store lives in its own scope so it is closed before the file is copied.
        MRecordBase other;
        ASSERT_EQ(other.Open(source, outside.Path().string(), false), 0);
        for (const char* name : {"赵一", "钱二"}) {
            TRecordData record = CaseOf(name, 1990, "同事");
            ASSERT_GT(other.InsertCase(record), 0);
        }
    }
    const std::string foreign = outside.File("foreign.db");
    fs::copy_file(source, foreign);
    // The copy's case_extra.baseType is changed through raw SQLite, and the import refuses it with
    // an error box, leaving the store as it was.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(foreign.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(
        sqlite3_exec(db, "update case_extra set baseType='other';", nullptr, nullptr, nullptr),
        SQLITE_OK);
    sqlite3_close(db);
    const testing::StoreState before = State();

    dialogs.openChoice = FileChoice{QString::fromStdString(foreign), 0};
    Commands().AddDbFile();
    EXPECT_EQ(dialogs.shownFilters, QStringList{QStringLiteral("all.db (*.db)")});
    ASSERT_EQ(messages.Boxes().size(), 1U);
    EXPECT_EQ(messages.Boxes()[0].icon, MessageIcon::kError);
    EXPECT_EQ(messages.LastText(), "不是相同的数据库类型，无法导入！");
    EXPECT_EQ(State(), before);

    messages.Clear();
    std::vector<int> seen;
    QObject::connect(&Commands(), &CaseMaintenance::ProgressShown,
                     [&](int percent, const QString&) { seen.push_back(percent); });
    dialogs.openChoice = FileChoice{QString::fromStdString(source), 0};
    Commands().AddDbFile();
    EXPECT_EQ(Texts(), (std::vector<std::string>{"共导入 2 个案例！请重启软件！",
                                                 std::string(kRestartQuestion)}));
    EXPECT_EQ(seen.back(), 100);
    EXPECT_EQ(shell.restarts, 1);
    TRecordData record;
    // The two imported cases follow 张三's id 1, so 钱二 is id 3.
    ASSERT_TRUE(store.ReadCase(3, record));
    EXPECT_EQ(record.request.name, "钱二");

    messages.Clear();
    dialogs.openChoice = FileChoice{QString::fromStdString(outside.File("gone.db")), 0};
    Commands().AddDbFile();
    EXPECT_EQ(Texts(), (std::vector<std::string>{"不存在这个数据库文件，无法导入！"}));
}

// One birthday file per category, named after it; the No to the folder question leaves
// openedFolders empty.
TEST_F(CaseMaintenanceTest, ExportsBirthdayFilesOfEveryCategory) {
    AddAll({CaseOf("张三", 1980, "家人"), CaseOf("李四", 1981, "朋友")});
    dialogs.folder = QString::fromStdString(outside.Path().string());
    Commands().ExportBirthdayFile();
    messages.Answer({false});
    Click(*ExportChoice(), "BitBtn1");
    Settle();
    EXPECT_EQ(dialogs.shownFolderTitles, QStringList{QStringLiteral("请选择导出文件夹：")});
    EXPECT_EQ(Texts(),
              (std::vector<std::string>{" 2 个案例生日文件已经导出到：" + outside.Path().string() +
                                        "，要打开这个文件夹吗？"}));
    EXPECT_TRUE(shell.openedFolders.isEmpty());
    EXPECT_TRUE(fs::exists(outside.File("家人.txt")));
    EXPECT_TRUE(fs::exists(outside.File("朋友.txt")));

    // Returning from the choice exports nothing.
    messages.Clear();
    Commands().ExportBirthdayFile();
    // BitBtn2 closes the choice without exporting or asking anything.
    Click(*ExportChoice(), "BitBtn2");
    EXPECT_TRUE(messages.Boxes().empty());
}

TEST_F(CaseMaintenanceTest, DeletesEverythingOnlyWithTheRightCode) {
    AddAll({CaseOf("张三", 1980, "家人")});
    const testing::StoreState before = State();
    // "abcd" is typed as the code; it does not match the one in the input title, so nothing is
    // deleted.
    dialogs.texts = {QStringLiteral("abcd")};
    Commands().DeleteCases();
    ASSERT_EQ(dialogs.shownInputs.size(), 1U);
    const std::string title = dialogs.shownInputs[0].title.toStdString();
    EXPECT_TRUE(title.starts_with("删除码：") && title.ends_with(" ")) << title;
    EXPECT_EQ(dialogs.shownInputs[0].prompt.toStdString(), "请输入删除码：");
    EXPECT_EQ(Texts(),
              (std::vector<std::string>{"确定要删除所有案例吗？", "删除码错误，无法删除！"}));
    EXPECT_EQ(messages.Boxes()[0].title, "删除所有案例");
    EXPECT_EQ(State(), before);

    messages.Clear();
    // The code is read back from the title: mid(4) drops the four characters of "删除码：", and
    // trimmed drops the trailing space.
    dialogs.answerInput = [](const testing::ScriptedDialogs::Input& input) {
        return std::optional<QString>(input.title.mid(4).trimmed());
    };
    // Yes to deleting, No to the restart: the database file is gone, the program goes on and the
    // tree is read once more.
    messages.Answer({true, false});
    Commands().DeleteCases();
    EXPECT_EQ(Texts(), (std::vector<std::string>{"确定要删除所有案例吗？",
                                                 "成功删除所有记录，请重新打开软件！",
                                                 std::string(kRestartQuestion)}));
    EXPECT_FALSE(fs::exists(DatabasePath()));
    // No means no: the program goes on, its tree read again.
    EXPECT_EQ(shell.quits + shell.restarts, 0);
    EXPECT_EQ(refreshed, 1);
}

// The cases are added by another program (another store object) after the window opened its
// store: the decision reads the store, not what the window saw at opening.
TEST_F(CaseMaintenanceTest, ReorganisesALargeDatabaseThenOffersARestart) {
    MRecordBase other;
    ASSERT_EQ(other.Open(DatabasePath(), data.Root(), false), 0);
    // The 499 inserts run as one write batch on another store object.
    ASSERT_TRUE(other.BeginBatch(MRecordBase::BatchKind::kWrite));
    for (int i = 0; i < 499; ++i) {
        TRecordData record = CaseOf("学生" + std::to_string(i), 1950 + i % 50, "同学");
        ASSERT_GT(other.InsertCaseBatch(record), 0);
    }
    ASSERT_TRUE(other.EndBatch());
    Commands().CompactCases();
    EXPECT_EQ(Texts(), (std::vector<std::string>{"案例数据过少，无需整理！"}));

    // 500 ids with gaps: the cases come back as 1 … 495.
    TRecordData last = CaseOf("学生499", 1980, "同学");
    ASSERT_EQ(other.InsertCase(last), 500);
    // 学生i was stored as id i + 1. Once ids 2, 50, 100, 300 and 500 are deleted and the rest
    // renumbered, 学生2 moves from id 3 to id 2.
    for (const std::int32_t id : {2, 50, 100, 300, 500}) ASSERT_TRUE(store.DeleteCase(id));
    messages.Clear();
    std::vector<int> seen;
    QObject::connect(
        &Commands(), &CaseMaintenance::ProgressShown, [&](int percent, const QString& text) {
            EXPECT_TRUE(text.startsWith(QStringLiteral("整理进度："))) << text.toStdString();
            seen.push_back(percent);
        });
    // Yes to reorganising, No to restarting: no quit or restart, the window is not told the
    // program ends, and the tree is refreshed once.
    messages.Answer({true, false});
    Commands().CompactCases();
    EXPECT_EQ(Texts(), (std::vector<std::string>{std::string(kReorganiseQuestion),
                                                 " 495 个案例已经整理出来！",
                                                 std::string(kRestartQuestion)}));
    EXPECT_EQ(messages.Boxes()[0].title, "整理数据");
    EXPECT_EQ(seen.back(), 100);
    EXPECT_EQ(shell.quits + shell.restarts, 0);
    EXPECT_TRUE(settled.empty());
    EXPECT_EQ(refreshed, 1);
    MRecordBase reorganised;
    ASSERT_EQ(reorganised.Open(DatabasePath(), data.Root(), false), 0);
    EXPECT_EQ(reorganised.GetLastId(), 495);
    TRecordData record;
    ASSERT_TRUE(reorganised.ReadCase(2, record));
    EXPECT_EQ(record.request.name, "学生2");
}

// Each item of the menu 文件 starts its own command, once.
TEST_F(CaseMaintenanceTest, TheMenuItemsStartTheirCommands) {
    // A full main window with the same data root, so each menu item is checked through the window
    // rather than through the commands object directly.
    MainWindow main({data.Root(), DataRootMode::kOverride});
    // The window opens its store when it is first shown.
    ASSERT_EQ(main.Store().Open(DatabasePath(), data.Root(), false), 0);
    const MainMenus& menus = main.Menus();
    // Two Nos: one for the restore question and one for the delete-all question; the reorganise
    // refuses before asking anything.
    messages.Answer({false, false});
    menus.restoreCases->trigger();
    menus.deleteCases->trigger();
    menus.compactCases->trigger();
    menus.backupCases->trigger();
    menus.addBirthdayFiles->trigger();
    EXPECT_EQ(Texts(), (std::vector<std::string>{std::string(kRestoreQuestion),
                                                 std::string(kDeleteAllQuestion),
                                                 "案例数据过少，无需整理！"}));
    EXPECT_EQ(dialogs.shownFolderTitles, (QStringList{QStringLiteral("请选择备份位置："),
                                                      QStringLiteral("请选择导入文件夹：")}));
    menus.addBirthdayFile->trigger();
    EXPECT_EQ(dialogs.shownFilters, QStringList{QStringLiteral("all.txt (*.txt)")});
    menus.addDbFile->trigger();
    EXPECT_EQ(dialogs.shownFilters, QStringList{QStringLiteral("all.db (*.db)")});
    for (QAction* item : {menus.exportBirthdayFile, menus.exportDbFile}) {
        item->trigger();
        auto* choice = main.findChild<ExportClassDialog*>();
        ASSERT_NE(choice, nullptr);
        Click(*choice, "BitBtn2");
        // The closed choice is deleted before the next item's choice is looked up, so findChild
        // finds the new one.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

}  // namespace
}  // namespace tavrel
