// One store used by several store objects and processes at once: ids come from the store, batches
// nest, the layout carries its version, a replaced file is noticed, and the lock beside the store
// holds other processes off while the file is replaced.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <thread>

#include "case_fixture.h"
#include "places/place_file.h"
#include "platform/file_util.h"
#include "records/case_exchange.h"
#include "records/comment_files.h"
#include "records/comment_journal.h"
#include "records/run_journal.h"
#include "records/store_lock.h"
#include "records/store_schema.h"
#include "sqlite_shell.h"

namespace tavrel {
namespace {

namespace fs = std::filesystem;
using testing::MakeCase;
using testing::SqliteShell;
using testing::StoreTest;

using StoreSharing = StoreTest;

TEST_F(StoreSharing, TheNextIdIsReadFromTheStoreNotFromWhatAnObjectSawAtOpening) {
    MRecordBase other;
    ASSERT_EQ(other.Open(folder.File("tavrel.db"), folder.Path().string(), false), 0);
    // Each object adds after the other's cases; before, the second add reused id 1.
    EXPECT_EQ(Add(MakeCase("甲", 1980, 1, 2, 3, 4)), 1);
    TRecordData second = MakeCase("乙", 1981, 1, 2, 3, 4);
    EXPECT_EQ(other.InsertCase(second), 2);
    EXPECT_EQ(Add(MakeCase("丙", 1982, 1, 2, 3, 4)), 3);

    // A birthday import of the first object after five adds of the second: it used to fail whole
    // ("无法保存案例！") on the id its object read when it opened.
    for (int i = 0; i < 5; ++i) {
        TRecordData record = MakeCase("丁" + std::to_string(i), 1990, 1, 2, 3, 4);
        ASSERT_NE(other.InsertCase(record), -1) << other.GetLastError();
    }
    const std::string file = folder.File("同学.txt");
    ASSERT_TRUE(WriteFileAtomically(file, "孙七 女 1985-3-4-5:6\r\n周八 男 1990-1-2-3:4\r\n"));
    CaseExchange exchange(store, nullptr);
    EXPECT_EQ(exchange.ImportBirthdayFile(file, PlaceList{}), 2) << exchange.GetLastError();
    EXPECT_EQ(SqliteShell(folder.File("tavrel.db"), "select group_concat(id) from case_data;",
                          nullptr, "-list"),
              "1,2,3,4,5,6,7,8,9,10\n");
}

TEST_F(StoreSharing, IdsStopAtTheTopOfTheRangeInsteadOfWrappingRound) {
    const std::string database = folder.File("tavrel.db");
    SqliteShell(database,
                "update case_extra set primaryId = " + std::to_string(INT32_MAX - 1) + ";");
    EXPECT_EQ(Add(MakeCase("甲", 1980, 1, 2, 3, 4)), INT32_MAX);
    TRecordData record = MakeCase("乙", 1980, 1, 2, 3, 4);
    EXPECT_EQ(store.InsertCase(record), -1);
    EXPECT_EQ(store.GetLastError(), kIdsExhausted);
    EXPECT_EQ(record.id, 0);
    EXPECT_EQ(SqliteShell(database, "select count(*), max(id) from case_data;", nullptr, "-list"),
              "1|2147483647\n");
}

TEST_F(StoreSharing, ABatchBegunInsideABatchJoinsItAndCommitsWithIt) {
    const std::string database = folder.File("tavrel.db");
    const auto rows = [&] {
        return SqliteShell(database, "select count(*) from case_data;", nullptr, "-list");
    };
    ASSERT_TRUE(store.BeginBatch(MRecordBase::BatchKind::kWrite));
    ASSERT_TRUE(store.BeginBatch());
    ASSERT_NE(Add(MakeCase("甲", 1980, 1, 2, 3, 4)), -1);
    EXPECT_TRUE(store.EndBatch());
    EXPECT_EQ(rows(), "0\n");  // the inner end commits nothing
    ASSERT_TRUE(store.EndBatch());
    EXPECT_EQ(rows(), "1\n");

    // A cancelled inner batch fails the whole one.
    ASSERT_TRUE(store.BeginBatch(MRecordBase::BatchKind::kWrite));
    ASSERT_NE(Add(MakeCase("乙", 1980, 1, 2, 3, 4)), -1);
    ASSERT_TRUE(store.BeginBatch(MRecordBase::BatchKind::kWrite));
    store.CancelBatch();
    EXPECT_FALSE(store.EndBatch());
    EXPECT_EQ(rows(), "1\n");
    EXPECT_EQ(store.GetLastId(), 1);

    // A batch that only reads cannot become one that writes.
    ASSERT_TRUE(store.BeginBatch());
    EXPECT_FALSE(store.BeginBatch(MRecordBase::BatchKind::kWrite));
    EXPECT_EQ(Add(MakeCase("丙", 1980, 1, 2, 3, 4)), -1);
    EXPECT_TRUE(store.EndBatch());
    EXPECT_EQ(rows(), "1\n");
}

TEST(StoreLayout, ANewStoreCarriesTheVersionAndANewerOneIsLeftAlone) {
    testing::TempFolder folder;
    const std::string database = folder.File("tavrel.db");
    MRecordBase store;
    ASSERT_EQ(store.Open(database, folder.Path().string(), false), 0);
    EXPECT_EQ(SqliteShell(database, "pragma user_version;", nullptr, "-list"),
              std::to_string(kStoreVersion) + "\n");

    SqliteShell(database, "pragma user_version = " + std::to_string(kStoreVersion + 1) + ";");
    const auto before = ReadFileBytes(database);
    MRecordBase later;
    EXPECT_EQ(later.Open(database, folder.Path().string(), false), -1);
    EXPECT_EQ(later.GetLastError(), NewerStoreMessage(kStoreVersion + 1));
    EXPECT_EQ(ReadFileBytes(database), before);
}

TEST_F(StoreSharing, AFileReplacedUnderTheStoreIsNoticed) {
    MRecordBase other;
    ASSERT_EQ(other.Open(folder.File("tavrel.db"), folder.Path().string(), false), 0);
    for (int i = 0; i < 3; ++i) ASSERT_NE(Add(MakeCase("甲", 1980 + i, 1, 2, 3, 4)), -1);
    EXPECT_FALSE(store.FileReplaced());
    CaseExchange exchange(other, nullptr);
    ASSERT_EQ(exchange.Reorganise(nullptr), 3) << exchange.GetLastError();
    EXPECT_TRUE(store.FileReplaced());
    EXPECT_FALSE(other.FileReplaced());
    ASSERT_EQ(store.Open(store.DatabasePath(), store.ProgramFolder(), false), 0);
    EXPECT_FALSE(store.FileReplaced());
    fs::remove(folder.File("tavrel.db"));
    EXPECT_TRUE(store.FileReplaced());
}

// A child process holds the store exclusively, as another program's reorganising does.
class ForeignHold {
  public:
    ForeignHold(const std::string& database, int holdMs, const std::string& doneMarker) {
        int ready[2];
        EXPECT_EQ(::pipe(ready), 0);
        child_ = ::fork();
        if (child_ == 0) {
            ::close(ready[0]);
            StoreLock lock;
            std::string error;
            const bool held = lock.TakeExclusive(database, "整理数据", error);
            [[maybe_unused]] const ssize_t told = ::write(ready[1], held ? "1" : "0", 1);
            std::this_thread::sleep_for(std::chrono::milliseconds(holdMs));
            if (!doneMarker.empty()) WriteFileAtomically(doneMarker, "done");
            ::_exit(0);
        }
        ::close(ready[1]);
        char held = '0';
        EXPECT_EQ(::read(ready[0], &held, 1), 1);
        EXPECT_EQ(held, '1');
        ::close(ready[0]);
    }
    ~ForeignHold() {
        ::kill(child_, SIGKILL);
        ::waitpid(child_, nullptr, 0);
    }

  private:
    pid_t child_ = -1;
};

TEST_F(StoreSharing, AnotherProcessReplacingTheStoreIsWaitedForThenNamed) {
    ASSERT_NE(Add(MakeCase("甲", 1980, 1, 2, 3, 4)), -1);
    const std::string marker = folder.File("released");
    {
        // A short hold is waited out: the read comes after the holder let go.
        ForeignHold hold(store.DatabasePath(), 300, marker);
        TRecordData record;
        EXPECT_TRUE(store.ReadCase(1, record)) << store.GetLastError();
        EXPECT_TRUE(fs::exists(marker));
    }
    SetStoreLockWaitMs(200);
    {
        ForeignHold hold(store.DatabasePath(), 60000, "");
        TRecordData record = MakeCase("乙", 1980, 1, 2, 3, 4);
        EXPECT_EQ(store.InsertCase(record), -1);
        EXPECT_EQ(store.GetLastError(),
                  "另一个程序正在整理数据，案例数据暂时不能使用，请等它完成后再试！");
        MRecordBase late;
        EXPECT_EQ(late.Open(store.DatabasePath(), store.ProgramFolder(), false), -1);
        CaseExchange exchange(store, nullptr);
        EXPECT_FALSE(exchange.DeleteAllData());
        EXPECT_EQ(exchange.GetLastError(), store.GetLastError());
    }
    SetStoreLockWaitMs(0);
    EXPECT_EQ(
        SqliteShell(store.DatabasePath(), "select count(*) from case_data;", nullptr, "-list"),
        "1\n");
}

TEST_F(StoreSharing, ABackupHoldsNoCommentFileOfACaseNotYetCommitted) {
    TRecordData record = MakeCase("甲", 1980, 1, 2, 3, 4);
    const std::string path = store.MakeCommentFileName(record, record.remarkFile);
    ASSERT_NE(store.InsertCase(record), -1);
    ASSERT_TRUE(WriteCommentFile(path, record.remarkText));
    // Another run's import waits for its commit with the comment file of its case.
    const std::string comments = CommentFolder(store.ProgramFolder());
    CommentJournal importing;
    ASSERT_TRUE(importing.Start(store.DatabasePath(), comments));
    ASSERT_TRUE(importing.Write("乙_198001020304", CommentFileBytes("乙")));

    CaseExchange exchange(store, nullptr);
    const std::string backup = folder.File("backup");
    ASSERT_TRUE(exchange.BackupTo(backup)) << exchange.GetLastError();
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(backup + "/tavrel_f")) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"save.txt", record.remarkFile + ".rtf"}));
    // The name waits for the import: no other case takes it meanwhile.
    TRecordData same = MakeCase("乙", 1980, 1, 2, 3, 4);
    store.MakeCommentFileName(same, same.remarkFile);
    EXPECT_EQ(same.remarkFile, "乙_198001020304_0");
    importing.Abandon();
    EXPECT_FALSE(fs::exists(PendingCommentPath(comments, "乙_198001020304")));
}

TEST_F(StoreSharing, AFailedBackupLeavesNothing) {
    CaseExchange exchange(store, nullptr);
    const std::string backup = folder.File("backup");
    EXPECT_FALSE(exchange.BackupTo(backup));  // an empty store has no comment file
    EXPECT_EQ(exchange.GetLastError(), "找不到评语文件！");
    EXPECT_FALSE(fs::exists(backup));
}

// The scratch of a run that is still going, in this process or another, is left alone by every
// opening of the store; that of a run that died goes at the next one.
TEST_F(StoreSharing, OnlyTheScratchOfDeadRunsIsRemoved) {
    const std::string dat = folder.Path().string();
    const auto journals = [&] {
        int count = 0;
        for (const auto& entry : fs::directory_iterator(folder.Path())) {
            count += entry.path().filename().string().rfind(".tavrel-run-", 0) == 0 ? 1 : 0;
        }
        return count;
    };
    RunJournal live;
    ASSERT_TRUE(live.Start(store.DatabasePath(), "整理数据"));
    const auto running = live.ScratchFile(dat, ".tavrel-reorganise-");
    ASSERT_TRUE(running);

    const pid_t child = ::fork();
    if (child == 0) {
        RunJournal dying;
        const bool made = dying.Start(store.DatabasePath(), "添加db文件") &&
                          dying.ScratchFile(dat, ".tavrel-import-").has_value();
        ::_exit(made ? 0 : 1);  // no destructor: as a kill
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(journals(), 2);

    MRecordBase other;
    ASSERT_EQ(other.Open(store.DatabasePath(), store.ProgramFolder(), false), 0);
    EXPECT_TRUE(fs::exists(*running));
    EXPECT_EQ(journals(), 1);
    for (const auto& entry : fs::directory_iterator(folder.Path())) {
        EXPECT_EQ(entry.path().filename().string().rfind(".tavrel-import-", 0), std::string::npos)
            << entry.path();
    }
    live.Finish();
    EXPECT_TRUE(fs::exists(*running));  // a scratch still there keeps the journal for later
    fs::remove(*running);
    ASSERT_EQ(other.Open(store.DatabasePath(), store.ProgramFolder(), false), 0);
    EXPECT_EQ(journals(), 0);
}

TEST(CommentJournalReclaim, AnInterruptedRunFinishesCommittedCasesAndDropsTheOthers) {
    testing::TempFolder folder;
    const std::string database = folder.File("tavrel.db");
    const std::string comments = CommentFolder(folder.Path().string());
    ASSERT_TRUE(MakeFolders(comments));
    {
        MRecordBase store;
        ASSERT_EQ(store.Open(database, folder.Path().string(), false), 0);
        TRecordData kept = MakeCase("甲", 1980, 1, 2, 3, 4);
        kept.remarkFile = "甲_1";
        ASSERT_NE(store.InsertCase(kept), -1);
    }
    // A run killed after its commit, before its files took their names: the journal stays.
    const pid_t child = ::fork();
    if (child == 0) {
        CommentJournal journal;
        const bool written = journal.Start(database, comments) &&
                             journal.Write("甲_1", CommentFileBytes("甲")) &&
                             journal.Write("乙_1", CommentFileBytes("乙"));
        ::_exit(written ? 0 : 1);  // no destructor: as a kill
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_EQ(WEXITSTATUS(status), 0);
    ASSERT_TRUE(fs::exists(PendingCommentPath(comments, "甲_1")));

    MRecordBase store;
    ASSERT_EQ(store.Open(database, folder.Path().string(), false), 0);
    EXPECT_TRUE(fs::exists(comments + "/甲_1.rtf"));
    EXPECT_EQ(ReadCommentText(comments + "/甲_1.rtf"), "甲");
    for (const char* gone : {"乙_1.rtf", "甲_1.rtf.pending", "乙_1.rtf.pending"}) {
        EXPECT_FALSE(fs::exists(comments + "/" + gone)) << gone;
    }
}

}  // namespace
}  // namespace tavrel
