/*
 * Drives the db chart-index, chart-search and chart-stats subcommands end to end and checks their
 * exit status and the start of their text or JSON output. Every command goes through Cli, which
 * points the tool at this fixture's temporary folder, so the four cases SetUp adds, the chart
 * index and the SQLite file that one test edits directly all live in one store. Tests expect
 * status 0 on success and 2 on a usage error. Most output checks are prefix tests written as
 * rfind(text, 0) == 0. Several tests rely on search and stats bringing the index up to date
 * themselves.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "records/sqlite_shell.h"
#include "support/cli_run.h"
#include "support/temp_folder.h"

namespace tavrel::cli {
namespace {

using testing::CliRun;

class DbResearchCommandTest : public ::testing::Test {
  protected:
    // Adds the cases in order, so they get ids 1 to 4. Later tests depend on this: 丁 is id 4, 乙 is
    // id 2, and the category split is two 科学家 against two 客户.
    void SetUp() override {
        // Two 庚辰 births among the scientists, two others; 2000-01-01 is a 戊午 day.
        for (const auto& [name, date, category] : {std::tuple{"甲", "2000-06-01 08:00", "科学家"},
                                                   std::tuple{"乙", "2000-07-01 09:00", "科学家"},
                                                   std::tuple{"丙", "1990-06-01 10:00", "客户"},
                                                   std::tuple{"丁", "2000-01-01 12:00", "客户"}}) {
            // A fatal failure here ends SetUp, and googletest then skips the test body.
            ASSERT_EQ(
                Cli({"db", "add", "--name", name, "--date", date, "--category", category}).status,
                0);
        }
    }
    // Passing the same root on every call lets later commands in a test see what earlier ones
    // stored or indexed.
    CliRun Cli(const std::vector<std::string>& words) { return testing::Cli(words, Root()); }
    std::string Root() const { return folder.Path().string(); }

    tavrel::testing::TempFolder folder;
};

TEST_F(DbResearchCommandTest, IndexesOnceAndSaysWhatItDid) {
    CliRun run = Cli({"db", "chart-index", "--json"});
    ASSERT_EQ(run.status, 0) << run.err;
    // The prefix stops just before the elapsed seconds, because that value changes from run to
    // run. The first run casts all four cases and keeps none.
    EXPECT_EQ(run.out.rfind("{\"cases\": 4, \"kept\": 0, \"cast\": 4, \"removed\": 0, \"failed\": "
                            "[], \"not_cast\": [], \"rebuilt\": false, \"seconds\": ",
                            0),
              0u)
        << run.out;
    // The second run finds the index current, so all four are kept and none are cast. The text
    // form pads each label to ten columns.
    run = Cli({"db", "chart-index", "--threads", "1"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out.rfind("cases     4\nkept      4\ncast      0\nremoved   0\n", 0), 0u)
        << run.out;
    // Zero threads is refused as a usage error.
    EXPECT_EQ(Cli({"db", "chart-index", "--threads", "0"}).status, 2);
}

TEST_F(DbResearchCommandTest, SearchesByFeaturesIndexingFirst) {
    // The search builds the index itself, because no chart-index ran before it. No sex was given
    // to db add, and the output shows the case as male.
    CliRun run = Cli({"db", "chart-search", "--where", "日柱 = 戊午", "--json"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out,
              "{\"count\": 1, \"cases\": [{\"id\": 4, \"name\": \"丁\", \"category\": \"客户\", "
              "\"sex\": \"male\", \"pillars\": \"己卯 丙子 戊午 戊午\"}], \"not_cast\": []}\n");
    // The two conditions must both hold. 乙 is also a 庚辰 科学家, but by the expected output only 甲
    // passes the second condition. The summary counts against all four stored cases.
    run = Cli({"db", "chart-search", "--where", "年柱 = 庚辰", "--where", "太阳 在 申",
               "--category", "科学家"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("1 of 4 cases"), std::string::npos) << run.out;
    // Text rows start with the id, name, category and year pillar, separated by two spaces.
    EXPECT_EQ(run.out.rfind("1  甲  科学家  庚辰 ", 0), 0u) << run.out;
    // Keywords narrow it as db find does: the 庚辰 births of 2000 in July.
    run = Cli({"db", "chart-search", "--where", "年柱 = 庚辰", "--find", "7月", "--json"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out.rfind("{\"count\": 1, \"cases\": [{\"id\": 2,", 0), 0u) << run.out;
}

TEST_F(DbResearchCommandTest, AWordNotUnderstoodIsAUsageErrorNamingIt) {
    // Each entry pairs the arguments with a fragment that must appear somewhere in stderr.
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{"db", "chart-search", "--where", "金牛 在 命宫"}, "不认识的星曜：金牛"},
        {{"db", "chart-search", "--where", "太阳 冲 月亮"}, "不认识的关系或相位：冲"},
        {{"db", "chart-search", "--where", "太阳 在 天宫"}, "不认识的宫位、宫支或星宿：天宫"},
        {{"db", "chart-search"}, "needs --where"},
        {{"db", "chart-stats", "--grid", "palaces", "--where", "水星 逆"}, "either --where or"},
        {{"db", "chart-stats", "--grid", "houses"}, "--grid is palaces, mansions or signs"},
        {{"db", "chart-stats", "--where", "水星 逆", "--csv", "x.csv"}, "go with --grid"},
    };
    for (const auto& [words, expected] : cases) {
        const CliRun run = Cli(words);
        // The expected fragment is streamed so that a failure shows which case broke.
        EXPECT_EQ(run.status, 2) << expected;
        EXPECT_NE(run.err.find(expected), std::string::npos) << run.err;
    }
}

TEST_F(DbResearchCommandTest, ComparesACategoryWithTheRest) {
    // Both scientists are 庚辰, neither of the others: Fisher's exact test of [[2, 0], [0, 2]]
    // gives 1/3.
    const CliRun run =
        Cli({"db", "chart-stats", "--where", "年柱 = 庚辰", "--category", "科学家", "--json"});
    ASSERT_EQ(run.status, 0) << run.err;
    // A share of 1 is 2 hits out of 2 cases.
    EXPECT_NE(run.out.find("\"group\": {\"n\": 2, \"hits\": 2, \"share\": 1"), std::string::npos)
        << run.out;
    // With --category, the control is the rest of the store: the two 客户, neither of them 庚辰.
    EXPECT_NE(
        run.out.find("\"control\": {\"kind\": \"rest\", \"keeps\": \"数据库中本组以外的命例\", "
                     "\"n\": 2, \"hits\": 0, \"share\": 0"),
        std::string::npos)
        << run.out;
    // Katz's interval with half a hit added on both sides, 5 × e^(−1.96 √(1/2.5 − 1/3 + 1/0.5 −
    // 1/3)) below; no bound above, as the control has no hit.
    EXPECT_NE(run.out.find("\"ratio_ci95\": [0.37871377"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find(", null], \"p_value\": "), std::string::npos) << run.out;
    // A permutation p-value is reported beside the exact test's.
    EXPECT_NE(run.out.find("\"permutation\": {\"p_value\": "), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\"p_value\": 0.33333"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\"test\": \"fisher\""), std::string::npos) << run.out;
}

TEST_F(DbResearchCommandTest, TheWholeStoreIsComparedWithMomentsMadeFromIt) {
    struct TControlCase {
        std::vector<std::string> control;
        const char* kind;
    };
    // Giving no --control and giving random both report shuffle. same-year and even report their
    // own names.
    for (const TControlCase& c :
         {TControlCase{{}, "shuffle"}, TControlCase{{"--control", "random"}, "shuffle"},
          TControlCase{{"--control", "same-year"}, "same-year"},
          TControlCase{{"--control", "even"}, "even"}}) {
        std::vector<std::string> words = {"db", "chart-stats", "--where", "水星 逆", "--samples",
                                          "40", "--seed",      "3",       "--json"};
        // The control options follow --json, so the order of options does not matter.
        words.insert(words.end(), c.control.begin(), c.control.end());
        const CliRun run = Cli(words);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_NE(run.out.find("\"group\": {\"n\": 4,"), std::string::npos) << run.out;
        EXPECT_NE(
            run.out.find("\"control\": {\"kind\": \"" + std::string(c.kind) + "\", \"keeps\": "),
            std::string::npos)
            << run.out;
        // The requested sample count and seed are echoed back in the JSON.
        EXPECT_NE(run.out.find("\"n\": 40, \"seed\": 3,"), std::string::npos) << run.out;
    }
    // Without --seed, the text output shows seed 1.
    const CliRun text = Cli({"db", "chart-stats", "--where", "水星 逆", "--samples", "40"});
    ASSERT_EQ(text.status, 0) << text.err;
    EXPECT_NE(text.out.find("control   shuffle, seed 1: 本组的出生日期、钟点与地点随机重组"),
              std::string::npos)
        << text.out;
    // Asking for the rest as a control without a --category exits with status 1, not the usage
    // status 2.
    EXPECT_EQ(Cli({"db", "chart-stats", "--where", "水星 逆", "--control", "rest"}).status, 1);
}

TEST_F(DbResearchCommandTest, BadStudyOptionsAreUsageErrorsAndWriteNothing) {
    // The ranges are inclusive. Both 0 and 10000001 fall outside --samples, while --permutations
    // allows 0.
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{"--samples", "0"}, "--samples is a whole number 1..10000000"},
        {{"--samples", "-5"}, "--samples is a whole number 1..10000000"},
        {{"--samples", "10000001"}, "--samples is a whole number 1..10000000"},
        {{"--control", "bogus"}, "--control is shuffle, same-year, rest or even"},
        {{"--seed", "abc"}, "--seed is a whole number 0..2147483647"},
        {{"--seed", "-1"}, "--seed is a whole number 0..2147483647"},
        {{"--permutations", "x"}, "--permutations is a whole number 0..10000000"},
    };
    for (const auto& [options, expected] : cases) {
        std::vector<std::string> words = {"db", "chart-stats", "--where", "水星 逆"};
        words.insert(words.end(), options.begin(), options.end());
        const CliRun run = Cli(words);
        EXPECT_EQ(run.status, 2) << expected;
        EXPECT_NE(run.err.find(expected), std::string::npos) << run.err;
    }
    // Only bonferroni and fdr are accepted as rules, so holm is refused.
    const CliRun rule = Cli({"db", "chart-stats", "--grid", "signs", "--rule", "holm"});
    EXPECT_EQ(rule.status, 2);
    EXPECT_NE(rule.err.find("--rule is bonferroni or fdr"), std::string::npos) << rule.err;
    // Not even the index was brought up to date.
    const CliRun index = Cli({"db", "chart-index", "--json"});
    EXPECT_EQ(index.out.rfind("{\"cases\": 4, \"kept\": 0, \"cast\": 4,", 0), 0u) << index.out;
}

TEST_F(DbResearchCommandTest, CasesThatCannotBeCastAreNamedNotDropped) {
    // The case is added fifth with no category, so it gets id 5.
    ASSERT_EQ(Cli({"db", "add", "--name", "戊", "--date", "2001-01-01 12:00"}).status, 0);
    bool ok = false;
    // The year is written straight into the case_data table, past the CLI's own checks. The shell
    // reports its success through ok.
    tavrel::testing::SqliteShell(folder.File("dat/tavrel.db"),
                                 "update case_data set dateY=1500 where id=5;", &ok);
    ASSERT_TRUE(ok);
    CliRun run = Cli({"db", "chart-search", "--where", "日柱 = 戊午", "--json"});
    ASSERT_EQ(run.status, 0) << run.err;
    // The case that cannot be cast is listed with its id and a reason, and the search still
    // succeeds.
    EXPECT_NE(run.out.find("\"not_cast\": [{\"id\": 5, \"reason\": \""), std::string::npos)
        << run.out;
    run = Cli({"db", "chart-stats", "--where", "日柱 = 戊午"});
    ASSERT_EQ(run.status, 0) << run.err;
    // In text form, the stats output names each left-out case on an indented line under the count.
    EXPECT_NE(run.out.find("left out 1 stored cases that cannot be cast:\n  5  "),
              std::string::npos)
        << run.out;
}

TEST_F(DbResearchCommandTest, OneOffSettingsLeaveTheStoresIndex) {
    // Builds the index first, so that the check at the end can show it untouched.
    ASSERT_EQ(Cli({"db", "chart-index"}).status, 0);
    const std::string other = folder.File("other.ini");
    // A settings file that applies to this one search only.
    std::ofstream(other) << "[tavrel]\nmgong=1\n";
    const CliRun run =
        Cli({"db", "chart-search", "--where", "日柱 = 戊午", "--settings", other, "--json"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out.rfind("{\"count\": 1,", 0), 0u) << run.out;
    const CliRun index = Cli({"db", "chart-index", "--json"});
    // After the one-off search the index still keeps all four and casts none, so the other
    // settings neither replaced nor recast the stored charts.
    EXPECT_EQ(index.out.rfind("{\"cases\": 4, \"kept\": 4, \"cast\": 0, \"removed\": 0,", 0), 0u)
        << index.out;
}

TEST_F(DbResearchCommandTest, AGridIsWrittenAsCsvAndPicture) {
    const std::string csv = folder.File("grid.csv");
    const std::string picture = folder.File("grid.png");
    const CliRun run = Cli({"db", "chart-stats", "--grid", "mansions", "--category", "科学家",
                            "--csv", csv, "--out", picture, "--json"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("\"grid\": \"mansions\""), std::string::npos);
    EXPECT_NE(run.out.find("\"warning\": \"注意："), std::string::npos);
    EXPECT_NE(run.out.find("\"q_value\": "), std::string::npos);
    EXPECT_NE(run.out.find("\"bonferroni\": false"), std::string::npos);
    // Without --rule, the rule reported is bonferroni.
    EXPECT_NE(run.out.find("\"rule\": \"bonferroni\""), std::string::npos);
    std::ifstream table(csv);
    std::string header;
    std::getline(table, header);
    std::size_t lines = 0;
    for (std::string line; std::getline(table, line);) ++lines;
    // One data row per cell after the header, 14 × 28 = 392 rows. The header is streamed to help
    // diagnose a mismatch.
    EXPECT_EQ(lines, 14u * 28u) << header;
    std::ifstream image(picture, std::ios::binary);
    std::string signature(8, '\0');
    image.read(signature.data(), 8);
    // The standard eight-byte PNG file signature.
    EXPECT_EQ(signature, "\x89PNG\r\n\x1a\n");
}

}  // namespace
}  // namespace tavrel::cli
