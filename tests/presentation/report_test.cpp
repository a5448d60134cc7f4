/*
 * Checks report planning. ReadReportPageList parses a comma list of section keys, and
 * ReportSectionsOf turns the ordered choices plus what a case has available into the sections to
 * print. MoveReportSection reorders the choices, and ReadReportChoices and WriteReportChoices keep
 * them in an INI file. PlaceDrawings and PageCountOf lay drawings out on pages. Each is a free
 * function on plain values; only the settings test touches the disk, in a temporary folder.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ini_file.h"
#include "presentation/report_pages.h"
#include "presentation/report_sections.h"
#include "support/temp_folder.h"

namespace tavrel {
namespace {

using S = ReportSection;

TEST(ReportPageList, ReadsKeysInOrderAndRefusesWhatItDoesNotKnow) {
    struct Case {
        std::string text;
        std::optional<std::vector<S>> sections;
        std::string problem;  // part of it
    };
    // A leading title is accepted and dropped from the result; anywhere else it is refused. Keys
    // are compared exactly, so an empty word or "Chart" fails.
    const std::vector<Case> cases = {
        {"chart", std::vector<S>{S::kChart}, ""},
        {"pillars,chart,analysis", std::vector<S>{S::kPillars, S::kChart, S::kAnalysis}, ""},
        {"title,timeline,annual", std::vector<S>{S::kTimeline, S::kAnnual}, ""},
        {"rectification,chart", std::vector<S>{S::kRectification, S::kChart}, ""},
        {"chart,title", std::nullopt, "\"title\""},
        {"chart,chart", std::nullopt, "chart twice"},
        {"chart,,pillars", std::nullopt, "\"\""},
        {"", std::nullopt, "\"\""},
        {"Chart", std::nullopt, "\"Chart\""},
    };
    for (const Case& c : cases) {
        std::string problem;
        // An empty expected part matches any problem text, so successful cases do not require the
        // problem to stay empty.
        EXPECT_EQ(ReadReportPageList(c.text, problem), c.sections) << c.text;
        EXPECT_NE(problem.find(c.problem), std::string::npos) << c.text << ": " << problem;
    }
}

TEST(ReportSections, TheTitleComesFirstAndOnlyAvailableChosenSectionsFollow) {
    ReportSectionChoices choices = DefaultReportChoices();
    // The default order is chart, analysis, pillars, annual, timeline, rectification. By these
    // cases, the second argument's flags admit annual, timeline and rectification in that order,
    // and an empty list admits none of them.
    EXPECT_EQ(ReportSectionsOf(choices, {}),
              (std::vector<S>{S::kTitle, S::kChart, S::kAnalysis, S::kPillars}));
    EXPECT_EQ(ReportSectionsOf(choices, {true, true}),
              (std::vector<S>{S::kTitle, S::kChart, S::kAnalysis, S::kPillars, S::kAnnual,
                              S::kTimeline}));
    // Unchooses analysis, then moves timeline at index 4 up past annual, so it becomes index 3.
    choices[1].chosen = false;
    ASSERT_TRUE(MoveReportSection(choices, 4, -1));
    EXPECT_EQ(ReportSectionsOf(choices, {true, true}),
              (std::vector<S>{S::kTitle, S::kChart, S::kPillars, S::kTimeline, S::kAnnual}));
    EXPECT_EQ(choices[3].section, S::kTimeline);
    // The rectification scans: left out until chosen, and then only with a case's events.
    choices.back().chosen = true;
    EXPECT_EQ(ReportSectionsOf(choices, {false, false, false}).back(), S::kPillars);
    EXPECT_EQ(ReportSectionsOf(choices, {false, false, true}).back(), S::kRectification);
}

TEST(ReportSections, AMoveStaysWithinTheList) {
    ReportSectionChoices choices = DefaultReportChoices();
    EXPECT_FALSE(MoveReportSection(choices, 0, -1));
    // Index 5 is the last of six entries and cannot move down; index 6 is past the end.
    EXPECT_FALSE(MoveReportSection(choices, 5, 1));
    EXPECT_FALSE(MoveReportSection(choices, 6, -1));
    // Refused moves leave the list untouched.
    EXPECT_EQ(choices, DefaultReportChoices());
    EXPECT_TRUE(MoveReportSection(choices, 0, 1));
    EXPECT_EQ(choices[0].section, S::kAnalysis);
    EXPECT_EQ(choices[1].section, S::kChart);
}

TEST(ReportChoices, AreKeptInTheSettingsAndRepairedWhenDamaged) {
    const testing::TempFolder folder;
    IniFile ini(folder.File("tavrelinit.ini"));
    // A file with no report keys reads as the defaults.
    EXPECT_EQ(ReadReportChoices(ini), DefaultReportChoices());

    const ReportSectionChoices kept = {{S::kPillars, true},  {S::kChart, false},
                                       {S::kTimeline, true}, {S::kAnalysis, true},
                                       {S::kAnnual, false},  {S::kRectification, true}};
    ASSERT_TRUE(WriteReportChoices(ini, kept));
    // A second IniFile on the same path reads back the key as written.
    EXPECT_EQ(IniFile(ini.Path()).ReadString("report", "order", ""),
              "pillars,chart,timeline,analysis,annual,rectification");
    EXPECT_EQ(ReadReportChoices(IniFile(ini.Path())), kept);

    // Unknown and repeated words are dropped, the title ignored, missing sections appended.
    ASSERT_TRUE(ini.WriteString("report", "order", "timeline,moon,title,timeline,chart"));
    ASSERT_TRUE(ini.WriteString("report", "chosen", "chart,annual"));
    // From "timeline,moon,title,timeline,chart" only timeline and chart survive. Analysis,
    // pillars, annual and rectification follow in default order, and only chart and annual are
    // chosen.
    EXPECT_EQ(ReadReportChoices(ini), (ReportSectionChoices{{S::kTimeline, false},
                                                            {S::kChart, true},
                                                            {S::kAnalysis, false},
                                                            {S::kPillars, false},
                                                            {S::kAnnual, true},
                                                            {S::kRectification, false}}));
    // Settings kept before the rectification existed leave it out.
    ASSERT_TRUE(ini.WriteString("report", "order", "chart,analysis,pillars,annual,timeline"));
    ASSERT_TRUE(ini.WriteString("report", "chosen", "chart,analysis,pillars,annual,timeline"));
    EXPECT_EQ(ReadReportChoices(ini).back(), (ReportSectionChoice{S::kRectification, false}));
}

// A drawing with a size and a draw function that does nothing; only the size matters to placement.
ReportDrawing Drawing(int width, int height) {
    return {width, height, [](Canvas&) {}};
}

TEST(ReportPages, ADrawingFillsTheBodyAtItsProportionsAndStripsStackDownThePagesAtOneScale) {
    const PixelRect body{0, 0, 600, 900};
    // One drawing: as wide (or high) as the body allows, centred on the page.
    EXPECT_EQ(PlaceDrawings({Drawing(1200, 600)}, body),
              (std::vector<DrawingPlace>{{0, 0, 300, 0.5}}));
    // A place reads page, x, y, scale. 1200 × 600 at scale 0.5 is 600 × 300, centred down the page
    // at y = (900 − 300) / 2 = 300; 300 × 900 at scale 1.0 sits at x = 150.
    EXPECT_EQ(PlaceDrawings({Drawing(300, 900)}, body),
              (std::vector<DrawingPlace>{{0, 150, 0, 1.0}}));
    // Strips of 300 × 200 drawn at 400 high: two to a page with the gap between them.
    const std::vector<DrawingPlace> strips =
        PlaceDrawings({Drawing(300, 200), Drawing(300, 200), Drawing(300, 200)}, body);
    // At scale 2 each strip is 600 × 400, and the second starts at 400 + 24. A third would end at
    // 1248, past 900, so it opens page 1.
    EXPECT_EQ(strips,
              (std::vector<DrawingPlace>{{0, 0, 0, 2.0}, {0, 0, 424, 2.0}, {1, 0, 0, 2.0}}));
    EXPECT_EQ(PageCountOf(strips), 2);
    // A shorter last strip keeps the scale and the left edge of the others.
    EXPECT_EQ(PlaceDrawings({Drawing(600, 200), Drawing(300, 200)}, body),
              (std::vector<DrawingPlace>{{0, 0, 0, 1.0}, {0, 0, 224, 1.0}}));
    // No drawings still count as one page.
    EXPECT_EQ(PageCountOf({}), 1);
}

TEST(ReportPages, PageNumbersCountEveryPage) {
    EXPECT_EQ(PageNumberText(2, 7), "第 2 页 / 共 7 页");
}

}  // namespace
}  // namespace tavrel
