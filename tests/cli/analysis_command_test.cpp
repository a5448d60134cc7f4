/*
 * Runs the analysis command through the CLI helper against a shipped data folder and checks its
 * plain-text, JSON, HTML and RTF output. It covers the natal, annual, moving and pair kinds, the
 * exit statuses (0 on success, 2 for usage errors, 1 for failures at run time) and writing to
 * --out. Every run is built by Cli, which puts the command word, a settings file inside the test
 * folder and one fixed birth date in front of the test's own options. The JSON form carries the
 * plain text, so several tests compare one run's output against another run's.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "json.h"
#include "platform/file_util.h"
#include "platform/text_codec.h"
#include "support/cli_run.h"
#include "support/shipped_data_folder.h"

namespace tavrel::cli {
namespace {

using testing::CliRun;

// The aspect legend that closes the plain-text analysis; the first test expects it followed by a
// space and two newlines.
const std::string kLegend =
    "(0度=守、30度=夹、45度=刑、60度=辅、90度=关、120度=拱、135度=刑、180度=对)";

class AnalysisCommand : public ::testing::Test {
  protected:
    // The analysis of one birth with the options given.
    CliRun Cli(std::vector<std::string> words) {
        // Inserting at the front keeps "analysis" as the first word, and every test's options act
        // on the same birth and the same settings file.
        words.insert(words.begin(), {"analysis", "--settings", folder_.File("set.ini"), "--date",
                                     "1984-02-10 09:30"});
        return testing::Cli(words, folder_.Root());
    }

    testing::ShippedDataFolder folder_;
};

TEST_F(AnalysisCommand, PrintsThePlainTextAndJsonCarriesIt) {
    const CliRun text = Cli({});
    ASSERT_EQ(text.status, 0) << text.err;
    EXPECT_TRUE(text.out.starts_with("命主分析：\n★命度主：")) << text.out;
    EXPECT_NE(text.out.find("\n入宫分析：\n★"), std::string::npos);
    EXPECT_NE(text.out.find("\n主星飞宫：\n★"), std::string::npos);
    EXPECT_NE(text.out.find("\n相位关系：\n太阳："), std::string::npos);
    // The text must end with a blank line, then the legend, then a trailing space and a blank
    // line.
    EXPECT_TRUE(text.out.ends_with("\n\n" + kLegend + " \n\n")) << text.out;

    const CliRun json = Cli({"--json"});
    ASSERT_EQ(json.status, 0) << json.err;
    // The JSON object quotes the whole plain text under "text", so the two formats can only agree
    // if they are built from the same text.
    EXPECT_EQ(json.out, "{\"kind\": \"natal\", \"format\": \"txt\", \"text\": " +
                            JsonQuote(text.out) + "}\n");
}

TEST_F(AnalysisCommand, AnnualAndMovingChartsListTheirAspects) {
    const CliRun annual = Cli({"--annual", "2020-05-01 12:00"});
    ASSERT_EQ(annual.status, 0) << annual.err;
    EXPECT_TRUE(annual.out.starts_with("相位关系：（流年盘）\n太阳：")) << annual.out;
    for (const char* part : {"\n行限：", "\n相位关系：（流年盘 --- 本命盘）\n",
                             "\n相位关系：（本命盘）\n", "\n相位关系：（本命盘 --- 流年盘）\n"}) {
        EXPECT_NE(annual.out.find(part), std::string::npos) << part;
    }
    // Giving --kind annual next to --annual changes nothing, so a run with --annual alone is
    // already treated as annual.
    EXPECT_EQ(Cli({"--kind", "annual", "--annual", "2020-05-01 12:00"}).out, annual.out);

    const CliRun moving = Cli({"--kind", "moving", "--json"});
    ASSERT_EQ(moving.status, 0) << moving.err;
    EXPECT_TRUE(moving.out.starts_with(
        "{\"kind\": \"moving\", \"format\": \"txt\", \"text\": \"相位关系：（动盘）\\n"))
        << moving.out;
    // Unlike the annual analysis, the moving chart has no 行限 section.
    EXPECT_EQ(moving.out.find("行限"), std::string::npos);
}

TEST_F(AnalysisCommand, APairChartAddsTheAspectsAcrossTheTwoCharts) {
    const CliRun pair =
        Cli({"--kind", "pair", "--with-date", "1990-05-01 08:00", "--with-name", "乙"});
    ASSERT_EQ(pair.status, 0) << pair.err;
    // The pair analysis repeats the whole natal analysis unchanged and then appends the aspects
    // across the two charts, with the first chart shown as 甲.
    EXPECT_TRUE(pair.out.starts_with(Cli({}).out)) << pair.out;
    EXPECT_NE(pair.out.find("\n合盘相位：（甲 --- 乙）\n合盘相位：甲的"), std::string::npos);
    // --with-date without --kind pair is rejected as a usage error.
    EXPECT_EQ(Cli({"--with-date", "1990-05-01 08:00"}).status, 2);
}

TEST_F(AnalysisCommand, RefusesWhatItCannotWrite) {
    struct Case {
        std::vector<std::string> words;
        int status;
    };
    // Status 2 marks options refused before any chart is cast: an annual kind with no date, an
    // annual date with the moving kind, an unknown kind or format, or an impossible date. Status 1
    // marks an annual date before the birth, which no age limit holds.
    const Case cases[] = {
        {{"--kind", "annual"}, 2},
        {{"--kind", "moving", "--annual", "2020-05-01 12:00"}, 2},
        {{"--kind", "sideways"}, 2},
        {{"--format", "pdf"}, 2},
        {{"--annual", "2020-02-30 12:00"}, 2},
        {{"--annual", "1980-01-01 12:00"}, 1},  // before the birth: no age limit holds it
    };
    for (const Case& c : cases) {
        const CliRun run = Cli(c.words);
        EXPECT_EQ(run.status, c.status) << c.words[0] << " " << c.words[1];
        // A refused run prints nothing on stdout and explains itself on stderr.
        EXPECT_TRUE(run.out.empty());
        EXPECT_FALSE(run.err.empty());
    }
    EXPECT_EQ(testing::Cli({"analysis"}).status, 2);
}

TEST_F(AnalysisCommand, OutWritesTheFileOrNamesThePathItCannotWrite) {
    const std::string page = folder_.File("out/analysis.html");
    // With --out, the page goes to the file, while --json reports the path and still quotes the
    // plain text, not the HTML.
    const CliRun written = Cli({"--format", "html", "--out", page, "--json"});
    ASSERT_EQ(written.status, 0) << written.err;
    const CliRun printed = Cli({"--format", "html"});
    EXPECT_EQ(ReadFileBytes(page).value_or(""), printed.out);
    EXPECT_TRUE(printed.out.starts_with("<!DOCTYPE html>"));
    EXPECT_NE(printed.out.find("<span style=\"font-family:'宋体';font-size:12pt;color:#0000ff;"
                               "font-weight:bold\">命主分析：</span>"),
              std::string::npos);
    EXPECT_TRUE(written.out.starts_with("{\"kind\": \"natal\", \"format\": \"html\", \"out\": " +
                                        JsonQuote(page) + ", \"text\": \"命主分析：\\n"))
        << written.out;
    // Without --json a run with --out prints nothing, and the default plain format overwrites the
    // earlier HTML file.
    EXPECT_TRUE(Cli({"--out", page}).out.empty());
    EXPECT_TRUE(ReadFileBytes(page).value_or("").starts_with("命主分析：\n"));

    // A path below a plain file cannot be written.
    ASSERT_TRUE(WriteFileAtomically(folder_.File("plain"), "x"));
    // The parent "plain" is a regular file, so the write must fail with status 1, name the path,
    // and leave that file as it was.
    const std::string blocked = folder_.File("plain/analysis.rtf");
    const CliRun refused = Cli({"--format", "rtf", "--out", blocked});
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find(blocked), std::string::npos) << refused.err;
    EXPECT_EQ(ReadFileBytes(folder_.File("plain")).value_or(""), "x");
}

// The RTF control words of the headings: bold, and the colour-table entry of 0xFF0000.
TEST_F(AnalysisCommand, RtfHeadingsAreBoldInTheHeadingColour) {
    const CliRun rtf = Cli({"--format", "rtf"});
    ASSERT_EQ(rtf.status, 0) << rtf.err;
    const std::string& out = rtf.out;
    const std::size_t table = out.find("{\\colortbl ;");
    ASSERT_NE(table, std::string::npos);
    // This keeps the colour table up to its closing brace.
    const std::string colours = out.substr(table, out.find('}', table) - table);
    // Entry n of the table is \cf<n>; the leading ";" is the automatic colour 0.
    int heading = 0;
    int n = 0;
    // Each ';' ends one entry, and n counts the entries before the text that follows it. For
    // ";\red0\green0\blue0;\red0\green0\blue255;", the second ';' is reached with n = 1, so
    // heading = 2 and the heading colour is \cf2.
    for (std::size_t at = colours.find(';'); at != std::string::npos;
         at = colours.find(';', at + 1)) {
        if (colours.compare(at + 1, 21, "\\red0\\green0\\blue255;") == 0) heading = n + 1;
        ++n;
    }
    ASSERT_GT(heading, 0) << colours;
    std::string hex;
    // RTF writes the heading's GBK bytes as \'xx escapes in lower-case hex.
    for (const char byte : Utf8ToGbk("命主分析：")) {
        char buffer[8];
        std::snprintf(buffer, sizeof buffer, "\\'%02x", static_cast<unsigned char>(byte));
        hex += buffer;
    }
    const std::string headingRun = "\\fs24\\cf" + std::to_string(heading) + "\\b ";
    EXPECT_NE(out.find(headingRun + hex + "\\par"), std::string::npos) << out.substr(0, 600);
    std::size_t bold = 0;
    for (std::size_t at = out.find("\\b "); at != std::string::npos;
         at = out.find("\\b ", at + 1)) {
        ++bold;
        // "\b " is the last three characters of headingRun, so stepping back size − 3 lines up the
        // whole run. For "\fs24\cf2\b " (12 characters), the comparison starts 9 characters before
        // the match.
        EXPECT_EQ(out.compare(at - headingRun.size() + 3, headingRun.size(), headingRun), 0);
    }
    EXPECT_EQ(bold, 4u);  // the four headings of the natal analysis
}

// LibreOffice reads the RTF of a natal and an annual analysis as the text the tool prints.
TEST_F(AnalysisCommand, LibreOfficeReadsTheRtfAsThePlainText) {
    // When "command -v" finds no soffice on the PATH, the shell returns nonzero and the test is
    // skipped.
    if (std::system("command -v soffice >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "LibreOffice (soffice) is not installed; RTF not checked against it";
    }
    const std::vector<std::vector<std::string>> charts = {{}, {"--annual", "2020-05-01 12:00"}};
    std::vector<std::string> texts;
    std::string files;
    for (std::size_t i = 0; i < charts.size(); ++i) {
        const std::string name = "analysis" + std::to_string(i);
        std::vector<std::string> words = charts[i];
        words.insert(words.end(), {"--format", "rtf", "--out", folder_.File(name + ".rtf")});
        ASSERT_EQ(Cli(words).status, 0);
        // This is the plain text of the same chart, which the converted RTF must match.
        texts.push_back(Cli(charts[i]).out);
        files += " " + name + ".rtf";
    }
    // One run converts both; a profile of its own keeps the user's LibreOffice out of it.
    const std::string command =
        "cd '" + folder_.Root() + "' && soffice -env:UserInstallation=file://" +
        folder_.File("office-profile") + " --headless --convert-to 'txt:Text (encoded):UTF8'" +
        files + " >/dev/null 2>&1";
    // The shell first changes into the folder root, so soffice writes the .txt files next to the
    // .rtf files.
    ASSERT_EQ(std::system(command.c_str()), 0);
    for (std::size_t i = 0; i < charts.size(); ++i) {
        std::string converted =
            ReadFileBytes(folder_.File("analysis" + std::to_string(i) + ".txt")).value_or("");
        // A UTF-8 byte-order mark and carriage returns are removed before comparing, since the
        // plain text has neither.
        if (converted.starts_with("\xEF\xBB\xBF")) converted.erase(0, 3);
        std::erase(converted, '\r');
        EXPECT_EQ(converted, texts[i]) << i;
    }
}

}  // namespace
}  // namespace tavrel::cli
