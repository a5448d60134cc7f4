/*
 * Tests import, export, search, find, tree, backup and restore through RunCli, with --json added
 * to every call. SetUp writes a place file under dat/ and a three-line birthday file, so an import
 * can turn a place name into a zone, province and city. Refusals print their error object on
 * stdout and exit with 1. One test snapshots every program file's bytes and requires that each
 * refused restore leaves them unchanged.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/data_root.h"
#include "platform/file_util.h"
#include "records/case_store.h"
#include "records/sqlite_shell.h"
#include "run_cli.h"
#include "support/temp_folder.h"

namespace tavrel::cli {
namespace {

// The exit status and the captured stdout and stderr of one RunCli call.
struct ExchangeRun {
    int status;
    std::string out;
    std::string err;
};

class DbExchangeCommandTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::filesystem::create_directories(folder.File("dat"));
        // The place file is GBK: [浙江省] 宁波, 杭州.
        ASSERT_TRUE(
            WriteFileAtomically(folder.File("dat/address.ini"),
                                "[\xD5\xE3\xBD\xAD\xCA\xA1]\r\n\xC4\xFE\xB2\xA8=121:30*29:54\r\n"
                                "\xBA\xBC\xD6\xDD=120:12*30:18\r\n"));
        // Each birthday line is a name, a sex and year-month-day-hour:minute, optionally followed
        // by a place; only 张三's line has one.
        ASSERT_TRUE(WriteFileAtomically(folder.File("家人.txt"),
                                        "张三 男 1980-5-6-12:30 浙江省杭州市\r\n"
                                        "小张 女 1975-1-1-13:0\r\n"
                                        "李四 男 1990-7-8-11:20\r\n"));
    }
    // Appends --json and runs with the fixture folder as an overriding data root, capturing both
    // streams.
    ExchangeRun Cli(std::vector<std::string> words) {
        words.push_back("--json");
        std::ostringstream out;
        std::ostringstream err;
        const int status =
            RunCli(words, {folder.Path().string(), DataRootMode::kOverride}, out, err);
        return {status, out.str(), err.str()};
    }

    tavrel::testing::TempFolder folder;
};

TEST_F(DbExchangeCommandTest, ImportSearchFindTree) {
    ExchangeRun run = Cli({"db", "import-birthdays", folder.File("家人.txt")});
    ASSERT_EQ(run.status, 0) << run.err << run.out;
    // 张三's place brings its zone; the two others have none and are read on Beijing time.
    EXPECT_EQ(run.out, "{\"count\": 3, \"fixed_zone\": 2}\n");
    run = Cli({"db", "show", "1"});
    // The place text of 张三's line was resolved to a stored province and city.
    EXPECT_NE(run.out.find("\"province\": 11, \"city\": 1"), std::string::npos) << run.out;

    // --name matches part of a name, so both 张三 and 小张 are found; with --whole-name, 张 alone
    // matches no case.
    EXPECT_EQ(Cli({"db", "search", "--name", "张"}).out, "{\"ids\": [1, 2]}\n");
    EXPECT_EQ(Cli({"db", "search", "--name", "张", "--whole-name"}).out, "{\"ids\": []}\n");
    EXPECT_EQ(Cli({"db", "search", "--sex", "female", "--years", "1970..1979"}).out,
              "{\"ids\": [2]}\n");
    // Only 张三 had a place, so only case 1 is in 浙江省.
    EXPECT_EQ(Cli({"db", "search", "--province", "浙江省"}).out, "{\"ids\": [1]}\n");
    // A range with no lower year fails with the allowed year range, -850 to 2100.
    run = Cli({"db", "search", "--years", "..1980"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.out.find("年份必须在-850到2100年之间"), std::string::npos);
    EXPECT_EQ(Cli({"db", "find", "张", "1980"}).out, "{\"ids\": [1]}\n");
    // 午时 matches the births at 12:30 and 11:20 but not the one at 13:00.
    EXPECT_EQ(Cli({"db", "find", "午时"}).out, "{\"ids\": [1, 3]}\n");

    // time-desc lists the births newest first: 1990, 1980, 1975.
    run = Cli({"db", "tree", "--order", "time-desc", "--view", "list"});
    EXPECT_EQ(run.out,
              "{\"nodes\": [{\"text\": \"李四      公1990-07-08 11:20\", \"id\": 3, \"children\": "
              "[]}, {\"text\": \"张三      公1980-05-06 12:30\", \"id\": 1, \"children\": []}, "
              "{\"text\": \"小张      公1975-01-01 13:00\", \"id\": 2, \"children\": []}]}\n");
    // The default tree groups cases under category nodes; the 家人 node's first child is 李四.
    run = Cli({"db", "tree"});
    EXPECT_EQ(run.out.rfind("{\"nodes\": [{\"text\": \"家人\", \"category\": \"家人\", "
                            "\"children\": [{\"text\": \"李四",
                            0),
              0u)
        << run.out;
    // An unknown --order is a refusal with status 1, not a usage error.
    EXPECT_EQ(Cli({"db", "tree", "--order", "newest"}).status, 1);
}

TEST_F(DbExchangeCommandTest, ExportBackupRestoreReorganise) {
    ASSERT_EQ(Cli({"db", "import-birthdays", folder.File("家人.txt")}).status, 0);
    // One file is written per category, here out/家人.txt, holding all three imported cases.
    ExchangeRun run =
        Cli({"db", "export-birthdays", folder.File("out"), "--category", "家人 朋友"});
    EXPECT_EQ(run.out, "{\"count\": 3}\n");
    EXPECT_TRUE(std::filesystem::exists(folder.File("out/家人.txt")));
    run = Cli({"db", "export-db", folder.Path().string()});
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(run.out.rfind("{\"count\": 3, \"file\": ", 0), 0u);

    run = Cli({"db", "backup", folder.File("saved")});
    ASSERT_EQ(run.status, 0) << run.out;
    const std::string marker = "\"folder\": \"";
    // Takes the backup folder path from the JSON "folder" value so it can be passed to restore.
    const std::size_t at = run.out.find(marker) + marker.size();
    const std::string backup = run.out.substr(at, run.out.find('"', at) - at);
    ASSERT_EQ(Cli({"db", "delete", "2"}).status, 0);
    // Restoring brings back case 2, which was deleted after the backup was made.
    run = Cli({"db", "restore", backup});
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(Cli({"db", "show", "2"}).status, 0);

    // With only three cases, reorganise refuses.
    run = Cli({"db", "reorganise"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "{\"error\": \"案例数据过少，无需整理！\"}\n");
    run = Cli({"db", "import-db", folder.File("nothing.db")});
    EXPECT_EQ(run.out, "{\"error\": \"不存在这个数据库文件，无法导入！\"}\n");
    EXPECT_EQ(Cli({"db", "find"}).status, 2);
}

// A failure exits with 1 and its reason; a success tells what it left out.
TEST_F(DbExchangeCommandTest, FailuresAndSkipsAreReported) {
    ASSERT_TRUE(WriteFileAtomically(folder.File("朋友.txt"),
                                    "王五 男 1980-5-6-12:30\r\n坏行\r\n赵六 女 2023-2-29-1:2\r\n"));
    // One missing file fails the whole import before anything is stored: the list after it is
    // empty.
    ExchangeRun run =
        Cli({"db", "import-birthdays", folder.File("朋友.txt"), folder.File("没有.txt")});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out,
              "{\"error\": \"不存在的文件，无法导入：" + folder.File("没有.txt") + "\"}\n");
    EXPECT_EQ(Cli({"db", "list"}).out, "{\"cases\": []}\n");

    run = Cli({"db", "import-birthdays", folder.File("朋友.txt"), folder.File("家人.txt")});
    EXPECT_EQ(run.status, 0);
    const std::string friends = folder.File("朋友.txt");
    // The count of 4 is 王五 plus the three 家人 cases, three of them without a place. Skipped lines
    // are grouped by file and reason, with their line numbers.
    EXPECT_EQ(run.out,
              "{\"count\": 4, \"fixed_zone\": 3, \"skipped\": [{\"file\": \"" + friends +
                  "\", \"reason\": \"无法识别\", \"count\": 1, \"lines\": [2]}, {\"file\": \"" +
                  friends + "\", \"reason\": \"日期不存在\", \"count\": 1, \"lines\": [3]}]}\n");
    // Without --json the same import reports the count, the skipped lines and the fixed-zone cases
    // in one sentence on stdout.
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(RunCli({"db", "import-birthdays", folder.File("朋友.txt")},
                     {folder.Path().string(), DataRootMode::kOverride}, out, err),
              0);
    EXPECT_EQ(out.str(), "共导入 1 个案例，跳过 2 行：" + friends + " 第 2 行无法识别；" + friends +
                             " 第 3 行日期不存在，其中 1 个案例的出生地不明或没有时区，按东八区"
                             "（UTC+8）读入！\n");

    // A file without a case fails and adds no category.
    ASSERT_TRUE(WriteFileAtomically(folder.File("同学.txt"), "李四 女 2023-2-31-8:9\r\n"));
    // 2023-02-31 is skipped, so no case is left and the import fails; 同学 is not added while 朋友
    // stays from earlier.
    run = Cli({"db", "import-birthdays", folder.File("同学.txt")});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out,
              "{\"error\": \"生日文件中没有可以导入的案例，跳过 1 行：第 1 行日期不存在！（" +
                  folder.File("同学.txt") + " 未导入）\"}\n");
    const std::string categories = Cli({"db", "categories"}).out;
    EXPECT_NE(categories.find("朋友"), std::string::npos) << categories;
    EXPECT_EQ(categories.find("同学"), std::string::npos) << categories;

    // The comment folder cannot be made where a file has its name: nothing is added.
    testing::TempFolder blocked;
    // A plain file named tavrel_f stands where the comment folder would go, so the import fails
    // and adds nothing.
    ASSERT_TRUE(WriteFileAtomically(blocked.File("tavrel_f"), "a file"));
    std::ostringstream blockedOut;
    EXPECT_EQ(RunCli({"db", "import-birthdays", folder.File("朋友.txt"), "--json"},
                     {blocked.Path().string(), DataRootMode::kOverride}, blockedOut, err),
              1);
    EXPECT_EQ(blockedOut.str(),
              "{\"error\": \"无法写入评语文件！（" + folder.File("朋友.txt") + " 未导入）\"}\n");

    // 家人.txt is a file, so no export folder can be made under it.
    run = Cli({"db", "export-birthdays", folder.File("家人.txt") + "/sub"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(
        run.out,
        "{\"error\": "
        "\"没有可以导出的案例，或者无法创建导出文件夹，导出失败！（无法创建导出文件夹！）\"}\n");
    run = Cli({"db", "export-birthdays", folder.File("out"), "--category", "没有"});
    EXPECT_EQ(run.status, 1);

    // A database made directly through MRecordBase opens, but holds no case, so importing it is
    // refused.
    MRecordBase empty;
    ASSERT_EQ(empty.Open(folder.File("empty.db"), folder.Path().string(), false), 0);
    run = Cli({"db", "import-db", folder.File("empty.db")});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "{\"error\": \"导入的数据库文件中没有案例！\"}\n");
}

// A backup whose database would empty the store at the next add is refused, the store kept.
// Every file of the program folder with its bytes, the backups made in it left out.
std::map<std::string, std::string> ProgramFiles(const std::filesystem::path& root) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        const std::string path = entry.path().string();
        // Any path containing /saved/ is left out, so the backups the test makes do not count as
        // changes.
        if (entry.is_regular_file() && path.find("/saved/") == std::string::npos) {
            files[path] = ReadFileBytes(path).value_or("?");
        }
    }
    return files;
}

TEST_F(DbExchangeCommandTest, AHostileRestoreFailsAndKeepsTheStore) {
    ASSERT_EQ(Cli({"db", "import-birthdays", folder.File("家人.txt")}).status, 0);
    ExchangeRun run = Cli({"db", "backup", folder.File("saved")});
    ASSERT_EQ(run.status, 0) << run.out;
    const std::string marker = "\"folder\": \"";
    const std::size_t at = run.out.find(marker) + marker.size();
    const std::string backup = run.out.substr(at, run.out.find('"', at) - at);
    const std::string database = (std::filesystem::path(backup) / "tavrel.db").string();
    // The pristine bytes are written back before each spoil, so each refusal comes from one change
    // only.
    const std::string pristine = *ReadFileBytes(database);
    const struct {
        const char* sql;
        const char* refusal;
    } spoilt[] = {
        {"create trigger t after insert on case_data begin delete from case_data where id < "
         "new.id; end;",
         "备份的数据库含有多余的触发器 t，无法还原！"},
        {"insert into case_event values (2, 99999, 1, 1, -1, 0, '婚姻', '');",
         "备份的数据库的表 case_event 中第 1 行（案例 2）的列 year 的值 99999 超出范围（应在 "
         "-4712 到 9999 之间），无法还原！"},
        {"insert into case_zone values (3, 'Mars/Olympus', 0);",
         "备份的数据库的表 case_zone 中案例 3 的列 tz 的值“Mars/Olympus”不是已知的时区，无法还"
         "原！"},
    };
    // Taken once; every refused restore must leave the program files equal to this snapshot.
    const auto before = ProgramFiles(folder.Path());
    for (const auto& spoil : spoilt) {
        ASSERT_TRUE(WriteFileAtomically(database, pristine));
        bool ok = false;
        tavrel::testing::SqliteShell(database, spoil.sql, &ok);
        ASSERT_TRUE(ok);
        run = Cli({"db", "restore", backup});
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.out, std::string("{\"error\": \"") + spoil.refusal + "\"}\n");
        EXPECT_EQ(ProgramFiles(folder.Path()), before);
    }
}

TEST_F(DbExchangeCommandTest, LunarCasesTravelWithTheirSolarDate) {
    // 正月初一 of 1980 is 1980-02-16.
    ASSERT_EQ(Cli({"db", "add", "--name", "春生", "--lunar", "--date", "1980-01-01 08:00",
                   "--category", "节日"})
                  .status,
              0);
    // The lunar birth is exported under its solar date, 1980-2-16, in a file named after its
    // category.
    ASSERT_EQ(Cli({"db", "export-birthdays", folder.File("out")}).out, "{\"count\": 1}\n");
    EXPECT_EQ(ReadFileBytes(folder.File("out/节日.txt")), "春生 男 1980-2-16-8:0\r\n");
    const ExchangeRun run = Cli({"db", "tree", "--order", "time-asc", "--view", "list"});
    EXPECT_NE(run.out.find("\"id\": 1"), std::string::npos) << run.out;
    // --sex is not a tree option, so this is a usage error with status 2.
    EXPECT_EQ(Cli({"db", "tree", "--sex", "male"}).status, 2);
}

}  // namespace
}  // namespace tavrel::cli
