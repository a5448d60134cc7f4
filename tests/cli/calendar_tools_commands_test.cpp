/*
 * Runs the command-line program through the Cli helper and checks the calendar and find-pillars
 * commands by their exit status and exact output. Each test passes argument words and reads
 * status, out and err from the returned CliRun. Across these tests the expected statuses split
 * three ways: 0 for success, 1 for input the calendar engine refuses, and 2 for malformed usage.
 * Both the JSON and the text form of a command are checked. The last test hands a found moment on
 * to a chart cast that runs inside a shipped data folder.
 */
#include <gtest/gtest.h>

#include "support/cli_run.h"
#include "support/shipped_data_folder.h"

namespace tavrel::cli {
namespace {

using testing::Cli;
using testing::CliRun;

TEST(CalendarToolsCommands, CalendarMonthAsJson) {
    const CliRun run = Cli({"calendar", "2023", "3", "--day", "22", "--time", "23:30", "--json"});
    ASSERT_EQ(run.status, 0) << run.err;
    // rfind with start position 0 can only match at offset 0, so this checks that the output
    // begins with the year, the month and the first day entry.
    EXPECT_EQ(run.out.rfind("{\"year\": 2023, \"month\": 3, \"days\": [{\"day\": 1, \"weekday\": "
                            "\"三\", \"lunar\": \"二月初十\", \"term\": null}, ",
                            0),
              0u)
        << run.out;
    EXPECT_NE(run.out.find("{\"day\": 6, \"weekday\": \"一\", \"lunar\": \"二月十五\", "
                           "\"term\": \"惊蛰\"}"),
              std::string::npos);
    // Day 22 falls in the leap second lunar month, so its lunar text carries the 闰 prefix.
    EXPECT_NE(run.out.find("{\"day\": 22, \"weekday\": \"三\", \"lunar\": \"闰二月初一\", "
                           "\"term\": null}"),
              std::string::npos);
    // The terms, title and pillars close the object; the trailing newline in the fragment pins
    // them as the very end of the output.
    EXPECT_NE(run.out.find("\"terms\": [{\"name\": \"惊蛰\", \"index\": 4, \"time\": "
                           "\"2023-03-06 04:36\"}, {\"name\": \"春分\", \"index\": 5, \"time\": "
                           "\"2023-03-21 05:24\"}], \"title\": \"[当代] 中国  公历纪元2023年  "
                           "【兔年】\", \"pillars\": {\"year\": \"癸卯\", \"month\": \"乙卯\", "
                           "\"day\": \"庚辰\", \"hour\": \"丙子\"}}\n"),
              std::string::npos)
        << run.out;
}

TEST(CalendarToolsCommands, CalendarTextAndRefusals) {
    const CliRun october = Cli({"calendar", "1582", "10"});
    ASSERT_EQ(october.status, 0) << october.err;
    EXPECT_EQ(october.out.rfind("1582年10月\n[明] 神宗 朱翊钧 万历10年  【马年】\n", 0), 0u);
    // October 1582 jumps from the 4th to the 15th, so the two days sit side by side in one row
    // with consecutive lunar days.
    EXPECT_NE(october.out.find("4        九月十八     15       九月十九"), std::string::npos);

    // A date the calendar lacks is an engine refusal (status 1), reported as a JSON error on
    // stdout when --json is given.
    const CliRun missing = Cli({"calendar", "2024", "4", "--day", "31", "--json"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.out, "{\"error\": \"不存在这个日期，请重新输入！\"}\n");
    // Year 0 is also status 1, but the text form writes its message to stderr.
    const CliRun yearZero = Cli({"calendar", "0", "1"});
    EXPECT_EQ(yearZero.status, 1);
    EXPECT_NE(yearZero.err.find("年份在-4713 到 9999年之间，并且没有公元0年"), std::string::npos);
    EXPECT_EQ(Cli({"calendar", "-4713", "1"}).status, 0);
    // A missing month, month 13 and 24:00 are usage errors (status 2), not engine refusals.
    for (const auto& words :
         std::vector<std::vector<std::string>>{{"calendar", "2024"},
                                               {"calendar", "2024", "13"},
                                               {"calendar", "2024", "1", "--time", "24:00"}}) {
        EXPECT_EQ(Cli(words).status, 2);
    }
}

TEST(CalendarToolsCommands, FindPillars) {
    const CliRun found = Cli({"find-pillars", "甲子", "丑", "甲子", "亥", "--json"});
    ASSERT_EQ(found.status, 0) << found.err;
    // The JSON text keeps the engine's \r\n line ends as escapes, while the plain form below
    // prints bare newlines.
    EXPECT_EQ(found.out,
              "{\"found\": true, \"moment\": \"1985-01-25 22:00\", \"text\": "
              "\"符合四柱：\\r\\n1985年 1月 25日 22时 0分\\r\\n\\r\\n\", \"male\": true}\n");
    // Starting at year -1, the first match falls in year 5, so the search runs forward from
    // --from.
    const CliRun early = Cli({"find-pillars", "甲子", "丑", "甲子", "亥", "--from", "-1"});
    EXPECT_EQ(early.out, "符合四柱：\n5年 1月 27日 22时 0分\n\n");
    const CliRun female = Cli({"find-pillars", "甲子", "丑", "甲子", "亥", "--female", "--json"});
    EXPECT_NE(female.out.find("\"male\": false}"), std::string::npos);

    // From 9950 no match is left before the year range ends; this still exits 0, with found false
    // and no male field.
    const CliRun none =
        Cli({"find-pillars", "甲子", "寅", "甲子", "子", "--from", "9950", "--json"});
    EXPECT_EQ(none.status, 0);
    EXPECT_EQ(none.out,
              "{\"found\": false, \"moment\": null, \"text\": "
              "\"没有符合的四柱，改变起始年反推，或许可以找到。\\r\\n\\r\\n\"}\n");

    // 甲丑 is not one of the sixty stem-branch pairs, so the year pillar is refused with status 1.
    const CliRun parity = Cli({"find-pillars", "甲丑", "寅", "甲子", "子", "--json"});
    EXPECT_EQ(parity.status, 1);
    EXPECT_EQ(parity.out, "{\"error\": \"不存在这个年柱！\"}\n");
    EXPECT_EQ(Cli({"find-pillars", "甲子", "寅", "甲子", "子", "--from", "0"}).status, 1);
    // A stem where a month branch belongs, or a missing hour branch, is a usage error rather than
    // a refusal.
    EXPECT_EQ(Cli({"find-pillars", "甲子", "甲", "甲子", "子"}).status, 2);
    EXPECT_EQ(Cli({"find-pillars", "甲子", "寅", "甲子"}).status, 2);
}

TEST(CalendarToolsCommands, FindPillarsHandsTheMomentToTheCast) {
    // A fresh data folder gives the cast its default settings.
    const testing::ShippedDataFolder folder;
    const CliRun cast =
        testing::Cli({"find-pillars", "甲子", "丑", "甲子", "亥", "--female", "--cast", "--json"},
                     folder.Root());
    ASSERT_EQ(cast.status, 0) << cast.err;
    EXPECT_NE(cast.out.find("\"cast\": {\"request\": {\"name\": \"甲\", \"male\": false, "
                            "\"date\": \"1985-01-25 22:00\""),
              std::string::npos)
        << cast.out;
    // The chart fills in the month and hour stems that find-pillars was given only as branches.
    EXPECT_NE(cast.out.find("\"pillars\": {\"year\": \"甲子\", \"month\": \"丁丑\", "
                            "\"day\": \"甲子\", \"hour\": \"乙亥\"}"),
              std::string::npos)
        << cast.out;

    // A moment before 1600 is found, then refused by the chart.
    const CliRun early = testing::Cli(
        {"find-pillars", "甲子", "寅", "甲子", "子", "--from", "1000", "--cast", "--json"},
        folder.Root());
    // The search succeeds, but the chart's 1600–2200 range refuses the moment. The run exits 1,
    // yet stdout still carries the found result with the cast error nested inside it.
    EXPECT_EQ(early.status, 1);
    EXPECT_EQ(early.out,
              "{\"found\": true, \"moment\": \"1144-02-17 00:00\", \"text\": "
              "\"符合四柱：\\r\\n1144年 2月 17日 0时 0分\\r\\n\\r\\n\", \"male\": true, "
              "\"cast\": {\"error\": \"时间越界，年份在1600-2200之间\"}}\n");
    EXPECT_EQ(early.err, "时间越界，年份在1600-2200之间\n");
}

}  // namespace
}  // namespace tavrel::cli
