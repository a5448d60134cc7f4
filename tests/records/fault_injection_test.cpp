// Every maintenance operation is run once per file step it takes, with that one step failing, once
// more with a full disk from that step on, and once in a child process killed just before that
// step; after each run the store is opened again and must hold either exactly what it held before
// or the operation's complete result, with nothing of the run left behind.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>

#include "case_fixture.h"
#include "legacy_file_fixture.h"
#include "platform/file_faults.h"
#include "platform/file_util.h"
#include "records/birthday_file.h"
#include "records/case_exchange.h"
#include "records/case_saving.h"
#include "records/comment_files.h"
#include "support/temp_folder.h"

namespace tavrel {
namespace {

namespace fs = std::filesystem;

// What the user would lose: every row of the cases, the header and the events, every file of
// the comment folder, and whether the old case file still waits for its conversion.
struct StoreState {
    std::vector<std::string> rows;
    std::vector<std::string> events;
    // The database an export wrote outside the store, when there is one: none or all of it.
    std::vector<std::string> exported;
    std::vector<std::string> exportedEvents;
    std::map<std::string, std::string> comments;
    bool legacyWaiting = false;

    bool operator==(const StoreState&) const = default;
};

std::vector<std::string> Rows(const std::string& database,
                              std::initializer_list<const char*> queries) {
    std::vector<std::string> rows;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return {"(no database)"};
    }
    for (const char* sql : queries) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) {
            rows.push_back("(unreadable)");
            continue;
        }
        while (sqlite3_step(statement) == SQLITE_ROW) {
            std::string row;
            for (int c = 0; c < sqlite3_column_count(statement); ++c) {
                const auto* text = sqlite3_column_text(statement, c);
                row += text != nullptr ? reinterpret_cast<const char*>(text) : "NULL";
                row += '|';
            }
            rows.push_back(row);
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return rows;
}

// The program folder of one run: the store, with everything an operation reads beside it.
class Scene {
  public:
    explicit Scene(const fs::path& pristine) {
        fs::copy(pristine, folder.Path(), fs::copy_options::recursive);
    }
    std::string Program() const { return folder.File("program"); }
    std::string Database() const { return folder.File("program/dat/tavrel.db"); }
    std::string Outside(const std::string& name) const { return folder.File("outside/" + name); }

    // Opens the store as the next start of the program would, then reads what it holds.
    StoreState Reopened() const {
        MRecordBase store;
        EXPECT_NE(store.Open(Database(), Program(), false), -1) << store.GetLastError();
        StoreState state;
        state.rows =
            Rows(Database(), {"select * from case_extra;", "select * from case_data order by id;"});
        // Sorted by every column: a duplicated or lost event shows, whatever order rows are in.
        constexpr const char* kEvents = "select * from case_event order by 1, 2, 3, 4, 5, 6, 7, 8;";
        state.events = Rows(Database(), {kEvents});
        if (fs::exists(Outside("out.db"))) {
            state.exported = Rows(Outside("out.db"), {"select * from case_data order by id;"});
            state.exportedEvents = Rows(Outside("out.db"), {kEvents});
        }
        std::error_code error;
        for (fs::directory_iterator it(CommentFolder(Program()), error), end; !error && it != end;
             it.increment(error)) {
            state.comments[it->path().filename().string()] =
                ReadFileBytes(it->path().string()).value_or("(unreadable)");
        }
        state.legacyWaiting = fs::exists(folder.File("program/dat/tavrel.dat"));
        for (const auto& entry : fs::directory_iterator(folder.File("program/dat"))) {
            EXPECT_EQ(entry.path().filename().string().rfind(".tavrel-comments-", 0),
                      std::string::npos)
                << "a journal outlived the reopening";
        }
        return state;
    }

    // The first name a run left behind in the program folder or outside it (a scratch file or
    // folder, a journal, a pending comment file), or "". The store's own rollback journal is
    // SQLite's to deal with: one that was never written is not hot and waits for the next write.
    std::string Leftovers() const {
        for (const char* part : {"program", "outside"}) {
            for (const auto& entry : fs::recursive_directory_iterator(folder.File(part))) {
                const std::string name = entry.path().filename().string();
                if (name.front() == '.' || name.ends_with(".pending") ||
                    (name.ends_with("-journal") && name != "tavrel.db-journal")) {
                    return entry.path().string();
                }
            }
        }
        return "";
    }

    testing::TempFolder folder;
};

TRecordData Case(const std::string& name, int year, bool lunar, const std::string& category) {
    TRecordData record = testing::MakeCase(name, year, 5, 6, 12, 30, category);
    record.request.isLunar = lunar ? 1 : 0;
    record.remarkText = name + "的评语";
    return record;
}

void AddCases(const std::string& database, const std::string& program,
              std::initializer_list<TRecordData> cases) {
    MRecordBase store;
    ASSERT_EQ(store.Open(database, program, false), 0);
    for (TRecordData record : cases) {
        const std::string path = store.MakeCommentFileName(record, record.remarkFile);
        const std::int32_t id = store.InsertCase(record);
        ASSERT_NE(id, -1);
        ASSERT_TRUE(WriteCommentFile(path, record.remarkText));
        const auto year = static_cast<std::int16_t>(record.request.year + 20);
        ASSERT_TRUE(store.AddCaseEvent({id, year, 1, 2, -1, 0, "事业", record.request.name}));
        // The first case has two, one of them timed.
        if (id == 1) {
            ASSERT_TRUE(store.AddCaseEvent({id, year, 3, 4, 8, 30, "婚姻", "婚礼"}));
        }
    }
}

// The rows and file names of a state, for the message of a failure.
std::string Describe(const StoreState& state) {
    std::string text = state.legacyWaiting ? "\n  old case file waiting" : "";
    for (const std::string& row : state.rows) text += "\n  " + row;
    for (const std::string& row : state.events) text += "\n  event " + row;
    for (const std::string& row : state.exported) text += "\n  exported " + row;
    for (const std::string& row : state.exportedEvents) text += "\n  exported event " + row;
    for (const auto& [name, bytes] : state.comments) text += "\n  file " + name;
    return text;
}

// Runs `run` with the n-th file step failing as `mode` says; true when a step failed.
bool Failed(std::int64_t n, FaultMode mode, const std::function<void()>& run) {
    const ScopedFaultPlan plan(n, mode);
    run();
    return FaultPlan::Fired();
}

// Runs `run` in a child process that is killed (SIGKILL) just before its n-th file step, as a
// kill -9 or a power cut would stop it there; true when it was, false when it ended before.
bool Killed(std::int64_t n, const std::function<void()>& run) {
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        FaultPlan::Arm(n, FaultMode::kKill);
        run();
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

// A store of four cases (a lunar one, a gap in the ids) with their events, a backup of another
// store, a birthday file, another database and an old case file waiting for conversion.
class FaultInjection : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        // Thousands of small stores are made and synced: memory-backed files keep that quick.
        if (const char* tmp = std::getenv("TMPDIR")) savedTmp_ = tmp;
        if (::access("/dev/shm", W_OK) == 0) ::setenv("TMPDIR", "/dev/shm", 1);
        pristine_ = new testing::TempFolder;
        const fs::path root = pristine_->Path();
        const std::string program = (root / "program").string();
        const std::string database = program + "/dat/tavrel.db";
        fs::create_directories(root / "program/dat");
        fs::create_directories(root / "outside");
        AddCases(database, program,
                 {Case("张三", 1980, false, "家人"), Case("李四", 1975, true, "朋友"),
                  Case("删掉", 1990, false, "家人"), Case("王五", 2001, false, "客户")});
        MRecordBase store;
        ASSERT_EQ(store.Open(database, program, false), 0);
        ASSERT_TRUE(store.DeleteCase(3));

        // The backup holds another store: two cases of its own.
        const std::string other = (root / "other").string();
        fs::create_directories(other + "/dat");
        AddCases(other + "/dat/tavrel.db", other,
                 {Case("赵六", 1960, false, "历史人物"), Case("张三", 1980, false, "家人")});
        MRecordBase otherStore;
        ASSERT_EQ(otherStore.Open(other + "/dat/tavrel.db", other, false), 0);
        CaseExchange backup(otherStore, nullptr);
        ASSERT_TRUE(backup.BackupTo((root / "outside/backup").string()));
        fs::copy_file(other + "/dat/tavrel.db", root / "outside/other.db");
        fs::remove_all(other);

        ASSERT_TRUE(WriteFileAtomically((root / "outside/同学.txt").string(),
                                        "孙七 女 1985-3-4-5:6 浙江省杭州市\r\n"
                                        "周八 男 1990-1-2-3:4\r\n"
                                        "不是一行\r\n"));
        std::string legacy;
        for (const testing::OldCase& old : testing::kOldCases) legacy += testing::OldRecord(old);
        ASSERT_TRUE(WriteFileAtomically((root / "legacy/tavrel.dat").string(), legacy));
    }
    static void TearDownTestSuite() {
        delete pristine_;
        pristine_ = nullptr;
        if (savedTmp_.empty()) {
            ::unsetenv("TMPDIR");
        } else {
            ::setenv("TMPDIR", savedTmp_.c_str(), 1);
        }
    }

    using Operation = std::function<void(Scene& scene, MRecordBase& store)>;

    // Runs `operation` once per step with that step failing, and reports the faults injected;
    // its complete result holds `eventsAfter` events, in the store and in an export's file.
    void Run(const char* name, std::size_t eventsAfter, const Operation& operation,
             bool withLegacy = false) {
        const auto scene = [&] {
            auto made = std::make_unique<Scene>(pristine_->Path());
            if (withLegacy) {
                fs::copy_file(made->folder.File("legacy/tavrel.dat"),
                              made->folder.File("program/dat/tavrel.dat"));
            }
            return made;
        };
        const auto run = [&](Scene& s) {
            MRecordBase store;
            // Opening may meet the fault itself; then the operation never starts.
            if (store.Open(s.Database(), s.Program(), false) != -1) operation(s, store);
        };
        const auto fresh = scene();
        const StoreState before = fresh->Reopened();
        std::int64_t steps = 0;
        std::vector<FileStep> kinds;
        {
            const ScopedFaultPlan counting(0);
            run(*fresh);
            steps = FaultPlan::Steps();
            kinds = FaultPlan::Kinds();
        }
        const StoreState after = fresh->Reopened();
        ASSERT_GT(steps, 0);
        ASSERT_EQ(after.events.size() + after.exportedEvents.size(), eventsAfter)
            << name << Describe(after);
        int faults = 0;
        int kills = 0;
        for (const FaultMode mode : {FaultMode::kOnce, FaultMode::kDiskFull, FaultMode::kKill}) {
            for (std::int64_t n = 1; n <= steps; ++n) {
                // A kill just after a read or a flush leaves the files as a kill just before it.
                const FileStep previous =
                    n > 1 ? kinds[static_cast<std::size_t>(n - 2)] : FileStep::kOpen;
                if (mode == FaultMode::kKill &&
                    (previous == FileStep::kRead || previous == FileStep::kSync)) {
                    continue;
                }
                const auto s = scene();
                const bool fired = mode == FaultMode::kKill ? Killed(n, [&] { run(*s); })
                                                            : Failed(n, mode, [&] { run(*s); });
                if (!fired) continue;
                ++(mode == FaultMode::kKill ? kills : faults);
                const StoreState state = s->Reopened();
                const char* how = mode == FaultMode::kOnce       ? ""
                                  : mode == FaultMode::kDiskFull ? " (disk full)"
                                                                 : " (killed)";
                EXPECT_TRUE(state == before || state == after)
                    << name << ": step " << n << how << " of " << steps
                    << " left a state that is neither:" << Describe(state);
                EXPECT_EQ(s->Leftovers(), "")
                    << name << ": step " << n << how << " of " << steps << " left scratch behind";
            }
        }
        ::testing::Test::RecordProperty(name, faults + kills);
        std::printf("%-18s %4lld file steps, %4d faults injected, %4d kills, %s\n", name,
                    static_cast<long long>(steps), faults, kills,
                    HasFailure() ? "cases LOST" : "0 cases lost");
    }

    static testing::TempFolder* pristine_;
    static std::string savedTmp_;
};

testing::TempFolder* FaultInjection::pristine_ = nullptr;
std::string FaultInjection::savedTmp_;

TEST_F(FaultInjection, AddCase) {
    Run("add", 4, [](Scene&, MRecordBase& store) {
        TRecordData record = Case("孙七", 1985, false, "同学");
        SaveNewCase(store, record, CommentFileBytes(record.remarkText));
    });
}

TEST_F(FaultInjection, Backup) {
    Run("backup", 4, [](Scene& s, MRecordBase& store) {
        CaseExchange(store, nullptr).BackupTo(s.Outside("new-backup"));
    });
}

TEST_F(FaultInjection, Restore) {
    Run("restore", 3, [](Scene& s, MRecordBase& store) {
        CaseExchange(store, nullptr).RestoreFrom(s.Outside("backup"));
    });
}

TEST_F(FaultInjection, Reorganise) {
    Run("reorganise", 4,
        [](Scene&, MRecordBase& store) { CaseExchange(store, nullptr).Reorganise(nullptr); });
}

TEST_F(FaultInjection, ImportDatabase) {
    Run("import-db", 7, [](Scene& s, MRecordBase& store) {
        CaseExchange(store, nullptr).ImportDatabase(s.Outside("other.db"), nullptr);
    });
}

TEST_F(FaultInjection, ExportDatabase) {
    Run("export-db", 8, [](Scene& s, MRecordBase& store) {
        CaseExchange(store, nullptr).ExportDatabase(s.Outside("out.db"), {}, true, nullptr);
    });
}

TEST_F(FaultInjection, ImportBirthdays) {
    Run("import-birthdays", 4, [](Scene& s, MRecordBase& store) {
        CaseExchange(store, nullptr).ImportBirthdayFile(s.Outside("同学.txt"), PlaceList{});
    });
}

TEST_F(FaultInjection, ExportBirthdays) {
    Run("export-birthdays", 4, [](Scene& s, MRecordBase& store) {
        const LunarToSolarFn asGiven = [](const TDateRec& lunar, bool, TDateRec& solar) {
            solar = lunar;
            return true;
        };
        CaseExchange(store, asGiven).ExportBirthdayFiles(s.Outside("birthdays"), {}, true);
    });
}

TEST_F(FaultInjection, DeleteAll) {
    Run("delete-all", 0,
        [](Scene&, MRecordBase& store) { CaseExchange(store, nullptr).DeleteAllData(); });
}

TEST_F(FaultInjection, LegacyConversion) {
    Run(
        "legacy conversion", 4,
        [](Scene& s, MRecordBase& store) { store.Open(s.Database(), s.Program(), true); }, true);
}

}  // namespace
}  // namespace tavrel
