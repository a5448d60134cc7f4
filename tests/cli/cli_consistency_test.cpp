/*
 * Cross-checks that commands agree with one another. It compares convert with calendar and the
 * chart settings on the late 子 hour, every dated command on the lowest display year and on how
 * negative years print, and convert with cast on which date texts they accept. Pillars cuts the
 * pillars object out of a JSON run so that two runs can be compared directly.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <tuple>
#include <vector>

#include "support/cli_run.h"
#include "support/temp_folder.h"

namespace tavrel::cli {
namespace {

using testing::Cli;
using testing::CliRun;

// When there is no pillars key, the whole output is returned so a failed comparison shows what was
// printed. The cut ends at the first closing brace after the key.
std::string Pillars(const CliRun& run) {
    const std::size_t at = run.out.find("\"pillars\": ");
    return at == std::string::npos ? run.out : run.out.substr(at, run.out.find('}', at) - at + 1);
}

// A late-子-hour moment converts as the chart settings reckon it, as the calendar does by
// default, and the rule used is named.
TEST(CliConsistency, ConvertFollowsTheChartSettingsLateZiRule) {
    const std::string moment = "2024-03-10 23:30";
    const CliRun calendar = Cli({"calendar", "2024", "3", "--day", "10", "--time", "23:30"});
    ASSERT_NE(calendar.out.find("甲戌日 甲子时"), std::string::npos) << calendar.out;

    // With no settings file, convert uses rule 0 and matches the calendar's 甲戌 day and 甲子 hour.
    const CliRun byDefault = Cli({"convert", "--solar", moment, "--json"});
    ASSERT_EQ(byDefault.status, 0) << byDefault.err;
    EXPECT_EQ(Pillars(byDefault),
              "\"pillars\": {\"year\": \"甲辰\", \"month\": \"丁卯\", \"day\": "
              "\"甲戌\", \"hour\": \"甲子\"}");
    EXPECT_NE(byDefault.out.find("\"zishi\": {\"rule\": 0, "), std::string::npos);
    const CliRun text = Cli({"convert", "--solar", moment});
    EXPECT_NE(text.out.find("四柱 甲辰 丁卯 甲戌 甲子"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("子时 0 明日明时(不区分夜-早子时)"), std::string::npos) << text.out;

    // Rules 1 … 3 of a settings file: next day with today's 子 stem, today with the next 子
    // stem, today for both.
    const testing::TempFolder folder;
    const std::string settings = folder.File("set.ini");
    for (const auto& [rule, day, hour] : std::vector<std::tuple<int, std::string, std::string>>{
             {1, "甲戌", "壬子"}, {2, "癸酉", "甲子"}, {3, "癸酉", "壬子"}}) {
        // ofstream truncates the file on open, so each round leaves exactly one zishi value in it.
        std::ofstream(settings) << "[tavrel]\nzishi=" << rule << "\n";
        const CliRun run = Cli({"convert", "--solar", moment, "--settings", settings, "--json"});
        EXPECT_NE(Pillars(run).find("\"day\": \"" + day + "\", \"hour\": \"" + hour + "\""),
                  std::string::npos)
            << rule << " " << run.out;
        EXPECT_NE(run.out.find("\"zishi\": {\"rule\": " + std::to_string(rule)), std::string::npos);
    }
}

// Every command reads display years down to -4713 and writes negative years alike.
TEST(CliConsistency, DisplayYearsFromMinus4713AndOneWayOfWritingThem) {
    // -4713-01-01 12:00 UT is Julian Day 0, the start of that count. Year -1 prints as -0001, its
    // digits padded to four after the sign.
    for (const auto& [words, printed] :
         std::vector<std::pair<std::vector<std::string>, std::string>>{
             {{"terms", "-4713"}, "-4713-0"},
             {{"lunar-year", "-4713"}, "-4713-0"},
             {{"events", "--year", "-4713"}, "-4713-0"},
             {{"convert", "--solar", "-4713-06-01 12:00"}, "-4713-06-01 12:00"},
             {{"positions", "--ut", "-4713-01-01 12:00", "--json"}, "\"jd_ut\": 0,"},
             {{"stations", "--planet", "mars", "--from", "-4713-01-01", "--count", "1"},
              "-4713-01-13"},
             {{"lunar-year", "-1"}, "-0001-01-25"},
             {{"events", "--year", "-1"}, "-0001-01-07"},
             {{"terms", "-1"}, "-0001-01-07"}}) {
        const CliRun run = Cli(words);
        EXPECT_EQ(run.status, 0) << words[0] << " " << run.err;
        EXPECT_NE(run.out.find(printed), std::string::npos) << words[0] << "\n" << run.out;
    }
    // One year lower than -4713 is a usage error in each of these commands.
    for (const auto& words : std::vector<std::vector<std::string>>{
             {"terms", "-4714"},
             {"lunar-year", "-4714"},
             {"events", "--year", "-4714"},
             {"convert", "--solar", "-4714-12-31 12:00"},
             {"positions", "--ut", "-4714-12-31 12:00"},
             {"stations", "--planet", "mars", "--from", "-4714-12-31", "--count", "1"}}) {
        EXPECT_EQ(Cli(words).status, 2) << words[0];
    }
}

// One reader of dates: the same text is a date to every command or to none.
TEST(CliConsistency, EveryCommandReadsTheSameDateForms) {
    const testing::TempFolder folder;
    const std::string settings = folder.File("set.ini");
    // Only a single space between date and time is accepted, with no seconds, sign or T separator.
    // Single-digit month, day and hour are allowed.
    for (const auto& [text, accepted] :
         std::vector<std::pair<std::string, bool>>{{"2024-03-01 12:00", true},
                                                   {"2024-3-1 9:05", true},
                                                   {"2024-03-01T12:00", false},
                                                   {"2024-03-01  12:00", false},
                                                   {"+2024-03-01 12:00", false},
                                                   {"2024-03-01 12:00:30", false}}) {
        EXPECT_EQ(Cli({"convert", "--solar", text}).status == 0, accepted) << text;
        EXPECT_EQ(Cli({"cast", "--settings", settings, "--date", text}).status == 0, accepted)
            << text;
    }
}

}  // namespace
}  // namespace tavrel::cli
