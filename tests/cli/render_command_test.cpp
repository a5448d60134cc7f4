#include <gtest/gtest.h>

#include <QImage>
#include <QString>
#include <string>
#include <vector>

#include "support/cli_run.h"
#include "support/command_output.h"
#include "support/temp_folder.h"

namespace tavrel {
namespace {

using testing::Cli;

const std::vector<std::string> kBirth = {"--date", "1984-02-10 09:30", "--lon", "120:10", "--lat",
                                         "30:15",  "--name",           "示例"};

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
                           "12}\n");
    EXPECT_EQ(image.size(), QSize(960, 854));

    const std::string sheet = folder.File("sheet.jpg");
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
    const std::string missing = folder.File("missing/chart.png");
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
    const std::string command = "TAVREL_HOME='" + folder.File("home") +
                                "' " TAVREL_CLI_PATH
                                " render --date '1984-02-10 09:30' --kind moving --style square "
                                "--json --out '" +
                                folder.File("chart.svg") + "'";
    const std::string out = testing::CommandOutput(command);
    EXPECT_NE(out.find("\"kind\": \"moving\", \"style\": \"square\""), std::string::npos) << out;
}

}  // namespace
}  // namespace tavrel
