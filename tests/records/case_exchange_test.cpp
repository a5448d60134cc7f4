/*
 * Tests CaseExchange's whole-store operations on a fixture store: importing another database,
 * exporting categories, reorganising ids, backup and restore, deleting everything, and refusing
 * hostile or damaged files. Most tests compare what a separate reader sees, or every file's bytes
 * in the program folder, before and after. This shows that a refused or failing step leaves the
 * current store and comment files as they were. Faults come from a fault plan that fails a chosen
 * file step, and databases are edited directly through an sqlite shell.
 */
#include "records/case_exchange.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <map>
#include <vector>

#include "case_fixture.h"
#include "platform/file_faults.h"
#include "platform/file_util.h"
#include "records/comment_files.h"
#include "records/store_check.h"
#include "records/store_schema.h"
#include "sqlite_shell.h"

namespace tavrel {
namespace {

using testing::MakeCase;
namespace fs = std::filesystem;

class CaseExchangeTest : public testing::StoreTest {
  protected:
    // Three cases with their comment files.
    void AddThree() {
        // Each case is 1980-5-6 12:30 in 家人 and gets a comment file holding its own name, which
        // later checks read back to tell the files apart.
        for (const char* name : {"张三", "李四", "王五"}) {
            TRecordData record = MakeCase(name, 1980, 5, 6, 12, 30, "家人");
            ASSERT_NE(Add(record), -1);
            ASSERT_TRUE(
                WriteCommentFile(CommentFilePath(store.ProgramFolder(), record.remarkFile), name));
        }
    }
    // Every case of the store, read one by one, by name.
    std::vector<std::string> Names() {
        // A separate handle opened on the store's file, so the names come from what was written
        // rather than from the fixture's object. Ids that do not read, such as deleted ones, are
        // left out.
        MRecordBase reader;
        EXPECT_EQ(reader.Open(store.DatabasePath(), store.ProgramFolder(), false), 0);
        std::vector<std::string> names;
        for (std::int32_t id = 1; id <= reader.GetLastId(); ++id) {
            TRecordData record;
            if (reader.ReadCase(id, record)) names.push_back(record.request.name);
        }
        return names;
    }
    using Names_t = std::vector<std::string>;
    // Every file of the program folder (the store, its comment files and anything left beside
    // them) with its bytes.
    std::map<std::string, std::string> LiveFiles() {
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(folder.Path())) {
            if (!entry.is_regular_file()) continue;
            files[entry.path().string()] = ReadFileBytes(entry.path().string()).value_or("?");
        }
        return files;
    }
    // The first file of a scratch name (".tavrel…") left in the program folder, or "".
    std::string ScratchLeft() {
        for (const auto& entry : fs::recursive_directory_iterator(folder.Path())) {
            const std::string name = entry.path().filename().string();
            // rfind from position 0 can only match at the start, so this is a prefix test.
            if (name.rfind(".tavrel", 0) == 0) return name;
        }
        return "";
    }
};

TEST_F(CaseExchangeTest, ImportDatabaseRenamesCommentFilesThatExist) {
    AddThree();
    // A second program folder holding a source store with one 张三 of the same moment.
    testing::TempFolder other;
    MRecordBase source;
    ASSERT_EQ(source.Open(other.File("tavrel.db"), other.Path().string(), false), 0);
    TRecordData record = MakeCase("张三", 1980, 5, 6, 12, 30, "新类");
    record.remarkText = "另一个评语";
    ASSERT_NE(source.InsertCase(record), -1);
    CaseExchange exchange(store, nullptr);
    std::vector<std::string> progress;
    // 张三_1980 already belongs to the existing 张三, so the imported one gets the longer base
    // 张三_198005061230 with its own remark text, and the old file keeps its text. A one-case import
    // reports progress once, at 100％.
    EXPECT_EQ(exchange.ImportDatabase(other.File("tavrel.db"),
                                      [&](const std::string& text) { progress.push_back(text); }),
              1);
    EXPECT_EQ(progress, (std::vector<std::string>{"导入进度：100％"}));
    TRecordData imported;
    ASSERT_TRUE(store.ReadCase(4, imported));
    EXPECT_EQ(imported.remarkFile, "张三_198005061230");
    EXPECT_EQ(ReadCommentText(CommentFilePath(store.ProgramFolder(), "张三_198005061230")),
              "另一个评语");
    EXPECT_EQ(ReadCommentText(CommentFilePath(store.ProgramFolder(), "张三_1980")), "张三");
    std::vector<std::string> categories;
    ASSERT_TRUE(store.ReadCategories(categories));
    EXPECT_EQ(categories.back(), "新类");
}

TEST_F(CaseExchangeTest, ImportOfAnotherTypeOrGarbageChangesNothing) {
    AddThree();
    testing::TempFolder other;
    const std::string foreign = other.File("foreign.db");
    {
        MRecordBase source;
        ASSERT_EQ(source.Open(foreign, other.Path().string(), false), 0);
        TRecordData record = MakeCase("x", 1, 1, 1, 1, 1);
        ASSERT_NE(source.InsertCase(record), -1);
    }
    // The source's baseType is changed to another kind; the import refuses it and leaves the
    // file's bytes unchanged.
    bool ok = false;
    testing::SqliteShell(foreign, "UPDATE case_extra SET baseType='other';", &ok);
    ASSERT_TRUE(ok);
    const auto foreignBytes = ReadFileBytes(foreign);
    CaseExchange exchange(store, nullptr);
    EXPECT_EQ(exchange.ImportDatabase(foreign, nullptr), 0);
    EXPECT_EQ(exchange.GetLastError(), "不是相同的数据库类型，无法导入！");
    EXPECT_EQ(ReadFileBytes(foreign), foreignBytes);

    // A file of repeated bytes and the first half of a real store are refused too, and the store
    // still holds its three cases.
    const std::string garbage = other.File("garbage.db");
    ASSERT_TRUE(WriteFileAtomically(garbage, std::string(5000, '\x5A')));
    EXPECT_EQ(exchange.ImportDatabase(garbage, nullptr), 0);
    EXPECT_EQ(exchange.GetLastError(), "无法打开导入的数据库文件！");
    const std::string truncated = other.File("truncated.db");
    ASSERT_TRUE(WriteFileAtomically(truncated, foreignBytes->substr(0, foreignBytes->size() / 2)));
    EXPECT_EQ(exchange.ImportDatabase(truncated, nullptr), 0);
    EXPECT_EQ(Names(), (Names_t{"张三", "李四", "王五"}));
}

TEST_F(CaseExchangeTest, ExportDatabaseTakesTheChosenCategoriesAndRefusesAnExistingFile) {
    AddThree();
    Add(MakeCase("赵六", 1970, 1, 1, 0, 0, "IT名人"));
    CaseExchange exchange(store, nullptr);
    const std::string file = folder.File("out.db");
    std::vector<std::string> progress;
    // Category matching ignores ASCII case, so "it名人" picks IT名人, while the exported category
    // keeps its stored spelling.
    EXPECT_EQ(exchange.ExportDatabase(file, {"it名人"}, false,
                                      [&](const std::string& text) { progress.push_back(text); }),
              1);
    EXPECT_EQ(progress.back(), "导出进度：100％");
    MRecordBase target;
    ASSERT_EQ(target.Open(file, folder.Path().string(), false), 0);
    TRecordData record;
    ASSERT_TRUE(target.ReadCase(1, record));
    EXPECT_EQ(record.request.name, "赵六");
    std::vector<std::string> categories;
    ASSERT_TRUE(target.ReadCategories(categories));
    EXPECT_EQ(categories, (std::vector<std::string>{"IT名人"}));
    // An export to a file that already exists is refused with 0.
    EXPECT_EQ(exchange.ExportDatabase(file, {}, true, nullptr), 0);
    EXPECT_EQ(exchange.GetLastError(), "当前时间的数据库文件已经存在，请稍后再导出！");
    // tm_year counts from 1900 and tm_mon from 0, so 126 and 11 give 2026 and month 12 in both
    // names.
    std::tm now{};
    now.tm_year = 126;
    now.tm_mon = 11;
    now.tm_mday = 11;
    now.tm_hour = 9;
    now.tm_min = 5;
    now.tm_sec = 7;
    EXPECT_EQ(ExportDatabaseFileName("/d", now), "/d/Tavrel_2026年12月11日9时5分7秒.db");
    EXPECT_EQ(BackupFolderName("/d", now), "/d/Tavrel_备份_2026年12月11日9时5分7秒/");
}

TEST_F(CaseExchangeTest, ReorganiseRenumbersAndDropsUnusedCategories) {
    for (int id = 1; id <= 9; ++id) {
        // Case 5 is the only 历史人物. Deleting six of nine leaves ids 2, 5 and 9, which become 1, 2
        // and 3 in that order.
        Add(MakeCase("人" + std::to_string(id), 1980, 1, id, 0, 0, id == 5 ? "历史人物" : "家人"));
    }
    for (int id : {1, 3, 4, 6, 7, 8}) ASSERT_TRUE(store.DeleteCase(id));
    // The refusal threshold is 500 cases and is checked on its own; Reorganise itself runs below
    // it here.
    EXPECT_EQ(ReorganiseRefusal(499), "案例数据过少，无需整理！");
    EXPECT_EQ(ReorganiseRefusal(500), "");
    CaseExchange exchange(store, nullptr);
    std::vector<std::string> progress;
    EXPECT_EQ(exchange.Reorganise([&](const std::string& text) { progress.push_back(text); }), 3);
    EXPECT_EQ(progress.back(), "整理进度：100％");
    EXPECT_EQ(store.GetLastId(), 3);
    EXPECT_EQ(Names(), (Names_t{"人2", "人5", "人9"}));
    std::vector<std::string> categories;
    ASSERT_TRUE(store.ReadCategories(categories));
    EXPECT_EQ(categories, (std::vector<std::string>{"家人", "历史人物"}));
    EXPECT_EQ(ScratchLeft(), "");
}

TEST_F(CaseExchangeTest, ReorganiseWhoseRenameFailsKeepsTheOldDatabase) {
    AddThree();
    ASSERT_TRUE(store.DeleteCase(1));
    CaseExchange exchange(store, nullptr);
    {
        // Fails the first rename, so the new database never replaces the old one and id 3 still
        // reads.
        const ScopedFaultPlan renameFails(0);
        FaultPlan::ArmKind(FileStep::kRename, 1);
        EXPECT_EQ(exchange.Reorganise(nullptr), 0);
    }
    EXPECT_EQ(exchange.GetLastError(), "无法更改文件名！");
    // Case 1 stays deleted, and 李四 and 王五 remain.
    EXPECT_EQ(Names(), (Names_t{"李四", "王五"}));
    TRecordData record;
    EXPECT_TRUE(store.ReadCase(3, record));
}

TEST_F(CaseExchangeTest, BackupAndRestore) {
    CaseExchange exchange(store, nullptr);
    // At first the one case has no comment file, so the backup fails and must leave the target
    // folder empty.
    Add(MakeCase("张三", 1980, 5, 6, 12, 30));
    const std::string empty = folder.File("empty/");
    fs::create_directories(empty);
    EXPECT_FALSE(exchange.BackupTo(empty));
    EXPECT_EQ(exchange.GetLastError(), "找不到评语文件！");
    // A backup that failed leaves nothing behind.
    EXPECT_TRUE(fs::is_empty(empty));

    AddThree();
    const std::string backup = folder.File("backup/");
    fs::create_directories(backup);
    ASSERT_TRUE(exchange.BackupTo(backup));
    // The backup writes save.txt holding "save" and CRLF beside the comment files.
    EXPECT_EQ(ReadFileBytes(backup + "tavrel_f/save.txt"), "save\r\n");
    EXPECT_TRUE(fs::exists(backup + "tavrel_f/李四_1980.rtf"));

    // Changes after the backup are undone by the restore.
    ASSERT_TRUE(store.DeleteCase(2));
    Add(MakeCase("新人", 2000, 1, 1, 0, 0));
    ASSERT_TRUE(WriteCommentFile(CommentFilePath(store.ProgramFolder(), "新人_2000"), "新"));
    ASSERT_TRUE(exchange.RestoreFrom(backup));
    // The restore returns the deleted 李四 and drops 新人 with its comment file. It keeps the first
    // 张三, which was added before AddThree.
    EXPECT_EQ(Names(), (Names_t{"张三", "张三", "李四", "王五"}));
    EXPECT_FALSE(FindCommentFile(store.ProgramFolder(), "新人_2000"));
    EXPECT_EQ(ReadCommentText(CommentFilePath(store.ProgramFolder(), "李四_1980")), "李四");
    EXPECT_FALSE(exchange.RestoreFrom(folder.File("nothing")));
    EXPECT_EQ(exchange.GetLastError(), "没有源db文件！");
}

TEST_F(CaseExchangeTest, RestoreWhoseCopyFailsHalfWayKeepsTheCurrentData) {
    AddThree();
    const std::string backup = folder.File("backup/");
    CaseExchange exchange(store, nullptr);
    ASSERT_TRUE(exchange.BackupTo(backup));
    ASSERT_TRUE(store.DeleteCase(1));
    CaseExchange failing(store, nullptr);
    {
        // The database and one comment file are copied, the second comment file is not.
        const ScopedFaultPlan thirdCopyFails(0);
        // Arms the third copy to fail. Afterwards case 1 stays deleted and all three comment files
        // are still found, so nothing of the half restore remains.
        FaultPlan::ArmKind(FileStep::kCopy, 3);
        EXPECT_FALSE(failing.RestoreFrom(backup));
    }
    EXPECT_EQ(failing.GetLastError(), "无法复制评语文件！");
    EXPECT_EQ(Names(), (Names_t{"李四", "王五"}));
    for (const char* base : {"张三_1980", "李四_1980", "王五_1980"}) {
        EXPECT_TRUE(FindCommentFile(store.ProgramFolder(), base)) << base;
    }
    EXPECT_EQ(ScratchLeft(), "");
}

TEST_F(CaseExchangeTest, RestoreOfADamagedBackupKeepsEveryCase) {
    AddThree();
    const std::string backup = folder.File("backup/");
    CaseExchange exchange(store, nullptr);
    ASSERT_TRUE(exchange.BackupTo(backup));
    std::string noise(8192, '\0');
    // A fixed pseudo-random fill, i*7919 mod 251, so the damage is the same on every run.
    for (std::size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<char>(i * 7919 % 251);
    ASSERT_TRUE(WriteFileAtomically(backup + "tavrel.db", noise));
    EXPECT_FALSE(exchange.RestoreFrom(backup));
    EXPECT_EQ(exchange.GetLastError(), "备份的db文件已经损坏，无法还原！");
    EXPECT_EQ(Names(), (Names_t{"张三", "李四", "王五"}));
    EXPECT_EQ(ReadCommentText(CommentFilePath(store.ProgramFolder(), "李四_1980")), "李四");
    EXPECT_EQ(ScratchLeft(), "");
}

// A store file from outside that must not be taken in, and what each intake says about it.
struct HostileFile {
    std::string what;
    // Changes the backup's database file in place.
    std::function<void(const std::string& database)> spoil;
    std::string restoreRefusal;
    std::string importRefusal;
};

// Returns a spoiler that runs the statements on the given database, failing the test with the
// shell output if the shell reports an error.
std::function<void(const std::string&)> Sql(std::string sql) {
    return [sql](const std::string& database) {
        bool ok = false;
        const std::string output = testing::SqliteShell(database, sql, &ok);
        ASSERT_TRUE(ok) << output;
    };
}

// Returns a spoiler that rewrites the whole database file with the bytes the change makes from it.
std::function<void(const std::string&)> Bytes(std::function<std::string(std::string)> change) {
    return [change](const std::string& database) {
        const auto bytes = ReadFileBytes(database);
        ASSERT_TRUE(bytes);
        ASSERT_TRUE(WriteFileAtomically(database, change(*bytes)));
    };
}

// A row this program could not have written, and what both refusals say of it.
HostileFile BadRow(std::string what, std::string sql, const std::string& said) {
    // Both refusals share the table text and differ only in prefix and ending.
    return {std::move(what), Sql(std::move(sql)), "备份的数据库的表 " + said + "，无法还原！",
            "导入的数据库的表 " + said + "，无法导入！"};
}

std::vector<HostileFile> HostileFiles() {
    // A newer version is refused with one message for both intakes.
    const std::string newer = NewerStoreMessage(kStoreVersion + 1);
    // Every event row is given to case 1, which the clean backup holds.
    const std::string event = "insert into case_event values (1, ";
    // The list covers rows with values this program never writes, extra triggers, views, columns,
    // indexes and tables, and id counters out of range or below the largest id. It also covers an
    // id below 1, two rows in case_extra, another base type, a newer version, and damaged or
    // non-database bytes. The trigger given would delete older cases on each insert.
    return {
        BadRow("event year", event + "99999, 1, 2, -1, 0, '婚姻', '');",
               "case_event 中第 1 行（案例 1）的列 year 的值 99999 超出范围（应在 -4712 到 9999 "
               "之间）"),
        BadRow("event month", event + "2000, 13, 2, -1, 0, '婚姻', '');",
               "case_event 中第 1 行（案例 1）的列 month 的值 13 超出范围（应在 1 到 12 之间）"),
        BadRow("event hour", event + "2000, 1, 2, 99, 0, '婚姻', '');",
               "case_event 中第 1 行（案例 1）的列 hour 的值 99 超出范围（应在 -1 到 23 之间）"),
        BadRow("event minute", event + "2000, 1, 2, 8, -5, '婚姻', '');",
               "case_event 中第 1 行（案例 1）的列 minute 的值 -5 超出范围（应在 0 到 59 之间）"),
        BadRow("event text year", event + "'二千', 1, 2, -1, 0, '婚姻', '');",
               "case_event 中第 1 行（案例 1）的列 year 的值“二千”是文本，应当是整数"),
        BadRow("event day", event + "2023, 2, 30, -1, 0, '婚姻', '');",
               "case_event 中第 1 行（案例 1）的列 day 的值 30 不是 2023 年 2 月中的一天"),
        BadRow("event kind", event + "2000, 1, 2, -1, 0, ' ', '');",
               "case_event 中第 1 行（案例 1）的列 kind 的值“ ”是空的"),
        BadRow("text year", "update case_data set dateY = 'abc' where id = 2;",
               "case_data 中案例 2 的列 dateY 的值“abc”是文本，应当是整数"),
        BadRow("month 13", "update case_data set dateNum = '13 6 12 30' where id = 3;",
               "case_data 中案例 3 的列 dateNum 的值“13 6 12 30”中的月份 13 超出范围（应在 1 到 "
               "12 之间）"),
        BadRow("minute", "update case_data set dateNum = '5 6 12 x' where id = 3;",
               "case_data 中案例 3 的列 dateNum 的值“5 6 12 x”中的分“x”不是整数"),
        BadRow("longitude", "update case_data set addrNum = '720 30 8' where id = 1;",
               "case_data 中案例 1 的列 addrNum 的值“720 30 8”中的经度 720 超出范围（应在 -180 "
               "到 180 之间）"),
        BadRow("sex", "update case_data set sex = 7 where id = 1;",
               "case_data 中案例 1 的列 sex 的值 7 超出范围（应在 0 到 1 之间）"),
        BadRow("NUL", "update case_data set name = cast(x'e5bca000e4b889' as text) where id = 1;",
               "case_data 中案例 1 的列 name 的值“张\\0三”含有空字符"),
        BadRow("blob", "update case_data set remarkText = x'00ff' where id = 1;",
               "case_data 中案例 1 的列 remarkText 的值 x'00ff' 是二进制数据，应当是文本"),
        BadRow("zone", "insert into case_zone values (1, 'Mars/Olympus', 0);",
               "case_zone 中案例 1 的列 tz 的值“Mars/Olympus”不是已知的时区"),
        BadRow("repeated hour", "insert into case_zone values (1, 'Asia/Shanghai', 5);",
               "case_zone 中案例 1 的列 repeatedHour 的值 5 超出范围（应在 0 到 2 之间）"),
        BadRow("categories", "update case_extra set className = cast(x'e5aeb600' as text);",
               "case_extra 中唯一的一行的列 className 的值“家\\0”含有空字符"),
        {"trigger",
         Sql("create trigger t after insert on case_data begin delete from case_data where id < "
             "new.id; end;"),
         "备份的数据库含有多余的触发器 t，无法还原！",
         "导入的数据库含有多余的触发器 t，无法导入！"},
        {"view",
         Sql("alter table case_data rename to old_data; create view case_data as select * from "
             "old_data;"),
         "备份的数据库中 case_data 是视图而不是表，无法还原！",
         "导入的数据库中 case_data 是视图而不是表，无法导入！"},
        {"column", Sql("alter table case_data add column x;"),
         "备份的数据库表结构与本程序不同（case_data 多了列 x），无法还原！",
         "导入的数据库表结构与本程序不同（case_data 多了列 x），无法导入！"},
        {"index", Sql("create index by_name on case_data(name);"),
         "备份的数据库含有多余的索引 by_name，无法还原！",
         "导入的数据库含有多余的索引 by_name，无法导入！"},
        {"table", Sql("create table notes(text);"), "备份的数据库含有多余的表 notes，无法还原！",
         "导入的数据库含有多余的表 notes，无法导入！"},
        {"full counter", Sql("update case_extra set primaryId = 2147483647;"),
         "备份的数据库的编号计数器超出范围（2147483647），无法还原！",
         "导入的数据库的编号计数器超出范围（2147483647），无法导入！"},
        {"low counter", Sql("update case_extra set primaryId = 2;"),
         "备份的数据库的编号计数器（2）小于最大的案例编号（3），无法还原！",
         "导入的数据库的编号计数器（2）小于最大的案例编号（3），无法导入！"},
        {"id 0", Sql("update case_data set id = 0 where id = 1;"),
         "备份的数据库含有编号小于 1 的案例（0），无法还原！",
         "导入的数据库含有编号小于 1 的案例（0），无法导入！"},
        {"two rows", Sql("insert into case_extra select * from case_extra;"),
         "备份的数据库的额外表有 2 行，应当只有一行，无法还原！",
         "导入的数据库的额外表有 2 行，应当只有一行，无法导入！"},
        {"other type", Sql("update case_extra set baseType = 'other';"),
         "不是相同的数据库类型，无法还原！", "不是相同的数据库类型，无法导入！"},
        {"newer", Sql("pragma user_version = " + std::to_string(kStoreVersion + 1) + ";"), newer,
         newer},
        {"damaged", Bytes([](std::string bytes) {
             // Every page after the first: the tables' rows.
             std::string rows(bytes.size() > 4096 ? bytes.size() - 4096 : 0, '\0');
             // Each byte becomes its offset in the file modulo 7, while the first 4096-byte page
             // is kept so the header survives.
             for (std::size_t i = 0; i < rows.size(); ++i) {
                 rows[i] = static_cast<char>((i + 4096) % 7);
             }
             return bytes.substr(0, 4096) + rows;
         }),
         "备份的db文件已经损坏，无法还原！", "无法打开导入的数据库文件！"},
        {"not a database", Bytes([](const std::string&) { return std::string(5000, 'Z'); }),
         "备份的db文件已经损坏，无法还原！", "无法打开导入的数据库文件！"},
    };
}

// Each hostile file starts from its own copy of a clean backup, so one spoiling never affects
// another.
TEST_F(CaseExchangeTest, HostileStoresAreRefusedAndChangeNothing) {
    AddThree();
    CaseExchange exchange(store, nullptr);
    testing::TempFolder outside;
    const std::string clean = outside.File("clean/");
    // The clean backup is made once and copied for each spoiling.
    ASSERT_TRUE(exchange.BackupTo(clean));
    // Taken after the backup, which lies outside the program folder, so only the store's own files
    // are compared.
    const auto before = LiveFiles();
    for (const HostileFile& file : HostileFiles()) {
        SCOPED_TRACE(file.what);
        const std::string backup = outside.File(file.what + "/");
        fs::copy(clean, backup, fs::copy_options::recursive);
        file.spoil(backup + "tavrel.db");
        // The same spoiled database is offered to restore and then to import, and after both the
        // program folder's files must match their earlier bytes.
        EXPECT_FALSE(exchange.RestoreFrom(backup));
        EXPECT_EQ(exchange.GetLastError(), file.restoreRefusal);
        EXPECT_EQ(exchange.ImportDatabase(backup + "tavrel.db", nullptr), 0);
        EXPECT_EQ(exchange.GetLastError(), file.importRefusal);
        EXPECT_EQ(LiveFiles(), before);
    }
}

// An import makes a case's texts fit as it takes them in (ImportedCaseTest); a restore keeps
// them as they are and refuses what this program could not have written.
TEST_F(CaseExchangeTest, ARestoreRefusesTextsAnImportWouldMakeFit) {
    AddThree();
    CaseExchange exchange(store, nullptr);
    testing::TempFolder outside;
    const std::string clean = outside.File("clean/");
    ASSERT_TRUE(exchange.BackupTo(clean));
    const auto before = LiveFiles();
    const HostileFile texts[] = {
        BadRow("broken text",
               "update case_data set addrName = cast(x'e58c97ff' as text) || char(10) where id "
               "= 2;",
               "case_data 中案例 2 的列 addrName 的值“北\\xff\\x0a”含有不是 UTF-8 的字节"),
        BadRow("file name", "update case_data set remarkFile = '../../etc/passwd' where id = 1;",
               "case_data 中案例 1 的列 remarkFile 的值“../../etc/passwd”含有“/”"),
    };
    for (const HostileFile& file : texts) {
        SCOPED_TRACE(file.what);
        const std::string backup = outside.File(file.what + "/");
        fs::copy(clean, backup, fs::copy_options::recursive);
        file.spoil(backup + "tavrel.db");
        EXPECT_FALSE(exchange.RestoreFrom(backup));
        EXPECT_EQ(exchange.GetLastError(), file.restoreRefusal);
        EXPECT_EQ(LiveFiles(), before);
    }
}

// A link in a backup would have its target, anywhere, copied into the comment folder; a special
// file would block the copy or feed it without end.
TEST_F(CaseExchangeTest, ARestoreRefusesLinksAndSpecialFilesAndChangesNothing) {
    AddThree();
    CaseExchange exchange(store, nullptr);
    testing::TempFolder outside;
    const std::string clean = outside.File("clean/");
    ASSERT_TRUE(exchange.BackupTo(clean));
    const auto before = LiveFiles();
    const struct {
        std::string what;
        std::function<void(const std::string& backup)> spoil;
        std::string refusal;
    } backups[] = {
        {"link",
         [](const std::string& backup) {
             // A link inside the comment folder, pointing at a file outside the backup.
             fs::create_symlink("/etc/passwd", backup + "tavrel_f/密码.rtf");
         },
         "备份的评语文件夹中的 密码.rtf 是符号链接，无法还原！"},
        {"fifo",
         [](const std::string& backup) {
             ASSERT_EQ(::mkfifo((backup + "tavrel_f/管道.rtf").c_str(), 0644), 0);
         },
         "备份的评语文件夹中的 管道.rtf 不是普通文件，无法还原！"},
        {"database link",
         [&](const std::string& backup) {
             // The database file is moved aside and replaced by a link to it, so its content is
             // sound and only the link is refused.
             fs::rename(backup + "tavrel.db", backup + "real.db");
             fs::create_symlink(backup + "real.db", backup + "tavrel.db");
         },
         "备份中的 tavrel.db 是符号链接，无法还原！"},
        {"folder link",
         [&](const std::string& backup) {
             // The same is done for the whole comment folder.
             fs::rename(backup + "tavrel_f", backup + "real_f");
             fs::create_symlink(backup + "real_f", backup + "tavrel_f");
         },
         "备份中的 tavrel_f 是符号链接，无法还原！"},
    };
    // Each case spoils a fresh copy of the clean backup, and the live files must not change.
    for (const auto& backup : backups) {
        SCOPED_TRACE(backup.what);
        const std::string spoilt = outside.File(backup.what + "/");
        fs::copy(clean, spoilt, fs::copy_options::recursive);
        backup.spoil(spoilt);
        EXPECT_FALSE(exchange.RestoreFrom(spoilt));
        EXPECT_EQ(exchange.GetLastError(), backup.refusal);
        EXPECT_EQ(LiveFiles(), before);
    }
}

TEST_F(CaseExchangeTest, AnOriginalLayoutBackupKeepsItsIdsCounterAndCategories) {
    AddThree();
    CaseExchange exchange(store, nullptr);
    testing::TempFolder outside;
    const std::string backup = outside.File("backup/");
    ASSERT_TRUE(exchange.BackupTo(backup));
    // Turns the backup into the older layout: no event, chart index or zone tables, and version 0.
    // Case 2 is removed, the counter is set to 40 and the categories become one space-separated
    // text.
    Sql("drop table case_event; drop table chart_index; drop table case_zone; pragma "
        "user_version = 0; delete from case_data where id = 2; "
        "update case_extra set primaryId = 40, className = '甲 乙 家人';")(backup + "tavrel.db");
    Add(MakeCase("新人", 2000, 1, 1, 0, 0));

    ASSERT_TRUE(exchange.RestoreFrom(backup)) << exchange.GetLastError();
    // The restore keeps the counter and ids as they were, so 王五 stays 3 and the next case added
    // gets 41.
    EXPECT_EQ(store.GetLastId(), 40);
    TRecordData third;
    ASSERT_TRUE(store.ReadCase(3, third));
    EXPECT_EQ(third.request.name, "王五");
    EXPECT_EQ(Names(), (Names_t{"张三", "王五"}));
    std::vector<std::string> categories;
    ASSERT_TRUE(store.ReadCategories(categories));
    EXPECT_EQ(categories, (std::vector<std::string>{"甲", "乙", "家人"}));
    // The file in place is one of this program's layout, made here.
    EXPECT_EQ(testing::SqliteShell(store.DatabasePath(), "pragma user_version;", nullptr, "-list"),
              std::to_string(kStoreVersion) + "\n");
    // The restored file also passes the check a later restore would make.
    EXPECT_EQ(StoreRefusal(store.DatabasePath(), StoreIntake::kRestore), "");
    EXPECT_EQ(Add(MakeCase("赵六", 1990, 1, 1, 0, 0)), 41);
    EXPECT_EQ(ScratchLeft(), "");
}

// A backup in write-ahead-log mode, with its log beside it or (after a clean close) without.
TEST_F(CaseExchangeTest, AWriteAheadLogBackupIsReadWithItsLog) {
    AddThree();
    CaseExchange exchange(store, nullptr);
    testing::TempFolder outside;
    const std::string closed = outside.File("closed/");
    const std::string open = outside.File("open/");
    ASSERT_TRUE(exchange.BackupTo(closed));
    fs::copy(closed, open, fs::copy_options::recursive);
    // The shell copies the files while it holds the database, so the change is only in the log.
    Sql("pragma journal_mode = wal; update case_data set name = '赵六' where id = 2;\n.system cp "
        "'" +
        closed + "tavrel.db' '" + open + "tavrel.db' && cp '" + closed + "tavrel.db-wal' '" + open +
        "tavrel.db-wal'")(closed + "tavrel.db");
    // The open copy has the change only in its log. The shell's close leaves the closed copy with
    // the change in the database and no log.
    ASSERT_TRUE(fs::exists(open + "tavrel.db-wal"));
    const auto logBytes = ReadFileBytes(open + "tavrel.db-wal");
    // Both restores must show 赵六 and leave the store in delete journal mode, with no scratch
    // files.
    for (const std::string& backup : {closed, open}) {
        SCOPED_TRACE(backup);
        ASSERT_TRUE(exchange.RestoreFrom(backup)) << exchange.GetLastError();
        EXPECT_EQ(Names(), (Names_t{"张三", "赵六", "王五"}));
        EXPECT_EQ(
            testing::SqliteShell(store.DatabasePath(), "pragma journal_mode;", nullptr, "-list"),
            "delete\n");
        EXPECT_EQ(ScratchLeft(), "");
    }
    // The import reads the open copy with its log, but must leave the log's bytes as they were.
    EXPECT_EQ(exchange.ImportDatabase(open + "tavrel.db", nullptr), 3);
    EXPECT_EQ(ReadFileBytes(open + "tavrel.db-wal"), logBytes);
    EXPECT_EQ(ScratchLeft(), "");
}

// The database may carry any name, also one that equals a name the operations once used for
// their own files.
TEST_F(CaseExchangeTest, ReorganiseAndImportNeverTakeTheUsersFiles) {
    MRecordBase back;
    // A second store in the same program folder, named tavrel_back.db. Deleting its case 1 lets
    // the reorganise renumber 乙 to 1.
    ASSERT_EQ(back.Open(folder.File("tavrel_back.db"), store.ProgramFolder(), false), 0);
    for (const char* name : {"甲", "乙", "丙"}) {
        TRecordData record = MakeCase(name, 1990, 1, 1, 0, 0);
        ASSERT_NE(back.InsertCase(record), -1);
    }
    ASSERT_TRUE(back.DeleteCase(1));
    CaseExchange reorganise(back, nullptr);
    EXPECT_EQ(reorganise.Reorganise(nullptr), 2);
    TRecordData first;
    ASSERT_TRUE(back.ReadCase(1, first));
    EXPECT_EQ(first.request.name, "乙");

    // A source database that sits where the import once put its copy.
    const std::string source = folder.File("tavrel_import.tmp");
    // The source gets the same two cases as the reorganised store.
    ASSERT_TRUE(CopyFileReplacing(back.DatabasePath(), source));
    const auto sourceBytes = ReadFileBytes(source);
    CaseExchange import(store, nullptr);
    EXPECT_EQ(import.ImportDatabase(source, nullptr), 2);
    // The import leaves its source untouched even under that name, and leaves no scratch file.
    EXPECT_EQ(ReadFileBytes(source), sourceBytes);
    EXPECT_EQ(ScratchLeft(), "");
}

TEST_F(CaseExchangeTest, AReadOnlyDatabaseIsNeitherReplacedNorMadeWritable) {
    AddThree();
    const std::string backup = folder.File("backup/");
    CaseExchange exchange(store, nullptr);
    ASSERT_TRUE(exchange.BackupTo(backup));
    // Only read bits are left, so every replacing operation must refuse, and the write bit must
    // still be off afterwards.
    fs::permissions(store.DatabasePath(), fs::perms::owner_read | fs::perms::group_read);
    const auto bytes = ReadFileBytes(store.DatabasePath());
    EXPECT_EQ(exchange.Reorganise(nullptr), 0);
    EXPECT_EQ(exchange.GetLastError(), "数据库文件是只读的，无法整理！");
    EXPECT_FALSE(exchange.RestoreFrom(backup));
    EXPECT_EQ(exchange.GetLastError(), "数据库文件是只读的，无法还原！");
    EXPECT_FALSE(exchange.DeleteAllData());
    EXPECT_EQ(ReadFileBytes(store.DatabasePath()), bytes);
    EXPECT_EQ(fs::status(store.DatabasePath()).permissions() & fs::perms::owner_write,
              fs::perms::none);
}

// A store with no cases imports nothing and says so.
TEST_F(CaseExchangeTest, ImportOfAnEmptyDatabaseSaysWhy) {
    testing::TempFolder other;
    MRecordBase empty;
    ASSERT_EQ(empty.Open(other.File("empty.db"), other.Path().string(), false), 0);
    CaseExchange exchange(store, nullptr);
    EXPECT_EQ(exchange.ImportDatabase(other.File("empty.db"), nullptr), 0);
    EXPECT_EQ(exchange.GetLastError(), "导入的数据库文件中没有案例！");
}

TEST_F(CaseExchangeTest, ExportsSayWhatTheyLeaveOut) {
    // Category names .. and a/b cannot be file names, and the converter given always returns
    // false, so the lunar 王五 is skipped. Only 赵六 in 家人.txt is written; each skip has its own note,
    // and the folder holds that one file.
    Add(MakeCase("张三", 1980, 5, 6, 12, 30, ".."));
    Add(MakeCase("李四", 1980, 5, 6, 12, 30, "a/b"));
    TRecordData lunar = MakeCase("王五", 1980, 13, 6, 12, 30, "家人");
    lunar.request.isLunar = 1;
    Add(lunar);
    Add(MakeCase("赵六", 1980, 5, 6, 12, 30, "家人"));
    const LunarToSolarFn noDate = [](const TDateRec&, bool, TDateRec&) { return false; };
    CaseExchange exchange(store, noDate);
    EXPECT_EQ(exchange.ExportBirthdayFiles(folder.File("out"), {}, true), 1);
    ASSERT_EQ(exchange.Skipped().size(), 3u);
    EXPECT_EQ(exchange.Skipped()[0].reason, "类别名“..”不能作为文件名");
    EXPECT_EQ(exchange.Skipped()[1].reason, "类别名“a/b”不能作为文件名");
    EXPECT_EQ(exchange.Skipped()[2].reason, "农历日期无法换算为公历");
    EXPECT_EQ(exchange.Skipped()[2].count, 1);
    EXPECT_EQ(fs::directory_iterator(folder.File("out"))->path().filename(), "家人.txt");

    // Nothing chosen is not a success; a folder that cannot be made is a failure.
    EXPECT_EQ(exchange.ExportBirthdayFiles(folder.File("out2"), {"没有"}, false), 0);
    EXPECT_EQ(exchange.GetLastError(), "没有可以导出的案例！");
    // A folder under the database file cannot be made, which gives -1 rather than 0.
    EXPECT_EQ(exchange.ExportBirthdayFiles(store.DatabasePath() + "/sub", {}, true), -1);
}

TEST_F(CaseExchangeTest, DeleteAllDataAndItsCode) {
    AddThree();
    // The delete code is padded to four digits, and the title ends with a space.
    EXPECT_EQ(MakeDeleteCode(42), "0042");
    EXPECT_EQ(DeleteCodeTitle("0042"), "删除码：0042 ");
    CaseExchange exchange(store, nullptr);
    // Deleting all data removes the database file itself and the comment files.
    ASSERT_TRUE(exchange.DeleteAllData());
    EXPECT_FALSE(fs::exists(store.DatabasePath()));
    EXPECT_FALSE(FindCommentFile(store.ProgramFolder(), "张三_1980"));
}

}  // namespace
}  // namespace tavrel

namespace tavrel {
namespace {

// The zone of a case lives beside its row: it follows every write of the case and every way
// the store is copied.
TEST_F(CaseExchangeTest, ACasesNamedZoneFollowsItThroughEveryCopy) {
    AddThree();
    // 约翰 is 1988-9-11 1:30 in a named zone, with kStandard for the repeated hour, which is stored
    // as 2 in his own case_zone row.
    TRecordData abroad = MakeCase("约翰", 1988, 9, 11, 1, 30, "家人");
    abroad.request.tz = "Asia/Shanghai";
    abroad.request.repeatedHour = RepeatedHour::kStandard;
    ASSERT_EQ(Add(abroad), 4);
    // Reads a case and returns its zone name and repeated-hour rule.
    const auto zoneOf = [](MRecordBase& from, std::int32_t id) {
        TRecordData read;
        EXPECT_TRUE(from.ReadCase(id, read));
        return std::pair(read.request.tz, read.request.repeatedHour);
    };
    const auto expected = std::pair(std::string("Asia/Shanghai"), RepeatedHour::kStandard);
    EXPECT_EQ(zoneOf(store, 4), expected);
    // The raw case_zone rows, one per line as id|tz|repeatedHour.
    const auto zoneRows = [&] {
        return testing::SqliteShell(store.DatabasePath(),
                                    "select id, tz, repeatedHour from "
                                    "case_zone;",
                                    nullptr, "-list");
    };
    EXPECT_EQ(zoneRows(), "4|Asia/Shanghai|2\n");

    CaseExchange exchange(store, nullptr);
    testing::TempFolder outside;
    const std::string exported = outside.File("out.db");
    // Export and backup are both taken while 约翰 has his zone, and both are used below.
    ASSERT_EQ(exchange.ExportDatabase(exported, {}, true, nullptr), 4);
    const std::string backup = outside.File("backup/");
    ASSERT_TRUE(exchange.BackupTo(backup));

    // A case put back on a fixed zone leaves no zone row behind; a deleted one neither.
    TRecordData fixed = abroad;
    fixed.request.tz.clear();
    // Clearing tz on update removes the zone row; putting it back and deleting the case removes it
    // again.
    ASSERT_TRUE(store.UpdateCase(4, fixed));
    EXPECT_EQ(zoneOf(store, 4).first, "");
    ASSERT_TRUE(store.UpdateCase(4, abroad));
    ASSERT_TRUE(store.DeleteCase(4));
    EXPECT_EQ(zoneRows(), "");

    // The restore brings the backup's id 4 back with its zone. The import of four cases appends
    // them as 5 to 8, so 约翰 arrives as 8.
    ASSERT_TRUE(exchange.RestoreFrom(backup)) << exchange.GetLastError();
    EXPECT_EQ(zoneOf(store, 4), expected);
    ASSERT_EQ(exchange.ImportDatabase(exported, nullptr), 4);
    EXPECT_EQ(zoneOf(store, 8), expected);
    // The five hundred added cases follow id 8 with no gap, so the reorganise keeps both zone rows
    // on ids 4 and 8.
    for (int i = 0; i < 500; ++i) Add(MakeCase("填充", 2000, 1, 1, 0, 0));
    ASSERT_GT(exchange.Reorganise(nullptr), 0) << exchange.GetLastError();
    EXPECT_EQ(zoneRows(), "4|Asia/Shanghai|2\n8|Asia/Shanghai|2\n");
}

}  // namespace
}  // namespace tavrel

namespace tavrel {
namespace {

// A case's events live beside its row: backup and restore keep them, reorganise and import
// carry them to the case's new id, an export takes only those of the cases it writes.
TEST_F(CaseExchangeTest, ACasesEventsFollowItThroughEveryCopy) {
    AddThree();
    ASSERT_EQ(Add(MakeCase("约翰", 1988, 9, 11, 1, 30, "朋友")), 4);
    const TCaseEvent wedding{4, 2015, 6, 1, 10, 0, "婚姻", "结婚"};
    const TCaseEvent moved{4, 2016, 1, 1, -1, 0, "迁居", "搬到杭州"};
    const TCaseEvent other{2, 2000, 2, 2, -1, 0, "学业", "李四毕业"};
    for (const TCaseEvent& event : {wedding, moved, other}) ASSERT_TRUE(store.AddCaseEvent(event));
    const auto eventsOf = [](MRecordBase& from, std::int32_t id) {
        std::vector<TCaseEvent> events;
        EXPECT_TRUE(from.ReadCaseEvents(id, events)) << from.GetLastError();
        return events;
    };
    // Copies events with a new case id, for comparing events that have moved.
    const auto at = [](std::int32_t id, std::vector<TCaseEvent> events) {
        for (TCaseEvent& event : events) event.caseId = id;
        return events;
    };
    // Counts the case_event rows in any database file.
    const auto eventRows = [](const std::string& database) {
        return testing::SqliteShell(database, "select count(*) from case_event;", nullptr, "-list");
    };

    CaseExchange exchange(store, nullptr);
    testing::TempFolder outside;
    const std::string backup = outside.File("backup/");
    ASSERT_TRUE(exchange.BackupTo(backup));
    // Deleting case 4 takes its two events, leaving only 李四's.
    ASSERT_TRUE(store.DeleteCase(4));
    EXPECT_EQ(eventRows(store.DatabasePath()), "1\n");
    ASSERT_TRUE(exchange.RestoreFrom(backup)) << exchange.GetLastError();
    // The restore brings the two events back to case 4.
    EXPECT_EQ(eventsOf(store, 4), at(4, {wedding, moved}));

    ASSERT_TRUE(store.DeleteCase(1));
    // With case 1 gone, ids 2, 3 and 4 become 1, 2 and 3, and the events follow: 李四's to 1 and
    // 约翰's to 3.
    ASSERT_EQ(exchange.Reorganise(nullptr), 3) << exchange.GetLastError();
    EXPECT_EQ(eventsOf(store, 1), at(1, {other}));
    EXPECT_EQ(eventsOf(store, 3), at(3, {wedding, moved}));
    EXPECT_EQ(eventRows(store.DatabasePath()), "3\n");

    const std::string exported = outside.File("out.db");
    // Only 约翰 is in 朋友, so the export carries one case and its two events. Importing it adds case
    // 4 and two more event rows, five in all.
    ASSERT_EQ(exchange.ExportDatabase(exported, {"朋友"}, false, nullptr), 1);
    EXPECT_EQ(eventRows(exported), "2\n");
    ASSERT_EQ(exchange.ImportDatabase(exported, nullptr), 1) << exchange.GetLastError();
    EXPECT_EQ(eventsOf(store, 4), at(4, {wedding, moved}));
    EXPECT_EQ(eventRows(store.DatabasePath()), "5\n");
}

}  // namespace
}  // namespace tavrel
