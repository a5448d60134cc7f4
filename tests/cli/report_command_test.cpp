/*
 * Tests the "report" command, which writes an A4 PDF holding the chosen sections. The fixture
 * gives each test one shipped data folder and runs the tool against it, and With joins word lists.
 * Each PDF is checked through the pdfinfo, pdffonts and pdftotext command-line tools run with
 * CommandOutput: the page count, the A4 page size, that every font is embedded, and that the
 * expected texts appear. Further tests cover a stored case with its events, the rectification page
 * with and without events, Traditional Chinese output that keeps the user's texts, and refused
 * requests that leave no file.
 */
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "support/cli_run.h"
#include "support/command_output.h"
#include "support/shipped_data_folder.h"
#include "support/simplified_only.h"

namespace tavrel::cli {
namespace {

using testing::CliRun;

QJsonObject JsonOf(const CliRun& run) {
    return QJsonDocument::fromJson(QByteArray::fromStdString(run.out)).object();
}

// The text of every page with the blanks pdftotext puts between the drawn pieces taken out.
std::string PdfText(const std::string& pdf) {
    // 2>&1 keeps the tool's errors in the text so they show on failure; all spaces are then
    // erased, so expected parts are written without blanks, as in "东经:120:10北纬:30:15".
    std::string text = testing::CommandOutput("pdftotext -layout '" + pdf + "' - 2>&1");
    std::erase(text, ' ');
    return text;
}

class ReportCommand : public ::testing::Test {
  protected:
    // Every run in a test uses the same folder, so cases added with db add are seen by later
    // report runs.
    CliRun Cli(std::vector<std::string> words) { return testing::Cli(words, folder_.Root()); }
    std::vector<std::string> With(std::vector<std::string> head,
                                  const std::vector<std::string>& tail) {
        head.insert(head.end(), tail.begin(), tail.end());
        return head;
    }

    // gtest builds a new fixture for each TEST_F, so each test starts from its own folder.
    testing::ShippedDataFolder folder_;
};

TEST_F(ReportCommand, WritesAnA4ReportWithTheChosenPagesFontsEmbedded) {
    struct Case {
        std::vector<std::string> birth;
        std::vector<std::string> extra;
        std::vector<std::string> sections;
        std::vector<std::string> texts;  // present on the pages, blanks removed
    };
    // The last birth word names the PDF and is expected in its text: the --name value in the first
    // and third cases, the --place value 纽约 in the second.
    const std::vector<Case> cases = {
        {{"--date", "1984-02-10 09:30", "--lon", "120:10", "--lat", "30:15", "--name", "示例"},
         {},
         {"title", "chart", "analysis", "pillars"},
         {"东八区", "东经:120:10北纬:30:15", "星盘制式：黄道制", "命主分析："}},
        {{"--date", "1990-07-15 14:20", "--tz", "America/New_York", "--lon", "-74:00", "--lat",
          "40:43", "--female", "--name", "玛丽", "--place", "纽约"},
         {"--annual", "2020", "--timeline"},
         {"title", "chart", "analysis", "pillars", "annual", "timeline"},
         {"夏令时", "America/New_York", "女", "纽约", "流年盘", "人生时间线", "大运"}},
        {{"--date", "1975-03-01 23:50", "--lunar", "--name", "乙"},
         {"--pages", "pillars,chart"},
         {"title", "pillars", "chart"},
         {"农历", "四柱大运"}},
    };
    for (const Case& c : cases) {
        const std::string name = c.birth.back();
        const std::string out = folder_.File(name + ".pdf");
        // The words are the report and its output, then the birth, then the case's extra options.
        const CliRun run = Cli(With(With({"report", "--out", out, "--json"}, c.birth), c.extra));
        ASSERT_EQ(run.status, 0) << run.err;
        const QJsonObject json = JsonOf(run);
        EXPECT_EQ(json["out"].toString().toStdString(), out);
        std::vector<std::string> sections;
        for (const QJsonValue& s : json["sections"].toArray()) {
            sections.push_back(s.toString().toStdString());
        }
        EXPECT_EQ(sections, c.sections) << name;
        // Each drawing section takes one page here, the analysis two or more.
        const int pages = json["pages"].toInt();
        const bool analysis =
            std::find(sections.begin(), sections.end(), "analysis") != sections.end();
        // With analysis taking two or more pages, the first case needs at least 4 sections + 1 = 5
        // pages.
        EXPECT_GE(pages, static_cast<int>(sections.size()) + (analysis ? 1 : 0)) << name;

        const std::string info = testing::CommandOutput("pdfinfo '" + out + "' 2>&1");
        // pdfinfo's page count must equal the JSON's, and 595.28 × 841.89 points is the A4 size.
        EXPECT_TRUE(std::regex_search(info, std::regex("Pages: +" + std::to_string(pages) + "\n")))
            << info;
        EXPECT_TRUE(
            std::regex_search(info, std::regex(R"(Page size: +595\.28 x 841\.89 pts \(A4\))")))
            << info;

        const std::string fonts = testing::CommandOutput("pdffonts '" + out + "' 2>&1");
        std::smatch row;
        // Every font row (below the two heading lines) says "emb yes".
        const std::regex notEmbedded(R"(\n\S+ +\S+( \S+)? +\S+ +no )");
        EXPECT_FALSE(std::regex_search(fonts, notEmbedded)) << fonts;
        // At least one font must be listed as embedded, so an empty font list also fails.
        EXPECT_NE(fonts.find(" yes "), std::string::npos) << fonts;

        const std::string text = PdfText(out);
        // The same birth is cast to learn its year pillar for the pillars page.
        const CliRun cast = Cli(With({"cast", "--json"}, c.birth));
        const std::string yearPillar = QJsonDocument::fromJson(QByteArray::fromStdString(cast.out))
                                           .object()["pillars"]
                                           .toObject()["year"]
                                           .toString()
                                           .toStdString();
        ASSERT_FALSE(yearPillar.empty()) << cast.err;
        std::vector<std::string> expected = c.texts;
        // Every report carries the name, the title 七政四余星命报告 and footers such as "第2页/共N页" and
        // "第N页/共".
        expected.insert(expected.end(),
                        {name, "七政四余星命报告", "第2页/共" + std::to_string(pages) + "页",
                         "第" + std::to_string(pages) + "页/共"});
        if (std::find(sections.begin(), sections.end(), "pillars") != sections.end()) {
            // substr(0, 3) takes three bytes, one CJK character in UTF-8.
            expected.push_back(yearPillar.substr(0, 3));  // the stem, as the sheet draws it
        }
        for (const std::string& part : expected) {
            EXPECT_NE(text.find(part), std::string::npos) << name << ": " << part;
        }
        EXPECT_EQ(text.find("第1页"), std::string::npos) << "the title page has no number";
    }
}

TEST_F(ReportCommand, TakesAStoredCaseWithItsEvents) {
    ASSERT_EQ(Cli({"db", "add", "--date", "1984-02-10 09:30", "--name", "存例"}).status, 0);
    ASSERT_EQ(Cli({"db", "event", "add", "1", "--date", "2008-05-01", "--kind", "婚姻"}).status, 0);
    const std::string out = folder_.File("case.pdf");
    const CliRun run = Cli({"report", "--case", "1", "--pages", "timeline", "--out", out});
    ASSERT_EQ(run.status, 0) << run.err;
    // The text output is the path followed by the page count, here 2.
    EXPECT_EQ(run.out, out + "  2 页\n");
    const std::string text = PdfText(out);
    EXPECT_NE(text.find("存例"), std::string::npos);
    EXPECT_NE(text.find("婚"), std::string::npos) << "the event's mark on the timeline";
}

// The rectification page is the default scan of the case's events; a birth without events gets
// the page with the reason and the caveat.
TEST_F(ReportCommand, TheRectificationPageRanksTheCasesEventsOrSaysWhyNot) {
    // Case 1 gets two events for the scan; the plain birth below has none.
    ASSERT_EQ(Cli({"db", "add", "--date", "1984-02-10 09:30", "--name", "存例"}).status, 0);
    ASSERT_EQ(Cli({"db", "event", "add", "1", "--date", "2008-05-01", "--kind", "婚姻"}).status, 0);
    ASSERT_EQ(Cli({"db", "event", "add", "1", "--date", "2012-09-01", "--kind", "子女"}).status, 0);
    const std::string out = folder_.File("rectified.pdf");
    const struct {
        std::vector<std::string> birth;
        std::vector<std::string> parts;
    } cases[] = {
        {{"--case", "1"}, {"校正时辰", "得分与候选出生时间", "第1名", "随机打乱200次"}},
        {{"--date", "1984-02-10 09:30"}, {"校正时辰", "没有事件，无从校正时辰"}},
    };
    for (const auto& c : cases) {
        // Both cases write the same path, and each run's text is read before the next overwrites
        // it.
        const CliRun run = Cli(With({"report", "--pages", "rectification", "--out", out}, c.birth));
        ASSERT_EQ(run.status, 0) << run.err;
        const std::string text = PdfText(out);
        for (const std::string& part : c.parts) {
            EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
        }
        EXPECT_NE(text.find("此结果只为候选时间排名"), std::string::npos) << text;
    }
}

// The name and place are typed in simplified form and must appear unchanged in a zh-Hant report.
TEST_F(ReportCommand, InTraditionalCharactersTheUsersTextsStayAsTyped) {
    const std::string out = folder_.File("hant.pdf");
    const CliRun run = Cli({"report", "--lang", "zh-Hant", "--date", "1984-02-10 09:30", "--name",
                            "张国荣", "--place", "杭州", "--timeline", "--out", out});
    ASSERT_EQ(run.status, 0) << run.err;
    std::string text = PdfText(out);
    for (const std::string kept : {"张国荣", "杭州"}) {
        EXPECT_NE(text.find(kept), std::string::npos) << kept;
        // Every copy of the typed text is erased, so only the tool's own wording is left to check.
        for (std::size_t at; (at = text.find(kept)) != std::string::npos;)
            text.erase(at, kept.size());
    }
    // The remaining text must hold no characters found only in the simplified script.
    EXPECT_EQ(testing::SimplifiedOnlyIn(text), "");
    for (const std::string traditional : {"命主分析：", "大運", "第2頁"}) {
        EXPECT_NE(text.find(traditional), std::string::npos) << traditional;
    }
}

TEST_F(ReportCommand, RefusesWhatItCannotWriteAndLeavesNoFile) {
    struct Case {
        std::vector<std::string> words;
        int status;
        std::string message;  // part of stderr
    };
    const std::string pdf = folder_.File("r.pdf");
    const std::string missing = folder_.File("missing/r.pdf");
    const std::vector<std::string> birth = {"--date", "1984-02-10 09:30"};
    // Usage errors exit with status 2: a case mixed with birth options, a missing or wrong --out,
    // a non-numeric --annual, --pages and --annual or --timeline that disagree, an unknown page
    // and a bad style; a missing folder and an unknown case 9 exit with status 1.
    const std::vector<Case> cases = {
        {With({"report", "--out", pdf}, {}), 2, "--case or the birth"},
        {{"report", "--case", "1", "--name", "乙", "--out", pdf}, 2, "--case takes no birth"},
        {With({"report", "--case", "1", "--out", pdf}, birth), 2, "--case or the birth"},
        {With({"report"}, birth), 2, "--out"},
        {With({"report", "--out", folder_.File("r.png")}, birth), 2, ".pdf"},
        {With({"report", "--out", pdf, "--annual", "猴年"}, birth), 2, "--annual wants a year"},
        {With({"report", "--out", pdf, "--pages", "chart,annual"}, birth), 2, "--annual YEAR"},
        {With({"report", "--out", pdf, "--annual", "2020", "--pages", "chart"}, birth), 2,
         "--annual YEAR"},
        {With({"report", "--out", pdf, "--timeline", "--pages", "chart"}, birth), 2,
         "leaves out the timeline"},
        {With({"report", "--out", pdf, "--pages", "chart,moon"}, birth), 2, "\"moon\""},
        {With({"report", "--out", pdf, "--style", "oval"}, birth), 2, "--style"},
        {With({"report", "--out", missing}, birth), 1, missing},
        {{"report", "--case", "9", "--out", pdf}, 1, "no case with id 9"},
    };
    for (const Case& c : cases) {
        const CliRun run = Cli(c.words);
        EXPECT_EQ(run.status, c.status) << c.message << "\n" << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
    // No case, not even a refused one, may leave r.pdf behind.
    EXPECT_FALSE(std::filesystem::exists(pdf));
}

}  // namespace
}  // namespace tavrel::cli
