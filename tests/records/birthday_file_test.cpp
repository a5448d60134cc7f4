/*
 * Tests reading and writing birthday files, which are plain text lines of name, sex, date-time and
 * place. ParseBirthdayLine splits a line, BirthdayLineProblem judges whether its date and time
 * exist, and CaseOfBirthdayLine turns it into a case by matching the place against a place list.
 * CaseExchange then imports a whole file into the store, or exports categories back to files,
 * collecting skipped lines, zone losses and a summary message. Store tests start from an empty
 * fixture store, so new ids begin at 1.
 */
#include "records/birthday_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "case_fixture.h"
#include "platform/file_util.h"
#include "platform/text_codec.h"
#include "platform/utf8.h"
#include "records/case_exchange.h"
#include "records/comment_files.h"
#include "records/exchange_messages.h"

namespace tavrel {
namespace {

using testing::MakeCase;
// Index of 浙江省 in the place list; a matched line must report it as its province.
constexpr int kZhejiang = 11;

// 浙江省 with 宁波 before 杭州, so the match must look for the named city.
PlaceList SmallPlaceList() {
    PlaceList places;
    places[kZhejiang] = {{"宁波", 121.5f, 29.9f}, {"杭州", 120.2f, 30.3f}};
    return places;
}

// A trailing carriage return is not kept in the place. "female" reads as not male, date parts that
// are not numbers fall back to 1900-6-15 12:30, and a missing place is left empty.
TEST(ParseBirthdayLine, FieldsDefaultsAndSkippedLines) {
    const auto line = ParseBirthdayLine("张三 男 1980-5-6-12:30 浙江省杭州市\r");
    ASSERT_TRUE(line);
    EXPECT_EQ(line->name, "张三");
    EXPECT_TRUE(line->male);
    EXPECT_EQ(line->year, 1980);
    EXPECT_EQ(line->month, 5);
    EXPECT_EQ(line->day, 6);
    EXPECT_EQ(line->hour, 12);
    EXPECT_EQ(line->minute, 30);
    EXPECT_EQ(line->place, "浙江省杭州市");

    const auto other = ParseBirthdayLine("李四 female x-y-z-h:m");
    ASSERT_TRUE(other);
    EXPECT_FALSE(other->male);
    EXPECT_EQ(other->year, 1900);
    EXPECT_EQ(other->month, 6);
    EXPECT_EQ(other->day, 15);
    EXPECT_EQ(other->hour, 12);
    EXPECT_EQ(other->minute, 30);
    EXPECT_EQ(other->place, "");

    EXPECT_FALSE(ParseBirthdayLine("-50-1-2-3:4 x"));  // the name would be the date
    // Refused: too few date parts, no minute, no spaces between fields, and a name of eleven
    // Chinese characters, which is more than 20 bytes.
    for (const char* skipped : {"张三 男 1-2", "张三 男 1980-5-6-12", "张三男1980-5-6-12:30",
                                "一二三四五六七八九十壹 男 1980-5-6-12:30"}) {
        EXPECT_FALSE(ParseBirthdayLine(skipped)) << skipped;
    }
    // 20 bytes of name are taken, 21 are not.
    EXPECT_TRUE(ParseBirthdayLine("abcdefghijklmnopqrst 男 1980-5-6-12:30"));
    EXPECT_FALSE(ParseBirthdayLine("abcdefghijklmnopqrstu 男 1980-5-6-12:30"));
    // A place of 301 bytes is refused too.
    EXPECT_FALSE(ParseBirthdayLine("张三 男 1980-5-6-12:30 " + std::string(301, 'x')));
}

// Out-of-range numbers pass the parse unchanged so that the later check can refuse them. A year
// too large for int is clamped to its maximum rather than wrapping.
TEST(ParseBirthdayLine, NumbersAreKeptAsWrittenForTheCheck) {
    const auto line = ParseBirthdayLine("张三 男 1980-13-40-25:61");
    ASSERT_TRUE(line);
    EXPECT_EQ(std::vector<int>({line->year, line->month, line->day, line->hour, line->minute}),
              std::vector<int>({1980, 13, 40, 25, 61}));
    const auto huge = ParseBirthdayLine("张三 男 99999999999-5-6-12:30");
    ASSERT_TRUE(huge);
    EXPECT_EQ(huge->year, std::numeric_limits<int>::max());
}

// Time is judged before the date: 1980-13-40-25:61 is reported as a time problem, though its month
// and day are wrong too. Years 1600 to 2200 are accepted. A real date outside them gives
// kBirthYearOutOfRange, while 1582-10-10, a day the Gregorian switch skipped, and years 0 or 10000
// and up give kNoSuchBirthDate.
TEST(BirthdayLineProblem, DatesAndTimesThatDoNotExistOrCannotBeCast) {
    const std::optional<std::string_view> none;
    const struct {
        const char* moment;
        std::optional<std::string_view> problem;
    } cases[] = {
        {"1980-5-6-12:30", none},
        {"2024-2-29-0:0", none},
        {"1600-1-1-0:0", none},
        {"2200-12-31-23:59", none},
        {"x-y-z-h:m", none},  // not numbers: 1900-6-15 12:30
        {"2023-2-29-12:30", kNoSuchBirthDate},
        {"2023-2-31-12:30", kNoSuchBirthDate},
        {"1980-4-31-12:30", kNoSuchBirthDate},
        {"1980-x-31-12:30", kNoSuchBirthDate},  // June has no 31st
        {"1582-10-10-12:30", kNoSuchBirthDate},
        {"0-1-1-12:30", kNoSuchBirthDate},
        {"10000-1-1-12:30", kNoSuchBirthDate},
        {"32767-1-1-12:30", kNoSuchBirthDate},
        {"99999999999-1-1-12:30", kNoSuchBirthDate},
        {"1980-13-6-12:30", kNoSuchBirthDate},
        {"1980-0-6-12:30", kNoSuchBirthDate},
        {"1980-5-65542-12:30", kNoSuchBirthDate},  // would be day 6 in 16 bits
        {"1980-5-6-24:0", kNoSuchBirthTime},
        {"1980-5-6-12:60", kNoSuchBirthTime},
        {"1980-5-6-12:-1", kNoSuchBirthTime},
        {"1980-13-40-25:61", kNoSuchBirthTime},
        {"1582-10-15-12:30", kBirthYearOutOfRange},
        {"1599-12-31-23:59", kBirthYearOutOfRange},
        {"2201-1-1-0:0", kBirthYearOutOfRange},
    };
    // Every moment gets the same name and sex, so each line must parse before its problem is
    // compared.
    for (const auto& c : cases) {
        const auto line = ParseBirthdayLine(std::string("张三 男 ") + c.moment);
        ASSERT_TRUE(line) << c.moment;
        EXPECT_EQ(BirthdayLineProblem(*line), c.problem) << c.moment;
    }
}

// The named city is matched inside the named province, so 杭州 gives city index 1 past 宁波 and
// carries its longitude. Three kinds of line fall back to province 34, 未知地, longitude 120,
// latitude 30 and no zone: a line without a place, one with a city not in the list, and one with a
// city but no province.
TEST(CaseOfBirthdayLine, PlaceMatching) {
    const PlaceList places = SmallPlaceList();
    const TRecordData found = CaseOfBirthdayLine(
        *ParseBirthdayLine("张三 男 1980-5-6-12:30 浙江省杭州市"), places, "家人");
    EXPECT_EQ(found.request.provinceIndex, kZhejiang);
    EXPECT_EQ(found.request.cityIndex, 1);
    EXPECT_EQ(found.request.placeText, "浙江省杭州市");
    EXPECT_FLOAT_EQ(found.request.longitude, 120.2f);
    EXPECT_EQ(found.request.tz, "Asia/Shanghai");
    EXPECT_EQ(found.request.isLunar, 0);
    // The category comes from the caller, and the remark text starts with a fixed prompt.
    EXPECT_EQ(found.className, "家人");
    EXPECT_EQ(found.remarkText, "输入自己的评语：");
    for (const char* text : {"张三 男 1980-5-6-12:30", "张三 男 1980-5-6-12:30 浙江省温州",
                             "张三 男 1980-5-6-12:30 杭州"}) {
        const TRecordData unknown = CaseOfBirthdayLine(*ParseBirthdayLine(text), places, "家人");
        EXPECT_EQ(unknown.request.provinceIndex, 34) << text;
        EXPECT_EQ(unknown.request.placeText, "未知地") << text;
        EXPECT_FLOAT_EQ(unknown.request.longitude, 120);
        EXPECT_FLOAT_EQ(unknown.request.latitude, 30);
        EXPECT_TRUE(unknown.request.tz.empty()) << text;
    }
}

// A line with a place reads its clock in the place's zone, summer time included, as a case
// added with that place does; one the zone skipped or repeated stays on Beijing time.
TEST(CaseOfBirthdayLine, AFoundPlaceBringsItsZone) {
    const PlaceList places = SmallPlaceList();
    const struct {
        const char* line;
        const char* tz;
    } cases[] = {
        {"夏令导入 男 1988-7-1-12:0 浙江省杭州", "Asia/Shanghai"},
        {"张三 男 1980-5-6-12:30 浙江省杭州市", "Asia/Shanghai"},
        {"跳过 男 1988-4-17-2:30 浙江省杭州", ""},
        {"两次 男 1988-9-11-1:30 浙江省杭州", ""},
        {"无地 男 1988-7-1-12:0", ""},
    };
    // The 1988-4-17 2:30 and 1988-9-11 1:30 lines are the skipped and repeated clocks, so they get
    // an empty tz. Every line, with a zone or without, keeps the fixed zone 8.
    for (const auto& c : cases) {
        const TRecordData record = CaseOfBirthdayLine(*ParseBirthdayLine(c.line), places, "家人");
        EXPECT_EQ(record.request.tz, c.tz) << c.line;
        EXPECT_EQ(record.request.zone, 8) << c.line;
    }
}

// A solar case is written as it stands, with the place text of its province and city. A lunar case
// goes through the given converter, whose fake answers month 6 for a date that is not leap, and
// with province 34 no place is written. With no converter the lunar case gives no line.
TEST(FormatBirthdayLine, LunarCasesAreWrittenWithTheirSolarDate) {
    TRecordData record = MakeCase("张三", 1980, 5, 6, 12, 30);
    EXPECT_EQ(FormatBirthdayLine(record, nullptr), "张三 男 1980-5-6-12:30 北京市东城");
    record.request.isLunar = 1;
    record.request.isMale = 0;
    record.request.provinceIndex = 34;
    const LunarToSolarFn fake = [](const TDateRec&, bool leap, TDateRec& solar) {
        solar = {1980, static_cast<std::int16_t>(leap ? 7 : 6), 18, 0, 0};
        return true;
    };
    EXPECT_EQ(FormatBirthdayLine(record, fake), "张三 女 1980-6-18-12:30");
    EXPECT_FALSE(FormatBirthdayLine(record, nullptr));
}

// The category is the file name without its folder and extension; a name one character past ten
// gives none.
TEST(BirthdayFileCategory, NameWithoutExtension) {
    EXPECT_EQ(BirthdayFileCategory("/x/家人.txt"), "家人");
    EXPECT_EQ(BirthdayFileCategory("/x/一二三四五六七八九十.txt"), "一二三四五六七八九十");
    EXPECT_EQ(BirthdayFileCategory("/x/一二三四五六七八九十a.txt"), std::nullopt);
}

class BirthdayImportTest : public testing::StoreTest {};

// The byte order mark and the unreadable "short" line are skipped, so each import adds two cases.
// All four cases share one name and moment: the first comment file takes the bare base, and the
// later ones get _0, _1 and _2 appended, each written to disk. The file's category joins the end
// of the category list, and a file whose name is too long for a category imports nothing.
TEST_F(BirthdayImportTest, ImportTwiceGivesDistinctCommentFiles) {
    const std::string file = folder.File("朋友.txt");
    const std::string content =
        "\xEF\xBB\xBF张三 男 1980-5-6-12:30 浙江省杭州市\r\n张三 男 1980-5-6-12:30\r\nshort\r\n";
    ASSERT_TRUE(WriteFileAtomically(file, content));
    CaseExchange exchange(store, nullptr);
    EXPECT_EQ(exchange.ImportBirthdayFile(file, SmallPlaceList()), 2);
    // The mark is skipped in what is read; the user's file is not touched.
    EXPECT_EQ(ReadFileBytes(file), content);
    EXPECT_EQ(exchange.ImportBirthdayFile(file, SmallPlaceList()), 2);
    std::vector<std::string> names;
    for (std::int32_t id = 1; id <= 4; ++id) {
        TRecordData record;
        ASSERT_TRUE(store.ReadCase(id, record));
        EXPECT_EQ(record.className, "朋友");
        names.push_back(record.remarkFile);
        EXPECT_TRUE(FindCommentFile(store.ProgramFolder(), record.remarkFile)) << record.remarkFile;
    }
    EXPECT_EQ(names, (std::vector<std::string>{"张三_198005061230", "张三_198005061230_0",
                                               "张三_198005061230_1", "张三_198005061230_2"}));
    std::vector<std::string> categories;
    ASSERT_TRUE(store.ReadCategories(categories));
    EXPECT_EQ(categories.back(), "朋友");

    const std::string longName = folder.File("一二三四五六七八九十a.txt");
    ASSERT_TRUE(WriteFileAtomically(longName, "张三 男 1980-5-6-12:30\r\n"));
    EXPECT_EQ(exchange.ImportBirthdayFile(longName, SmallPlaceList()), 0);
}

TEST_F(BirthdayImportTest, LinesEndInCrLfLfOrCrAlone) {
    const std::string file = folder.File("朋友.txt");
    ASSERT_TRUE(WriteFileAtomically(
        file, "张三 男 1980-5-6-12:30\r李四 女 1981-6-7-8:9\n王五 男 1982-7-8-9:10\r\n坏行\r\r"));
    CaseExchange exchange(store, nullptr);
    EXPECT_EQ(exchange.ImportBirthdayFile(file, SmallPlaceList()), 3);
    ASSERT_EQ(exchange.Skipped().size(), 1u);
    EXPECT_EQ(exchange.Skipped()[0].reason, "无法识别");
    EXPECT_EQ(exchange.Skipped()[0].count, 1);
    EXPECT_EQ(exchange.Skipped()[0].lines, std::vector<int>{4});
    TRecordData second;
    ASSERT_TRUE(store.ReadCase(2, second));
    EXPECT_EQ(second.request.name, "李四");
    EXPECT_EQ(second.request.minute, 9);

    // A file that cannot be read returns -1, unlike the 0 for a file with nothing to import, and
    // the error names its path.
    EXPECT_EQ(exchange.ImportBirthdayFile(folder.File("没有.txt"), SmallPlaceList()), -1);
    EXPECT_EQ(exchange.GetLastError(), "无法读取生日文件：" + folder.File("没有.txt"));
}

// The file's text in UTF-16 with its mark; the test texts are all in the Basic Multilingual Plane.
std::string Utf16WithMark(std::string_view utf8, bool littleEndian) {
    std::string out = littleEndian ? "\xFF\xFE" : "\xFE\xFF";
    for (std::size_t pos = 0; pos < utf8.size();) {
        const std::size_t length = Utf8SequenceLength(utf8, pos);
        const char32_t unit = Utf8Decode(utf8, pos, length);
        const char high = static_cast<char>(unit >> 8);
        const char low = static_cast<char>(unit & 0xFF);
        out += littleEndian ? std::string{low, high} : std::string{high, low};
        pos += length;
    }
    return out;
}

// The same file name is rewritten for each encoding while cases pile up in one store, so each
// round reads the next two ids.
TEST_F(BirthdayImportTest, EachEncodingIsReadAsWhatItIs) {
    const std::string text = "张三 男 1980-5-6-12:30 浙江省杭州市\r\n李四 女 1981-6-7-8:9\r\n";
    const struct {
        const char* encoding;
        std::string bytes;
    } files[] = {
        {"UTF-8 with mark", "\xEF\xBB\xBF" + text},
        {"UTF-16LE with mark", Utf16WithMark(text, true)},
        {"UTF-16BE with mark", Utf16WithMark(text, false)},
        {"GBK", Utf8ToGbk(text)},
    };
    CaseExchange exchange(store, nullptr);
    std::int32_t id = 0;
    for (const auto& f : files) {
        const std::string file = folder.File("朋友.txt");
        ASSERT_TRUE(WriteFileAtomically(file, f.bytes));
        EXPECT_EQ(exchange.ImportBirthdayFile(file, SmallPlaceList()), 2) << f.encoding;
        EXPECT_TRUE(exchange.Skipped().empty()) << f.encoding;
        TRecordData first;
        TRecordData second;
        ASSERT_TRUE(store.ReadCase(++id, first));
        ASSERT_TRUE(store.ReadCase(++id, second));
        EXPECT_EQ(first.request.name, "张三") << f.encoding;
        EXPECT_EQ(first.request.cityIndex, 1) << f.encoding;
        EXPECT_EQ(first.request.placeText, "浙江省杭州市") << f.encoding;
        EXPECT_EQ(second.request.name, "李四") << f.encoding;
        EXPECT_EQ(second.request.minute, 9) << f.encoding;
        EXPECT_EQ(second.className, "朋友") << f.encoding;
    }
}

TEST_F(BirthdayImportTest, SkippedLinesAreListedByNumberAndReason) {
    const std::string file = folder.File("朋友.txt");
    ASSERT_TRUE(WriteFileAtomically(file,
                                    "张三 男 1980-5-6-12:30\r\n"
                                    "李四 女 2023-2-29-8:9\r\n"
                                    "\r\n"
                                    "坏行\r\n"
                                    "王五 男 1582-10-10-9:10\r\n"
                                    "赵六 女 1980-5-6-25:61\r\n"));
    CaseExchange exchange(store, nullptr);
    EXPECT_EQ(exchange.ImportBirthdayFile(file, SmallPlaceList()), 1);
    ASSERT_EQ(exchange.Skipped().size(), 3u);
    EXPECT_EQ(exchange.Skipped()[0].reason, "日期不存在");
    EXPECT_EQ(exchange.Skipped()[0].count, 2);
    EXPECT_EQ(exchange.Skipped()[0].lines, (std::vector<int>{2, 5}));
    EXPECT_EQ(
        BirthdayImportSummary(1, exchange.Skipped(), exchange.FixedZoneCases()),
        "共导入 1 个案例，跳过 4 行：第 2、5 行日期不存在；第 4 行无法识别；第 6 行时间不存在，"
        "其中 1 个案例的出生地不明或没有时区，按东八区（UTC+8）读入");
    EXPECT_EQ(store.GetLastId(), 1);
}

// At most twenty line numbers of one note are listed before "等 45 行", and notes that carry a file
// name are prefixed with it. BirthdaysImportedMessage is the same summary with a closing request
// to restart.
TEST(BirthdayImportSummary, ListsTwentyLinesOfAFileThenHowManyMore) {
    std::vector<int> many;
    for (int line = 1; line <= 45; ++line) many.push_back(line);
    const std::vector<SkipNote> notes = {{"无法识别", 45, many, "a.txt"},
                                         {"日期不存在", 1, {3}, "b.txt"}};
    EXPECT_EQ(BirthdayImportSummary(0, {}, 0), "共导入 0 个案例");
    EXPECT_EQ(
        BirthdayImportSummary(7, notes, 0),
        "共导入 7 个案例，跳过 46 行：a.txt 第 1、2、3、4、5、6、7、8、9、10、11、12、13、14、"
        "15、16、17、18、19、20 等 45 行无法识别；b.txt 第 3 行日期不存在");
    EXPECT_EQ(BirthdaysImportedMessage(7, {notes[1]}, 0),
              "共导入 7 个案例，跳过 1 行：b.txt 第 3 行日期不存在！请重启软件！");
}

// A file that gives no case adds neither a case nor its category, and says why.
TEST_F(BirthdayImportTest, AFileWithoutACaseAddsNothing) {
    // Categories are read first so the test can show that a failed import adds none.
    std::vector<std::string> before;
    ASSERT_TRUE(store.ReadCategories(before));
    const struct {
        const char* content;
        const char* error;
    } files[] = {
        {"", "生日文件中没有可以导入的案例！"},
        {"李四 女 2023-2-29-8:9\r\n坏行\r\n",
         "生日文件中没有可以导入的案例，跳过 2 行：第 1 行日期不存在；第 2 行无法识别！"},
    };
    CaseExchange exchange(store, nullptr);
    for (const auto& f : files) {
        const std::string file = folder.File("同学.txt");
        ASSERT_TRUE(WriteFileAtomically(file, f.content));
        // An import with no cases returns 0, and the error carries the skipped lines, if any.
        EXPECT_EQ(exchange.ImportBirthdayFile(file, SmallPlaceList()), 0) << f.content;
        EXPECT_EQ(exchange.GetLastError(), f.error);
    }
    std::vector<std::string> after;
    ASSERT_TRUE(store.ReadCategories(after));
    EXPECT_EQ(after, before);
    EXPECT_EQ(store.GetLastId(), 0);
}

// A run killed in the middle of a long import leaves no case and, once the store is opened
// again, no comment file behind.
TEST_F(BirthdayImportTest, AKilledImportLeavesNoOrphanCommentFiles) {
    const std::string file = folder.File("很多.txt");
    std::string lines;
    // Forty thousand lines keep the child importing long enough to be killed part way.
    for (int i = 0; i < 40000; ++i) lines += "人" + std::to_string(i) + " 男 1980-5-6-12:30\r\n";
    ASSERT_TRUE(WriteFileAtomically(file, lines));
    const pid_t child = ::fork();
    ASSERT_NE(child, -1);
    // The child runs the import on the same store files and leaves with _exit, so it never returns
    // into the test framework.
    if (child == 0) {
        CaseExchange exchange(store, nullptr);
        exchange.ImportBirthdayFile(file, SmallPlaceList());
        ::_exit(0);
    }
    // Kill it once a good share of its comment files has been written.
    const auto commentFiles = [&] {
        std::error_code error;
        std::size_t count = 0;
        for (std::filesystem::directory_iterator it(CommentFolder(folder.Path().string()), error),
             end;
             !error && it != end; it.increment(error)) {
            ++count;
        }
        return count;
    };
    // Waits up to 6000 times 10 ms, 60 seconds in all, for 2000 comment files to appear.
    for (int wait = 0; wait < 6000 && commentFiles() < 2000; ++wait) ::usleep(10000);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the import ended before it could be killed";
    ASSERT_GE(commentFiles(), 2000u);

    // Opening the store again must find no committed case, and must remove the comment files the
    // killed import left.
    MRecordBase reopened;
    ASSERT_EQ(reopened.Open(store.DatabasePath(), store.ProgramFolder(), false), 0);
    EXPECT_EQ(reopened.GetLastId(), 0);
    EXPECT_EQ(commentFiles(), 0u);
}

// Only 家人 is chosen first, so 李四 of 历史人物 is not written, and the lunar 王五 is written with the fake
// converter's 1980-6-18. Importing that file back adds ids 4 and 5, and 王五 returns as a solar case
// in zone 8. A target under the database file, which cannot be a folder, gives -1.
TEST_F(BirthdayImportTest, ExportedFilesImportBack) {
    Add(MakeCase("张三", 1980, 5, 6, 12, 30, "家人"));
    Add(MakeCase("李四", 1990, 1, 2, 3, 4, "历史人物", false));
    TRecordData lunar = MakeCase("王五", 1980, 5, 6, 8, 0, "家人");
    lunar.request.isLunar = 1;
    Add(lunar);
    const LunarToSolarFn fake = [](const TDateRec&, bool, TDateRec& solar) {
        solar = {1980, 6, 18, 0, 0};
        return true;
    };
    CaseExchange exchange(store, fake);
    const std::string out = folder.File("out");
    EXPECT_EQ(exchange.ExportBirthdayFiles(out, {"家人"}, false), 2);
    EXPECT_EQ(ReadFileBytes(out + "/家人.txt"),
              "张三 男 1980-5-6-12:30 北京市东城\r\n王五 男 1980-6-18-8:0 北京市东城\r\n");
    EXPECT_FALSE(std::filesystem::exists(out + "/历史人物.txt"));
    EXPECT_EQ(exchange.ExportBirthdayFiles(out, {}, true), 3);
    EXPECT_EQ(exchange.ImportBirthdayFile(out + "/家人.txt", SmallPlaceList()), 2);
    TRecordData back;
    ASSERT_TRUE(store.ReadCase(5, back));
    EXPECT_EQ(back.request.isLunar, 0);
    EXPECT_EQ(back.request.month, 6);
    EXPECT_EQ(back.request.day, 18);
    EXPECT_EQ(back.request.zone, 8);
    EXPECT_EQ(exchange.ExportBirthdayFiles(folder.File("tavrel.db") + "/x", {}, true), -1);
}

}  // namespace
}  // namespace tavrel

namespace tavrel {
namespace {

// A birthday line has no zone, coordinates or events; the export says whose it could not carry.
TEST_F(BirthdayImportTest, TheExportNamesTheCasesWhoseZonePlaceOrEventsAreLost) {
    // 1995 had no summer time, so 赵六's zone reads back the same and is no loss, while 李四's 1988
    // zone is lost. 王五 loses both his zone and his custom coordinates, and 赵六, id 2, loses the
    // event added to him. The summary lists events, zones and coordinates in that order, with
    // names and ids.
    TRecordData plain = MakeCase("张三", 1980, 5, 6, 12, 30, "家人");
    TRecordData quiet = MakeCase("赵六", 1995, 5, 6, 12, 30, "家人");
    quiet.request.tz = "Asia/Shanghai";  // no summer time in 1995: read back the same
    TRecordData summer = MakeCase("李四", 1988, 6, 20, 11, 30, "家人");
    summer.request.tz = "Asia/Shanghai";
    TRecordData abroad = MakeCase("王五", 1990, 1, 2, 3, 4, "家人");
    abroad.request.tz = "America/New_York";
    abroad.request.provinceIndex = kCustomProvince;
    abroad.request.longitude = -74;
    abroad.request.latitude = 40.7F;
    for (TRecordData* record : {&plain, &quiet, &summer, &abroad}) ASSERT_NE(Add(*record), -1);
    ASSERT_TRUE(store.AddCaseEvent({2, 2015, 6, 1, -1, 0, "婚姻", "结婚"}));
    CaseExchange exchange(store, nullptr);
    EXPECT_EQ(exchange.ExportBirthdayFiles(folder.File("out"), {}, true), 4);
    ASSERT_EQ(exchange.Losses().size(), 3u);
    EXPECT_EQ(LossSummary(exchange.Losses()),
              "1 个案例的事件（生日文件不记事件）未能写入：赵六（2）\n"
              "2 个案例的时区（生日文件只按北京时间读回）未能写入：李四（3）、王五（4）\n"
              "1 个案例的地点坐标（自定义或世界地名，读回时按地名重新查找）未能写入：王五（4）\n");
}

}  // namespace
}  // namespace tavrel
