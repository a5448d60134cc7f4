/*
 * Checks how ResolveClock turns a wall-clock reading in a named tz-database zone into a result.
 * The result's fit says whether the reading occurs once, was skipped, occurred twice or names no
 * known zone. When it fits, the result also carries the zone applied with its UTC offset and
 * summer saving in seconds. For a reading inside a repeated hour, the RepeatedHour argument picks
 * which occurrence is meant, and left unchosen the reading is reported as repeated. The cases come
 * from zdump's output for the same database and include zones whose main form saves a negative
 * amount. A sweep runs zdump over every zone and compares the middle of each period with
 * ResolveClock. Further tests cover the Chinese message texts, the offset texts from UtcOffsetText
 * and AppliedZoneText, and ZoneNames and KnownZone.
 */
#include "astronomy/zone_rules.h"

#include <gtest/gtest.h>

#include <date/date.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

namespace tavrel {
namespace {

// Short aliases keep each row of the case table readable.
constexpr auto kUnchosen = RepeatedHour::kUnchosen;
constexpr auto kSummer = RepeatedHour::kSummer;
constexpr auto kStandard = RepeatedHour::kStandard;

// One expected resolution. offsetMinutes and summerMinutes are compared only when fit is kFits,
// and they are left at 0 in the skipped and repeated rows.
struct ClockCase {
    const char* tz;
    TDateRec clock;
    RepeatedHour repeated;
    ClockFit fit;
    int offsetMinutes;  // when it fits
    int summerMinutes;
};

// The transitions as `zdump -v` prints them from the same tz database, one clock reading on each
// side of both ends of a summer and the readings inside a skipped or repeated hour.
const ClockCase kClockCases[] = {
    // China 1986-1991: forward at 2:00 on a Sunday in spring, back from 2:00 to 1:00 in September.
    {"Asia/Shanghai", {1986, 5, 4, 1, 59}, kUnchosen, ClockFit::kFits, 480, 0},
    {"Asia/Shanghai", {1986, 5, 4, 2, 30}, kUnchosen, ClockFit::kSkipped, 0, 0},
    {"Asia/Shanghai", {1986, 5, 4, 3, 0}, kUnchosen, ClockFit::kFits, 540, 60},
    {"Asia/Shanghai", {1986, 9, 14, 0, 59}, kUnchosen, ClockFit::kFits, 540, 60},
    {"Asia/Shanghai", {1986, 9, 14, 1, 30}, kUnchosen, ClockFit::kRepeated, 0, 0},
    {"Asia/Shanghai", {1986, 9, 14, 1, 30}, kSummer, ClockFit::kFits, 540, 60},
    {"Asia/Shanghai", {1986, 9, 14, 1, 30}, kStandard, ClockFit::kFits, 480, 0},
    {"Asia/Shanghai", {1986, 9, 14, 2, 0}, kUnchosen, ClockFit::kFits, 480, 0},
    {"Asia/Shanghai", {1987, 4, 12, 2, 0}, kUnchosen, ClockFit::kSkipped, 0, 0},
    {"Asia/Shanghai", {1987, 9, 13, 1, 0}, kUnchosen, ClockFit::kRepeated, 0, 0},
    {"Asia/Shanghai", {1988, 4, 16, 23, 0}, kUnchosen, ClockFit::kFits, 480, 0},
    {"Asia/Shanghai", {1988, 4, 17, 2, 59}, kUnchosen, ClockFit::kSkipped, 0, 0},
    {"Asia/Shanghai", {1988, 6, 20, 11, 30}, kUnchosen, ClockFit::kFits, 540, 60},
    {"Asia/Shanghai", {1988, 9, 11, 1, 59}, kUnchosen, ClockFit::kRepeated, 0, 0},
    {"Asia/Shanghai", {1988, 9, 11, 2, 0}, kUnchosen, ClockFit::kFits, 480, 0},
    {"Asia/Shanghai", {1989, 4, 16, 3, 0}, kUnchosen, ClockFit::kFits, 540, 60},
    {"Asia/Shanghai", {1989, 9, 17, 2, 0}, kUnchosen, ClockFit::kFits, 480, 0},
    {"Asia/Shanghai", {1990, 4, 15, 1, 59}, kUnchosen, ClockFit::kFits, 480, 0},
    {"Asia/Shanghai", {1990, 9, 16, 0, 59}, kUnchosen, ClockFit::kFits, 540, 60},
    {"Asia/Shanghai", {1991, 4, 14, 3, 0}, kUnchosen, ClockFit::kFits, 540, 60},
    {"Asia/Shanghai", {1991, 9, 15, 2, 0}, kUnchosen, ClockFit::kFits, 480, 0},
    {"Asia/Shanghai", {1992, 6, 20, 11, 30}, kUnchosen, ClockFit::kFits, 480, 0},
    // Shanghai in the 1940s: midnight changes, war time through 1945.
    {"Asia/Shanghai", {1940, 6, 1, 0, 30}, kUnchosen, ClockFit::kSkipped, 0, 0},
    {"Asia/Shanghai", {1940, 8, 1, 12, 0}, kUnchosen, ClockFit::kFits, 540, 60},
    {"Asia/Shanghai", {1940, 10, 12, 23, 30}, kUnchosen, ClockFit::kRepeated, 0, 0},
    {"Asia/Shanghai", {1943, 12, 25, 12, 0}, kUnchosen, ClockFit::kFits, 540, 60},
    {"Asia/Shanghai", {1946, 12, 1, 12, 0}, kUnchosen, ClockFit::kFits, 480, 0},
    {"Asia/Shanghai", {1948, 7, 1, 12, 0}, kUnchosen, ClockFit::kFits, 540, 60},
    // Hong Kong and Macau changed at 3:30 in 1979, Taipei at midnight.
    {"Asia/Hong_Kong", {1979, 5, 13, 3, 45}, kUnchosen, ClockFit::kSkipped, 0, 0},
    {"Asia/Hong_Kong", {1979, 7, 1, 12, 0}, kUnchosen, ClockFit::kFits, 540, 60},
    {"Asia/Hong_Kong", {1979, 10, 21, 3, 0}, kStandard, ClockFit::kFits, 480, 0},
    {"Asia/Macau", {1979, 10, 21, 3, 0}, kSummer, ClockFit::kFits, 540, 60},
    {"Asia/Macau", {1979, 10, 21, 3, 30}, kUnchosen, ClockFit::kFits, 480, 0},
    {"Asia/Taipei", {1979, 7, 1, 0, 30}, kUnchosen, ClockFit::kSkipped, 0, 0},
    {"Asia/Taipei", {1979, 8, 1, 12, 0}, kUnchosen, ClockFit::kFits, 540, 60},
    {"Asia/Taipei", {1980, 8, 1, 12, 0}, kUnchosen, ClockFit::kFits, 480, 0},
    // Half-hour and quarter-hour zones; Singapore and Malaysia kept +7:30 until 1982.
    {"Asia/Kolkata", {1990, 1, 1, 9, 0}, kUnchosen, ClockFit::kFits, 330, 0},
    {"Asia/Kathmandu", {1985, 12, 31, 23, 59}, kUnchosen, ClockFit::kFits, 330, 0},
    {"Asia/Kathmandu", {1986, 1, 1, 0, 10}, kUnchosen, ClockFit::kSkipped, 0, 0},
    {"Asia/Kathmandu", {1990, 1, 1, 9, 0}, kUnchosen, ClockFit::kFits, 345, 0},
    {"Asia/Singapore", {1975, 1, 1, 12, 0}, kUnchosen, ClockFit::kFits, 450, 0},
    {"Asia/Kuala_Lumpur", {1981, 12, 31, 23, 45}, kUnchosen, ClockFit::kSkipped, 0, 0},
    {"America/St_Johns", {1980, 7, 1, 12, 0}, kUnchosen, ClockFit::kFits, -150, 60},
    // A southern summer: Adelaide at +10:30 in January, +9:30 in July.
    {"Australia/Adelaide", {2024, 1, 15, 12, 0}, kUnchosen, ClockFit::kFits, 630, 60},
    {"Australia/Adelaide", {2024, 7, 15, 12, 0}, kUnchosen, ClockFit::kFits, 570, 0},
    {"Australia/Adelaide", {2024, 4, 7, 2, 30}, kUnchosen, ClockFit::kRepeated, 0, 0},
    {"Australia/Adelaide", {2024, 10, 6, 2, 30}, kUnchosen, ClockFit::kSkipped, 0, 0},
    // The United States and Europe.
    {"America/New_York", {2024, 3, 10, 2, 30}, kUnchosen, ClockFit::kSkipped, 0, 0},
    {"America/New_York", {2024, 3, 10, 3, 0}, kUnchosen, ClockFit::kFits, -240, 60},
    {"America/New_York", {2024, 11, 3, 1, 30}, kSummer, ClockFit::kFits, -240, 60},
    {"America/New_York", {2024, 11, 3, 1, 30}, kStandard, ClockFit::kFits, -300, 0},
    {"America/New_York", {1980, 1, 15, 9, 0}, kUnchosen, ClockFit::kFits, -300, 0},
    {"Europe/London", {2024, 3, 31, 1, 30}, kUnchosen, ClockFit::kSkipped, 0, 0},
    {"Europe/London", {2024, 7, 1, 12, 0}, kUnchosen, ClockFit::kFits, 60, 60},
    {"Europe/London", {2024, 10, 27, 1, 30}, kUnchosen, ClockFit::kRepeated, 0, 0},
    {"Europe/Paris", {1980, 9, 28, 2, 30}, kStandard, ClockFit::kFits, 60, 0},
    {"Europe/Paris", {1980, 7, 1, 12, 0}, kUnchosen, ClockFit::kFits, 120, 60},
    // Where the database's main form saves a negative amount, the winter offset is the
    // standard one and the other period summer time (its rearguard form): Ireland since 1971,
    // Namibia 1994-2017, Morocco's Ramadan since 2019, Prague's single winter of 1946-47.
    {"Europe/Dublin", {2024, 1, 15, 12, 0}, kUnchosen, ClockFit::kFits, 0, 0},
    {"Europe/Dublin", {2024, 7, 1, 12, 0}, kUnchosen, ClockFit::kFits, 60, 60},
    {"Europe/Dublin", {2024, 10, 27, 1, 30}, kSummer, ClockFit::kFits, 60, 60},
    {"Europe/Dublin", {2024, 10, 27, 1, 30}, kStandard, ClockFit::kFits, 0, 0},
    {"Africa/Windhoek", {1995, 1, 15, 12, 0}, kUnchosen, ClockFit::kFits, 120, 60},
    {"Africa/Windhoek", {1995, 7, 1, 12, 0}, kUnchosen, ClockFit::kFits, 60, 0},
    {"Africa/Windhoek", {2017, 12, 1, 12, 0}, kUnchosen, ClockFit::kFits, 120, 0},
    {"Africa/Casablanca", {2024, 3, 20, 12, 0}, kUnchosen, ClockFit::kFits, 0, 0},
    {"Africa/Casablanca", {2024, 7, 1, 12, 0}, kUnchosen, ClockFit::kFits, 60, 60},
    {"Africa/El_Aaiun", {2024, 3, 20, 12, 0}, kUnchosen, ClockFit::kFits, 0, 0},
    {"Africa/El_Aaiun", {2024, 7, 1, 12, 0}, kUnchosen, ClockFit::kFits, 60, 60},
    {"Europe/Prague", {1946, 7, 1, 12, 0}, kUnchosen, ClockFit::kFits, 120, 60},
    {"Europe/Prague", {1946, 11, 1, 12, 0}, kUnchosen, ClockFit::kFits, 60, 0},
    {"Europe/Prague", {1947, 1, 15, 12, 0}, kUnchosen, ClockFit::kFits, 0, 0},
    {"Europe/Prague", {1947, 3, 15, 12, 0}, kUnchosen, ClockFit::kFits, 60, 0},
    // Summer time over a standard time the zone had not kept before: the CEST of 1941-42 came
    // after Moscow time and is an hour over CET.
    {"Europe/Kyiv", {1941, 12, 1, 12, 0}, kUnchosen, ClockFit::kFits, 120, 60},
    {"Europe/Kyiv", {1942, 6, 1, 12, 0}, kUnchosen, ClockFit::kFits, 120, 60},
    {"Europe/Kyiv", {1942, 12, 1, 12, 0}, kUnchosen, ClockFit::kFits, 60, 0},
    {"Europe/Minsk", {1942, 6, 1, 12, 0}, kUnchosen, ClockFit::kFits, 120, 60},
    {"Europe/Vilnius", {1942, 6, 1, 12, 0}, kUnchosen, ClockFit::kFits, 120, 60},
    {"Europe/Riga", {1942, 6, 1, 12, 0}, kUnchosen, ClockFit::kFits, 120, 60},
    {"Europe/Tallinn", {1942, 6, 1, 12, 0}, kUnchosen, ClockFit::kFits, 120, 60},
    {"Europe/Simferopol", {1942, 6, 1, 12, 0}, kUnchosen, ClockFit::kFits, 120, 60},
    // Savings other than an hour: double summer time, half an hour, two hours.
    {"Europe/London", {1944, 1, 15, 12, 0}, kUnchosen, ClockFit::kFits, 60, 60},
    {"Europe/London", {1944, 6, 1, 12, 0}, kUnchosen, ClockFit::kFits, 120, 120},
    {"Australia/Lord_Howe", {2024, 1, 15, 12, 0}, kUnchosen, ClockFit::kFits, 660, 30},
    {"Australia/Lord_Howe", {2024, 7, 1, 12, 0}, kUnchosen, ClockFit::kFits, 630, 0},
    {"Antarctica/Troll", {2024, 1, 15, 12, 0}, kUnchosen, ClockFit::kFits, 0, 0},
    {"Antarctica/Troll", {2024, 7, 1, 12, 0}, kUnchosen, ClockFit::kFits, 120, 120},
};

// Each case is resolved with its own choice for a repeated hour.
TEST(ResolveClock, FollowsTheHistoryOfTheTzDatabase) {
    for (const ClockCase& c : kClockCases) {
        const TClockResolution r = ResolveClock(c.tz, c.clock, c.repeated);
        // Zone and typed reading, so a failure names the case that broke.
        const std::string where = std::string(c.tz) + " " + std::to_string(c.clock.year) + "-" +
                                  std::to_string(c.clock.month) + "-" +
                                  std::to_string(c.clock.day) + " " + std::to_string(c.clock.hour) +
                                  ":" + std::to_string(c.clock.minute);
        // ASSERT_EQ returns from the whole test at the first wrong fit, so later cases go
        // unchecked until it is right.
        ASSERT_EQ(r.fit, c.fit) << where << " " << r.message;
        // A reading that does not fit has no applied zone to compare, but it must come with a
        // message.
        if (c.fit != ClockFit::kFits) {
            EXPECT_FALSE(r.message.empty()) << where;
            continue;
        }
        // The applied zone keeps the name the caller passed, and minutes are scaled to seconds:
        // 540 minutes is 32400 s.
        EXPECT_EQ(r.applied.tz, c.tz) << where;
        EXPECT_EQ(r.applied.offsetSeconds, c.offsetMinutes * 60) << where;
        EXPECT_EQ(r.applied.summerSeconds, c.summerMinutes * 60) << where;
    }
}

// The messages are Chinese sentences. The skipped one names the date and clock time of the change,
// its direction and size, and the typed reading. The repeated one also names both abbreviations
// with their UTC offsets, in the order the reading occurs, summer first.
TEST(ResolveClock, MessagesNameTheChange) {
    const TClockResolution skipped = ResolveClock("Asia/Shanghai", {1988, 4, 17, 2, 30}, kUnchosen);
    EXPECT_EQ(skipped.message,
              "这个时刻不存在：1988年4月17日2:00（Asia/Shanghai）时钟拨快1小时，"
              "1988年4月17日2:30这一刻被跳过了。请核对出生时间。");
    const TClockResolution repeated =
        ResolveClock("Asia/Shanghai", {1988, 9, 11, 1, 30}, kUnchosen);
    EXPECT_EQ(repeated.message,
              "这个时刻出现了两次：1988年9月11日2:00（Asia/Shanghai）时钟拨回1小时，"
              "1988年9月11日1:30先在CDT（UTC+9）下、再在CST（UTC+8）下出现。请指明是哪一次。");
    // A name absent from the database gives kUnknownZone, and the message repeats the name.
    const TClockResolution unknown = ResolveClock("Asia/Beijing", {1988, 9, 11, 1, 30}, kUnchosen);
    EXPECT_EQ(unknown.fit, ClockFit::kUnknownZone);
    EXPECT_EQ(unknown.message, "时区数据库中没有这个时区：Asia/Beijing");
}

// A reading older than the zone's first standard time uses that first standard offset, here +8:00
// rather than the mean-time offset.
TEST(ResolveClock, BeforeStandardTimeTheZonesFirstStandardTimeStandsIn) {
    // Shanghai kept the local mean time of its own meridian, +8:05:43, until 1901.
    const TClockResolution r = ResolveClock("Asia/Shanghai", {1850, 3, 1, 12, 0}, kUnchosen);
    ASSERT_EQ(r.fit, ClockFit::kFits);
    EXPECT_EQ(r.applied.offsetSeconds, 8 * 3600);
    // The fallback is flagged so the text can say so, and it carries no summer saving.
    EXPECT_TRUE(r.applied.beforeStandardTime);
    EXPECT_FALSE(r.applied.Summer());
    EXPECT_EQ(AppliedZoneText(r.applied), "UTC+8（Asia/Shanghai，早于其标准时，按最早的标准时）");
}

// A whole-hour offset drops its minutes and a zero offset still gets a plus sign; other offsets
// are written as hours and two-digit minutes with their sign.
TEST(ZoneTexts, NameOffsetAndSummerTime) {
    EXPECT_EQ(UtcOffsetText(8 * 3600), "UTC+8");
    EXPECT_EQ(UtcOffsetText(19800), "UTC+5:30");
    EXPECT_EQ(UtcOffsetText(20700), "UTC+5:45");
    EXPECT_EQ(UtcOffsetText(-12600), "UTC-3:30");
    EXPECT_EQ(UtcOffsetText(0), "UTC+0");
    EXPECT_EQ(AppliedZoneText(FixedZone(13)), "UTC-1");
    const TClockResolution summer = ResolveClock("Asia/Shanghai", {1988, 6, 20, 11, 30}, kUnchosen);
    // In summer time the text gives the amount taken off rather than the offset. Two hours gets
    // its own double-summer wording, and half an hour is given in minutes.
    EXPECT_EQ(AppliedZoneText(summer.applied), "夏令时，已减1小时（Asia/Shanghai）");
    const TClockResolution india = ResolveClock("Asia/Kolkata", {1990, 1, 1, 9, 0}, kUnchosen);
    EXPECT_EQ(AppliedZoneText(india.applied), "UTC+5:30（Asia/Kolkata）");
    const TClockResolution war = ResolveClock("Europe/London", {1944, 6, 1, 12, 0}, kUnchosen);
    EXPECT_EQ(AppliedZoneText(war.applied), "双重夏令时，已减2小时（Europe/London）");
    const TClockResolution island =
        ResolveClock("Australia/Lord_Howe", {2024, 1, 15, 12, 0}, kUnchosen);
    EXPECT_EQ(AppliedZoneText(island.applied), "夏令时，已减30分钟（Australia/Lord_Howe）");
    const TClockResolution winter = ResolveClock("Europe/Dublin", {2024, 1, 15, 12, 0}, kUnchosen);
    // Dublin's winter carries no saving, so it is written as a plain offset like any standard
    // time.
    EXPECT_EQ(AppliedZoneText(winter.applied), "UTC+0（Europe/Dublin）");
    // Offsets keep their seconds: Paris Mean Time, Monrovia until 1972, St John's before 1935.
    EXPECT_EQ(UtcOffsetText(561), "UTC+0:09:21");
    EXPECT_EQ(UtcOffsetText(-2670), "UTC-0:44:30");
    EXPECT_EQ(UtcOffsetText(-12652), "UTC-3:30:52");
}

// The resolver keeps those seconds in applied.offsetSeconds, and none of these periods counts as
// summer time.
TEST(ResolveClock, OffsetsKeepTheirSeconds) {
    struct TSecondsCase {
        const char* tz;
        TDateRec clock;
        int offsetSeconds;
    };
    for (const TSecondsCase& c : {TSecondsCase{"Europe/Paris", {1900, 6, 1, 12, 0}, 561},
                                  TSecondsCase{"Africa/Monrovia", {1960, 6, 1, 12, 0}, -2670},
                                  TSecondsCase{"America/St_Johns", {1920, 1, 15, 12, 0}, -12652}}) {
        const TClockResolution r = ResolveClock(c.tz, c.clock, kUnchosen);
        ASSERT_EQ(r.fit, ClockFit::kFits) << c.tz;
        EXPECT_EQ(r.applied.offsetSeconds, c.offsetSeconds) << c.tz;
        EXPECT_FALSE(r.applied.Summer()) << c.tz;
    }
}

// Every period of every zone from 1900 to 2037 as zdump prints it from the compiled database (the
// date library reads no rule past the files' last change, in 2037), read at its middle:
// the offset to the second, a saving never negative nor above two hours, and none in a period
// that neither zdump nor its neighbours call summer time.
TEST(ResolveClock, EveryPeriodOfEveryZoneAgreesWithZdump) {
    // One period as read from zdump: its first second in UTC, the offset in seconds from the
    // gmtoff field, the isdst flag and the abbreviation.
    struct Period {
        long long start;  // UTC seconds from 1970
        int offset;
        bool dst;
        std::string abbreviation;
    };
    // The zones themselves, not their links, as the text form names them.
    std::vector<std::string> zones;
    // The test relies on the system's tz text file at this path. If it is missing, the list stays
    // empty and the size assertion below stops the test.
    std::ifstream source("/usr/share/zoneinfo/tzdata.zi");
    for (std::string line; std::getline(source, line);) {
        // Only "Z" lines declare zones, and the name runs from the third character to the next
        // space: "Z Europe/Prague 0:57:44 ..." gives "Europe/Prague". Link lines are left out.
        if (line.starts_with("Z ")) zones.push_back(line.substr(2, line.find(' ', 2) - 2));
    }
    ASSERT_GT(zones.size(), 300u);
    std::size_t checked = 0;
    // zdump is run on 100 zones at a time, and -c 1900,2038 limits its output to the years 1900
    // through 2037.
    for (std::size_t first = 0; first < zones.size(); first += 100) {
        std::string command = "zdump -v -c 1900,2038";
        for (std::size_t i = first; i < std::min(zones.size(), first + 100); ++i) {
            command += " " + zones[i];
        }
        FILE* pipe = ::popen(command.c_str(), "r");
        ASSERT_NE(pipe, nullptr);
        std::map<std::string, std::vector<Period>> periods;
        std::array<char, 512> buffer{};
        // Starting at true makes the first accepted line flip it to false, so the first line of
        // each pair is skipped.
        bool after = true;
        while (std::fgets(buffer.data(), buffer.size(), pipe) != nullptr) {
            std::istringstream line(buffer.data());
            std::string zone, weekday, month, time, equals, abbreviation, isdst, gmtoff;
            int day = 0;
            int year = 0;
            // A line is read as zone, weekday, month, day, time, year, the words "UT" and "=",
            // five words of local date, abbreviation, isdst and gmtoff. Lines of another shape are
            // dropped before the pairing flag is touched, so they cannot shift the pairs.
            if (!(line >> zone >> weekday >> month >> day >> time >> year)) continue;
            std::string ut;
            line >> ut >> equals;
            std::string localDate[5];
            for (std::string& word : localDate) line >> word;
            line >> abbreviation >> isdst >> gmtoff;
            if (!gmtoff.starts_with("gmtoff=")) continue;
            // Lines come in pairs about each change; the second of a pair opens a period.
            after = !after;
            if (!after) continue;
            std::istringstream clock(time);
            int h = 0, m = 0, sec = 0;
            char colon = 0;
            clock >> h >> colon >> m >> colon >> sec;
            static constexpr std::string_view kMonths = "JanFebMarAprMayJunJulAugSepOctNovDec";
            // The month word's position in the string, divided by 3, gives its index: "Mar" is
            // found at 6, giving month 3.
            const auto monthNumber = static_cast<unsigned>(kMonths.find(month) / 3 + 1);
            const long long days =
                date::sys_days{date::year{year} / monthNumber / day}.time_since_epoch().count();
            // The start is whole days since 1970 in seconds plus the UT clock time, and the offset
            // is read after the 7 characters of "gmtoff=".
            periods[zone].push_back({days * 86400 + h * 3600 + m * 60 + sec,
                                     std::stoi(gmtoff.substr(7)), isdst == "isdst=1",
                                     abbreviation});
        }
        ::pclose(pipe);
        // A zone's last period has no next start to bound it, and mean-time periods are left out,
        // so both are skipped.
        for (const auto& [zone, list] : periods) {
            for (std::size_t i = 0; i + 1 < list.size(); ++i) {
                const Period& p = list[i];
                if (p.abbreviation == "LMT") continue;
                // The midpoint plus the offset is the wall-clock instant. For a period starting at
                // 0 and ending at 7200 with offset 3600, the middle is 3600 and the reading is
                // 1970-01-01 02:00.
                const long long middle = p.start + (list[i + 1].start - p.start) / 2;
                const date::sys_seconds utc{std::chrono::seconds{middle + p.offset}};
                const auto day = date::floor<date::days>(utc);
                const date::year_month_day ymd{day};
                const date::hh_mm_ss<std::chrono::seconds> hms{utc - day};
                const TDateRec clock{static_cast<int16_t>(static_cast<int>(ymd.year())),
                                     static_cast<int16_t>(static_cast<unsigned>(ymd.month())),
                                     static_cast<int16_t>(static_cast<unsigned>(ymd.day())),
                                     static_cast<int16_t>(hms.hours().count()),
                                     static_cast<int16_t>(hms.minutes().count())};
                const TClockResolution r = ResolveClock(zone, clock, kUnchosen);
                // Readings the resolver reports as skipped or repeated are passed over rather than
                // counted.
                if (r.fit != ClockFit::kFits) continue;
                SCOPED_TRACE(zone + " " + std::to_string(ymd.year().operator int()));
                // The clock reading drops the seconds of the middle, which cannot cross a change.
                EXPECT_EQ(r.applied.offsetSeconds, p.offset);
                // The saving must lie between zero and two hours (7200 s).
                EXPECT_GE(r.applied.summerSeconds, 0);
                EXPECT_LE(r.applied.summerSeconds, 7200);
                // A period zdump does not mark as summer may still carry a saving when it borders
                // one that is, as in the negative-save zones. So zero is required only when
                // neither the period nor a neighbour is summer time.
                const bool neighbourDst = (i > 0 && list[i - 1].dst) || list[i + 1].dst;
                if (!p.dst && !neighbourDst) {
                    EXPECT_EQ(r.applied.summerSeconds, 0);
                }
                ++checked;
            }
        }
    }
    // The lower bound makes sure the sweep really read zdump's output and did not pass with
    // nothing checked.
    EXPECT_GT(checked, 10000u);
}

// The name list must be sorted and free of repeats so binary_search works on it. KnownZone also
// accepts a link name and rejects the empty string.
TEST(ZoneNames, ListsTheDatabaseSortedWithoutDuplicates) {
    const std::vector<std::string> names = ZoneNames();
    EXPECT_GT(names.size(), 300u);
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    EXPECT_TRUE(std::adjacent_find(names.begin(), names.end()) == names.end());
    EXPECT_TRUE(std::binary_search(names.begin(), names.end(), "Asia/Shanghai"));
    EXPECT_TRUE(KnownZone("Asia/Kolkata"));
    EXPECT_TRUE(KnownZone("Asia/Calcutta"));  // an old name, kept as a link
    EXPECT_FALSE(KnownZone(""));
    EXPECT_FALSE(KnownZone("Mars/Olympus_Mons"));
}

}  // namespace
}  // namespace tavrel
