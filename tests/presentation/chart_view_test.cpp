/*
 * Drives a ChartView over a chart cast by the shared test support, and checks its commands, zoom,
 * clicks and drawing. The fixture builds the chart, the font metrics and the view once for each
 * test. A natal chart must be cast through Cast before the view accepts commands; the first test
 * checks the refusals that come before that. Zoom opens the cast's settings file anew for every
 * step, so the file on disk shows exactly what the view saved. Draw renders onto a recording
 * canvas and a rich-text page, stores the canvas call count in drawn_ and returns the page as
 * plain text.
 */
#include "presentation/chart_view.h"

#include <gtest/gtest.h>

#include "platform/rich_text.h"
#include "presentation/chart_clicks.h"
#include "presentation/disk_geometry.h"
#include "presentation/font_settings.h"
#include "presentation/square_chart.h"
#include "presentation/square_grid.h"
#include "support/cast_chart.h"
#include "support/command_output.h"

namespace tavrel {
namespace {

// Holds the cast chart, fixed font metrics and the view under test; gtest builds a fresh instance
// for every TEST_F, so no state carries between tests.
class ChartViewTest : public ::testing::Test {
  protected:
    // Casts the fixed 1984 birth moment and then tells the view a natal chart exists. Returns
    // false on a failed cast so callers can ASSERT and stop before touching the view.
    bool Cast() {
        if (!cast_.Cast(testing::BirthAt(1984, 2, 10, 9, 30))) return false;
        view_.NatalCast();
        return true;
    }
    // Builds a new IniFile on the cast's settings path for each call, so every step reads and
    // writes the real file rather than a cached copy.
    ZoomResult Zoom(int delta) {
        IniFile settings(cast_.SettingsPath());
        return view_.Zoom(delta, settings);
    }
    // Draws the view and returns the analysis page's text.
    std::string Draw() {
        // Takes a canvas sized by the cast support; the 12 passed to Draw is a size argument the
        // view uses while drawing.
        RecordingCanvas canvas = cast_.Canvas();
        RichTextDocumentSink page;
        view_.Draw(canvas, page, 12);
        drawn_ = canvas.Calls().size();
        return PlainText(page.Document());
    }

    testing::CastChart cast_;
    FixedFontMetrics metrics_;
    // Members are initialised in declaration order, so cast_ and metrics_ exist before view_ takes
    // references to them; moving view_ above them would hand it unbuilt objects.
    ChartView view_{cast_.Chart(), metrics_, kDefaultChartFontSize};
    std::size_t drawn_ = 0;
};

// Before Cast, every command returns kCastFirst, SelectStarAspects clears the redraw flag, Zoom
// reports kNoCorrectChart, a click returns code 0 and the hint is empty. While loading is set, the
// same commands answer kWaitForCases instead. Once loading ends, ChooseKind(2, 1) switches to kind
// 2 and stores the square style for that kind only, leaving kind 0 round.
TEST_F(ChartViewTest, CommandsWithoutAChartAreRefusedWithTheirMessages) {
    EXPECT_EQ(view_.ChooseKind(1, 0), kCastFirst);
    EXPECT_EQ(view_.ChooseView(1), kCastFirst);
    bool redraw = true;
    EXPECT_EQ(view_.SelectStarAspects(3, redraw), kCastFirst);
    EXPECT_FALSE(redraw);
    EXPECT_EQ(Zoom(1).notice, kNoCorrectChart);
    EXPECT_EQ(view_.ClickRoundChart(310, 310).code, 0);
    EXPECT_EQ(view_.HintAt(310, 250), "");
    ASSERT_TRUE(Cast());
    view_.SetLoading(true);
    EXPECT_EQ(view_.ChooseKind(1, 0), kWaitForCases);
    EXPECT_EQ(view_.SelectStarAspects(3, redraw), kWaitForCases);
    view_.SetLoading(false);
    EXPECT_EQ(view_.ChooseKind(2, 1), std::nullopt);
    EXPECT_EQ(view_.State().chartKind, 2);
    EXPECT_EQ(view_.State().viewStyle[2], kSquareView);
    EXPECT_EQ(view_.State().viewStyle[0], kRoundView);
}

// The chart starts at size 12, so +13 lands exactly on 25 and -16 from there lands on 9. A step
// past either end is refused with kZoomLimit and leaves both the size and the settings file
// byte-for-byte as they were.
TEST_F(ChartViewTest, ZoomStopsAtNineAndTwentyFiveWithoutTouchingTheSettings) {
    ASSERT_TRUE(Cast());
    ZoomResult result = Zoom(13);
    EXPECT_TRUE(result.resized);
    EXPECT_EQ(view_.State().geometry.fontSize, 25);
    const std::string at25 = testing::FileBytes(cast_.SettingsPath());
    result = Zoom(1);
    EXPECT_FALSE(result.resized);
    EXPECT_EQ(result.notice, kZoomLimit);
    EXPECT_EQ(testing::FileBytes(cast_.SettingsPath()), at25);
    EXPECT_EQ(view_.State().geometry.fontSize, 25);

    EXPECT_TRUE(Zoom(-16).resized);
    const std::string at9 = testing::FileBytes(cast_.SettingsPath());
    EXPECT_EQ(Zoom(-1).notice, kZoomLimit);
    EXPECT_EQ(testing::FileBytes(cast_.SettingsPath()), at9);
    // The last applied step is the one stored, so the file holds 9 after the refused -1.
    EXPECT_EQ(IniFile(cast_.SettingsPath()).ReadInteger("chart", "fontSize", 0), 9);
}

// In the square view a press near the top-left corner of the square selects cell 0 and asks for a
// redraw, a press at the square's centre reports kClickInCentre without a redraw, and the view
// gives no hover hint over the cells.
TEST_F(ChartViewTest, TheSquareViewTakesPressesAsCellChoices) {
    ASSERT_TRUE(Cast());
    ASSERT_EQ(view_.ChooseView(kSquareView), std::nullopt);
    const TSquareBounds b = SquareBounds(view_.State().geometry);
    const ClickResult cell = view_.ClickRoundChart(b.left + 5, b.top + 5);
    EXPECT_EQ(cell.code, kCellSelectionChanged);
    EXPECT_TRUE(cell.redraw);
    EXPECT_EQ(view_.State().selectedCell[0], 0);
    const ClickResult centre =
        view_.ClickRoundChart((b.left + b.right) / 2, (b.top + b.bottom) / 2);
    EXPECT_EQ(centre.code, kClickInCentre);
    EXPECT_FALSE(centre.redraw);
    EXPECT_EQ(view_.HintAt(b.left + 5, b.top + 5), "");
}

// Casts an annual chart on top of the natal one. Item 0 of the aspect list selects the natal sun,
// and item kStarCount + 1 selects star 1 on the second layer. The resulting caption starts with
// the annual prefix and the moon.
TEST_F(ChartViewTest, TheAspectButtonAdvancesOneStarAndTheDrawingShowsItsCaptionOnce) {
    ASSERT_TRUE(Cast());
    ASSERT_TRUE(cast_.Chart().CastAnnualChart(JdOfDate(TDateRec{2020, 5, 1, 12, 0})));
    view_.AnnualCast();
    ASSERT_EQ(view_.ChooseKind(1, kRoundView), std::nullopt);
    bool redraw = false;
    ASSERT_EQ(view_.SelectStarAspects(0, redraw), std::nullopt);  // 太阳（静盘）
    EXPECT_TRUE(redraw);
    ASSERT_EQ(view_.SelectStarAspects(kStarCount + 1, redraw), std::nullopt);  // 月亮（内盘）
    EXPECT_EQ(view_.State().selectedLayer, kSecondLayer);
    EXPECT_EQ(view_.State().selectedStar, 1);
    EXPECT_EQ(view_.State().aspectCaption.rfind("流盘*月*", 0), 0u);
    // The natal 日 keeps its state: the button, unlike a press, leaves the others alone.
    const auto sun = PlacementOf(view_.State(), kNatalLayer, 0);
    ASSERT_TRUE(sun);
    EXPECT_EQ(view_.State().natalLayout.sectors[sun->sector].placements[sun->row].aspectShowState,
              1);
    // Drawing consumes the caption, which is empty afterwards, and writes the annual aspect
    // section onto the page; more than 500 canvas calls show that the disk was drawn as well.
    const std::string page = Draw();
    EXPECT_EQ(view_.State().aspectCaption, "");
    EXPECT_NE(page.find("相位关系：（流年盘）"), std::string::npos) << page;
    EXPECT_GT(drawn_, 500u);
}

// A natal drawing writes the natal analysis heading. The aspect list holds 28 entries, running
// from the static-layer sun to the inner-layer Pluto.
TEST_F(ChartViewTest, TheNatalViewWritesTheNatalAnalysis) {
    ASSERT_TRUE(Cast());
    const std::string page = Draw();
    EXPECT_NE(page.find("命主分析："), std::string::npos) << page;
    EXPECT_EQ(StarAspectItems().size(), 28u);
    EXPECT_EQ(StarAspectItems()[0], "太阳（静盘）");
    EXPECT_EQ(StarAspectItems()[27], "冥王星（内盘）");
}

}  // namespace
}  // namespace tavrel
