/*
 * Checks StoreRefusal, which returns the message refusing a database file for restore or import,
 * or an empty string when it accepts the file. Each test changes a copy of a two-case store with
 * SQL run through the sqlite shell, then compares the refusal. Older layouts must hold exactly the
 * tables of their user_version, and column differences are named. The id counter must also be an
 * integer.
 */
#include "records/store_check.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "case_fixture.h"
#include "records/store_schema.h"
#include "sqlite_shell.h"

namespace tavrel {
namespace {

using testing::MakeCase;

class StoreCheckTest : public testing::StoreTest {
  protected:
    // Two cases put rows in the tables that the changes rebuild and update.
    void SetUp() override {
        StoreTest::SetUp();
        for (const char* name : {"张三", "李四"})
            ASSERT_NE(Add(MakeCase(name, 1980, 5, 6, 0, 0)), -1);
    }
    // The refusal of a copy of the store that `sql` has changed.
    std::string RefusalAfter(const std::string& sql, StoreIntake intake = StoreIntake::kRestore) {
        // Each call overwrites the same copy.db, so every change starts from the unchanged store.
        const std::string copy = folder.File("copy.db");
        EXPECT_TRUE(std::filesystem::copy_file(store.DatabasePath(), copy,
                                               std::filesystem::copy_options::overwrite_existing));
        bool ok = false;
        const std::string output = testing::SqliteShell(copy, sql, &ok);
        EXPECT_TRUE(ok) << output;
        // An empty result means the changed copy is accepted.
        return StoreRefusal(copy, intake);
    }
};

TEST_F(StoreCheckTest, StoresOfEveryKnownVersionAreTakenIn) {
    // Before version 2 there was no table of zones, before version 3 no chart index, before
    // version 4 no events.
    const std::string dropEvents = "drop table case_event; ";
    const std::string dropIndex = dropEvents + "drop table chart_index; ";
    // Version 0 or 1 is accepted only without case_zone, chart_index and case_event. A version
    // claiming fewer tables than the file holds is refused, and the refusal names the extra table.
    EXPECT_EQ(RefusalAfter(dropIndex + "drop table case_zone; pragma user_version = 0;"), "");
    EXPECT_EQ(RefusalAfter(dropIndex + "drop table case_zone; pragma user_version = 1;"), "");
    EXPECT_EQ(RefusalAfter(dropIndex + "pragma user_version = 1;"),
              "备份的数据库含有多余的表 case_zone，无法还原！");
    EXPECT_EQ(RefusalAfter(dropIndex + "pragma user_version = 2;"), "");
    EXPECT_EQ(RefusalAfter(dropEvents + "pragma user_version = 2;"),
              "备份的数据库含有多余的表 chart_index，无法还原！");
    EXPECT_EQ(RefusalAfter(dropEvents + "pragma user_version = 3;"), "");
    EXPECT_EQ(RefusalAfter("pragma user_version = 3;"),
              "备份的数据库含有多余的表 case_event，无法还原！");
    EXPECT_EQ(RefusalAfter("pragma user_version = " + std::to_string(kStoreVersion) + ";"), "");
    // A store without cases is still accepted.
    EXPECT_EQ(RefusalAfter("delete from case_data;"), "");
}

// Each file differs from the layout in one way a column can (a table without rowid has a key
// that may not be null).
TEST_F(StoreCheckTest, SaysHowTheLayoutDiffers) {
    const std::string rebuildExtra =
        "alter table case_extra rename to old_extra; create table case_extra";
    const std::string refillExtra =
        "; insert into case_extra select * from old_extra; drop table old_extra;";
    std::string withoutRowid = kCreateCaseData;
    // Turns the creation statement of case_data into one for a table without rowid by rewriting
    // its last closing parenthesis.
    withoutRowid.replace(withoutRowid.rfind(");"), 2, ") without rowid;");
    const struct {
        std::string sql;
        std::string refusal;
    } kCases[] = {
        {"alter table case_data drop column tag2;", "（case_data 少了列 tag2）"},
        {rebuildExtra + "(PlatformId,verCode,primaryId integer,className,baseType)" + refillExtra,
         "（case_extra 的列 primaryId 的类型是 INTEGER 而不是 无类型）"},
        {rebuildExtra + "(verCode,PlatformId,primaryId,className,baseType)" + refillExtra,
         "（case_extra 的列顺序不同）"},
        {rebuildExtra + "(PlatformId,verCode,primaryId not null,className,baseType)" + refillExtra,
         "（case_extra 的列 primaryId 的定义不同）"},
        {"alter table case_data rename to old_data; " + withoutRowid +
             " insert into case_data select * from old_data; drop table old_data;",
         "（case_data 的列 id 的定义不同）"},
    };
    for (const auto& [sql, refusal] : kCases) {
        SCOPED_TRACE(sql);
        // Each detail is wrapped in the same refusal sentence.
        EXPECT_EQ(RefusalAfter(sql), "备份的数据库表结构与本程序不同" + refusal + "，无法还原！");
    }
}

TEST_F(StoreCheckTest, TheIdCounterIsAnInteger) {
    EXPECT_EQ(RefusalAfter("update case_extra set primaryId = '2';"),
              "备份的数据库的编号计数器不是整数，无法还原！");
    // The same fault, checked for import, carries the import wording.
    EXPECT_EQ(RefusalAfter("update case_extra set primaryId = '2';", StoreIntake::kImport),
              "导入的数据库的编号计数器不是整数，无法导入！");
}

}  // namespace
}  // namespace tavrel
