/*
 * Tests the "rectify" command, which scores candidate birth times around a given time against
 * dated life events and ranks intervals of those times. Rectify builds the common words, a birth
 * at 1962-08-14 10:40 and four events, and each test appends its own options. Runs use a shipped
 * data folder, and the JSON output is parsed with Qt to check the window bounds, candidate count,
 * interval scores and ranking, the luck figures and caveat, the PNG and SVG plots, stored cases
 * read without changing the store, and inputs refused with status 2.
 */
#include <gtest/gtest.h>

#include <QDateTime>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/cli_run.h"
#include "support/shipped_data_folder.h"

namespace tavrel {
namespace {

using testing::Cli;
using testing::CliRun;
using testing::ShippedDataFolder;

// The caller's options go after the fixed birth and the four --event Y-M-D:kind pairs, so they may
// add more events or any other option.
std::vector<std::string> Rectify(const std::vector<std::string>& more) {
    std::vector<std::string> words = {"rectify",         "--date",  "1962-08-14 10:40", "--event",
                                      "1986-03-02:婚姻", "--event", "1990-07-20:子女",  "--event",
                                      "1999-11-05:事业", "--event", "2010-01-15:健康"};
    words.insert(words.end(), more.begin(), more.end());
    return words;
}

// A hit string ends in "+N": section('+', -1) takes the text after the last '+', and toInt gives
// N, or 0 if that text is not a number; "…+3" gives 3.
int PointsOf(const QString& hit) { return hit.section('+', -1).toInt(); }

TEST(RectifyCommand, RanksIntervalsWhoseHitsAddUpToTheirScores) {
    const ShippedDataFolder root;
    // A 20-minute window reaches 20 minutes each side of 10:40, 10:20 to 11:00, which is 41
    // one-minute candidates counting both ends.
    const CliRun run = Cli(Rectify({"--window", "20m", "--shuffles", "20", "--json"}), root.Root());
    ASSERT_EQ(run.status, 0) << run.err;
    const QJsonObject document =
        QJsonDocument::fromJson(QByteArray::fromStdString(run.out)).object();
    EXPECT_EQ(document["from"].toString(), "1962-08-14 10:20");
    EXPECT_EQ(document["to"].toString(), "1962-08-14 11:00");
    EXPECT_EQ(document["candidates"].toArray().size(), 41);
    const QJsonArray intervals = document["intervals"].toArray();
    ASSERT_GE(intervals.size(), 1);
    int covered = 0;
    // Starting at infinity lets the first interval pass the ordering check; after that each
    // standing may not exceed the one before.
    double previous = INFINITY;
    for (const QJsonValue& value : intervals) {
        const QJsonObject interval = value.toObject();
        int sum = 0;
        for (const QJsonValue& hit : interval["hits"].toArray()) sum += PointsOf(hit.toString());
        EXPECT_EQ(sum, interval["score"].toInt());
        // Length in minutes counts both ends: 10:20 to 10:25 gives 1 + 5 = 6.
        const qint64 minutes =
            1 + (QDateTime::fromString(interval["end"].toString(), "yyyy-MM-dd HH:mm")
                     .toSecsSinceEpoch() -
                 QDateTime::fromString(interval["start"].toString(), "yyyy-MM-dd HH:mm")
                     .toSecsSinceEpoch()) /
                    60;
        // Ranked by the score plus the binary logarithm of the minutes held.
        const double standing = interval["standing"].toDouble();
        // A score of 5 held for 8 minutes stands at 5 + log2(8) = 8.
        EXPECT_NEAR(standing, interval["score"].toInt() + std::log2(minutes), 1e-9);
        EXPECT_LE(standing, previous);
        previous = standing;
        covered += static_cast<int>(minutes);
    }
    // The interval lengths must sum to the 41 candidates, so no minute is left out or counted
    // twice.
    EXPECT_EQ(covered, 41) << "the intervals cover every candidate once";
    if (intervals.size() > 1) {
        // The gap is only checked when a second interval exists to subtract.
        EXPECT_NEAR(document["gap"].toDouble(),
                    intervals[0]["standing"].toDouble() - intervals[1]["standing"].toDouble(),
                    1e-9);
    }
    const QJsonObject luck = document["luck"].toObject();
    EXPECT_EQ(luck["shuffles"].toInt(), 20);
    // The luck share is a fraction, so it lies between 0 and 1.
    EXPECT_GE(luck["share"].toDouble(), 0);
    EXPECT_LE(luck["share"].toDouble(), 1);
    // The caveat says the result "cannot prove" the birth time.
    EXPECT_TRUE(document["caveat"].toString().contains("不能证明"));

    // The text lists the best interval with the same hits, the luck figure and the caveat.
    const CliRun text = Cli(Rectify({"--window", "20m", "--shuffles", "20"}), root.Root());
    ASSERT_EQ(text.status, 0) << text.err;
    const QString out = QString::fromStdString(text.out);
    // Each hit of the best JSON interval must appear in the text on its own line, indented two
    // spaces.
    for (const QJsonValue& hit : intervals[0]["hits"].toArray()) {
        EXPECT_TRUE(out.contains("  " + hit.toString() + "\n")) << hit.toString().toStdString();
    }
    EXPECT_TRUE(out.contains("第 1 名  " + intervals[0]["start"].toString()));
    EXPECT_TRUE(out.contains("打乱 20 次"));
    EXPECT_TRUE(out.contains("不能证明"));
}

TEST(RectifyCommand, WindowsCoverTheDoubleHourOrTheDay) {
    const ShippedDataFolder root;
    // A double-hour scan from 10:40 at step 10m covers 09:00 to 10:50, the last step before 11:00;
    // a day at step 2h runs from 00:40 to 22:40 through 10:40; a 1h window spans one hour each
    // side.
    const struct {
        std::vector<std::string> options;
        const char* from;
        const char* to;
    } cases[] = {
        // 10:40 at 120° E on the standard clock: the hour pillar's clock reads it so too.
        {{"--shichen", "--step", "10m"}, "1962-08-14 09:00", "1962-08-14 10:50"},
        {{"--day", "--step", "2h"}, "1962-08-14 00:40", "1962-08-14 22:40"},
        {{"--window", "1h", "--step", "15m"}, "1962-08-14 09:40", "1962-08-14 11:40"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> options = c.options;
        // Zero shuffles skip the luck figure, and JSON is needed to read the bounds.
        options.insert(options.end(), {"--shuffles", "0", "--json"});
        const CliRun run = Cli(Rectify(options), root.Root());
        ASSERT_EQ(run.status, 0) << run.err;
        const QJsonObject document =
            QJsonDocument::fromJson(QByteArray::fromStdString(run.out)).object();
        EXPECT_EQ(document["from"].toString().toStdString(), c.from) << c.options[0];
        EXPECT_EQ(document["to"].toString().toStdString(), c.to) << c.options[0];
    }
}

std::string Bytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    // Reads the whole file as bytes; a file that cannot be opened gives an empty string.
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// A stored case brings its birth and events, and the store is only read.
TEST(RectifyCommand, CaseEventsAreScoredAndNothingIsStored) {
    const ShippedDataFolder root;
    const auto cli = [&](const std::vector<std::string>& words) { return Cli(words, root.Root()); };
    // The two births are added in order as cases 1 and 2; only case 1 gets an event.
    ASSERT_EQ(cli({"db", "add", "--name", "张三", "--date", "1962-08-14 10:40"}).status, 0);
    ASSERT_EQ(cli({"db", "event", "add", "1", "--date", "1999-11-05", "--kind", "事业"}).status, 0);
    ASSERT_EQ(cli({"db", "add", "--name", "李四", "--date", "1970-01-01 10:00"}).status, 0);
    const std::string store = root.File("dat/tavrel.db");
    // The store's bytes are taken before rectify runs, so the later comparison shows the store was
    // not written.
    const std::string before = Bytes(store);

    // The stored 事业 event and the 婚姻 given with --event are scored together.
    const CliRun run = cli({"rectify", "--case", "1", "--window", "10m", "--shuffles", "10",
                            "--event", "1986-03-02:婚姻", "--json"});
    ASSERT_EQ(run.status, 0) << run.err;
    const QJsonObject document =
        QJsonDocument::fromJson(QByteArray::fromStdString(run.out)).object();
    const QJsonArray hits = document["intervals"][0]["hits"].toArray();
    EXPECT_TRUE(std::any_of(hits.begin(), hits.end(), [](const QJsonValue& hit) {
        return hit.toString().startsWith("1999-11-05 事业：");
    })) << run.out;
    EXPECT_EQ(document["warnings"].toArray().size(), 0);

    // Case 2 has no events, so rectify refuses it with status 2.
    const CliRun none = cli({"rectify", "--case", "2"});
    EXPECT_EQ(none.status, 2);
    EXPECT_NE(none.err.find("没有事件，无从校正时辰"), std::string::npos) << none.err;
    EXPECT_EQ(Bytes(store), before);
}

// The plot marks where the life palace and the hour pillar change: over the double hour of
// 10:40 the life palace turns from 辰 to 卯 at 10:51 (as cast warns) under one hour pillar.
TEST(RectifyCommand, PlotIsWrittenWithItsBoundaries) {
    const ShippedDataFolder root;
    // The PNG goes inside the test's folder.
    const std::string png = root.File("score.png");
    const CliRun run =
        Cli(Rectify({"--shichen", "--shuffles", "0", "--out", png, "--json"}), root.Root());
    ASSERT_EQ(run.status, 0) << run.err;
    const QImage image(QString::fromStdString(png));
    EXPECT_EQ(image.width(), 960);
    EXPECT_EQ(image.height(), 420);
    // With --json the output names the written file under "out".
    EXPECT_NE(run.out.find("\"out\""), std::string::npos);

    const std::string svg = root.File("score.svg");
    // The SVG keeps its labels as text, so the bytes can be searched for them.
    ASSERT_EQ(Cli(Rectify({"--shichen", "--shuffles", "0", "--out", svg}), root.Root()).status, 0);
    const std::string drawn = Bytes(svg);
    for (const char* label : {"命宫辰", "命宫卯", "时柱己巳"}) {
        EXPECT_NE(drawn.find(label), std::string::npos) << label;
    }
    // Only one hour pillar, 己巳, spans the double hour, so 庚午 must not appear.
    EXPECT_EQ(drawn.find("时柱庚午"), std::string::npos);
}

TEST(RectifyCommand, BadInputIsRefusedWithItsReason) {
    const ShippedDataFolder root;
    const std::string rules = root.File("rules.txt");
    std::ofstream(rules) << "[婚姻]\n宫 = 妻妾\n[恋爱]\n宫 = 妻妾\n";
    const std::vector<std::string> noEvents = {"rectify", "--date", "1962-08-14 10:40"};
    const struct {
        std::vector<std::string> words;
        const char* message;
    } cases[] = {
        {noEvents, "give the events with --event Y-M-D:kind, or --case ID"},
        {Rectify({"--window", "13h"}),
         "--window spans over 24 hours (±13h); --day scans a whole day"},
        {Rectify({"--step", "0"}), "--step must be above 0"},
        {Rectify({"--step", "0.5s"}), "--step must be at least one second"},
        {Rectify({"--step", "30s"}),
         "--step must be whole minutes: a birth entry keeps hours and minutes"},
        {Rectify({"--window", "1h", "--day"}), "give one of --window, --shichen and --day"},
        {Rectify({"--event", "1990-13-01:婚姻"}), "--event wants Y-M-D:kind, e.g. 2008-05-01:婚姻"},
        {Rectify({"--event", "1950-01-01:婚姻"}), "事件 1950-01-01 婚姻 在出生之前"},
        {Rectify({"--event", "2999-01-01:婚姻"}), "事件 2999-01-01 婚姻 在今天之后"},
        {Rectify({"--rules", rules}), "rules.txt：规则第 3 行：未知的事件种类“恋爱”"},
    };
    // Each refusal exits with status 2, names its reason on stderr and prints nothing on stdout.
    for (const auto& c : cases) {
        const CliRun run = Cli(c.words, root.Root());
        EXPECT_EQ(run.status, 2) << c.message;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_TRUE(run.out.empty());
    }
}

}  // namespace
}  // namespace tavrel
