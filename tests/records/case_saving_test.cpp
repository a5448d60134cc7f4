/*
 * Checks SaveNewCase, which puts a new case row and its comment file into the store, and the
 * name-find and lunar-conversion helpers beside it. The save tests run on StoreTest's fresh folder
 * and list what a save leaves on disk. A failed file write or a full disk is reproduced by arming
 * FaultPlan inside a ScopedFaultPlan. The per-month lunar conversion is checked against a single
 * MYiDateEx calendar.
 */
#include "records/case_saving.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "calendar/lunar_calendar.h"
#include "case_fixture.h"
#include "platform/file_faults.h"
#include "records/case_names.h"
#include "records/comment_files.h"
#include "records/lunar_conversion.h"

namespace tavrel {
namespace {

using testing::MakeCase;
using testing::StoreTest;

class SaveNewCaseTest : public StoreTest {
  protected:
    // The names in the comment folder and in the store's folder that a save may leave.
    std::vector<std::string> Left() {
        // Walks the folder at every depth and skips the database, its lock and tavrel_f by name.
        // Sorting makes the comparison independent of directory order.
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.Path())) {
            const std::string name = entry.path().filename().string();
            if (name != "tavrel.db" && name != "tavrel.db.lock" && name != "tavrel_f") {
                names.push_back(name);
            }
        }
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(SaveNewCaseTest, StoresTheRowWithItsCommentFileAndListsANewCategory) {
    TRecordData record = MakeCase("王五", 1984, 2, 10, 9, 30, "同学");
    const SavedCase saved = SaveNewCase(store, record, CommentFileBytes("王五的评语"));
    EXPECT_EQ(saved.id, 1);
    EXPECT_TRUE(saved.error.empty());
    EXPECT_EQ(saved.commentPath, CommentFilePath(folder.Path().string(), record.remarkFile));
    EXPECT_EQ(ReadCommentText(saved.commentPath), "王五的评语");
    std::vector<std::string> categories;
    ASSERT_TRUE(store.ReadCategories(categories));
    // 同学 is not among the default categories, so finding it shows that the save added the
    // category.
    EXPECT_TRUE(ContainsName(categories, "同学"));
    // No pending file and no journal outlive the save.
    EXPECT_EQ(Left(), (std::vector<std::string>{record.remarkFile + ".rtf"}));
}

// The file is written before the row is committed: a comment file that cannot be written keeps
// the case out of the store, with the reason, and a full disk is named.
TEST_F(SaveNewCaseTest, ACommentFileThatCannotBeWrittenStoresNothing) {
    // Each entry arms one fault and gives the exact error the save must report. The first message
    // names the comment file, built from the name and the full birth time (王五 at 1984-02-10 09:30
    // gives 王五_198402100930), not from the 王五_1984 that MakeCase sets.
    const struct {
        std::function<void()> arm;
        std::string error;
    } faults[] = {
        {[] { FaultPlan::ArmKind(FileStep::kWrite, 2); },
         "无法写入评语文件：" + CommentFilePath(folder.Path().string(), "王五_198402100930")},
        {[] { FaultPlan::FillDisk(); }, "磁盘已满，无法保存案例！"},
    };
    for (const auto& fault : faults) {
        TRecordData record = MakeCase("王五", 1984, 2, 10, 9, 30, "同学");
        {
            // The plan lives only inside this block, so the checks that follow read the store and
            // the folder without injected faults.
            const ScopedFaultPlan plan(0);
            fault.arm();
            const SavedCase saved = SaveNewCase(store, record, CommentFileBytes("评语"));
            EXPECT_EQ(saved.id, -1);
            EXPECT_EQ(saved.error, fault.error);
        }
        // A refused save leaves the record's id at 0, adds neither a row nor the category, and
        // leaves no file behind.
        EXPECT_EQ(record.id, 0);
        EXPECT_EQ(store.CaseCount(), 0);
        std::vector<std::string> categories;
        ASSERT_TRUE(store.ReadCategories(categories));
        EXPECT_FALSE(ContainsName(categories, "同学"));
        EXPECT_EQ(Left(), std::vector<std::string>{});
    }
}

TEST_F(SaveNewCaseTest, AFailedInsertWritesNoComment) {
    // The database file is replaced by a folder of the same name, so the insert fails. Left() then
    // shows that no comment file remains.
    std::filesystem::remove(store.DatabasePath());
    std::filesystem::create_directory(store.DatabasePath());
    TRecordData record = MakeCase("王五", 1984, 2, 10, 9, 30);
    const SavedCase saved = SaveNewCase(store, record, CommentFileBytes("评语"));
    EXPECT_EQ(saved.id, -1);
    EXPECT_FALSE(saved.error.empty());
    EXPECT_EQ(Left(), std::vector<std::string>{});
}

// The typed text must occur in the name, and the name may be at most two GBK bytes longer. 张三 (4
// bytes) takes 张 (2) and 张三丰 takes 三丰, but 张三丰 is four bytes longer than 张. Tom takes To, while
// Tomas, three bytes longer, does not.
TEST(NameFindTest, TakesNamesAtMostTwoGbkBytesLonger) {
    const struct {
        const char* name;
        const char* typed;
        bool matches;
    } cases[] = {
        {"张三", "张", true},  {"张三丰", "张", false}, {"张三丰", "三丰", true},
        {"李四", "张", false}, {"Tom", "To", true},     {"Tomas", "To", false},
        {"张", "张", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NameFindMatches(c.name, c.typed), c.matches) << c.name << " / " << c.typed;
    }
    // NodeName keeps the name in front of the padding spaces of a list entry and drops the sex and
    // date after it.
    EXPECT_EQ(NodeName("张三    公1980-05-06 12:30"), "张三");
}

// The per-month calendars answer as one calendar does, whatever the order of the dates.
TEST(LunarToSolarByMonthTest, AgreesWithOneCalendarInAnyOrder) {
    const LunarToSolarFn byMonth = LunarToSolarByMonth();
    MYiDateEx calendar;
    // The dates are out of order, and 2023-2-15 comes both first and last. Every date runs with
    // and without the leap flag. The success flag must match the single calendar's, and the dates
    // are compared only when it succeeds.
    const TDateRec dates[] = {{2023, 2, 15, 0, 0},  {1900, 1, 1, 0, 0},   {2023, 2, 30, 0, 0},
                              {1984, 10, 10, 0, 0}, {2023, 12, 29, 0, 0}, {1900, 8, 3, 0, 0},
                              {2020, 4, 1, 0, 0},   {2023, 2, 15, 0, 0}};
    for (const bool leap : {false, true}) {
        for (const TDateRec& lunar : dates) {
            TDateRec expected{};
            TDateRec got{};
            const bool ok = calendar.LunarToSolar(lunar, leap, expected);
            ASSERT_EQ(byMonth(lunar, leap, got), ok) << lunar.year << "-" << lunar.month;
            if (ok) {
                EXPECT_EQ(got.year, expected.year);
                EXPECT_EQ(got.month, expected.month);
                EXPECT_EQ(got.day, expected.day);
            }
        }
    }
}

}  // namespace
}  // namespace tavrel
