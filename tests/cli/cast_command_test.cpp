/*
 * Checks the cast command end to end through a fixture that runs each command against a shipped
 * data folder and a settings file inside it. Each test calls CastCommand::Cli, which puts cast and
 * --settings in front of the words, and the helper Count tallies occurrences of a substring. The
 * JSON tests walk a list of keys with a moving start position, so the keys must appear in that
 * order. The text tests look for fixed fragments of the printed chart. The tests also pin which
 * failures exit 1, where the engine refuses the input, and which exit 2, where the options
 * themselves are wrong.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <tuple>
#include <vector>

#include "support/cli_run.h"
#include "support/shipped_data_folder.h"

namespace tavrel::cli {
namespace {

using testing::CliRun;

class CastCommand : public ::testing::Test {
  protected:
    // words is taken by value so the prefix can be inserted at its front. The settings file lives
    // in folder_, the same folder passed as the data root.
    CliRun Cli(std::vector<std::string> words) {
        words.insert(words.begin(), {"cast", "--settings", folder_.File("set.ini")});
        return testing::Cli(words, folder_.Root());
    }

    // The settings test below appends to this folder's set.ini, so a later cast in the same test
    // reads the changed file.
    testing::ShippedDataFolder folder_;
};

// Overlapping hits are counted, because each new search starts one character past the last hit:
// "aa" in "aaa" counts 2.
std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++n;
    }
    return n;
}

TEST_F(CastCommand, JsonHasEveryPartInOrder) {
    const CliRun run = Cli({"--date", "1984-02-10 09:30", "--json"});
    ASSERT_EQ(run.status, 0) << run.err;
    // last only moves forward, so each key must be found at or after the one before it; a key that
    // appears only earlier fails the assert.
    std::size_t last = 0;
    for (const char* key :
         {"{\"request\": ", "\"time\": ", "\"pillars\": ", "\"stars\": [",
          "\"life_palace\": ", "\"body_palace\": ", "\"fortune\": ", "\"houses\": [",
          "\"sun_rise\": ", "\"sun_set\": ", "\"day_birth\": true", "\"year_stars\": "}) {
        const std::size_t at = run.out.find(key, last);
        ASSERT_NE(at, std::string::npos) << key;
        last = at;
    }
    EXPECT_NE(run.out.find("\"pillars\": {\"year\": \"甲子\", \"month\": \"丙寅\", \"day\": "
                           "\"甲戌\", \"hour\": \"己巳\"}"),
              std::string::npos);
    const std::size_t stars = run.out.find("\"stars\": [");
    // The slice runs from the natal star list up to life_palace, so star entries of later sections
    // are left out of the count.
    const std::string natalStars = run.out.substr(stars, run.out.find("\"life_palace\": ") - stars);
    EXPECT_EQ(Count(natalStars, "{\"id\": "), 15u);
    EXPECT_NE(run.out.find("{\"id\": 14, \"name\": \"命度\", \"lon\": "), std::string::npos);
    EXPECT_NE(run.out.find("\"ten_gods\": [\"比火　甲\", \"劫孛　乙\""), std::string::npos);
    EXPECT_NE(run.out.find("\"sound_element\": \"金\""), std::string::npos);
    EXPECT_EQ(run.out.back(), '\n');
}

TEST_F(CastCommand, JsonHasLimitsPillarsDataAndPalaceTables) {
    const CliRun run = Cli({"--date", "1984-02-10 09:30", "--json"});
    ASSERT_EQ(run.status, 0) << run.err;
    // The search starts at year_stars, so these tables must follow every key checked in the
    // previous test.
    std::size_t last = run.out.find("\"year_stars\": ");
    for (const char* key :
         {"\"palace_tables\": {\"natal\": [{\"palace\": ",
          "\"limits\": [{\"label\": \"命宫\", \"start\": ", "\"childhood\": {\"years\": ",
          "\"four_pillars\": {\"direction\": 1, "}) {
        const std::size_t at = run.out.find(key, last);
        ASSERT_NE(at, std::string::npos) << key;
        last = at;
    }
    EXPECT_EQ(Count(run.out, "\"start_age\": "), 12u + 2u);  // limits, childhood, four pillars
    EXPECT_EQ(Count(run.out, "\"spirits\": ["), 12u + 12u);  // natal and moving tables
    EXPECT_EQ(Count(run.out, "{\"pillar\": "), 10u);
    // A yang-year man counts forward from the 丙寅 month.
    EXPECT_NE(run.out.find("\"luck_pillars\": [{\"pillar\": \"丁卯\", \"age\": "),
              std::string::npos);
    EXPECT_NE(run.out.find("\"pillar_spirits\": [["), std::string::npos);
}

TEST_F(CastCommand, JsonHasTheLayoutMovingAndAnnualCharts) {
    const CliRun run =
        Cli({"--date", "1984-02-10 09:30", "--annual", "2026-12-11 14:35", "--json"});
    ASSERT_EQ(run.status, 0) << run.err;
    // As above, these layout, moving and annual keys must follow year_stars and one another in
    // this order.
    std::size_t last = run.out.find("\"year_stars\": ");
    for (const char* key :
         {"\"layout\": [{\"sector\": 0, \"placements\": [{\"id\": ", "\"label\": [", "\"foot\": [",
          "\"label_point\": [", "\"angle\": ", "\"own\": [",
          "\"aspects\": [{\"aspect\": 1, \"name\": \"守\", \"angle\": 0, \"orb\": 3, ",
          "\"palace_tables\": {\"natal\": [", "\"moving\": [", "\"annual\": [",
          "\"moving\": {\"stars\": [{\"id\": 0, ",
          "\"annual\": {\"moment\": \"2026-12-11 14:35\", \"jd_beijing\": ",
          "\"pillars\": {\"year\": \"丙午\", \"month\": \"庚子\", ", "\"age\": 43, ",
          "\"small_limit\": ", "\"running_limit_lon\": ", "\"stars\": [{\"id\": 0, "}) {
        const std::size_t at = run.out.find(key, last);
        ASSERT_NE(at, std::string::npos) << key;
        last = at;
    }
    EXPECT_EQ(Count(run.out, "{\"sector\": "), 12u);
    EXPECT_NE(run.out.find("\"partner_place\": "), std::string::npos);

    // An annual moment past the last limit does not fail the cast. The text run exits 0 and prints
    // the refusal in its 流年 line, and the JSON nests it under annual.
    const CliRun late = Cli({"--date", "1984-02-10 09:30", "--annual", "2099-01-01 00:00"});
    ASSERT_EQ(late.status, 0) << late.err;
    EXPECT_NE(late.out.find("流年 流年时间应在行限范围内！"), std::string::npos);
    const CliRun lateJson =
        Cli({"--date", "1984-02-10 09:30", "--annual", "2099-01-01 00:00", "--json"});
    EXPECT_NE(lateJson.out.find("\"annual\": {\"error\": \"流年时间应在行限范围内！\"}"),
              std::string::npos);
    // An impossible annual date is a usage error (status 2), unlike an impossible birth date,
    // which exits 1.
    EXPECT_EQ(Cli({"--date", "1984-02-10 09:30", "--annual", "2026-02-30 12:00"}).status, 2);
}

// The chart keeps its times one second past the minute; a minute typed for the annual chart is
// read the same way, so the birth minute itself opens the first limit.
TEST_F(CastCommand, AnnualMinuteIsReadAsTheChartKeepsItsTimes) {
    // Typed 09:30 is read as 09:30:01, the second at which the birth is kept, so the moment opens
    // the first limit at age 1.
    const CliRun birth = Cli({"--date", "1984-02-10 09:30", "--annual", "1984-02-10 09:30"});
    ASSERT_EQ(birth.status, 0) << birth.err;
    EXPECT_NE(birth.out.find("流年 1984-02-10 09:30 甲子 丙寅 甲戌 己巳  1岁"), std::string::npos)
        << birth.out;
    // An explicit :00 second falls one second before the kept birth time, outside every limit.
    const CliRun before = Cli({"--date", "1984-02-10 09:30", "--annual", "1984-02-10 09:30:00"});
    EXPECT_NE(before.out.find("流年 流年时间应在行限范围内！"), std::string::npos) << before.out;
    const CliRun after = Cli({"--date", "1984-02-10 09:30", "--annual", "1984-02-10 09:30:01"});
    EXPECT_NE(after.out.find("流年 1984-02-10 09:30 "), std::string::npos) << after.out;
}

// Decimal degrees and degrees:minutes obey one bound: strictly inside ±180 and ±90.
TEST_F(CastCommand, CoordinatesObeyOneBoundInBothNotations) {
    // Both notations meet the same bound. 180 and 180:0 fail alike, while 179:59 (about 179.98°)
    // passes; the same holds for 90 against -89:59.
    for (const auto& [lon, lat, accepted] :
         std::vector<std::tuple<std::string, std::string, bool>>{{"180", "30", false},
                                                                 {"180:0", "30", false},
                                                                 {"-180", "30", false},
                                                                 {"-180.0", "30", false},
                                                                 {"120", "90", false},
                                                                 {"120", "90:0", false},
                                                                 {"120", "-90.0", false},
                                                                 {"200", "30", false},
                                                                 {"179.99", "89.99", true},
                                                                 {"179:59", "-89:59", true}}) {
        const CliRun run = Cli({"--date", "1984-02-10 09:30", "--lon", lon, "--lat", lat});
        // Accepted pairs exit 0. Each refused pair is a usage error carrying the shared
        // --lon/--lat message.
        EXPECT_EQ(run.status, accepted ? 0 : 2) << lon << " " << lat << " " << run.err;
        if (!accepted) {
            EXPECT_NE(run.err.find("--lon/--lat: 经度在-180至180之间"), std::string::npos)
                << lon << " " << lat << " " << run.err;
        }
    }
}

TEST_F(CastCommand, TextShowsTheTimeBlockAndTheStars) {
    const CliRun run = Cli({"--date", "1984-02-10 09:30", "--female", "--name", "乙"});
    ASSERT_EQ(run.status, 0) << run.err;
    for (const char* part : {"乙 坤造", "北京时间 1984-02-10 09:30", "真太阳时 1984-02-10 09:16",
                             "农历     1984年正月初九", "四柱     甲子 丙寅 甲戌 己巳", "冥王星",
                             "命宫 ", "日出 ", "纳音 金", "比火　甲", "童限 ", "大运 乙丑"}) {
        EXPECT_NE(run.out.find(part), std::string::npos) << part << "\n" << run.out;
    }
}

TEST_F(CastCommand, PlaceTextFromThePlaceFile) {
    // --place alone is looked up in the place file, which supplies the coordinates, here latitude
    // 30.25.
    const CliRun run = Cli({"--date", "2000-06-01 12:00", "--place", "浙江省杭州", "--json"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("\"lat\": 30.25, \"place\": \"浙江省杭州\""), std::string::npos)
        << run.out.substr(0, 400);
    // Coordinates given with it win; the text is then only shown.
    const CliRun given = Cli({"--date", "2000-06-01 12:00", "--place", "某地", "--lon", "90:30",
                              "--lat", "40:0", "--json"});
    ASSERT_EQ(given.status, 0) << given.err;
    // 90:30 becomes 90.5 degrees, and 40:0 prints as 40.
    EXPECT_NE(given.out.find("\"lon\": 90.5, \"lat\": 40, \"place\": \"某地\""), std::string::npos)
        << given.out.substr(0, 400);
    // A place the file does not know is an engine refusal (status 1), not a usage error.
    EXPECT_EQ(Cli({"--date", "2000-06-01 12:00", "--place", "火星"}).status, 1);
}

TEST_F(CastCommand, FailuresCarryTheEngineMessage) {
    // 1582-10-10 lies in the calendar gap, so the engine's message goes to stdout as JSON with
    // status 1.
    const CliRun solar = Cli({"--date", "1582-10-10 12:00", "--json"});
    EXPECT_EQ(solar.status, 1);
    EXPECT_EQ(solar.out, "{\"error\": \"不存在这个日期\"}\n");
    // --leap asks for a leap month the lunar year lacks.
    const CliRun lunar = Cli({"--date", "2024-05-01 12:00", "--lunar", "--leap"});
    EXPECT_EQ(lunar.status, 1);
    EXPECT_NE(lunar.err.find("不存在这个农历日期，无法转换到公历！"), std::string::npos);
    // 2201 is past the chart's year range, so the engine refuses it.
    EXPECT_EQ(Cli({"--date", "2201-01-01 00:00"}).status, 1);
    EXPECT_EQ(Cli({}).status, 2);
}

TEST_F(CastCommand, SettingsFileSteersTheCast) {
    // By default the late 子 hour counts to the next day; the first cast writes the file.
    const CliRun next = Cli({"--date", "2024-03-10 23:20", "--json"});
    ASSERT_EQ(next.status, 0) << next.err;
    EXPECT_NE(next.out.find("\"day\": \"甲戌\", \"hour\": \"甲子\""), std::string::npos);
    // Append mode keeps whatever the first cast wrote and adds a [tavrel] section that sets zishi
    // to 3.
    std::FILE* file = std::fopen(folder_.File("set.ini").c_str(), "a");
    ASSERT_NE(file, nullptr);
    std::fputs("[tavrel]\r\nzishi=3\r\n", file);
    std::fclose(file);
    // Under rule 3, 23:20 stays on the same day (癸酉) and takes that day's 子 hour stem.
    const CliRun same = Cli({"--date", "2024-03-10 23:20", "--json"});
    ASSERT_EQ(same.status, 0) << same.err;
    EXPECT_NE(same.out.find("\"day\": \"癸酉\", \"hour\": \"壬子\""), std::string::npos);
}

}  // namespace
}  // namespace tavrel::cli

namespace tavrel::cli {
namespace {

// --tz reads the clock with the zone's history; the time object says what was applied.
TEST_F(CastCommand, ANamedZoneAndItsChoiceOfARepeatedHour) {
    // Each case pairs the options with a fragment of the JSON time object. Shanghai was on summer
    // time in June 1988: a 540-minute offset makes 11:30 into 02:30 UTC and 10:30 Beijing time.
    // For Paris in 1900, 561 seconds is 0:09:21, shown as 9 whole minutes, and 12:00 minus that
    // gives 11:50:39 UTC. The two 1988-09-11 01:30 cases land in the repeated hour, where --dst
    // yes or no picks 540 or 480 minutes.
    const struct {
        std::vector<std::string> words;
        const char* time;
    } cases[] = {
        {{"--date", "1988-06-20 11:30", "--tz", "Asia/Shanghai"},
         "\"zone_hours\": 8, \"tz\": \"Asia/Shanghai\", \"utc_offset_minutes\": 540, "
         "\"utc_offset_seconds\": 32400, \"dst\": "
         "true, "
         "\"zone_applied\": \"夏令时，已减1小时（Asia/Shanghai）\", \"utc\": \"1988-06-20 "
         "02:30:00\", "
         "\"beijing\": \"1988-06-20 10:30\""},
        {{"--date", "1990-01-01 09:00", "--tz", "Asia/Kolkata", "--lon", "77.2"},
         "\"zone_hours\": 5.5, \"tz\": \"Asia/Kolkata\", \"utc_offset_minutes\": 330, "
         "\"utc_offset_seconds\": 19800, \"dst\": "
         "false, \"zone_applied\": \"UTC+5:30（Asia/Kolkata）\", \"utc\": \"1990-01-01 03:30:00\""},
        {{"--date", "1988-09-11 01:30", "--tz", "Asia/Shanghai", "--dst", "yes"},
         "\"utc_offset_minutes\": 540, \"utc_offset_seconds\": 32400, \"dst\": true"},
        {{"--date", "1988-09-11 01:30", "--tz", "Asia/Shanghai", "--dst", "no"},
         "\"utc_offset_minutes\": 480, \"utc_offset_seconds\": 28800, \"dst\": false"},
        // A mean time's offset keeps its seconds; Ireland's winter is its standard time.
        {{"--date", "1900-06-01 12:00", "--tz", "Europe/Paris", "--lon", "2.35"},
         "\"utc_offset_minutes\": 9, \"utc_offset_seconds\": 561, \"dst\": false, "
         "\"zone_applied\": \"UTC+0:09:21（Europe/Paris）\", \"utc\": \"1900-06-01 11:50:39\""},
        {{"--date", "2024-01-15 12:30", "--tz", "Europe/Dublin", "--lon", "-6.26"},
         "\"utc_offset_seconds\": 0, \"dst\": false, \"zone_applied\": \"UTC+0（Europe/Dublin）\", "
         "\"utc\": \"2024-01-15 12:30:00\""},
        {{"--date", "1988-06-20 11:30", "--zone", "8"},
         "\"zone_hours\": 8, \"tz\": null, \"utc_offset_minutes\": 480, \"utc_offset_seconds\": "
         "28800, \"dst\": false, "
         "\"zone_applied\": \"UTC+8\", \"utc\": \"1988-06-20 03:30:00\""},
    };
    for (const auto& c : cases) {
        // The date word labels each failure.
        SCOPED_TRACE(c.words[1]);
        std::vector<std::string> words = c.words;
        // --json is added so the time object can be matched as text.
        words.push_back("--json");
        const CliRun run = Cli(words);
        ASSERT_EQ(run.status, 0) << run.err;
        // Only the first 700 characters are printed on failure, enough to show the time object.
        EXPECT_NE(run.out.find(c.time), std::string::npos) << run.out.substr(0, 700);
    }
}

TEST_F(CastCommand, ClockReadingsAZoneCannotTakeAreRefusedWithTheirReason) {
    // Without --dst, the repeated hour is refused with status 1. The message names the clock
    // change and suggests --dst yes.
    const CliRun repeated = Cli({"--date", "1988-09-11 01:30", "--tz", "Asia/Shanghai"});
    EXPECT_EQ(repeated.status, 1);
    EXPECT_NE(
        repeated.err.find("这个时刻出现了两次：1988年9月11日2:00（Asia/Shanghai）时钟拨回1小时"),
        std::string::npos)
        << repeated.err;
    EXPECT_NE(repeated.err.find("--dst yes"), std::string::npos);
    // 02:30 on 1988-04-17 was skipped when the clocks went forward, so no offset can take it.
    const CliRun skipped = Cli({"--date", "1988-04-17 02:30", "--tz", "Asia/Shanghai"});
    EXPECT_EQ(skipped.status, 1);
    EXPECT_NE(skipped.err.find("这个时刻不存在"), std::string::npos) << skipped.err;
    // An unknown zone name, --tz together with --zone, and a --dst value other than yes or no are
    // all usage errors.
    EXPECT_EQ(Cli({"--date", "1988-04-17 02:30", "--tz", "Asia/Peking"}).status, 2);
    EXPECT_EQ(Cli({"--date", "1988-04-17 02:30", "--tz", "Asia/Tokyo", "--zone", "9"}).status, 2);
    EXPECT_EQ(Cli({"--date", "1988-04-17 02:30", "--dst", "maybe"}).status, 2);
}

// --dst settles a repeated hour of a named zone; on a fixed zone it would be dropped unseen.
TEST_F(CastCommand, SummerTimeChoiceNeedsANamedZone) {
    // --dst is refused as usage when there is no --tz, when a fixed --zone is given, or when a
    // place comes with its own coordinates.
    for (const std::vector<std::string>& words :
         {std::vector<std::string>{"--date", "1988-09-11 01:30", "--dst", "yes"},
          std::vector<std::string>{"--date", "1988-09-11 01:30", "--zone", "8", "--dst", "no"},
          std::vector<std::string>{"--date", "1988-09-11 01:30", "--place", "北京", "--lon",
                                   "116.4", "--lat", "39.9", "--dst", "no"}}) {
        const CliRun run = Cli(words);
        EXPECT_EQ(run.status, 2) << words[3];
        EXPECT_NE(run.err.find("--dst settles a repeated hour of a named zone"), std::string::npos)
            << run.err;
    }
    // A place looked up without coordinates is accepted with --dst yes and gets the summer offset
    // of 32400 seconds, which is 9 hours.
    const CliRun placed =
        Cli({"--date", "1988-09-11 01:30", "--place", "北京", "--dst", "yes", "--json"});
    ASSERT_EQ(placed.status, 0) << placed.err;
    EXPECT_NE(placed.out.find("\"utc_offset_seconds\": 32400, \"dst\": true"), std::string::npos);
}

// 立春 1990: 4 February 10:14 Beijing time.
TEST_F(CastCommand, BoundariesNearTheBirthAreListed) {
    // 10:10 is 4 minutes before 立春 at 10:14, so the month pillar changes 4 minutes after the
    // birth.
    const CliRun json = Cli({"--date", "1990-02-04 10:10", "--json"});
    ASSERT_EQ(json.status, 0) << json.err;
    EXPECT_NE(
        json.out.find("\"boundaries\": [{\"what\": \"月柱\", \"minutes\": 4, \"from\": "
                      "\"丁丑\", \"to\": \"戊寅\", \"text\": \"月柱：出生后4分钟由丁丑变为戊寅\"}"),
        std::string::npos)
        << json.out.substr(json.out.find("\"boundaries\""), 300);
    const CliRun text = Cli({"--date", "1990-02-04 10:10"});
    // The text form also lists the year pillar, which turns at the same 立春. Both changes fall
    // inside the 15-minute window.
    EXPECT_NE(text.out.find("临界提醒（出生前后15分钟内）\n  月柱：出生后4分钟由丁丑变为戊寅\n"
                            "  年柱：出生后4分钟由己巳变为庚午\n"),
              std::string::npos)
        << text.out;
}

}  // namespace
}  // namespace tavrel::cli
