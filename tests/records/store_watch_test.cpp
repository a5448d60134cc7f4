/*
 * Checks that StoreWatch reports each committed write or file replacement exactly once, and
 * reports nothing for reads, rollbacks or repeated looks. A table of steps runs in order against
 * one file, and Changed is called once after each step, so every look uses up what came before it.
 * The second test holds an exclusive lock to show that a blocked look returns false without
 * waiting and reports the commit later.
 */
#include "records/store_watch.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <functional>

#include "case_fixture.h"

namespace tavrel {
namespace {

namespace fs = std::filesystem;
using testing::MakeCase;
using testing::SqliteShell;
using testing::StoreTest;

using StoreWatchTest = StoreTest;

// What another connection or process does to the store, and whether the watch tells it.
TEST_F(StoreWatchTest, TellsCommitsAndReplacedFilesOnceAndNothingElse) {
    const std::string database = folder.File("tavrel.db");
    StoreWatch watch(database);
    // A new watch counts its first look as the starting point, so nothing has changed yet.
    EXPECT_FALSE(watch.Changed());
    struct Step {
        const char* what;
        std::function<void()> act;
        bool changed;
    };
    // Each expected value depends on every earlier step, because all the steps act on the same
    // file. Reordering one step changes the answers after it.
    const Step steps[] = {
        {"nothing", [] {}, false},
        {"a case added by another object", [&] { Add(MakeCase("甲", 1980, 1, 2, 3, 4)); }, true},
        {"the look after it", [] {}, false},
        {"cases read",
         [&] {
             TRecordData record;
             store.ReadCase(1, record);
             store.CaseCount();
         },
         false},
        {"another process's update",
         [&] { SqliteShell(database, "update case_data set name='乙' where id=1;"); }, true},
        {"a transaction rolled back",
         [&] { SqliteShell(database, "begin; delete from case_data; rollback;"); }, false},
        {"the file replaced by a copy",
         [&] {
             // Copying and then renaming puts a new file at the same path with the same rows. The
             // watch is still expected to report it.
             fs::copy_file(database, database + ".new");
             fs::rename(database + ".new", database);
         },
         true},
        {"a commit to the new file",
         [&] { SqliteShell(database, "update case_data set name='丙' where id=1;"); }, true},
        {"the file removed", [&] { fs::remove(database); }, true},
        {"still no file", [] {}, false},
        {"a store made anew", [&] { Reopen(); }, true},
    };
    for (const Step& step : steps) {
        step.act();
        EXPECT_EQ(watch.Changed(), step.changed) << step.what;
    }
    // Reopen, the last step, must have recreated the file that was removed two steps earlier.
    EXPECT_TRUE(fs::exists(database));
}

// A writer that holds the file keeps the look from reading it: nothing is told, and nothing
// waits; what it wrote is told once it let go.
TEST_F(StoreWatchTest, AWriterHoldingTheFileIsToldAfterwardsWithoutWaiting) {
    const std::string database = folder.File("tavrel.db");
    StoreWatch watch(database);
    EXPECT_FALSE(watch.Changed());
    sqlite3* writer = nullptr;
    // This separate sqlite connection acts as another writer, independent of the fixture's store.
    ASSERT_EQ(sqlite3_open(database.c_str(), &writer), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(writer, "begin exclusive; update case_extra set className='家人';",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    // While the exclusive transaction is open, the look is expected to return false at once; if it
    // waited, the test would hang here.
    EXPECT_FALSE(watch.Changed());
    ASSERT_EQ(sqlite3_exec(writer, "commit;", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(writer);
    EXPECT_TRUE(watch.Changed());
    // After the commit has been reported once, it is not reported again.
    EXPECT_FALSE(watch.Changed());
}

}  // namespace
}  // namespace tavrel
