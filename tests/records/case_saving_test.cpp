#include "records/case_saving.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "calendar/lunar_calendar.h"
#include "case_fixture.h"
#include "records/case_names.h"
#include "records/comment_files.h"
#include "records/lunar_conversion.h"

namespace tavrel {
namespace {

using testing::MakeCase;
using testing::StoreTest;

class SaveNewCaseTest : public StoreTest {};

TEST_F(SaveNewCaseTest, StoresTheRowThenTheCommentAndListsANewCategory) {
    TRecordData record = MakeCase("王五", 1984, 2, 10, 9, 30, "同学");
    std::int32_t idWhenWritten = -1;
    const SavedCase saved = SaveNewCase(store, record, [&](const std::string& path) {
        TRecordData stored;
        if (store.ReadCase(1, stored)) idWhenWritten = stored.id;
        return WriteCommentFile(path, record.remarkText);
    });
    EXPECT_EQ(saved.id, 1);
    EXPECT_EQ(idWhenWritten, 1);
    EXPECT_TRUE(saved.warning.empty());
    EXPECT_EQ(saved.commentPath, CommentFilePath(folder.Path().string(), record.remarkFile));
    EXPECT_TRUE(std::filesystem::exists(saved.commentPath));
    std::vector<std::string> categories;
    ASSERT_TRUE(store.ReadCategories(categories));
    EXPECT_TRUE(ContainsName(categories, "同学"));
}

TEST_F(SaveNewCaseTest, AnUnwrittenCommentKeepsTheCaseWithItsText) {
    TRecordData record = MakeCase("王五", 1984, 2, 10, 9, 30);
    const SavedCase saved = SaveNewCase(store, record, [](const std::string&) { return false; });
    ASSERT_EQ(saved.id, 1);
    EXPECT_FALSE(saved.warning.empty());
    TRecordData stored;
    ASSERT_TRUE(store.ReadCase(1, stored));
    EXPECT_EQ(stored.remarkText, "评语");
}

TEST_F(SaveNewCaseTest, AFailedInsertWritesNoComment) {
    std::filesystem::remove(store.DatabasePath());
    std::filesystem::create_directory(store.DatabasePath());
    TRecordData record = MakeCase("王五", 1984, 2, 10, 9, 30);
    bool written = false;
    const SavedCase saved = SaveNewCase(store, record, [&](const std::string&) {
        written = true;
        return true;
    });
    EXPECT_EQ(saved.id, -1);
    EXPECT_FALSE(saved.error.empty());
    EXPECT_FALSE(written);
}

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
    EXPECT_EQ(NodeName("张三    公1980-05-06 12:30"), "张三");
}

// The per-month calendars answer as one calendar does, whatever the order of the dates.
TEST(LunarToSolarByMonthTest, AgreesWithOneCalendarInAnyOrder) {
    const LunarToSolarFn byMonth = LunarToSolarByMonth();
    MYiDateEx calendar;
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
