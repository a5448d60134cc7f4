/*
 * Checks the timeline command against the cast command and against the case store. Each birth is
 * cast and laid out as a timeline in JSON, and the limit and luck-cycle periods of the timeline
 * must match the cast's own lists. Other tests cover a stored case with its events and a PNG
 * drawing, the argument sets refused as usage errors, and years before 1. JsonOf, PeriodsOf and
 * With are the shared helpers: parse a successful run's output, filter periods by kind, and append
 * words to a command line.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <string>
#include <vector>

#include "support/cli_run.h"
#include "support/temp_folder.h"

namespace tavrel {
namespace {

using testing::Cli;
using testing::CliRun;

// A nonzero status is recorded as a failure, yet the output is still parsed. Output that is not a
// JSON object gives an empty QJsonObject, so later lookups fail as mismatches and do not crash.
QJsonObject JsonOf(const CliRun& run) {
    EXPECT_EQ(run.status, 0) << run.err;
    return QJsonDocument::fromJson(QByteArray::fromStdString(run.out)).object();
}

// Periods keep the timeline's order. A period is added once for each entry of kinds it equals, so
// kinds should hold no duplicates.
std::vector<QJsonObject> PeriodsOf(const QJsonObject& timeline, const std::vector<QString>& kinds) {
    std::vector<QJsonObject> periods;
    for (const QJsonValue& period : timeline["periods"].toArray()) {
        for (const QString& kind : kinds) {
            if (period["kind"].toString() == kind) periods.push_back(period.toObject());
        }
    }
    return periods;
}

// words is taken by value, so the caller's list stays as it was and the extended copy is returned.
std::vector<std::string> With(std::vector<std::string> words,
                              const std::vector<std::string>& more) {
    words.insert(words.end(), more.begin(), more.end());
    return words;
}

// The timeline's limits and luck cycles are those the cast prints, for births of both sexes,
// before and after 立春 and entered by the lunar calendar.
TEST(TimelineCommand, LimitsAndLuckCyclesAreTheCastsOwn) {
    const std::vector<std::vector<std::string>> births = {
        {"--date", "1984-02-10 08:30"},
        {"--date", "1990-09-15 10:30", "--female"},
        {"--date", "2001-01-20 23:40", "--lon", "87:36", "--lat", "43:48"},
        {"--date", "1975-07-15 06:00", "--lunar", "--female"},
        {"--date", "1960-06-01 12:00", "--lunar", "--leap"},
    };
    for (const std::vector<std::string>& birth : births) {
        SCOPED_TRACE(birth[1]);
        const QJsonObject cast = JsonOf(Cli(With({"cast", "--json"}, birth)));
        // The year comes from the first four characters of the date, so "1984-02-10 08:30" gives
        // 1984 and the timeline spans 1983 to 2094.
        const int year = std::stoi(birth[1].substr(0, 4));
        const QJsonObject timeline =
            JsonOf(Cli(With({"timeline", "--json", "--from", std::to_string(year - 1), "--to",
                             std::to_string(year + 110)},
                            birth)));

        const QJsonArray limits = cast["limits"].toArray();
        const std::vector<QJsonObject> running = PeriodsOf(timeline, {"童限", "行限"});
        // The counts must agree before the loop indexes running by the cast's positions.
        ASSERT_EQ(running.size(), static_cast<std::size_t>(limits.size()));
        EXPECT_EQ(running[0]["kind"].toString(), "童限");
        for (qsizetype i = 0; i < limits.size(); ++i) {
            const QJsonObject& period = running[static_cast<std::size_t>(i)];
            EXPECT_EQ(period["label"], limits[i]["label"]) << i;
            // The two commands name the bounds differently: start_jd and end_jd in the timeline,
            // start and end in the cast.
            EXPECT_EQ(period["start_jd"], limits[i]["start"]) << i;
            EXPECT_EQ(period["end_jd"], limits[i]["end"]) << i;
        }

        const QJsonObject fourPillars = cast["four_pillars"].toObject();
        const QJsonArray luck = fourPillars["luck_pillars"].toArray();
        const QJsonArray startDate = fourPillars["start_date"].toArray();
        const std::vector<QJsonObject> cycles = PeriodsOf(timeline, {"大运"});
        ASSERT_EQ(cycles.size(), static_cast<std::size_t>(luck.size()));
        for (qsizetype i = 0; i < luck.size(); ++i) {
            const QJsonObject& cycle = cycles[static_cast<std::size_t>(i)];
            EXPECT_EQ(cycle["label"], luck[i]["pillar"]) << i;
            // The cycle starting at index i is expected on the cast's start date plus 10·i years,
            // zero-padded. For example, a start date of [1991, 7, 3] and i = 2 give "2001-07-03".
            // Only the first ten characters of the start are compared, so any time of day is
            // ignored.
            const QString expected = QString("%1-%2-%3")
                                         .arg(startDate[0].toInt() + 10 * i, 4, 10, QChar('0'))
                                         .arg(startDate[1].toInt(), 2, 10, QChar('0'))
                                         .arg(startDate[2].toInt(), 2, 10, QChar('0'));
            EXPECT_EQ(cycle["start"].toString().left(10), expected) << i;
            // Each cycle must begin exactly where the one before it ends, with no gap or overlap.
            if (i > 0) {
                EXPECT_EQ(cycle["start"], cycles[static_cast<std::size_t>(i - 1)]["end"]);
            }
        }
    }
}

TEST(TimelineCommand, StoredCaseAndDrawing) {
    const testing::TempFolder root;
    const std::string data = root.Path().string();
    const std::vector<std::string> birth = {"--date", "1984-02-10 08:30", "--female"};
    // This is the first case added to a fresh data folder, and the commands below refer to it as
    // case 1.
    ASSERT_EQ(Cli(With({"db", "add", "--name", "乙"}, birth), data).status, 0);
    const std::vector<std::string> years = {"--from", "2000", "--to", "2040", "--json"};
    const CliRun stored = Cli(With({"timeline", "--case", "1"}, years), data);
    ASSERT_EQ(stored.status, 0) << stored.err;
    // A stored case must give the same timeline as its birth given on the command line.
    EXPECT_EQ(stored.out, Cli(With(With({"timeline"}, birth), years), data).out);
    EXPECT_EQ(JsonOf(stored)["events"].toArray().size(), 0);
    // One event is added to case 1 with a date, a time, a kind and a note; the next timeline must
    // list it with date and time joined.
    ASSERT_EQ(Cli({"db", "event", "add", "1", "--date", "2008-05-01", "--time", "08:15", "--kind",
                   "婚姻", "--note", "成婚"},
                  data)
                  .status,
              0);
    const QJsonArray events =
        JsonOf(Cli(With({"timeline", "--case", "1"}, years), data))["events"].toArray();
    ASSERT_EQ(events.size(), 1);
    EXPECT_EQ(events[0].toObject(),
              (QJsonObject{{"date", "2008-05-01 08:15"}, {"kind", "婚姻"}, {"note", "成婚"}}));

    const std::string out = root.File("timeline.png");
    const QJsonObject drawn =
        JsonOf(Cli(With({"timeline", "--case", "1", "--out", out}, years), data));
    const QImage image(QString::fromStdString(out));
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.width(), drawn["width"].toInt());
    EXPECT_EQ(image.height(), drawn["height"].toInt());
    // The years 2000 through 2040 are 41, so the drawing must be wider than 28 pixels for each of
    // them.
    EXPECT_GT(image.width(), 41 * 28);

    // A case number that is not in the store ends with status 1, not the usage status 2.
    EXPECT_EQ(Cli({"timeline", "--case", "7", "--json"}, data).status, 1);
}

TEST(TimelineCommand, RefusesWhatItCannotShow) {
    const testing::TempFolder folder;
    // Each command line here is refused as a usage error: no birth, a case together with a date, a
    // case that is not a number, --from after --to, a span from 1900 to 2300, a --to that is not a
    // year, year 0, and an --out file ending in .txt.
    for (const std::vector<std::string>& words : std::vector<std::vector<std::string>>{
             {"timeline"},
             {"timeline", "--case", "1", "--date", "1984-02-10 08:30"},
             {"timeline", "--case", "x"},
             {"timeline", "--date", "1984-02-10 08:30", "--from", "2000", "--to", "1999"},
             {"timeline", "--date", "1984-02-10 08:30", "--from", "1900", "--to", "2300"},
             {"timeline", "--date", "1984-02-10 08:30", "--to", "next"},
             // There is no year 0; -1 is 1 BC, as --date reads it.
             {"timeline", "--date", "1984-02-10 08:30", "--from", "0", "--to", "5"},
             {"timeline", "--date", "1984-02-10 08:30", "--out", folder.File("t.txt")},
         }) {
        // The last word names each case in a failure message, which is enough to tell the lines
        // apart.
        SCOPED_TRACE(words.back());
        const CliRun run = Cli(words);
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find("usage: tavrel-cli timeline"), std::string::npos) << run.err;
    }
}

// Years read as --date reads them: -1 is 1 BC, the year before 1; the timeline says them back so.
TEST(TimelineCommand, YearsBeforeOneAreDisplayYears) {
    const CliRun run =
        Cli({"timeline", "--date", "1984-02-10 08:30", "--from", "-2", "--to", "1", "--json"});
    ASSERT_EQ(run.status, 0) << run.err;
    const QJsonObject timeline = JsonOf(run);
    // The range comes back in the years as given, not shifted to astronomical numbering.
    EXPECT_EQ(timeline.value("from").toInt(), -2);
    EXPECT_EQ(timeline.value("to").toInt(), 1);
    // The year pillar in force on the first day of 2 BC began at 立春 of 3 BC.
    EXPECT_TRUE(
        timeline.value("periods").toArray().first().toObject().value("start").toString().startsWith(
            "-0003-02-"));
}

}  // namespace
}  // namespace tavrel
