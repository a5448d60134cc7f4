/*
 * Drives the db subcommands through testing::Cli against a fresh temporary program folder and
 * checks each command's exit status, its text or JSON output, and the files it leaves behind.
 * Tests build state with one command and read it back with others such as show, list, info or
 * tree. Some reach past the CLI: SqliteShell edits or dumps the database directly, and the
 * comment-file helpers read the notes kept beside it. Across these tests status 0 is success, 1 is
 * a refused or failed operation with its reason, and 2 is a usage error with the usage text on
 * stderr.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "platform/data_root.h"
#include "platform/file_faults.h"
#include "platform/file_util.h"
#include "records/comment_files.h"
#include "records/sqlite_shell.h"
#include "support/cli_run.h"
#include "support/temp_folder.h"

namespace tavrel::cli {
namespace {

using testing::CliRun;

// Holds one temporary folder for the whole test, and every Cli call uses it as the data root, so
// each command sees what the earlier ones stored.
class DbCommandTest : public ::testing::Test {
  protected:
    // Runs one command line with the fixture folder as data root and returns its status together
    // with its captured stdout and stderr.
    CliRun Cli(const std::vector<std::string>& words) { return testing::Cli(words, Root()); }
    // Used both as the data root and to build expected paths such as Root() + "/dat/tavrel.db".
    std::string Root() const { return folder.Path().string(); }

    tavrel::testing::TempFolder folder;
};

TEST_F(DbCommandTest, AddShowListUpdateDelete) {
    // The space inside the name is dropped on storing, so show reads back 张三. --lon 116:24 is
    // degrees and minutes: 116 + 24/60 gives the stored 116.4.
    CliRun run = Cli(
        {"db",      "add",     "--name", "张 三",      "--female", "--date",    "-50-02-03 04:05",
         "--lunar", "--leap",  "--zone", "17",         "--lon",    "116:24",    "--lat",
         "39.9",    "--place", "北京",   "--category", "朋友",     "--comment", "It's 命主's note",
         "--json"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "{\"id\": 1}\n");

    run = Cli({"db", "show", "1", "--json"});
    ASSERT_EQ(run.status, 0) << run.err;
    // tz and dst are null because --zone gave a fixed zone. The comment file name joins the
    // cleaned name with the date digits: for display year -50 its year part is -049, while list
    // below prints -0050.
    EXPECT_EQ(run.out,
              "{\"case\": {\"id\": 1, \"name\": \"张三\", \"male\": false, \"year\": -50, "
              "\"month\": 2, \"day\": 3, \"hour\": 4, \"minute\": 5, \"lunar\": true, \"leap\": "
              "true, \"zone\": 17, \"tz\": null, \"dst\": null, \"province\": 34, \"city\": 0, "
              "\"lon\": 116.4, \"lat\": 39.9, "
              "\"place\": \"北京\", \"category\": \"朋友\", \"comment\": \"It's 命主's note\", "
              "\"comment_file\": \"张三_-04902030405\"}}\n");
    // The note lives in a separate comment file under the program folder, so reading that file
    // checks it was really written, not only stored in the database.
    EXPECT_EQ(ReadCommentText(CommentFilePath(Root(), "张三_-04902030405")), "It's 命主's note");

    // Without --name or --category, the list below shows this case under 临时保存, and its comment
    // file is named from 甲, the name an unnamed case is given.
    ASSERT_EQ(Cli({"db", "add", "--date", "2000-01-01 00:00"}).status, 0);
    run = Cli({"db", "update", "2", "--name", "李四", "--comment", "改过", "--json"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "{\"id\": 2}\n");
    // Plain list prints id, name, category and date on one line; 农历闰月 marks the lunar leap-month
    // case.
    run = Cli({"db", "list"});
    EXPECT_EQ(run.out,
              "1  张三  朋友  -0050-02-03 04:05 农历闰月\n"
              "2  李四  临时保存  2000-01-01 00:00\n");
    // The comment file keeps the name it was given when the case was added.
    EXPECT_EQ(ReadCommentText(CommentFilePath(Root(), "甲_200001010000")), "改过");

    // Deleting a case also removes its comment file.
    run = Cli({"db", "delete", "1", "--json"});
    EXPECT_EQ(run.out, "{\"id\": 1}\n");
    EXPECT_FALSE(std::filesystem::exists(CommentFilePath(Root(), "张三_-04902030405")));
    run = Cli({"db", "list", "--json"});
    // rfind at position 0 checks that the JSON list now starts with case 2, so id 1 is gone and
    // the remaining ids are not renumbered.
    EXPECT_EQ(run.out.rfind("{\"cases\": [{\"id\": 2, \"name\": \"李四\"", 0), 0u) << run.out;
    run = Cli({"db", "show", "1", "--json"});
    // A missing id is a failure (status 1) with an error object on stdout, not a usage error.
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "{\"error\": \"no case with id 1\"}\n");
}

// With --name a delete names the case it means: an id that another process's reorganise gave to
// another case deletes nothing.
TEST_F(DbCommandTest, DeleteWithANameDeletesOnlyThatCase) {
    ASSERT_EQ(Cli({"db", "add", "--name", "张三", "--date", "1980-05-06 12:30", "--comment", "甲"})
                  .status,
              0);
    ASSERT_EQ(Cli({"db", "add", "--name", "李四", "--date", "1990-01-02 03:04", "--comment", "乙"})
                  .status,
              0);

    // Id 1 exists but holds 张三, so a delete that names 李四 is refused, and case 1 keeps both its
    // row and its comment file.
    CliRun run = Cli({"db", "delete", "1", "--name", "李四", "--json"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "{\"error\": \"案例 1 的名字不是“李四”，未删除！\"}\n");
    EXPECT_EQ(Cli({"db", "show", "1"}).status, 0);
    EXPECT_EQ(ReadCommentText(CommentFilePath(Root(), "张三_198005061230")), "甲");

    // With no case 3 at all, the error names the missing id rather than a name mismatch.
    run = Cli({"db", "delete", "3", "--name", "李四", "--json"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "{\"error\": \"no case with id 3\"}\n");

    // The name given is cleaned as a stored name is.
    run = Cli({"db", "delete", "2", "--name", "李 四", "--json"});
    // The spaced name 李 四 matches the stored 李四, so case 2 and its comment file are deleted.
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "{\"id\": 2}\n");
    EXPECT_EQ(Cli({"db", "show", "2"}).status, 1);
    EXPECT_FALSE(std::filesystem::exists(CommentFilePath(Root(), "李四_199001020304")));
    // Case 1 is untouched, and with no --category it sits under 临时保存.
    EXPECT_EQ(Cli({"db", "list"}).out, "1  张三  临时保存  1980-05-06 12:30\n");
}

TEST_F(DbCommandTest, CategoriesAndInfo) {
    // The first spelling given, ZhanXing, is the one listed below.
    ASSERT_EQ(Cli({"db", "add", "--date", "1980-05-06 12:30", "--category", "ZhanXing"}).status, 0);
    // A category that differs only in the case of its letters is the same category.
    ASSERT_EQ(Cli({"db", "add", "--date", "1980-05-06 12:30", "--category", "zhanxing"}).status, 0);
    CliRun run = Cli({"db", "categories", "--json"});
    // The fifteen built-in categories come first and the added one last, which is why info below
    // counts 16.
    EXPECT_EQ(run.out,
              "{\"categories\": [\"家人\", \"亲戚朋友\", \"富商巨贾\", \"政界名人\", \"社会名流\", "
              "\"影视明星\", \"命理学者\", \"IT名人\", \"宗教人士\", \"历史人物\", \"军事家\", "
              "\"文学家\", \"科学家\", \"刑事犯罪\", \"临时保存\", \"ZhanXing\"]}\n");
    run = Cli({"db", "info", "--json"});
    // info reports the default database under dat/, the comment folder tavrel_f directly under the
    // root, the id counter last_id and the number of cases.
    EXPECT_EQ(run.out, "{\"database\": \"" + Root() + "/dat/tavrel.db\", \"comments\": \"" +
                           Root() +
                           "/tavrel_f\", \"base_type\": \"birthData\", \"last_id\": 2, \"cases\": "
                           "2, \"categories\": 16}\n");
}

// Ids of deleted cases are never given again, so a few cases may stand under a huge counter.
TEST_F(DbCommandTest, ListsHoldTheCasesUnderAHugeCounter) {
    ASSERT_EQ(Cli({"db", "add", "--name", "张三", "--date", "1980-05-06 12:30"}).status, 0);
    ASSERT_EQ(Cli({"db", "add", "--name", "李四", "--date", "1990-01-02 03:04"}).status, 0);
    bool ok = false;
    // Sets the counter in case_extra directly to 5000000, so the next add is given id 5000001.
    tavrel::testing::SqliteShell(folder.File("dat/tavrel.db"),
                                 "update case_extra set primaryId=5000000;", &ok);
    ASSERT_TRUE(ok);
    ASSERT_EQ(Cli({"db", "add", "--name", "王五", "--date", "1970-01-02 03:04"}).status, 0);
    // With id 1 deleted, the cases left are 2 and 5000001, far apart, and list, info, tree and
    // search must all still reach both.
    ASSERT_EQ(Cli({"db", "delete", "1"}).status, 0);

    EXPECT_EQ(Cli({"db", "list"}).out,
              "2  李四  临时保存  1990-01-02 03:04\n"
              "5000001  王五  临时保存  1970-01-02 03:04\n");
    EXPECT_NE(Cli({"db", "info", "--json"}).out.find("\"last_id\": 5000001, \"cases\": 2,"),
              std::string::npos);
    // The list view of tree here puts the 1970 case before the 1990 one, each text padded after
    // the name and followed by its date.
    EXPECT_EQ(Cli({"db", "tree", "--view", "list", "--json"}).out,
              "{\"nodes\": [{\"text\": \"王五      公1970-01-02 03:04\", \"id\": 5000001, "
              "\"children\": []}, {\"text\": \"李四      公1990-01-02 03:04\", \"id\": 2, "
              "\"children\": []}]}\n");
    EXPECT_EQ(Cli({"db", "search", "--name", "王", "--json"}).out, "{\"ids\": [5000001]}\n");

    // With every case deleted there is nothing to search, whatever the counter says.
    ASSERT_EQ(Cli({"db", "delete", "2"}).status, 0);
    // Once both remaining cases are deleted, search refuses with an error even though last_id is
    // still 5000001.
    ASSERT_EQ(Cli({"db", "delete", "5000001"}).status, 0);
    EXPECT_EQ(Cli({"db", "search", "--name", "王", "--json"}).out,
              "{\"error\": \"没有记录，无从查找。\"}\n");
}

TEST_F(DbCommandTest, AnotherDatabaseFileAndItsFailures) {
    const std::string other = folder.File("other.db");
    // The case goes into other.db only; the default dat/tavrel.db is never created because nothing
    // opened it.
    ASSERT_EQ(Cli({"db", "add", "--db", other, "--date", "1999-09-09 09:09"}).status, 0);
    EXPECT_NE(Cli({"db", "info", "--db", other, "--json"}).out.find("\"cases\": 1"),
              std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(folder.File("dat/tavrel.db")));

    const std::string garbage = folder.File("garbage.db");
    // Three thousand 'g' bytes are not a SQLite database, so list fails with status 1 and the
    // create-or-open error.
    std::ofstream(garbage) << std::string(3000, 'g');
    const CliRun run = Cli({"db", "list", "--db", garbage, "--json"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "{\"error\": \"无法创建或者打开数据库！\"}\n");
}

TEST_F(DbCommandTest, AnotherDatabaseKeepsItsCommentsBesideItself) {
    ASSERT_EQ(Cli({"db", "add", "--name", "张三", "--date", "1980-05-06 12:30", "--comment", "主"})
                  .status,
              0);
    // The main store's note for 张三 is kept under the program folder's tavrel_f.
    const std::string mainComment = CommentFilePath(Root(), "张三_198005061230");
    ASSERT_TRUE(std::filesystem::exists(mainComment));
    std::filesystem::create_directories(folder.File("copies"));
    const std::string copy = folder.File("copies/copy.db");
    // The byte copy still holds case 1 with the same comment file name as the main store's case.
    std::filesystem::copy_file(folder.File("dat/tavrel.db"), copy);

    // Deleting the copy's case leaves the program's own comment file alone.
    ASSERT_EQ(Cli({"db", "delete", "1", "--db", copy}).status, 0);
    // The delete in the copy looks for comments beside the copy, in copies/tavrel_f, so the main
    // comment file survives.
    EXPECT_TRUE(std::filesystem::exists(mainComment));
    ASSERT_EQ(Cli({"db", "add", "--db", copy, "--name", "李四", "--date", "1990-01-02 03:04",
                   "--comment", "副"})
                  .status,
              0);
    // A case added to the copy writes its note into copies/tavrel_f and nothing into the program
    // folder's comment folder.
    EXPECT_EQ(ReadCommentText(CommentFilePath(folder.File("copies"), "李四_199001020304")), "副");
    EXPECT_FALSE(std::filesystem::exists(CommentFilePath(Root(), "李四_199001020304")));
    EXPECT_NE(Cli({"db", "info", "--db", copy}).out.find(folder.File("copies/tavrel_f")),
              std::string::npos);
}

// A database file in the program folder itself would share its comment folder with the
// program's own cases: it keeps its comments in a folder named after it instead.
TEST_F(DbCommandTest, ADatabaseInTheProgramFolderKeepsItsCommentsApart) {
    ASSERT_EQ(Cli({"db", "add", "--name", "张三", "--date", "1980-05-06 12:30", "--comment", "主"})
                  .status,
              0);
    const std::string mainComment = CommentFilePath(Root(), "张三_198005061230");
    // 别处.db lies directly in the program folder, where the program's own tavrel_f also lives.
    const std::string beside = folder.File("别处.db");
    std::filesystem::copy_file(folder.File("dat/tavrel.db"), beside);

    ASSERT_EQ(Cli({"db", "delete", "1", "--db", beside}).status, 0);
    EXPECT_EQ(ReadCommentText(mainComment), "主");
    ASSERT_EQ(Cli({"db", "add", "--db", beside, "--name", "张三", "--date", "1980-05-06 12:30",
                   "--comment", "副"})
                  .status,
              0);
    // Its comments go to a folder named from the file name plus _f, here 别处_f, so the main note
    // for the same 张三 date stays 主.
    EXPECT_EQ(ReadCommentText(folder.File("别处_f/张三_198005061230.rtf")), "副");
    EXPECT_EQ(ReadCommentText(mainComment), "主");
    EXPECT_NE(Cli({"db", "info", "--db", beside}).out.find(folder.File("别处_f")),
              std::string::npos);

    // The program's own database named with --db is that database, comments and all.
    CliRun run = Cli({"db", "info", "--db", folder.File("dat/../dat/tavrel.db"), "--json"});
    EXPECT_NE(run.out.find("\"comments\": \"" + Root() + "/tavrel_f\""), std::string::npos)
        << run.out;
    // A file of the program database's own name there could only share its comment folder.
    std::filesystem::copy_file(folder.File("dat/tavrel.db"), folder.File("tavrel.db"));
    // A tavrel.db at the root would also use Root()/tavrel_f, so list refuses to open it, with
    // status 1 and a message naming the file.
    run = Cli({"db", "list", "--db", folder.File("tavrel.db"), "--json"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out,
              "{\"error\": \"数据库文件 " + folder.File("tavrel.db") +
                  " 在程序文件夹中，又与本程序的数据库同名，它的评语会和本程序案例的评语混在"
                  "一起，没有打开。请把它改名或移到另一个文件夹。\"}\n");
}

// A store of the Windows program is read by every command that only reads without a byte of its
// folder changing; the first write upgrades it and keeps a copy of it as it was.
TEST_F(DbCommandTest, ReadingAStoreOfTheWindowsProgramChangesNothing) {
    // Builds the older schema by hand in both the default store and a copy, and gives case 7 a
    // comment file, before any command runs.
    std::filesystem::create_directories(folder.File("dat"));
    std::filesystem::create_directories(folder.File("tavrel_f"));
    std::filesystem::create_directories(folder.File("copies"));
    const std::string windows =
        "create table case_data(id integer primary key,name char(20),sex integer,className "
        "char(20),dateY integer,dateNum char(30),dateStyle char(5),addrInd char(30),addrName "
        "varchar(150),addrNum char(40),remarkFile char(50),tag1 varchar(100),tag2 varchar(100),"
        "remarkText text);"
        "create table case_extra(PlatformId,verCode,primaryId,className,baseType);"
        "insert into case_extra values (0, 1000, 7, '家人 客户', 'birthData');"
        "insert into case_data values (7, '张三', 1, '客户', 1980, '5 6 12 30', '0 0', '3 7', "
        "'北京', '116.400002 39.900002 8', '张三_198005061230', ' ', ' ', '评语');";
    for (const char* file : {"dat/tavrel.db", "copies/other.db"}) {
        bool ok = false;
        tavrel::testing::SqliteShell(folder.File(file), windows, &ok);
        ASSERT_TRUE(ok);
    }
    ASSERT_TRUE(WriteCommentFile(CommentFilePath(Root(), "张三_198005061230"), "评语"));
    // Maps every path under the folder to its bytes, with an empty string for directories.
    // Comparing two snapshots shows whether anything was created, removed or changed.
    const auto files = [&] {
        std::map<std::string, std::string> found;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.Path())) {
            found[entry.path().string()] =
                entry.is_regular_file() ? ReadFileBytes(entry.path().string()).value_or("?") : "";
        }
        return found;
    };
    const auto before = files();
    // This dump of the untouched default database is later compared with the backup that the first
    // write makes.
    const std::string dump =
        tavrel::testing::SqliteShell(folder.File("dat/tavrel.db"), ".dump", nullptr, "");
    const std::string other = folder.File("copies/other.db");
    // Read-only commands on both the default store and the copy must all succeed; words[1] labels
    // any failure.
    for (const std::vector<std::string>& words :
         std::vector<std::vector<std::string>>{{"db", "info"},
                                               {"db", "list"},
                                               {"db", "show", "7"},
                                               {"db", "categories"},
                                               {"db", "search", "--name", "张"},
                                               {"db", "find", "张"},
                                               {"db", "tree"},
                                               {"db", "event", "list", "7"},
                                               {"db", "info", "--db", other},
                                               {"db", "list", "--db", other},
                                               {"db", "show", "7", "--db", other}}) {
        const CliRun run = Cli(words);
        EXPECT_EQ(run.status, 0) << words[1] << ": " << run.err;
    }
    // Not a single file or folder was added, removed or changed by the read-only commands.
    EXPECT_TRUE(files() == before);

    // The first write upgrades the store and keeps its old contents as dat/tavrel.db.v0.bak, whose
    // dump must equal the one taken before.
    ASSERT_EQ(Cli({"db", "add", "--name", "李四", "--date", "1990-01-02 03:04"}).status, 0);
    EXPECT_EQ(
        tavrel::testing::SqliteShell(folder.File("dat/tavrel.db.v0.bak"), ".dump", nullptr, ""),
        dump);
    // The upgraded file reports user_version 4. Case 7 was the highest id, so the added case got
    // 8.
    EXPECT_EQ(tavrel::testing::SqliteShell(folder.File("dat/tavrel.db"),
                                           "pragma user_version; select max(id) from case_data;",
                                           nullptr, "-list"),
              "4\n8\n");
}

// A full disk is named, whichever step of the command found it.
TEST_F(DbCommandTest, AFullDiskIsNamed) {
    // Case 1 exists before any fault starts, so the list after the loop can show that none of the
    // failing commands added anything.
    ASSERT_EQ(Cli({"db", "add", "--date", "1980-05-06 12:30"}).status, 0);
    const std::string birthdays = folder.File("同学.txt");
    // If the import had gone through, 孙七 from this line would appear in that final list.
    ASSERT_TRUE(WriteFileAtomically(birthdays, "孙七 女 1985-3-4-5:6\r\n"));
    // Pairs each command with the full-disk message expected at the step where it fails: saving a
    // case, writing a comment file, or copying the database file.
    const struct {
        std::vector<std::string> words;
        std::string error;
    } commands[] = {
        {{"db", "add", "--name", "李四", "--date", "1990-01-02 03:04"}, "磁盘已满，无法保存案例！"},
        {{"db", "import-birthdays", birthdays},
         "磁盘已满，无法写入评语文件！（" + birthdays + " 未导入）"},
        {{"db", "backup", folder.File("backups")}, "磁盘已满，无法复制db文件！"},
    };
    for (const auto& command : commands) {
        std::vector<std::string> words = command.words;
        words.push_back("--json");
        CliRun run;
        {
            // The fault plan is scoped to this block and is gone before the results are checked
            // and before the list after the loop runs.
            const ScopedFaultPlan full(0);
            FaultPlan::FillDisk();
            run = Cli(words);
        }
        EXPECT_EQ(run.status, 1) << words[1];
        EXPECT_EQ(run.out, "{\"error\": \"" + command.error + "\"}\n");
    }
    // Only the case added before the loop remains.
    EXPECT_EQ(Cli({"db", "list"}).out, "1  甲  临时保存  1980-05-06 12:30\n");
}

TEST_F(DbCommandTest, TheDefaultDatabaseTakesInTheOldCaseFile) {
    // A record of the old case file: all zero bytes except the name Li at offset 5, the ten date
    // bytes from offset 30, and byte 48.
    std::string record(152, '\0');
    record.replace(5, 2, "Li");
    const unsigned char fields[] = {0xBC, 0x07, 5, 0, 6, 0, 12, 0, 30, 0};  // 1980-05-06 12:30
    for (std::size_t i = 0; i < sizeof fields; ++i) record[30 + i] = static_cast<char>(fields[i]);
    record[48] = 8;
    std::filesystem::create_directories(folder.File("dat"));
    // Only the old dat/tavrel.dat exists; there is no database yet.
    std::ofstream(folder.File("dat/tavrel.dat"), std::ios::binary) << record;

    // The conversion notice is not taken for the reason a case is missing.
    CliRun run = Cli({"db", "show", "5", "--json"});
    EXPECT_EQ(run.status, 1);
    // The first command converts the old file and reports the count on stderr; it still fails, but
    // only because case 5 does not exist.
    EXPECT_NE(run.err.find("共转换 1 个案例"), std::string::npos);
    EXPECT_EQ(run.out, "{\"error\": \"no case with id 5\"}\n");
    run = Cli({"db", "show", "1", "--json"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out.rfind("{\"case\": {\"id\": 1, \"name\": \"Li\"", 0), 0u) << run.out;
    // The old case file no longer exists after the conversion.
    EXPECT_FALSE(std::filesystem::exists(folder.File("dat/tavrel.dat")));
}

TEST_F(DbCommandTest, UsageErrors) {
    // Each entry breaks one rule. The entries cover a missing or unknown subcommand, a missing,
    // non-numeric or zero id, an option list does not take, a missing date, year 0, month 13, a
    // date without a time, --leap without --lunar, zone 24 or -1, 60 minutes of longitude, 181
    // degrees, both sexes, and --date given to delete.
    const std::vector<std::vector<std::string>> table = {
        {"db"},
        {"db", "bogus"},
        {"db", "show"},
        {"db", "show", "x"},
        {"db", "show", "0"},
        {"db", "list", "--name", "x"},
        {"db", "add"},
        {"db", "add", "--date", "0-01-01 00:00"},
        {"db", "add", "--date", "1980-13-01 00:00"},
        {"db", "add", "--date", "1980-01-01"},
        {"db", "add", "--date", "1980-01-01 00:00", "--leap"},
        {"db", "add", "--date", "1980-01-01 00:00", "--zone", "24"},
        {"db", "add", "--date", "1980-01-01 00:00", "--zone", "-1"},
        {"db", "add", "--date", "1980-01-01 00:00", "--lon", "116:60"},
        {"db", "add", "--date", "1980-01-01 00:00", "--lon", "181"},
        {"db", "add", "--date", "1980-01-01 00:00", "--male", "--female"},
        {"db", "delete", "1", "--date", "1980-01-01 00:00"},
    };
    for (const auto& words : table) {
        const CliRun run = Cli(words);
        // Every such line exits with 2 and prints the db usage text; words.back() identifies the
        // failing entry.
        EXPECT_EQ(run.status, 2) << words.back();
        EXPECT_NE(run.err.find("usage: tavrel-cli db"), std::string::npos) << words.back();
    }
}

}  // namespace
}  // namespace tavrel::cli

namespace tavrel::cli {
namespace {

// A stored case keeps its named zone and its choice of a repeated hour; a world place brings
// its own zone; --zone gives a case back its fixed zone.
TEST_F(DbCommandTest, StoredCasesKeepTheirNamedZone) {
    // A named zone with --dst no is stored as such: show gives zone 8 beside the zone name, and
    // dst false.
    ASSERT_EQ(
        Cli({"db", "add", "--date", "1988-09-11 01:30", "--tz", "Asia/Shanghai", "--dst", "no"})
            .status,
        0);
    // A place abroad brings its own named zone, with dst left null because none was chosen.
    ASSERT_EQ(Cli({"db", "add", "--date", "1990-07-01 12:00", "--place", "纽约"}).status, 0);
    EXPECT_NE(Cli({"db", "show", "1", "--json"})
                  .out.find("\"zone\": 8, \"tz\": \"Asia/Shanghai\", \"dst\": false"),
              std::string::npos);
    const std::string abroad = Cli({"db", "show", "2", "--json"}).out;
    EXPECT_NE(abroad.find("\"tz\": \"America/New_York\", \"dst\": null"), std::string::npos)
        << abroad;
    // Plain show prints the named zone on its zone line.
    EXPECT_NE(Cli({"db", "show", "2"}).out.find("zone      America/New_York\n"), std::string::npos);
    // --zone 17 replaces the named zone, and tz reads null again.
    ASSERT_EQ(Cli({"db", "update", "2", "--zone", "17"}).status, 0);
    EXPECT_NE(Cli({"db", "show", "2", "--json"}).out.find("\"zone\": 17, \"tz\": null"),
              std::string::npos);
}

}  // namespace
}  // namespace tavrel::cli
