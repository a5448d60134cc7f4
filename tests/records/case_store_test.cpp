/*
 * Checks MRecordBase, the SQLite store of cases. It covers the schema and header row of a new file
 * and the id counter kept in case_extra. It also covers round trips of every column through
 * insert, update and read, defaults for empty or malformed cells, and text holding quotes and SQL.
 * Further tests cover categories, batches as single transactions, and opening foreign, old-layout
 * and broken files. SqliteShell works on the same file as a second connection, which shows what
 * other readers see and sets up rows the store would not write itself.
 */
#include "records/case_store.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "case_fixture.h"
#include "platform/file_util.h"
#include "records/case_names.h"
#include "records/comment_files.h"
#include "records/store_schema.h"
#include "sqlite_shell.h"
#include "support/temp_folder.h"

namespace tavrel {
namespace {

using testing::SqliteShell;
using testing::TempFolder;

// The dat subfolder is created before Open, because Open fails on a path whose folder is missing.
class CaseStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::filesystem::create_directories(folder.File("dat"));
        ASSERT_EQ(store.Open(DatabasePath(), Root(), true), 0) << store.GetLastError();
    }
    std::string Root() const { return folder.Path().string(); }
    std::string DatabasePath() const { return folder.File("dat/tavrel.db"); }

    TempFolder folder;
    MRecordBase store;
};

// Sets every field ExpectSameCase compares to a value unlike the read defaults (lunar, leap month,
// female, province 3, city 7), so a round trip that drops a column fails.
TRecordData SampleCase(const std::string& name) {
    TRecordData record;
    TChartRequest& r = record.request;
    r.name = name;
    r.year = 1980;
    r.month = 5;
    r.day = 6;
    r.hour = 12;
    r.minute = 30;
    r.zone = 8;
    r.isLunar = 1;
    r.isLeapMonth = 1;
    r.isMale = 0;
    r.provinceIndex = 3;
    r.cityIndex = 7;
    r.longitude = 116.4f;
    r.latitude = 39.9f;
    r.placeText = "北京市";
    record.className = "家人";
    record.remarkText = "命主的评语";
    record.remarkFile = name + "_198005061230";
    return record;
}

// Compares every field except id and tz. Callers check the id themselves.
void ExpectSameCase(const TRecordData& a, const TRecordData& b) {
    EXPECT_EQ(a.request.name, b.request.name);
    EXPECT_EQ(a.request.year, b.request.year);
    EXPECT_EQ(a.request.month, b.request.month);
    EXPECT_EQ(a.request.day, b.request.day);
    EXPECT_EQ(a.request.hour, b.request.hour);
    EXPECT_EQ(a.request.minute, b.request.minute);
    EXPECT_EQ(a.request.zone, b.request.zone);
    EXPECT_EQ(a.request.isLunar, b.request.isLunar);
    EXPECT_EQ(a.request.isLeapMonth, b.request.isLeapMonth);
    EXPECT_EQ(a.request.isMale, b.request.isMale);
    EXPECT_EQ(a.request.provinceIndex, b.request.provinceIndex);
    EXPECT_EQ(a.request.cityIndex, b.request.cityIndex);
    EXPECT_EQ(a.request.longitude, b.request.longitude);
    EXPECT_EQ(a.request.latitude, b.request.latitude);
    EXPECT_EQ(a.request.placeText, b.request.placeText);
    EXPECT_EQ(a.className, b.className);
    EXPECT_EQ(a.remarkText, b.remarkText);
    EXPECT_EQ(a.remarkFile, b.remarkFile);
    EXPECT_EQ(a.extraPlaces, b.extraPlaces);
}

TEST_F(CaseStoreTest, NewDatabaseHoldsExactlyItsTablesAndTheHeaderRow) {
    // The schema text must match exactly, new tables and index included, so a change to any
    // table's columns fails here.
    bool ok = false;
    EXPECT_EQ(SqliteShell(DatabasePath(), ".schema", &ok, ""),
              "CREATE TABLE case_data(id integer primary key,name char(20),sex integer,className "
              "char(20),dateY integer,dateNum char(30),dateStyle char(5),addrInd char(30),addrName "
              "varchar(150),addrNum char(40),remarkFile char(50),tag1 varchar(100),tag2 "
              "varchar(100),remarkText text);\n"
              "CREATE TABLE case_extra(PlatformId,verCode,primaryId,className,baseType);\n"
              "CREATE TABLE case_zone(id integer primary key, tz text not null, repeatedHour "
              "integer not null default 0);\n"
              "CREATE TABLE chart_index(id integer primary key, settings text not null, birthKey "
              "text not null, features blob not null);\n"
              "CREATE TABLE case_event(id integer not null, year integer not null, month integer "
              "not null, day integer not null, hour integer not null default -1, minute integer "
              "not null default 0, kind text not null, note text not null);\n"
              "CREATE INDEX case_event_id on case_event(id);\n");
    EXPECT_TRUE(ok);
    // The single header row starts the counter at 0 with verCode 1000 and the fifteen default
    // categories in one space-separated text. ReadCategories splits that text into
    // DefaultCategories().
    EXPECT_EQ(SqliteShell(DatabasePath(), "select * from case_extra;"),
              "[{\"PlatformId\":0,\"verCode\":1000,\"primaryId\":0,\"className\":\"家人 亲戚朋友 "
              "富商巨贾 政界名人 社会名流 影视明星 命理学者 IT名人 宗教人士 历史人物 军事家 文学家 "
              "科学家 刑事犯罪 临时保存\",\"baseType\":\"birthData\"}]\n");
    std::vector<std::string> categories;
    ASSERT_TRUE(store.ReadCategories(categories));
    EXPECT_EQ(categories, DefaultCategories());
    EXPECT_EQ(store.ReadPrimaryId(), 0);
    // The base type is compared with case counting.
    EXPECT_TRUE(store.IsBaseType("birthData"));
    EXPECT_FALSE(store.IsBaseType("BirthData"));
}

TEST_F(CaseStoreTest, IdsGrowAndAreNeverReused) {
    for (int expected = 1; expected <= 3; ++expected) {
        TRecordData record = SampleCase("张三");
        EXPECT_EQ(store.InsertCase(record), expected);
        EXPECT_EQ(record.id, expected);
    }
    // Deleting case 2 does not lower the counter: the next insert gets 4, and primaryId reads 4.
    EXPECT_TRUE(store.DeleteCase(2));
    TRecordData record = SampleCase("李四");
    EXPECT_EQ(store.InsertCase(record), 4);
    EXPECT_EQ(store.ReadPrimaryId(), 4);

    TRecordData read;
    // A missing id reads as false with no error message, which tells an absent case apart from a
    // failed read.
    EXPECT_FALSE(store.ReadCase(2, read));
    EXPECT_EQ(store.GetLastError(), "");
    ASSERT_TRUE(store.ReadCase(4, read));
    EXPECT_EQ(read.id, 4);
    ExpectSameCase(read, SampleCase("李四"));

    // A second store object on the same file starts after the last id handed out.
    MRecordBase again;
    // The second object reads the counter from the file when it opens.
    ASSERT_EQ(again.Open(DatabasePath(), Root(), false), 0);
    EXPECT_EQ(again.GetLastId(), 4);
}

TEST_F(CaseStoreTest, UpdateRewritesEveryColumnButTheId) {
    TRecordData record = SampleCase("张三");
    ASSERT_EQ(store.InsertCase(record), 1);
    TRecordData changed = SampleCase("王五");
    changed.request.isMale = 1;
    changed.request.year = -100;
    changed.extraPlaces = {4, 5, -1, 9, 9};
    // The id inside the record is ignored; UpdateCase writes the row whose id it is given.
    changed.id = 77;
    ASSERT_TRUE(store.UpdateCase(1, changed));
    TRecordData read;
    ASSERT_TRUE(store.ReadCase(1, read));
    EXPECT_EQ(read.id, 1);
    changed.extraPlaces = {4, 5, -1, -1, -1};  // written up to the first -1
    ExpectSameCase(read, changed);
}

TEST_F(CaseStoreTest, EmptyAndMalformedCellsReadAsTheirDefaults) {
    // Row 1 has only its id, row 2 has junk text in its number cells, and row 3 has empty strings.
    // Together they show how NULL, junk and empty cells read back.
    bool ok = false;
    SqliteShell(DatabasePath(),
                "insert into case_data(id) values (1);"
                "insert into case_data(id,sex,dateY,dateNum,dateStyle,addrInd,addrNum) values "
                "(2,'x','abc','5 6','x','12 y 3 z','1.5 q');"
                "insert into case_data(id,sex,className,dateNum,dateStyle,addrInd,addrNum,"
                "remarkFile,remarkText) values (3,0,'','','','','','','');",
                &ok);
    ASSERT_TRUE(ok);
    struct Expected {
        int id;
        int male, year, month, day, hour, minute, lunar, leap, province, city, zone;
        float longitude, latitude;
        std::array<std::int32_t, 5> extra;
    };
    // The defaults are male, year 1900, 1-1 01:01, zone 8, longitude 120, latitude 30 and extras
    // of -1. In row 2, dateNum '5 6' supplies the month and day while the hour and minute keep 1.
    // addrInd '12 y 3 z' gives province 12, city 0 for y, then extra 3 and -1 from z onward.
    // addrNum '1.5 q' gives longitude 1.5 and latitude 0. Row 3 differs from row 1 only by its
    // explicit sex 0.
    const Expected table[] = {
        {1, 1, 1900, 1, 1, 1, 1, 0, 0, 0, 0, 8, 120, 30, {-1, -1, -1, -1, -1}},
        {2, 0, 1900, 5, 6, 1, 1, 1, 0, 12, 0, 8, 1.5f, 0, {3, -1, -1, -1, -1}},
        {3, 0, 1900, 1, 1, 1, 1, 0, 0, 0, 0, 8, 120, 30, {-1, -1, -1, -1, -1}},
    };
    for (const Expected& e : table) {
        SCOPED_TRACE(e.id);
        TRecordData read;
        ASSERT_TRUE(store.ReadCase(e.id, read));
        const TChartRequest& r = read.request;
        EXPECT_EQ(r.isMale, e.male);
        EXPECT_EQ(r.year, e.year);
        EXPECT_EQ(r.month, e.month);
        EXPECT_EQ(r.day, e.day);
        EXPECT_EQ(r.hour, e.hour);
        EXPECT_EQ(r.minute, e.minute);
        EXPECT_EQ(r.isLunar, e.lunar);
        EXPECT_EQ(r.isLeapMonth, e.leap);
        EXPECT_EQ(r.provinceIndex, e.province);
        EXPECT_EQ(r.cityIndex, e.city);
        EXPECT_EQ(r.zone, e.zone);
        EXPECT_EQ(r.longitude, e.longitude);
        EXPECT_EQ(r.latitude, e.latitude);
        EXPECT_EQ(read.extraPlaces, e.extra);
        // Every row reads an empty name, the category 临时保存, the default remark text and a
        // remarkFile of one space, whether its text cells are NULL or empty.
        EXPECT_EQ(r.name, "");
        EXPECT_EQ(read.className, "临时保存");
        EXPECT_EQ(read.remarkText, "输入自己的评语：");
        EXPECT_EQ(read.remarkFile, " ");
    }
}

TEST_F(CaseStoreTest, HostileTextStaysInsideItsOwnCell) {
    TRecordData bystander = SampleCase("旁人");
    ASSERT_EQ(store.InsertCase(bystander), 1);

    // The text mixes quotes, a semicolon, comment markers, a percent sign, an embedded NUL,
    // characters outside the BMP and a complete drop table statement.
    const std::string hostile =
        std::string("a'b\"c;d--e%f") + '\0' + "g😀𠀀h'); drop table case_data;--";
    TRecordData record = SampleCase("x");
    record.request.name = hostile;
    // The name, place and category are cleaned with CleanName. The remark text is stored as given,
    // NUL included.
    CleanName(record.request.name, kNameCharacters);
    record.request.placeText = hostile;
    CleanName(record.request.placeText, kPlaceCharacters);
    record.className = hostile;
    CleanName(record.className, kNameCharacters);
    record.remarkText = hostile + "\n它's 命主's note";
    record.remarkFile = record.request.name + "_198005061230";
    ASSERT_EQ(store.InsertCase(record), 2);
    // Updating with the same record runs the update statement on the same text as well as the
    // insert.
    ASSERT_TRUE(store.UpdateCase(2, record));

    TRecordData read;
    ASSERT_TRUE(store.ReadCase(2, read));
    ExpectSameCase(read, record);
    EXPECT_NE(read.remarkText.find("它's 命主's note"), std::string::npos);
    // The NUL sits right after the first twelve bytes, so the stored text was not cut at it.
    EXPECT_EQ(read.remarkText.find('\0'), std::string("a'b\"c;d--e%f").size());
    // The earlier row is unchanged, so no part of the text ran as SQL.
    ASSERT_TRUE(store.ReadCase(1, read));
    ExpectSameCase(read, bystander);

    // The shell sees the same rows: the apostrophes of the comment are there.
    bool ok = false;
    // The shell query doubles the apostrophes itself. A 1 in the last column shows that the stored
    // comment holds them.
    EXPECT_EQ(SqliteShell(DatabasePath(),
                          "select id, name, className, instr(remarkText, '它''s 命主''s note') > 0 "
                          "as kept from case_data order by id;",
                          &ok, "-list"),
              "1|旁人|家人|0\n2|" + record.request.name + "|" + record.className + "|1\n");
    EXPECT_TRUE(ok);
}

TEST_F(CaseStoreTest, CategoriesIgnoreTheCaseOfLatinLetters) {
    // it名人 is refused because IT名人 is already there once the case of Latin letters is ignored. 占星
    // is appended after the fifteen defaults, making sixteen.
    EXPECT_FALSE(store.AddCategory("it名人"));
    EXPECT_EQ(store.GetLastError(), "数据库已经有这个类别！");
    EXPECT_TRUE(store.AddCategory("占星"));
    std::vector<std::string> categories;
    ASSERT_TRUE(store.ReadCategories(categories));
    ASSERT_EQ(categories.size(), 16u);
    EXPECT_EQ(categories.back(), "占星");
}

TEST_F(CaseStoreTest, ABatchIsOneTransaction) {
    // The batch inserts go through one write transaction. ReadCaseBatch sees row 3 on the store's
    // own connection while the shell still counts 0 rows.
    ASSERT_TRUE(store.BeginBatch(MRecordBase::BatchKind::kWrite));
    for (int i = 0; i < 3; ++i) {
        TRecordData record = SampleCase("张三");
        EXPECT_EQ(store.InsertCaseBatch(record), i + 1);
    }
    TRecordData read;
    EXPECT_TRUE(store.ReadCaseBatch(3, read));
    // Nothing is on disk for other readers before the batch ends.
    EXPECT_EQ(SqliteShell(DatabasePath(), "select count(*) from case_data;", nullptr, "-list"),
              "0\n");
    ASSERT_TRUE(store.EndBatch());
    // After EndBatch the rows and the counter, which moved to 3 inside the same transaction,
    // appear together.
    EXPECT_EQ(SqliteShell(DatabasePath(),
                          "select count(*), (select primaryId from case_extra) "
                          "from case_data;",
                          nullptr, "-list"),
              "3|3\n");
}

TEST_F(CaseStoreTest, ABatchThatNeverEndsLeavesNothingBehind) {
    {
        // This object goes out of scope without ending or cancelling its batch. Reopening finds
        // counter 0 and no row 1, so the open batch was rolled back.
        MRecordBase crashing;
        ASSERT_EQ(crashing.Open(DatabasePath(), Root(), false), 0);
        ASSERT_TRUE(crashing.BeginBatch(MRecordBase::BatchKind::kWrite));
        TRecordData record = SampleCase("张三");
        EXPECT_EQ(crashing.InsertCaseBatch(record), 1);
    }
    MRecordBase again;
    ASSERT_EQ(again.Open(DatabasePath(), Root(), false), 0);
    EXPECT_EQ(again.GetLastId(), 0);
    TRecordData read;
    EXPECT_FALSE(again.ReadCase(1, read));
}

TEST_F(CaseStoreTest, AFailedCaseInsideABatchIsReportedAndTheOthersKept) {
    bool ok = false;
    // The trigger makes SQLite abort any insert of a case named 李四.
    SqliteShell(DatabasePath(),
                "create trigger refuse before insert on case_data when new.name = '李四' "
                "begin select raise(abort, 'refused'); end;",
                &ok);
    ASSERT_TRUE(ok);
    ASSERT_TRUE(store.BeginBatch(MRecordBase::BatchKind::kWrite));
    TRecordData first = SampleCase("张三");
    EXPECT_EQ(store.InsertCaseBatch(first), 1);
    TRecordData second = SampleCase("李四");
    // The failed insert returns -1 with the store's message, yet the batch stays usable, and
    // EndBatch commits case 1.
    EXPECT_EQ(store.InsertCaseBatch(second), -1);
    EXPECT_EQ(store.GetLastError(), "无法保存案例！");
    ASSERT_TRUE(store.EndBatch());
    TRecordData read;
    ASSERT_TRUE(store.ReadCase(1, read));
    EXPECT_EQ(read.request.name, "张三");
}

// Ids of deleted cases are never given again, so a few cases may stand under a huge counter.
TEST_F(CaseStoreTest, IdsAndCountOfTheStoredCasesOnly) {
    TRecordData record = SampleCase("张三");
    ASSERT_EQ(store.InsertCase(record), 1);
    ASSERT_EQ(store.InsertCase(record), 2);
    bool ok = false;
    // primaryId is set from outside, and Open runs again on the same object so the counter is read
    // anew. The next ids are then 5000001 and 5000002.
    SqliteShell(DatabasePath(), "update case_extra set primaryId=5000000;", &ok);
    ASSERT_TRUE(ok);
    ASSERT_EQ(store.Open(DatabasePath(), Root(), false), 0);
    ASSERT_EQ(store.InsertCase(record), 5000001);
    ASSERT_EQ(store.InsertCase(record), 5000002);
    ASSERT_TRUE(store.DeleteCase(2));

    // CaseIds replaces the vector's content, so the 7 is gone, and lists ids from the highest
    // down. A second argument caps the count, keeping the highest ids.
    std::vector<std::int32_t> ids = {7};
    ASSERT_TRUE(store.CaseIds(ids));
    EXPECT_EQ(ids, (std::vector<std::int32_t>{5000002, 5000001, 1}));
    ASSERT_TRUE(store.CaseIds(ids, 2));
    EXPECT_EQ(ids, (std::vector<std::int32_t>{5000002, 5000001}));
    // CaseCount counts stored rows, 3, not the counter.
    EXPECT_EQ(store.CaseCount(), 3);

    // Inside a batch they see what the batch wrote so far.
    ASSERT_TRUE(store.BeginBatch(MRecordBase::BatchKind::kWrite));
    ASSERT_EQ(store.InsertCaseBatch(record), 5000003);
    EXPECT_EQ(store.CaseCount(), 4);
    ASSERT_TRUE(store.CaseIds(ids, 1));
    EXPECT_EQ(ids, (std::vector<std::int32_t>{5000003}));
    // CancelBatch rolls back the insert, so the count returns to 3.
    store.CancelBatch();
    EXPECT_EQ(store.CaseCount(), 3);
}

TEST_F(CaseStoreTest, IdsAndCountReportAMissingTable) {
    bool ok = false;
    SqliteShell(DatabasePath(), "drop table case_data;", &ok);
    ASSERT_TRUE(ok);
    // With case_data dropped, CaseCount returns -1 and passes on SQLite's message, and CaseIds
    // fails with an emptied vector.
    EXPECT_EQ(store.CaseCount(), -1);
    EXPECT_EQ(store.GetLastError(), "no such table: case_data");
    std::vector<std::int32_t> ids = {7};
    EXPECT_FALSE(store.CaseIds(ids));
    EXPECT_TRUE(ids.empty());
}

TEST(CaseStoreOpen, AFileThatIsNotADatabaseIsReportedAndLeftAlone) {
    TempFolder folder;
    const std::string path = folder.File("tavrel.db");
    const std::string garbage =
        "this is not a database at all, only some text\n" + std::string(5000, 'x');
    // One content is plain text; the other starts with SQLite's header text followed by filler
    // bytes. Open fails on both and leaves the file unchanged byte for byte.
    for (const std::string& content :
         {garbage, "SQLite format 3" + std::string(1, '\0') + std::string(4000, '\xff')}) {
        ASSERT_TRUE(WriteFileAtomically(path, content));
        MRecordBase store;
        EXPECT_EQ(store.Open(path, folder.Path().string(), true), -1);
        EXPECT_EQ(store.GetLastError(), "无法创建或者打开数据库！");
        EXPECT_EQ(ReadFileBytes(path), content);
        TRecordData record;
        // A store whose Open failed refuses inserts and reads.
        EXPECT_EQ(store.InsertCase(record), -1);
        EXPECT_FALSE(store.ReadCase(1, record));
    }
}

// Reading a database of the Windows program changes nothing of it; the first write brings it up
// to this program's layout after a copy of the file as it was, and the Windows program's own
// statements keep working on the upgraded file.
TEST(CaseStoreOpen, ADatabaseOfTheWindowsProgramIsReadAsItIsAndUpgradedByItsFirstWrite) {
    TempFolder folder;
    const std::string path = folder.File("tavrel.db");
    // Each field group sits in one text cell. dateNum '5 6 12 30' holds the month, day, hour and
    // minute, and dateStyle '1 0' starts with the lunar flag. addrInd '3 7 12' holds the province,
    // the city and the first extra place. addrNum '116.400002 39.900002 8' holds the longitude,
    // latitude and zone.
    bool ok = false;
    // Rows as the Windows program writes them: numbers bare, everything else quoted text.
    SqliteShell(path,
                "create table case_data(id integer primary key,name char(20),sex integer,className "
                "char(20),dateY integer,dateNum char(30),dateStyle char(5),addrInd char(30),"
                "addrName varchar(150),addrNum char(40),remarkFile char(50),tag1 varchar(100),tag2 "
                "varchar(100),remarkText text);"
                "create table case_extra(PlatformId,verCode,primaryId,className,baseType);"
                "insert into case_extra(PlatformId,verCode,primaryId,className,baseType) values "
                "(0, 1000, 7, '家人 客户', 'birthData');"
                "insert into case_data values (7, '张三', 1, '客户', 1980, '5 6 12 30', '1 0', "
                "'3 7 12', '北京', '116.400002 39.900002 8', '张三_198005061230', ' ', ' ', "
                "'评语');",
                &ok);
    ASSERT_TRUE(ok);
    // The dump and the raw bytes are taken before Open, so the test can show that reading changes
    // nothing.
    const std::string before = SqliteShell(path, ".dump", nullptr, "");
    const auto bytes = ReadFileBytes(path);
    const auto names = [&] {
        std::vector<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
            found.push_back(entry.path().filename().string());
        }
        std::sort(found.begin(), found.end());
        return found;
    };

    MRecordBase store;
    ASSERT_EQ(store.Open(path, folder.Path().string(), false), 0) << store.GetLastError();
    // The counter comes from the header row's primaryId, 7.
    EXPECT_EQ(store.GetLastId(), 7);
    TRecordData read;
    ASSERT_TRUE(store.ReadCase(7, read));
    EXPECT_EQ(read.request.name, "张三");
    EXPECT_EQ(read.request.isMale, 1);
    EXPECT_EQ(read.request.hour, 12);
    EXPECT_EQ(read.request.isLunar, 1);
    EXPECT_EQ(read.request.longitude, 116.4f);
    EXPECT_EQ(read.extraPlaces[0], 12);
    EXPECT_EQ(read.remarkText, "评语");
    // Its zone stays the fixed one it was saved with: its chart is cast as before.
    EXPECT_EQ(read.request.zone, 8);
    EXPECT_TRUE(read.request.tz.empty());
    std::vector<std::string> categories;
    ASSERT_TRUE(store.ReadCategories(categories));
    EXPECT_EQ(categories, (std::vector<std::string>{"家人", "客户"}));
    std::vector<TCaseEvent> events;
    // This file has no case_event table, yet reading the events succeeds with none.
    EXPECT_TRUE(store.ReadCaseEvents(7, events));
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(store.CaseCount(), 1);
    EXPECT_EQ(ReadFileBytes(path), bytes);
    // Opening and reading create no lock file and no copy beside the database.
    EXPECT_EQ(names(), (std::vector<std::string>{"tavrel.db"}));

    // What this program writes back has the Windows program's form again.
    ASSERT_TRUE(store.UpdateCase(7, read));
    // The first write leaves path.v0.bak, whose dump equals the one taken before, and sets
    // user_version to kStoreVersion.
    EXPECT_EQ(SqliteShell(path + ".v0.bak", ".dump", nullptr, ""), before);
    EXPECT_EQ(SqliteShell(path, "pragma user_version;", nullptr, "-list"),
              std::to_string(kStoreVersion) + "\n");
    // The rewritten row keeps the Windows form: bare integers, field groups as text, addrNum with
    // six decimals and tag1 as a single space.
    EXPECT_EQ(SqliteShell(path,
                          "select typeof(id), typeof(sex), typeof(dateY), dateNum, dateStyle, "
                          "addrInd, addrNum, typeof(addrNum), tag1 from case_data where id = 7;",
                          nullptr, "-list"),
              "integer|integer|integer|5 6 12 30|1 0|3 7 12|116.400002 39.900002 8|text| \n");
    // Windows-style statements still run on the upgraded file. With primaryId moved to 8 from
    // outside, the store's next insert gets 9 rather than the 8 that would follow the 7 read at
    // Open.
    EXPECT_EQ(SqliteShell(path,
                          "insert into case_data values (8, '李四', 0, '家人', 1990, '1 2 3 4', "
                          "'0 0', '0 0', '杭州', '120.000000 30.000000 8', ' ', ' ', ' ', '');"
                          "update case_extra set primaryId = 8;"
                          "select count(*) from case_data;",
                          nullptr, "-list"),
              "2\n");
    TRecordData windows;
    ASSERT_TRUE(store.ReadCase(8, windows));
    EXPECT_EQ(windows.request.name, "李四");
    TRecordData next = read;
    EXPECT_EQ(store.InsertCase(next), 9);
}

// A write that is given up leaves a store of the old layout as it was, without a copy.
TEST(CaseStoreOpen, AnOldLayoutStaysAsItWasWhenItsFirstWriteIsGivenUp) {
    TempFolder folder;
    const std::string path = folder.File("tavrel.db");
    {
        MRecordBase store;
        ASSERT_EQ(store.Open(path, folder.Path().string(), false), 0);
    }
    // A current-layout file is turned back into the old layout by dropping the newer tables and
    // resetting user_version to 0.
    SqliteShell(path,
                "drop table case_event; drop table chart_index; drop table case_zone; pragma "
                "user_version = 0;");
    // The lock file left by the first store is removed before the bytes are taken.
    std::filesystem::remove(path + ".lock");
    const auto bytes = ReadFileBytes(path);
    MRecordBase store;
    ASSERT_EQ(store.Open(path, folder.Path().string(), false), 0);
    ASSERT_TRUE(store.BeginBatch(MRecordBase::BatchKind::kWrite));
    TRecordData record = testing::MakeCase("甲", 1980, 1, 2, 3, 4);
    ASSERT_EQ(store.InsertCaseBatch(record), 1);
    // The first write inside the batch has already made the copy. CancelBatch then restores the
    // file's bytes and removes the copy.
    EXPECT_TRUE(std::filesystem::exists(path + ".v0.bak"));
    store.CancelBatch();
    EXPECT_EQ(ReadFileBytes(path), bytes);
    EXPECT_FALSE(std::filesystem::exists(path + ".v0.bak"));
}

TEST(CaseStoreOpen, AMissingFolderCannotHoldANewDatabase) {
    TempFolder folder;
    MRecordBase store;
    // No folder is created for the database path, so Open fails.
    EXPECT_EQ(store.Open(folder.File("no/such/folder/tavrel.db"), folder.Path().string(), false),
              -1);
    EXPECT_EQ(store.GetLastError(), "无法创建或者打开数据库！");
}

TEST(CaseStoreOpen, AHeaderTableWithoutItsRowIsReported) {
    TempFolder folder;
    const std::string path = folder.File("tavrel.db");
    bool ok = false;
    // A case_extra table with no row gives Open no counter to read, so Open fails with its
    // message.
    SqliteShell(path, "create table case_extra(PlatformId,verCode,primaryId,className,baseType);",
                &ok);
    ASSERT_TRUE(ok);
    MRecordBase store;
    EXPECT_EQ(store.Open(path, folder.Path().string(), false), -1);
    EXPECT_EQ(store.GetLastError(), "无法读取额外表的主键id！");
}

}  // namespace
}  // namespace tavrel
