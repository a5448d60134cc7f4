#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/cli_run.h"
#include "support/temp_folder.h"

namespace tavrel::cli {
namespace {

using testing::CliRun;

class DbResearchCommandTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Two 庚辰 births among the scientists, two others; 2000-01-01 is a 戊午 day.
        for (const auto& [name, date, category] : {std::tuple{"甲", "2000-06-01 08:00", "科学家"},
                                                   std::tuple{"乙", "2000-07-01 09:00", "科学家"},
                                                   std::tuple{"丙", "1990-06-01 10:00", "客户"},
                                                   std::tuple{"丁", "2000-01-01 12:00", "客户"}}) {
            ASSERT_EQ(
                Cli({"db", "add", "--name", name, "--date", date, "--category", category}).status,
                0);
        }
    }
    CliRun Cli(const std::vector<std::string>& words) { return testing::Cli(words, Root()); }
    std::string Root() const { return folder.Path().string(); }

    tavrel::testing::TempFolder folder;
};

TEST_F(DbResearchCommandTest, IndexesOnceAndSaysWhatItDid) {
    CliRun run = Cli({"db", "chart-index", "--json"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out.rfind("{\"cases\": 4, \"kept\": 0, \"cast\": 4, \"removed\": 0, \"failed\": "
                            "[], \"rebuilt\": false, \"seconds\": ",
                            0),
              0u)
        << run.out;
    run = Cli({"db", "chart-index", "--threads", "1"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out.rfind("cases     4\nkept      4\ncast      0\nremoved   0\n", 0), 0u)
        << run.out;
    EXPECT_EQ(Cli({"db", "chart-index", "--threads", "0"}).status, 2);
}

TEST_F(DbResearchCommandTest, SearchesByFeaturesIndexingFirst) {
    CliRun run = Cli({"db", "chart-search", "--where", "日柱 = 戊午", "--json"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out,
              "{\"count\": 1, \"cases\": [{\"id\": 4, \"name\": \"丁\", \"category\": \"客户\", "
              "\"sex\": \"male\", \"pillars\": \"己卯 丙子 戊午 戊午\"}]}\n");
    run = Cli({"db", "chart-search", "--where", "年柱 = 庚辰", "--where", "太阳 在 申",
               "--category", "科学家"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("1 of 4 cases"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.rfind("1  甲  科学家  庚辰 ", 0), 0u) << run.out;
    // Keywords narrow it as db find does: the 庚辰 births of 2000 in July.
    run = Cli({"db", "chart-search", "--where", "年柱 = 庚辰", "--find", "7月", "--json"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out.rfind("{\"count\": 1, \"cases\": [{\"id\": 2,", 0), 0u) << run.out;
}

TEST_F(DbResearchCommandTest, AWordNotUnderstoodIsAUsageErrorNamingIt) {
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
    EXPECT_NE(run.out.find("\"group\": {\"n\": 2, \"hits\": 2, \"share\": 1"), std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("\"control\": {\"kind\": \"rest\", \"n\": 2, \"hits\": 0, \"share\": 0"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("\"p_value\": 0.33333"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\"test\": \"fisher\""), std::string::npos) << run.out;
}

TEST_F(DbResearchCommandTest, TheWholeStoreIsComparedWithRandomMoments) {
    const CliRun run = Cli(
        {"db", "chart-stats", "--where", "水星 逆", "--samples", "40", "--seed", "3", "--json"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("\"group\": {\"n\": 4,"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\"control\": {\"kind\": \"random\", \"n\": 40,"), std::string::npos)
        << run.out;
    EXPECT_EQ(Cli({"db", "chart-stats", "--where", "水星 逆", "--control", "rest"}).status, 1);
}

TEST_F(DbResearchCommandTest, AGridIsWrittenAsCsvAndPicture) {
    const std::string csv = folder.File("grid.csv");
    const std::string picture = folder.File("grid.png");
    const CliRun run = Cli({"db", "chart-stats", "--grid", "mansions", "--category", "科学家",
                            "--csv", csv, "--out", picture, "--json"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("\"grid\": \"mansions\""), std::string::npos);
    EXPECT_NE(run.out.find("\"warning\": \"注意："), std::string::npos);
    std::ifstream table(csv);
    std::string header;
    std::getline(table, header);
    std::size_t lines = 0;
    for (std::string line; std::getline(table, line);) ++lines;
    EXPECT_EQ(lines, 14u * 28u) << header;
    std::ifstream image(picture, std::ios::binary);
    std::string signature(8, '\0');
    image.read(signature.data(), 8);
    EXPECT_EQ(signature, "\x89PNG\r\n\x1a\n");
}

}  // namespace
}  // namespace tavrel::cli
