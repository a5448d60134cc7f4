/*
 * Tests the drawing commands render, sheet, hint, angles and calendar. Words puts the command
 * words first, then the fixed birth kBirth, then the test's options, and runs write into temporary
 * folders. The tests check image sizes, the JSON the tool reports about the disk it drew, options
 * refused with status 2 or a write failure with status 1, that presses given with --click
 * reproduce the chart window's selection states, and that a pair chart's outer ring repeats the
 * second person's own cast. NatalLabels lays out the same birth in-process to find where star
 * labels sit, so presses can aim at them.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "chart/star_list.h"
#include "chart/zx_china.h"
#include "presentation/font_settings.h"
#include "presentation/star_label_pixels.h"
#include "qt/qt_font_metrics.h"
#include "support/birth_request.h"
#include "support/cli_run.h"
#include "support/command_output.h"
#include "support/temp_folder.h"

namespace tavrel {
namespace {

using testing::Cli;

// The birth shared by most runs: a date, longitude 120:10, latitude 30:15 and a name.
const std::vector<std::string> kBirth = {"--date", "1984-02-10 09:30", "--lon", "120:10", "--lat",
                                         "30:15",  "--name",           "示例"};

// The head comes first so the command word stays in front of the birth and options.
std::vector<std::string> Words(std::vector<std::string> head, std::vector<std::string> tail) {
    std::vector<std::string> words = std::move(head);
    words.insert(words.end(), kBirth.begin(), kBirth.end());
    words.insert(words.end(), tail.begin(), tail.end());
    return words;
}

TEST(RenderCommand, WritesTheImageAndReportsTheDiskItWasDrawnWith) {
    const testing::TempFolder folder;
    const std::string out = folder.File("chart.png");
    const auto run = Cli(Words({"render"}, {"--kind", "annual", "--annual", "2020-05-01 12:00",
                                            "--style", "square", "--out", out, "--json"}));
    ASSERT_EQ(run.status, 0) << run.err;
    const QImage image(QString::fromStdString(out));
    ASSERT_FALSE(image.isNull());
    // 宋体 at 12 points is 16 pixels wide here: the image is 60 × 16 by trunc(960 × 0.89).
    EXPECT_EQ(run.out, "{\"out\": \"" + out +
                           "\", \"width\": 960, \"height\": 854, \"kind\": \"annual\", \"style\": "
                           "\"square\", \"radius\": 307, \"centre\": [310, 310], \"font_size\": "
                           "12, \"caption\": \"\", \"selected_sector\": -1, \"selected_cell\": -1, "
                           "\"selected_star\": -1, \"selected_layer\": 0}\n");
    EXPECT_EQ(image.size(), QSize(960, 854));

    const std::string sheet = folder.File("sheet.jpg");
    // The sheet command with no options beyond the birth writes a 620 × 850 image.
    const auto sheetRun = Cli(Words({"sheet"}, {"--out", sheet}));
    ASSERT_EQ(sheetRun.status, 0) << sheetRun.err;
    EXPECT_EQ(QImage(QString::fromStdString(sheet)).size(), QSize(620, 850));
}

TEST(RenderCommand, RefusesWhatItCannotWrite) {
    const testing::TempFolder folder;
    struct Case {
        std::vector<std::string> tail;
        int status;
        std::string message;  // part of stderr
    };
    // The parent folder of this path does not exist, so the write fails with status 1 and stderr
    // names the path.
    const std::string missing = folder.File("missing/chart.png");
    // A .gif output, a missing --out, an unknown --kind, a non-numeric sector and --select-cell 12
    // are usage errors with status 2, each naming the option.
    const std::vector<Case> cases = {
        {{"--out", folder.File("chart.gif")}, 2, "usage: tavrel-cli render"},
        {{}, 2, "--out"},
        {{"--out", missing}, 1, missing},
        {{"--kind", "yearly", "--out", folder.File("a.png")}, 2, "--kind"},
        {{"--select-sector", "猫", "--out", folder.File("a.png")}, 2, "--select-sector"},
        {{"--select-cell", "12", "--out", folder.File("a.png")}, 2, "--select-cell"},
    };
    for (const Case& c : cases) {
        const auto run = Cli(Words({"render"}, c.tail));
        EXPECT_EQ(run.status, c.status) << c.message << "\n" << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
}

TEST(RenderCommand, TheToolKeepsTheOptionsQtWouldTakeForItself) {
    // --style is also an option of Qt's, which must not swallow it before the tool reads it.
    const testing::TempFolder folder;
    // The built tool runs as a real process through the shell with TAVREL_HOME in the temp folder;
    // TAVREL_CLI_PATH is a string literal joined at compile time with the literals around it.
    const std::string command = "TAVREL_HOME='" + folder.File("home") +
                                "' " TAVREL_CLI_PATH
                                " render --date '1984-02-10 09:30' --kind moving --style square "
                                "--json --out '" +
                                folder.File("chart.svg") + "'";
    const std::string out = testing::CommandOutput(command);
    EXPECT_NE(out.find("\"kind\": \"moving\", \"style\": \"square\""), std::string::npos) << out;
}

// A label of the natal chart as the tool lays it out with the default settings.
struct Label {
    std::string name;
    std::string point;  // "x,y"
};
// Casts 1984-02-10 09:30 with settings loaded from a set.ini path in a fresh temp folder, measures
// the disk at the default font size with Qt metrics, and returns each placed star's short name
// with its label centre as "x,y"; kLifeDegree placements are left out.
std::vector<Label> NatalLabels() {
    const testing::TempFolder folder;
    const DiskGeometry geometry = MeasuredDisk(kDefaultChartFontSize, QtFontMetrics());
    CZxChina chart;
    TChartRequest birth = testing::BirthAt(1984, 2, 10, 9, 30);
    EXPECT_TRUE(chart.Cast(birth, LoadSettingsFile(folder.File("set.ini"))));
    std::vector<Label> labels;
    for (const SectorBlock& block : chart.Layouts().natal.sectors) {
        for (int row = 0; row < block.count; ++row) {
            const StarPlacement& p = block.placements[row];
            if (p.starId == kLifeDegree) continue;
            const LabelPixel centre = LabelCentre(geometry, p);
            labels.push_back({std::string(STAR_SHORT_NAME[p.starId]),
                              std::to_string(centre.x) + "," + std::to_string(centre.y)});
        }
    }
    return labels;
}

TEST(RenderCommand, PressesReproduceTheStatesOfTheWindow) {
    const std::vector<Label> labels = NatalLabels();
    ASSERT_GE(labels.size(), 2u);
    const Label& a = labels[0];
    const Label& b = labels[1];
    const std::vector<std::string> annual = {"--kind", "annual", "--annual", "2020-05-01 12:00"};
    struct Case {
        std::vector<std::string> options;
        std::string expected;  // part of the JSON
    };
    const auto with = [](std::vector<std::string> head, std::vector<std::string> tail) {
        head.insert(head.end(), tail.begin(), tail.end());
        return head;
    };
    // One press on a star selects it and a second on the same point clears it; in an annual chart
    // the second press moves to 命流 and a third clears; pressing a, then b, then a ends with a
    // selected.
    const std::vector<Case> cases = {
        {{"--click", a.point}, "\"caption\": \"命盘*" + a.name + "*"},
        {{"--click", a.point, "--click", a.point}, "\"caption\": \"\", \"selected_sector\": -1"},
        {with(annual, {"--click", a.point}), "\"caption\": \"命盘*" + a.name + "*"},
        {with(annual, {"--click", a.point, "--click", a.point}), "\"caption\": \"命流*" + a.name},
        {with(annual, {"--click", a.point, "--click", a.point, "--click", a.point}),
         "\"caption\": \"\""},
        {{"--click", a.point, "--click", b.point, "--click", a.point},
         "\"caption\": \"命盘*" + a.name + "*"},
        // The palace ring straight above the centre (310, 310) is 午; a second press clears it.
        {{"--click", "310,240"}, "\"selected_sector\": 7"},
        {{"--click", "310,240", "--click", "310,240"}, "\"selected_sector\": -1"},
        {{"--click", "310,310"}, "\"caption\": \"\", \"selected_sector\": -1"},
        // The square's first cell, 巳, at its top-left corner.
        {{"--style", "square", "--click", "20,20"}, "\"selected_cell\": 0"},
        {{"--aspects", "0"}, "\"caption\": \"命盘*日*"},
        {with(annual, {"--aspects", "15"}), "\"caption\": \"流盘*月*"},
    };
    const testing::TempFolder folder;
    for (const Case& c : cases) {
        // Each case writes the same SVG path, since only the JSON state is checked.
        const auto run =
            Cli(Words({"render"}, with(c.options, {"--json", "--out", folder.File("a.svg")})));
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_NE(run.out.find(c.expected), std::string::npos) << c.expected << "\n" << run.out;
    }
}

TEST(HintCommand, NamesWhatLiesUnderThePoint) {
    struct Case {
        std::vector<std::string> point;
        std::string hint;
    };
    // The first two points name nothing and print just a newline; 310,530 prints a 度主 hint and
    // 310,260 a 宫主 hint; rfind(hint, 0) == 0 tests for a prefix.
    for (const Case& c : {Case{{"310", "290"}, "\n"}, Case{{"310", "100"}, "\n"},
                          Case{{"310", "530"}, "度主:"}, Case{{"310", "260"}, "宫主:"}}) {
        const auto run = Cli(Words({"hint", c.point[0], c.point[1]}, {}));
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out.rfind(c.hint, 0), 0u) << run.out;
    }
    // A hint with only one coordinate is refused with status 2.
    EXPECT_EQ(Cli(Words({"hint", "310"}, {})).status, 2);
}

}  // namespace
}  // namespace tavrel

namespace tavrel {
namespace {

// Pair 4 with an annual date draws 流年-本命盘 at 700 × 560; the PNG with default options has the same
// size.
TEST(AnglesCommand, DrawsTheTableOfAPairInEitherStyle) {
    const testing::TempFolder folder;
    const std::string out = folder.File("angles.svg");
    const auto run = testing::Cli(Words({"angles"}, {"--pair", "4", "--annual", "2020-05-01 12:00",
                                                     "--style", "angle", "--out", out, "--json"}));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "{\"out\": \"" + out +
                           "\", \"width\": 700, \"height\": 560, \"pair\": \"流年-本命盘\", "
                           "\"style\": \"angle\"}\n");
    std::ifstream in(out);
    const std::string svg{std::istreambuf_iterator<char>(in), {}};
    EXPECT_NE(svg.find("流命"), std::string::npos);
    EXPECT_NE(svg.find("限"), std::string::npos);

    const std::string png = folder.File("angles.png");
    ASSERT_EQ(testing::Cli(Words({"angles"}, {"--out", png})).status, 0);
    EXPECT_EQ(QImage(QString::fromStdString(png)).size(), QSize(700, 560));
    // --pair 7 without a second person, --style round and a missing --out are refused with status
    // 2; the pair test below accepts --pair 7 once --with-date is given.
    for (const auto& tail : std::vector<std::vector<std::string>>{
             {"--pair", "7", "--out", png}, {"--style", "round", "--out", png}, {}}) {
        EXPECT_EQ(testing::Cli(Words({"angles"}, tail)).status, 2);
    }
}

TEST(CalendarCommand, DrawsTheMonthGridBesideItsText) {
    const testing::TempFolder folder;
    const std::string out = folder.File("month.png");
    // The month's text starts with "2024年1月" on stdout while the 450 × 330 grid goes to the file.
    const auto run = testing::Cli({"calendar", "2024", "1", "--out", out});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out.rfind("2024年1月\n", 0), 0u);
    EXPECT_EQ(QImage(QString::fromStdString(out)).size(), QSize(450, 330));
    EXPECT_EQ(testing::Cli({"calendar", "2024", "1", "--out", folder.File("m.gif")}).status, 2);
    // A refused month writes no file.
    const std::string missing = folder.File("missing.png");
    // April has no 31st, so the run fails with status 1 and writes nothing.
    EXPECT_EQ(testing::Cli({"calendar", "2024", "4", "--day", "31", "--out", missing}).status, 1);
    EXPECT_FALSE(std::filesystem::exists(missing));
}

QJsonObject JsonOf(const std::string& text) {
    // Text that is not a JSON object gives an empty object, so later lookups read as missing
    // values.
    return QJsonDocument::fromJson(QByteArray::fromStdString(text)).object();
}

// The outer ring of a pair chart is the second person's own cast, given by the with- options or
// read from the case store.
TEST(RenderCommand, APairChartsOuterStarsAreTheSecondPersonsCast) {
    // The second person is cast alone first to get the reference stars, then given to a pair
    // render both by --with- options and as a stored case.
    const testing::TempFolder folder;
    const std::vector<std::string> second = {
        "--date", "1990-05-01 08:00", "--lon", "116:24", "--lat", "39:54", "--female"};
    std::vector<std::string> castWords = {"cast", "--json"};
    castWords.insert(castWords.end(), second.begin(), second.end());
    const auto cast = Cli(castWords);
    ASSERT_EQ(cast.status, 0) << cast.err;
    const QJsonArray stars = JsonOf(cast.out)["stars"].toArray();
    ASSERT_GE(stars.size(), kStarCount);

    const std::string db = folder.File("cases.db");
    // second[0] to second[6] are the same birth options, in order, now stored under the name 乙;
    // the new id comes from the JSON.
    const auto added = Cli({"db", "add", "--db", db, "--name", "乙", second[0], second[1],
                            second[2], second[3], second[4], second[5], second[6], "--json"});
    ASSERT_EQ(added.status, 0) << added.err;
    const int id = JsonOf(added.out)["id"].toInt();
    for (const std::vector<std::string>& person :
         {std::vector<std::string>{"--with-date", second[1], "--with-lon", second[3], "--with-lat",
                                   second[5], "--with-female"},
          std::vector<std::string>{"--with-case", std::to_string(id), "--db", db}}) {
        std::vector<std::string> tail = {"--kind", "pair", "--out", folder.File("pair.png"),
                                         "--json"};
        tail.insert(tail.end(), person.begin(), person.end());
        const auto run = Cli(Words({"render"}, tail));
        ASSERT_EQ(run.status, 0) << run.err;
        const QJsonArray outer = JsonOf(run.out)["outer_stars"].toArray();
        ASSERT_EQ(outer.size(), kStarCount);
        for (int star = 0; star < kStarCount; ++star) {
            const QJsonObject own = stars[star].toObject();
            EXPECT_EQ(outer[star].toObject()["name"].toString(), own["name"].toString());
            // The render reports "longitude" where cast reports "lon"; both must be the same
            // number.
            EXPECT_DOUBLE_EQ(outer[star].toObject()["longitude"].toDouble(), own["lon"].toDouble())
                << star;
        }
    }
    // With a second person, pair 7 is accepted and named 本命-合盘.
    const auto angles = Cli(Words({"angles"}, {"--pair", "7", "--with-date", second[1], "--out",
                                               folder.File("angles.png"), "--json"}));
    ASSERT_EQ(angles.status, 0) << angles.err;
    EXPECT_EQ(JsonOf(angles.out)["pair"].toString(), QStringLiteral("本命-合盘"));
    // A pair render needs --with-date or --with-case; a bad --with-date is refused with its own
    // message.
    const auto refused = Cli(Words({"render"}, {"--kind", "pair", "--out", folder.File("p.png")}));
    EXPECT_EQ(refused.status, 2);
    EXPECT_NE(refused.err.find("--with-date or --with-case"), std::string::npos);
    const auto badDate = Cli(Words({"render"}, {"--kind", "pair", "--with-date", "1990-13-01",
                                                "--out", folder.File("p.png")}));
    EXPECT_NE(badDate.err.find("--with-date wants"), std::string::npos);
}

}  // namespace
}  // namespace tavrel
