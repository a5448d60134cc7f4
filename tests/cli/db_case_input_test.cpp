/*
 * Checks how db add and db update take a birth entry's place, date and text fields. They run
 * against a data root that holds only the shipped place file and an empty case database. The
 * fixture runs each command with that root. CastPlace and StoredPlace cut the place fields out of
 * a cast's JSON and out of a stored case's JSON so the two can be compared, and StoredCases counts
 * stored cases through db info. Refused input must leave the database as it was, which the tests
 * confirm by counting cases or by comparing db show output before and after.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "support/cli_run.h"
#include "support/temp_folder.h"

namespace tavrel::cli {
namespace {

using testing::CliRun;

// A data root with the shipped place file and an empty case database.
class DbCaseInputTest : public ::testing::Test {
  protected:
    // The dat folder is created first because copy_file does not create missing parent
    // directories.
    void SetUp() override {
        std::filesystem::create_directories(folder.File("dat"));
        std::filesystem::copy_file(TAVREL_SOURCE_DIR "/data/dat/address.ini",
                                   folder.File("dat/address.ini"));
    }
    CliRun Cli(const std::vector<std::string>& words) {
        return testing::Cli(words, folder.Path().string());
    }
    // The place fields of the birth entry a cast of these options uses.
    std::string CastPlace(std::vector<std::string> words) {
        words.insert(words.begin(), {"cast", "--settings", folder.File("set.ini")});
        words.push_back("--json");
        const CliRun run = Cli(words);
        EXPECT_EQ(run.status, 0) << run.err;
        return PlaceFields(run.out);
    }
    std::string StoredPlace(int id) {
        const CliRun run = Cli({"db", "show", std::to_string(id), "--json"});
        EXPECT_EQ(run.status, 0) << run.err;
        return PlaceFields(run.out);
    }
    // The slice runs from the province key to the closing quote of the place value. The key plus
    // its opening quote is 10 characters, so +10 starts the quote search inside the value. When
    // province is missing, the whole JSON is returned so that the mismatch gets printed.
    static std::string PlaceFields(const std::string& json) {
        const std::size_t from = json.find("\"province\"");
        const std::size_t to = json.find('"', json.find("\"place\": \"") + 10);
        return from == std::string::npos || to == std::string::npos
                   ? json
                   : json.substr(from, to + 1 - from);
    }
    // The key text "cases": plus its space is 9 characters, so stoi reads the number that follows.
    // A result of -1 marks output without that key.
    int StoredCases() {
        const CliRun run = Cli({"db", "info", "--json"});
        const std::size_t at = run.out.find("\"cases\": ");
        return at == std::string::npos ? -1 : std::stoi(run.out.substr(at + 9));
    }

    tavrel::testing::TempFolder folder;
};

TEST_F(DbCaseInputTest, AStoredCaseHasThePlaceTheCastResolves) {
    const std::vector<std::string> birth = {"--date", "1980-05-06 12:30", "--place", "北京市朝阳"};
    const std::string cast = CastPlace(birth);
    EXPECT_EQ(cast.find("\"province\": 34"), std::string::npos) << cast;
    std::vector<std::string> add = {"db", "add"};
    add.insert(add.end(), birth.begin(), birth.end());
    // In the empty database, the first added case gets id 1.
    ASSERT_EQ(Cli(add).status, 0);
    EXPECT_EQ(StoredPlace(1), cast);

    // An update that names a new place resolves it too; coordinates given keep the text as typed.
    ASSERT_EQ(Cli({"db", "update", "1", "--place", "浙江省杭州"}).status, 0);
    // The update re-resolves the new place to the same fields a cast of that place produces.
    EXPECT_EQ(StoredPlace(1), CastPlace({"--date", "1980-05-06 12:30", "--place", "浙江省杭州"}));
    ASSERT_EQ(
        Cli({"db", "update", "1", "--place", "某地", "--lon", "90:30", "--lat", "40:0"}).status, 0);
    EXPECT_NE(StoredPlace(1).find("\"lon\": 90.5, \"lat\": 40, \"place\": \"某地\""),
              std::string::npos);

    // A place the file does not know is refused as the cast refuses it, and nothing is stored.
    const CliRun unknown = Cli({"db", "add", "--date", "1980-05-06 12:30", "--place", "火星"});
    EXPECT_EQ(unknown.status, 1);
    EXPECT_EQ(StoredCases(), 1);
}

// A name two countries share alike is refused with the candidates until a country settles it;
// bad names and countries are usage errors. Nothing is stored either way.
TEST_F(DbCaseInputTest, AnAmbiguousOrBadPlaceIsRefusedAndNothingStored) {
    const std::vector<std::string> birth = {"--date", "1980-05-06 12:30"};
    auto add = [&](std::vector<std::string> place) {
        std::vector<std::string> words = {"db", "add"};
        words.insert(words.end(), birth.begin(), birth.end());
        words.insert(words.end(), place.begin(), place.end());
        return Cli(words);
    };
    const CliRun ambiguous = add({"--place", "Richmond"});
    EXPECT_EQ(ambiguous.status, 2);
    // The message lists each candidate with its country code and zone and shows both ways to
    // settle the choice.
    EXPECT_EQ(ambiguous.err,
              "“Richmond”可指几个国家的地方，请加上国家（如 --place \"Richmond,美国\" 或 "
              "--country US）：\n"
              "  美国列治文 Richmond（弗吉尼亚州）  US  America/New_York\n"
              "  加拿大列治文 Richmond  CA  America/Vancouver\n");
    // Each refusal is a usage error, and stderr must be exactly the message plus a newline.
    const struct {
        std::vector<std::string> place;
        const char* message;
    } refused[] = {
        {{"--place", ""}, "--place: 地名是空的"},
        {{"--place", std::string(10000, 'x')}, "--place: 地名太长：最多 100 个字符"},
        {{"--place", "伦敦", "--country", "QQ"}, "--place: 没有叫“QQ”的国家或地区"},
        {{"--place", "伦敦,火星国"}, "--place: 没有叫“火星国”的国家或地区"},
        {{"--place", "London伦敦"}, "--place: 地名“London伦敦”混用了汉字和拉丁字母，请只用一种"},
    };
    for (const auto& [place, message] : refused) {
        SCOPED_TRACE(message);
        const CliRun run = add(place);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err, std::string(message) + "\n");
    }
    // A country with no place to narrow would be dropped without a word.
    const CliRun lone = add({"--country", "CA"});
    EXPECT_EQ(lone.status, 2);
    EXPECT_NE(lone.err.find("--country narrows the look-up of --place"), std::string::npos);
    // Neither the ambiguous name nor any of the refusals above stored a case.
    EXPECT_EQ(StoredCases(), 0);

    // A --country code and a ",country" suffix on the name settle the same ambiguity.
    const std::vector<std::string> settled[] = {{"--place", "Richmond", "--country", "CA"},
                                                {"--place", "Richmond,加拿大"}};
    for (const std::vector<std::string>& place : settled) {
        std::vector<std::string> words = birth;
        words.insert(words.end(), place.begin(), place.end());
        EXPECT_NE(CastPlace(words).find("\"place\": \"加拿大列治文\""), std::string::npos);
    }
    ASSERT_EQ(add({"--place", "Richmond", "--country", "CA"}).status, 0);
    EXPECT_EQ(StoredCases(), 1);
}

TEST_F(DbCaseInputTest, DatesTheCalendarDoesNotHaveAreRefused) {
    struct Case {
        std::vector<std::string> options;
        const char* message;
    };
    // The first three dates are missing from the solar calendar. No lunar month has a 31st day,
    // and --leap asks for a leap month that year lacks.
    const Case refused[] = {
        {{"--date", "2023-02-30 12:00"}, "不存在这个日期"},
        {{"--date", "2023-04-31 12:00"}, "不存在这个日期"},
        {{"--date", "1582-10-10 12:00"}, "不存在这个日期"},
        {{"--date", "1980-12-31 12:00", "--lunar"}, "不存在这个农历日期，无法转换到公历！"},
        {{"--date", "2024-05-01 12:00", "--lunar", "--leap"},
         "不存在这个农历日期，无法转换到公历！"},
    };
    for (const Case& c : refused) {
        std::vector<std::string> words = {"db", "add"};
        words.insert(words.end(), c.options.begin(), c.options.end());
        const CliRun run = Cli(words);
        EXPECT_EQ(run.status, 1) << c.options[1];
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.options[1] << run.err;
    }
    EXPECT_EQ(StoredCases(), 0);

    // The days beside the gap, a leap day and a leap month that exist are taken.
    for (const std::vector<std::string>& options :
         {std::vector<std::string>{"--date", "1582-10-04 12:00"},
          {"--date", "1582-10-15 12:00"},
          {"--date", "2024-02-29 12:00"},
          {"--date", "1500-02-29 12:00"},
          {"--date", "2023-02-29 12:00", "--lunar", "--leap"}}) {
        std::vector<std::string> words = {"db", "add"};
        words.insert(words.end(), options.begin(), options.end());
        const CliRun run = Cli(words);
        EXPECT_EQ(run.status, 0) << options[1] << run.err;
    }
    ASSERT_EQ(StoredCases(), 5);

    // An update to a missing date leaves the case as it was; so does turning a date lunar that
    // the lunar calendar lacks.
    const std::string before = Cli({"db", "show", "1", "--json"}).out;
    // 1582-10-05 lies in the gap, so the update of case 1 fails with status 1.
    EXPECT_EQ(Cli({"db", "update", "1", "--date", "1582-10-05 00:00"}).status, 1);
    // Case 6 is a solar 31 January. Read as a lunar date, day 31 cannot exist, so turning it lunar
    // is refused.
    ASSERT_EQ(Cli({"db", "add", "--date", "2023-01-31 12:00"}).status, 0);
    EXPECT_EQ(Cli({"db", "update", "6", "--lunar"}).status, 1);
    EXPECT_EQ(Cli({"db", "show", "1", "--json"}).out, before);
    // The refused update leaves case 6 solar.
    EXPECT_NE(Cli({"db", "show", "6", "--json"}).out.find("\"lunar\": false"), std::string::npos);
}

TEST_F(DbCaseInputTest, TextThatIsNotUtf8IsRefused) {
    // This stored case gives the update runs a target.
    ASSERT_EQ(Cli({"db", "add", "--date", "1980-05-06 12:30"}).status, 0);
    const std::string before = Cli({"db", "show", "1", "--json"}).out;
    for (const char* option : {"--name", "--place", "--category", "--comment"}) {
        // Each sample is a byte sequence that UTF-8 does not allow. Every one must be a usage
        // error for both add and update.
        for (const char* bad : {"\xFF", "评\xE8\xAF", "\xC0\xAF", "\xED\xA0\x80"}) {
            CliRun run = Cli({"db", "add", "--date", "1980-05-06 12:30", option, bad});
            EXPECT_EQ(run.status, 2) << option;
            EXPECT_NE(run.err.find(std::string(option) + " is not UTF-8 text"), std::string::npos)
                << run.err;
            run = Cli({"db", "update", "1", option, bad});
            EXPECT_EQ(run.status, 2) << option;
        }
    }
    // No add stored a case and no update changed case 1.
    EXPECT_EQ(StoredCases(), 1);
    EXPECT_EQ(Cli({"db", "show", "1", "--json"}).out, before);
}

}  // namespace
}  // namespace tavrel::cli
