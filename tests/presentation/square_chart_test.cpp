/*
 * Tests the square chart view by drawing onto a recording canvas and checking the recorded calls:
 * rectangles, lines and texts with their pixel positions, fonts and colours. A
 * `testing::CastChart` fixture casts a chart and holds the draw state that `DrawSquareChart` and
 * `SelectSquareCell` read and change. Tests cover the frame and grid, the palace cells, the
 * centre, and the annual, pair and moving charts. They also cover click selection with its fills
 * and dotted lines, and `DrawPalaceCell` drawing one cell alone as stars and spirits crowd it.
 */
#include "presentation/square_chart.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include "calendar/calendar_names.h"
#include "chart/dignities.h"
#include "chart/mansions.h"
#include "chart/star_list.h"
#include "chart/star_spirit_tables.h"
#include "presentation/chart_colours.h"
#include "presentation/square_cell.h"
#include "presentation/square_grid.h"
#include "support/cast_chart.h"

namespace tavrel {
namespace {

// At the chart font 12 the fixed metrics give R = 307, so the square is (16, 16)-(598, 566):
// quarters of 145 × 137 about the middle (307, 291).
constexpr TSquareBounds kBounds{16, 16, 598, 566};

// Keeps the canvas's recorded calls of one operation in their drawing order, so tests can index
// them by position.
std::vector<CanvasCall> CallsOf(const RecordingCanvas& canvas, CanvasOperation operation) {
    std::vector<CanvasCall> calls;
    for (const CanvasCall& call : canvas.Calls()) {
        if (call.operation == operation) calls.push_back(call);
    }
    return calls;
}

// Picks the text-out calls whose font colour equals `colour`, keeping the order in which they were
// drawn.
std::vector<CanvasCall> TextsInColour(const RecordingCanvas& canvas, WindowsColour colour) {
    std::vector<CanvasCall> texts;
    for (const CanvasCall& call : CallsOf(canvas, CanvasOperation::kTextOut)) {
        if (call.font.colour == colour) texts.push_back(call);
    }
    return texts;
}

// A natal chart of 1984-02-10 09:30 at 120° E 30° N shown in the square view.
class SquareChartTest : public ::testing::Test {
  protected:
    // Every chart kind is set to the square view. The bounds are then asserted against `kBounds`,
    // because the pixel positions written into the tests below depend on that exact square.
    void SetUp() override {
        ASSERT_TRUE(cast_.Cast(testing::BirthAt(1984, 2, 10, 9, 30)));
        cast_.State().viewStyle = {kSquareView, kSquareView, kSquareView, kSquareView};
        ASSERT_EQ(SquareBounds(cast_.State().geometry).right, kBounds.right);
        ASSERT_EQ(SquareBounds(cast_.State().geometry).bottom, kBounds.bottom);
    }
    // Each call starts from a fresh canvas and draws with the current state. Changes a test makes
    // to the state or the cast chart before calling it show up in the drawing.
    RecordingCanvas Draw() {
        RecordingCanvas canvas = cast_.Canvas();
        DrawSquareChart(canvas, cast_.Chart(), cast_.State());
        return canvas;
    }

    testing::CastChart cast_;
};

// Inner grid lines lie one quarter in from the near edge, 16 + 137 = 153 and 16 + 145 = 161, or
// two quarters, 16 + 290 = 306 and 16 + 274 = 290. The far lines are measured back from the
// opposite edge: 566 − 137 = 429 and 598 − 145 = 453. The middle lines stop at the outer cells,
// leaving the centre open.
TEST_F(SquareChartTest, FrameAndGridLinesFollowTheSquare) {
    const RecordingCanvas canvas = Draw();
    const std::vector<CanvasCall> boxes = CallsOf(canvas, CanvasOperation::kRectangle);
    // The first rectangle covers the whole 960 × 854 canvas; the second is the square itself,
    // filled white.
    ASSERT_EQ(boxes.size(), 2U);
    EXPECT_EQ(boxes[0].box, (PixelRect{0, 0, 960, 854}));
    EXPECT_EQ(boxes[1].box, (PixelRect{16, 16, 598, 566}));
    EXPECT_EQ(boxes[1].brush, (CanvasBrush{kWhite, BrushStyle::kSolid}));
    const std::vector<std::pair<PixelPoint, PixelPoint>> expected = {
        {{16, 153}, {598, 153}},  {{16, 429}, {598, 429}}, {{16, 290}, {161, 290}},
        {{453, 290}, {598, 290}}, {{161, 16}, {161, 566}}, {{453, 16}, {453, 566}},
        {{306, 16}, {306, 153}},  {{306, 429}, {306, 566}}};
    const std::vector<CanvasCall> lines = CallsOf(canvas, CanvasOperation::kLine);
    ASSERT_EQ(lines.size(), expected.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].from, expected[i].first) << i;
        EXPECT_EQ(lines[i].to, expected[i].second) << i;
        EXPECT_EQ(lines[i].pen, (CanvasPen{kBlack, 1, PenStyle::kSolid})) << i;
    }
}

TEST_F(SquareChartTest, TheLifePalaceCellShowsItsStartAndRedName) {
    const TPalaceCell& life = cast_.Chart().NatalTable().cells[0];
    // The grid position of a palace cell is taken from its `opposite` field; the same lookup is
    // used by the pair and moving tests.
    const PixelPoint corner = GridCellCorner(SquareGridOf(kBounds), life.opposite);
    const RecordingCanvas canvas = Draw();
    const std::string start =
        std::string(BRANCH_NAME[life.palace]) + "宫" + std::string(MANSIONS[life.mansion].name) +
        std::to_string(life.mansionDegree) + std::string(BRANCH_NAME[life.palace]) +
        std::to_string(life.signDegree);
    const CanvasCall* text = testing::FindText(canvas, start);
    ASSERT_NE(text, nullptr) << start;
    // The start line sits 4 pixels in from the cell's left edge and one 16-pixel line plus 4
    // pixels above its bottom edge.
    EXPECT_EQ(text->from, (PixelPoint{corner.x + 4, corner.y + 137 - 16 - 4}));
    EXPECT_FALSE(text->font.bold);

    const std::vector<CanvasCall> red = TextsInColour(canvas, kChartRed);
    const auto name =
        std::find_if(red.begin(), red.end(), [](const CanvasCall& c) { return c.text == "命"; });
    ASSERT_NE(name, red.end());
    // The palace name mirrors the start line at the right: 145 − 16 − 4 = 125 pixels across from
    // the cell corner.
    EXPECT_EQ(name->from, (PixelPoint{corner.x + 145 - 16 - 4, corner.y + 137 - 16 - 4}));
    EXPECT_TRUE(name->font.bold);
    // Every other palace has its start without the degree in the sign and a green name.
    for (int number = 1; number < 12; ++number) {
        const TPalaceCell& cell = cast_.Chart().NatalTable().cells[number];
        EXPECT_NE(testing::FindText(canvas, std::string(BRANCH_NAME[cell.palace]) + "宫" +
                                                std::string(MANSIONS[cell.mansion].name) +
                                                std::to_string(cell.mansionDegree)),
                  nullptr)
            << number;
    }
    // At least the eleven palace names other than the life palace are green. Other green texts
    // would also count, so the check is a lower bound.
    EXPECT_GE(TextsInColour(canvas, kChartGreen).size(), 11U);
}

// One expected centre text: its string, where it starts, and its font weight and colour.
struct CentreCase {
    std::string text;
    PixelPoint at;
    bool bold;
    WindowsColour colour;
};

// The centre spans (162, 154)-(452, 428); a line of it is c = trunc(1.2 × 16) = 19 high.
TEST_F(SquareChartTest, TheCentreShowsTitlePillarsRelationsDateAndPlace) {
    // Rows step by the line height of 19: 185, 204, 223 for the pillar header, stem and branch,
    // and 251, 270, 289 for the relations lines. Text starts 3 pixels inside the centre, at x =
    // 162 + 3 = 165. The four pillar columns stand 72 pixels apart from x = 190.
    const std::vector<CentreCase> cases = {
        {"天星静盘", {275, 157}, true, kBlack},
        {"年", {190, 185}, false, kBlack},
        {"甲", {190, 204}, true, kChartRed},
        {"子", {190, 223}, true, kChartRed},
        {"月", {262, 185}, false, kBlack},
        {"丙", {262, 204}, true, kChartRed},
        {"寅", {262, 223}, true, kChartRed},
        {"日", {334, 185}, false, kBlack},
        {"时", {406, 185}, false, kBlack},
        {"己", {406, 204}, true, kChartRed},
        {"巳", {406, 223}, true, kChartRed},
        {"禄元:木  马元:木  贵元:土-月", {165, 289}, false, kBlack},
        {"1984-2-10 9:30(正月初九)", {165, 317}, false, kBlack},
        {"东经:120:0 北纬:30:0 ", {165, 336}, false, kBlack},
    };
    const RecordingCanvas canvas = Draw();
    // Every text matching both string and position is checked. A duplicate drawn at the same place
    // must carry the same style, and at least one match is required.
    for (const CentreCase& c : cases) {
        bool found = false;
        for (const CanvasCall& call : CallsOf(canvas, CanvasOperation::kTextOut)) {
            if (call.text != c.text || call.from != c.at) continue;
            found = true;
            EXPECT_EQ(call.font.bold, c.bold) << c.text;
            EXPECT_EQ(call.font.colour, c.colour) << c.text;
            EXPECT_EQ(call.font.size, 12) << c.text;
        }
        EXPECT_TRUE(found) << c.text << " at " << c.at.x << "," << c.at.y;
    }
    // The two relations lines are looked up by the strings `LifeRelations` builds from the life
    // palace's mansion and palace. Only their positions are asserted.
    const TPlacedPoint& life = cast_.Chart().Natal().lifePalace;
    const TLifeRelations relations = LifeRelations(life.mansion, life.palace);
    const CanvasCall* degree = testing::FindText(canvas, relations.degreeLine);
    const CanvasCall* palace = testing::FindText(canvas, relations.palaceLine);
    ASSERT_NE(degree, nullptr);
    ASSERT_NE(palace, nullptr);
    EXPECT_EQ(degree->from, (PixelPoint{165, 251}));
    EXPECT_EQ(palace->from, (PixelPoint{165, 270}));
}

// After `CastAnnual` the same state draws the annual chart. Title and the four pillars must appear
// as 13 consecutive texts in drawing order, starting at the title.
TEST_F(SquareChartTest, AnAnnualChartShowsTheAnnualMomentAndItsPillars) {
    ASSERT_TRUE(cast_.CastAnnual(2020, 5, 1, 12, 0));
    const RecordingCanvas canvas = Draw();
    const std::vector<std::string> texts = testing::TextsOf(canvas);
    const std::vector<std::string> expected = {"天星流年盘", "年", "庚", "子", "月", "庚", "辰",
                                               "日",         "甲", "辰", "时", "庚", "午"};
    const auto title = std::find(texts.begin(), texts.end(), expected[0]);
    ASSERT_NE(title, texts.end());
    EXPECT_EQ(std::vector<std::string>(title, title + 13), expected);
    EXPECT_NE(testing::FindText(canvas, "2020-5-1 12:0(四月初九)"), nullptr);
    // The relations stay those of the birth year 甲子.
    EXPECT_NE(testing::FindText(canvas, "禄元:木  马元:木  贵元:土-月"), nullptr);
}

// One coordinate case: the longitude and latitude put into the request, and the centre line they
// should produce.
struct CoordinateCase {
    float longitude;
    float latitude;
    std::string line;
};

// A pair chart keeps the natal cells and adds the second person's stars, in the pair colour, to
// the cell of the palace each falls in.
TEST_F(SquareChartTest, APairChartAddsTheSecondPersonsStarsToTheirPalacesInTheirColour) {
    // Natal star names are the bold star short names in any colour but the pair colour, collected
    // in drawing order.
    const auto natalNames = [](const RecordingCanvas& canvas) {
        std::vector<std::string> names;
        for (const CanvasCall& call : CallsOf(canvas, CanvasOperation::kTextOut)) {
            if (call.font.bold && call.font.colour != kPairColour &&
                std::find(STAR_SHORT_NAME.begin(), STAR_SHORT_NAME.end(), call.text) !=
                    STAR_SHORT_NAME.end()) {
                names.push_back(call.text);
            }
        }
        return names;
    };
    // The natal chart is drawn before the pair is cast, giving the baseline the pair drawing must
    // reproduce unchanged.
    const std::vector<std::string> natal = natalNames(Draw());
    ASSERT_TRUE(cast_.CastPair(testing::BirthAt(1990, 5, 1, 8, 0)));
    const RecordingCanvas canvas = Draw();
    EXPECT_EQ(natalNames(canvas), natal);
    const std::vector<CanvasCall> pair = TextsInColour(canvas, kPairColour);
    EXPECT_GE(pair.size(), 10u);
    const SquareGrid grid = SquareGridOf(SquareBounds(cast_.State().geometry));
    const TPositionSheet& sheet = cast_.Chart().PairSheet();
    // For each pair-coloured text, its index in `STAR_SHORT_NAME` selects the point in the pair
    // sheet. The point's `palaceNumber` selects the natal cell, and that cell's grid position must
    // contain the text's start point.
    for (const CanvasCall& call : pair) {
        const auto star = std::find(STAR_SHORT_NAME.begin(), STAR_SHORT_NAME.end(), call.text);
        ASSERT_NE(star, STAR_SHORT_NAME.end()) << call.text;
        const TPlacedPoint& point = sheet.points[star - STAR_SHORT_NAME.begin()];
        const int cell = cast_.Chart().NatalTable().cells[point.palaceNumber].opposite;
        EXPECT_EQ(GridCellAt(grid, call.from.x, call.from.y), cell) << call.text;
    }
}

// Degrees are whole and minutes are rounded separately, with no carry. 116.9997° gives 0.9997 × 60
// = 59.98, which rounds to 60 and prints as "116:60". Negative values switch to 西经/南纬 and print
// their magnitude, as in 0.25 × 60 = 15 for 74:15. Each line ends in a space.
TEST(SquareChartCentre, CoordinatesHaveWholeDegreesAndRoundedMinutes) {
    const std::vector<CoordinateCase> cases = {
        {116.9997f, 39.9f, "东经:116:60 北纬:39:54 "},
        {-74.25f, -33.5f, "西经:74:15 南纬:33:30 "},
    };
    for (const CoordinateCase& c : cases) {
        testing::CastChart cast;
        TChartRequest request = testing::BirthAt(1984, 2, 10, 9, 30);
        request.longitude = c.longitude;
        request.latitude = c.latitude;
        ASSERT_TRUE(cast.Cast(request));
        RecordingCanvas canvas = cast.Canvas();
        DrawSquareChart(canvas, cast.Chart(), cast.State());
        const CanvasCall* line = testing::FindText(canvas, c.line);
        ASSERT_NE(line, nullptr) << c.line;
        EXPECT_EQ(line->from, (PixelPoint{165, 336}));
    }
}

TEST(SquareChartCentre, AFemaleChartStillNamesBrotherAndWifePalaces) {
    testing::CastChart cast;
    TChartRequest request = testing::BirthAt(1984, 2, 10, 9, 30);
    // Sets the request's `isMale` field to 0 to cast the chart as female.
    request.isMale = 0;
    ASSERT_TRUE(cast.Cast(request));
    RecordingCanvas canvas = cast.Canvas();
    DrawSquareChart(canvas, cast.Chart(), cast.State());
    std::vector<std::string> names;
    // Only bold, size-12 green texts are taken, to keep the palace names.
    for (const CanvasCall& call : TextsInColour(canvas, kChartGreen)) {
        if (call.font.bold && call.font.size == 12) names.push_back(call.text);
    }
    std::vector<std::string> palaces;
    for (const std::string& name : names) {
        // Each palace name here is one CJK character, three bytes in UTF-8; star short names of
        // that length are removed. The eleven expected names, in drawing order, leave out the red
        // life palace.
        if (name.size() == 3 && !std::any_of(STAR_SHORT_NAME.begin(), STAR_SHORT_NAME.end(),
                                             [&](std::string_view s) { return s == name; })) {
            palaces.push_back(name);
        }
    }
    EXPECT_EQ(palaces, (std::vector<std::string>{"财", "兄", "田", "男", "奴", "妻", "疾", "迁",
                                                 "官", "福", "相"}));
}

// A click table on the natal square: grid cell or result.
struct ClickCase {
    int x;
    int y;
    int result;
    int selected;  // afterwards, from none
};

// The square's edges are inclusive: (16, 16) and (598, 566) select cells, while 15, 599 and 567
// fall outside. Grid cells are numbered clockwise from 0 at the top left: 0–3 along the top, 4–6
// down the right, 7–9 back along the bottom, 10–11 up the left. The centre's own corner (162, 154)
// counts as centre.
TEST_F(SquareChartTest, AClickSelectsTheCellUnderItOrTellsWhyNot) {
    const std::vector<ClickCase> cases = {
        {16, 16, kCellSelectionChanged, 0},   {320, 20, kCellSelectionChanged, 2},
        {598, 20, kCellSelectionChanged, 3},  {597, 160, kCellSelectionChanged, 4},
        {590, 300, kCellSelectionChanged, 5}, {598, 566, kCellSelectionChanged, 6},
        {320, 560, kCellSelectionChanged, 7}, {20, 566, kCellSelectionChanged, 9},
        {20, 300, kCellSelectionChanged, 10}, {20, 160, kCellSelectionChanged, 11},
        {300, 300, kClickInCentre, -1},       {162, 154, kClickInCentre, -1},
        {15, 100, kClickOutsideSquare, -1},   {599, 100, kClickOutsideSquare, -1},
        {100, 15, kClickOutsideSquare, -1},   {100, 567, kClickOutsideSquare, -1},
        {700, 700, kClickOutsideSquare, -1},
    };
    for (const ClickCase& c : cases) {
        ChartDrawState& state = cast_.State();
        // The selection is reset before each click so that every case starts from no selection.
        state.selectedCell = {-1, -1, -1};
        EXPECT_EQ(SelectSquareCell(state, c.x, c.y), c.result) << c.x << "," << c.y;
        EXPECT_EQ(state.selectedCell[0], c.selected) << c.x << "," << c.y;
    }
}

// Clicking (200, 30) selects cell 1. Centre and outside clicks leave it. Clicking (20, 160) moves
// it to 11, and clicking (30, 200), also in cell 11, toggles it off to −1.
TEST_F(SquareChartTest, ASecondClickClearsAndTheCentreOrTheRoundViewChangesNothing) {
    ChartDrawState& state = cast_.State();
    EXPECT_EQ(SelectSquareCell(state, 200, 30), kCellSelectionChanged);
    EXPECT_EQ(state.selectedCell[0], 1);
    EXPECT_EQ(SelectSquareCell(state, 300, 300), kClickInCentre);
    EXPECT_EQ(state.selectedCell[0], 1);
    EXPECT_EQ(SelectSquareCell(state, 5, 5), kClickOutsideSquare);
    EXPECT_EQ(state.selectedCell[0], 1);
    EXPECT_EQ(SelectSquareCell(state, 20, 160), kCellSelectionChanged);
    EXPECT_EQ(state.selectedCell[0], 11);
    EXPECT_EQ(SelectSquareCell(state, 30, 200), kCellSelectionChanged);
    EXPECT_EQ(state.selectedCell[0], -1);

    // With the first kind's view set to round, the click is refused and the selection stays −1.
    state.viewStyle[0] = kRoundView;
    EXPECT_EQ(SelectSquareCell(state, 200, 30), kNotSquareView);
    EXPECT_EQ(state.selectedCell[0], -1);
    // Each kind keeps its own selection.
    ASSERT_TRUE(cast_.CastAnnual(2020, 5, 1, 12, 0));
    EXPECT_EQ(SelectSquareCell(state, 200, 30), kCellSelectionChanged);
    EXPECT_EQ(state.selectedCell, (std::array<int, kChartKindCount>{-1, 1, -1, -1}));
}

// One selection case: the chosen cell, the light-colour option, the expected fill rectangles, and
// whether dotted lines are expected.
struct SelectionCase {
    int selected;
    bool lightColour;
    std::vector<PixelRect> fills;
    bool lines;
};

// Cell 1 (午) selects 5 (戌), 9 (寅) and 7 (子); their lines meet the cells at the points
// nearest the centre.
TEST(SquareChartSelection, FillNeedsLightColourButTheDottedLinesDoNot) {
    // Fill rectangles for cells 7, 1, 5 and 9. Expected and drawn lists are both sorted by top
    // then left, so the order in which fills are drawn doesn't matter.
    const std::vector<PixelRect> groupOfOne = {
        {309, 430, 451, 564}, {164, 19, 306, 153}, {454, 293, 596, 427}, {19, 430, 161, 564}};
    const std::vector<SelectionCase> cases = {
        {1, true, groupOfOne, true},
        {1, false, {}, true},
        {-1, true, {}, false},
    };
    for (const SelectionCase& c : cases) {
        testing::CastChart cast;
        // The `bLightColor` option decides whether selected cells are filled; it is set before
        // casting.
        cast.Set("bLightColor", c.lightColour ? 1 : 0);
        ASSERT_TRUE(cast.Cast(testing::BirthAt(1984, 2, 10, 9, 30)));
        cast.State().selectedCell[0] = c.selected;
        RecordingCanvas canvas = cast.Canvas();
        DrawSquareChart(canvas, cast.Chart(), cast.State());

        std::vector<PixelRect> fills;
        for (const CanvasCall& call : CallsOf(canvas, CanvasOperation::kRectangle)) {
            if (call.brush.colour != kSelectionFill) continue;
            EXPECT_EQ(call.pen.style, PenStyle::kClear);
            fills.push_back(call.box);
        }
        std::sort(fills.begin(), fills.end(), [](const PixelRect& a, const PixelRect& b) {
            return std::tie(a.top, a.left) < std::tie(b.top, b.left);
        });
        std::vector<PixelRect> expected = c.fills;
        std::sort(expected.begin(), expected.end(), [](const PixelRect& a, const PixelRect& b) {
            return std::tie(a.top, a.left) < std::tie(b.top, b.left);
        });
        EXPECT_EQ(fills, expected) << c.selected << " " << c.lightColour;

        // Dotted lines must be red and are compared in drawing order, unlike the fills.
        std::vector<std::pair<PixelPoint, PixelPoint>> dotted;
        for (const CanvasCall& call : CallsOf(canvas, CanvasOperation::kLine)) {
            if (call.pen.style != PenStyle::kDot) continue;
            EXPECT_EQ(call.pen.colour, kChartRed);
            dotted.emplace_back(call.from, call.to);
        }
        // All endpoints lie on the centre's border, (162, 154)–(452, 428). The four lines run from
        // cell 1 to 7, 1 to 5, 5 to 9, and 9 back to 1.
        const std::vector<std::pair<PixelPoint, PixelPoint>> lines = {{{234, 154}, {379, 428}},
                                                                      {{234, 154}, {452, 359}},
                                                                      {{452, 359}, {162, 428}},
                                                                      {{162, 428}, {234, 154}}};
        EXPECT_EQ(dotted, c.lines ? lines : decltype(lines){}) << c.selected << c.lightColour;
        // The texts of a filled cell stand on the fill.
        const CanvasCall* start = nullptr;
        for (const CanvasCall& call : canvas.Calls()) {
            if (call.operation == CanvasOperation::kTextOut && call.from == PixelPoint{166, 134}) {
                start = &call;
            }
        }
        ASSERT_NE(start, nullptr);
        // Its brush shows the background the text was drawn on: the fill colour when cells are
        // filled, otherwise white.
        EXPECT_EQ(start->brush.colour, c.fills.empty() ? kWhite : kSelectionFill);
    }
}

// Moving chart by the hour (时辰计算) of a birth in the 午 hour with the Sun in 寅: the stars
// turn by 240°, so each palace's stars stood four branches earlier in the natal chart.
TEST(SquareChartMoving, EveryCellNamesTheNatalBranchOfItsStarsInGrey) {
    testing::CastChart cast;
    // `iDongCalc` is set to 1 before casting.
    cast.Set("iDongCalc", 1);
    ASSERT_TRUE(cast.Cast(testing::BirthAt(1990, 12, 10, 12, 0)));
    const CZxChina& chart = cast.Chart();
    // Sun in palace 3 and hour branch 7 give a moving Sun in palace 7, a shift of four palaces.
    ASSERT_EQ(chart.Natal().points[kSun].palace, 3);  // 寅
    ASSERT_EQ(chart.Time().hourPillar % 12, 7);       // 午
    ASSERT_EQ(chart.MovingSheet().points[kSun].palace, 7);
    cast.State().chartKind = static_cast<int>(ChartKind::kMoving);
    RecordingCanvas canvas = cast.Canvas();
    DrawSquareChart(canvas, chart, cast.State());

    const std::vector<CanvasCall> grey = TextsInColour(canvas, kGrey);
    ASSERT_EQ(grey.size(), 12U);
    const SquareGrid grid = SquareGridOf(kBounds);
    // Each moving cell's grey branch sits left of the palace name, 16 + 6 pixels further in: 145 −
    // 16 − 4 − 16 − 6 = 103 from the corner. The branch is (palace + 8) mod 12, four back; palace
    // 7 gives 15 mod 12 = 3.
    for (const TPalaceCell& cell : chart.MovingTable().cells) {
        const PixelPoint corner = GridCellCorner(grid, cell.opposite);
        const PixelPoint at{corner.x + 145 - 16 - 4 - 16 - 6, corner.y + 137 - 16 - 4};
        const auto found = std::find_if(grey.begin(), grey.end(),
                                        [&](const CanvasCall& c) { return c.from == at; });
        ASSERT_NE(found, grey.end()) << int(cell.palace);
        EXPECT_EQ(found->text, BRANCH_NAME[(cell.palace + 8) % 12]) << int(cell.palace);
        EXPECT_FALSE(found->font.bold);
    }
    // The 午 cell, grid cell 1, shows 寅.
    const auto wu = std::find_if(grey.begin(), grey.end(), [](const CanvasCall& c) {
        // Cell 1's interior corner (162, 17) plus 103 across and 117 down gives (265, 134).
        return c.from == PixelPoint{265, 134};
    });
    ASSERT_NE(wu, grey.end());
    EXPECT_EQ(wu->text, "寅");
    EXPECT_NE(testing::FindText(canvas, "天星动盘"), nullptr);

    // Switching the same state back to the natal kind must draw no grey text at all.
    cast.State().chartKind = static_cast<int>(ChartKind::kNatal);
    RecordingCanvas natal = cast.Canvas();
    DrawSquareChart(natal, chart, cast.State());
    EXPECT_TRUE(TextsInColour(natal, kGrey).empty());
}

// One cell drawn alone, with stars and spirits made up for it.
class PalaceCellTest : public ::testing::Test {
  protected:
    // Every star of the made-up sheet is placed alike: mansion 1 at 12.7°, palace 3 at 5.9°. Any
    // star added to the cell therefore shows the same pieces.
    PalaceCellTest() {
        for (int star = 0; star < kStarCount; ++star) {
            TPlacedPoint& point = sheet_.points[star];
            point.mansion = 1;  // 角
            point.degreeInMansion = 12.7;
            point.palace = 3;  // 寅
            point.degreeInSign = 5.9;
        }
    }
    void AddStars(int count) {
        // Appends star indices 0 to count − 1 after those already in the cell; callers reset
        // `starCount` first when they want a fresh cell.
        for (int i = 0; i < count; ++i) cell_.stars[cell_.starCount++] = static_cast<uint8_t>(i);
    }
    void AddSpirits(int count) {
        for (int i = 0; i < count; ++i) {
            // Copies the first `count` spirit names into the cell's spirit slots, advancing
            // `spiritCount`.
            std::strcpy(cell_.spirits[cell_.spiritCount++], STAR_SPIRIT_NAME[i].data());
        }
    }
    RecordingCanvas Draw() {
        RecordingCanvas canvas(960, 854);
        // The cell's interior corner is (17, 17), one pixel inside `kBounds`, so text margins of 4
        // put content at x and y 21.
        DrawPalaceCell(canvas, SquareGridOf(kBounds), {17, 17}, cell_, 3, sheet_, {12, 16, false});
        return canvas;
    }
    // The star names drawn: the bold texts along the top of the cell.
    static std::vector<CanvasCall> StarNames(const RecordingCanvas& canvas) {
        std::vector<CanvasCall> names;
        for (const CanvasCall& call : CallsOf(canvas, CanvasOperation::kTextOut)) {
            // Star names are told apart by being bold and starting on the top row, y = 17 + 4 =
            // 21.
            if (call.font.bold && call.from.y == 21) names.push_back(call);
        }
        return names;
    }

    // Value-initialised, so an empty cell has palace, mansion and degree zero, which draw as the
    // start text "亥宫轸0".
    TPalaceCell cell_{};
    TPositionSheet sheet_{};
};

TEST_F(PalaceCellTest, AStarStandsAboveItsMansionAndSignDegreesCentredUnderIt) {
    AddStars(1);
    const RecordingCanvas canvas = Draw();
    const std::vector<CanvasCall> calls = CallsOf(canvas, CanvasOperation::kTextOut);
    // Start text, palace name, then the star and its four pieces.
    ASSERT_EQ(calls.size(), 7U);
    // The start text here carries no degree in the sign; that degree only appears in the life
    // palace.
    EXPECT_EQ(calls[0].text, "亥宫轸0");
    EXPECT_EQ(calls[0].from, (PixelPoint{21, 134}));
    EXPECT_EQ(calls[1].text, "田");
    EXPECT_EQ(calls[1].from, (PixelPoint{142, 134}));
    EXPECT_EQ(calls[2].text, "日");
    EXPECT_EQ(calls[2].from, (PixelPoint{21, 21}));
    EXPECT_EQ(calls[2].font.colour, kChartRed);
    const std::vector<std::pair<std::string, PixelPoint>> pieces = {
        {"角", {21, 41}}, {"12", {21, 57}}, {"寅", {21, 73}}, {"5", {25, 89}}};
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        EXPECT_EQ(calls[3 + i].text, pieces[i].first);
        EXPECT_EQ(calls[3 + i].from, pieces[i].second) << pieces[i].first;
        EXPECT_EQ(calls[3 + i].font.colour, kBlack);
        EXPECT_FALSE(calls[3 + i].font.bold);
    }
}

struct CrowdCase {
    int stars;
    int size;   // of the star names
    int shown;  // how many of them
    int step;   // between their columns
};

// The cell is 145 wide; the stars shrink while 1.5 × count × (width of 国) reaches it.
TEST_F(PalaceCellTest, ACrowdedCellShrinksItsStarsToNoLessThanFiveAndShowsTheFirst) {
    // With 国 16 pixels wide at size 12, six stars need 1.5 × 6 × 16 = 144, under 145, so they keep
    // size 12 with columns 24 apart. Seven would need 168, so they shrink. Size never drops below
    // 5, and at 5 a fourteenth star no longer fits, so only the first 13 are shown.
    const std::vector<CrowdCase> cases = {
        {6, 12, 6, 24},  {7, 10, 7, 19},  {10, 7, 10, 13},
        {12, 6, 12, 12}, {13, 5, 13, 10}, {14, 5, 13, 10},
    };
    for (const CrowdCase& c : cases) {
        cell_.starCount = 0;
        AddStars(c.stars);
        const std::vector<CanvasCall> names = StarNames(Draw());
        ASSERT_EQ(names.size(), static_cast<std::size_t>(c.shown)) << c.stars;
        for (int i = 0; i < c.shown; ++i) {
            EXPECT_EQ(names[i].text, STAR_SHORT_NAME[i]) << c.stars;
            EXPECT_EQ(names[i].font.size, c.size) << c.stars;
            EXPECT_EQ(names[i].from, (PixelPoint{21 + i * c.step, 21})) << c.stars;
        }
    }
}

struct SpiritCase {
    int spirits;
    int size;
    int shown;
    int lineHeight;
};

// Without stars the spirits have (21, 21)-(158, 130): 137 wide, 109 high.
TEST_F(PalaceCellTest, SpiritsShrinkToNineAndThenShowWhatFits) {
    // Five spirits at 19 pixels take 95 of the 109. Six would need 114, so they shrink to 11,
    // where 6 × 18 = 108 fits. Seven at size 9 take 7 × 15 = 105. At 9 an eighth line would need
    // 120, so twenty spirits show only the first seven.
    const std::vector<SpiritCase> cases = {
        {0, 12, 0, 19}, {5, 12, 5, 19}, {6, 11, 6, 18}, {7, 9, 7, 15}, {20, 9, 7, 15},
    };
    for (const SpiritCase& c : cases) {
        cell_.spiritCount = 0;
        AddSpirits(c.spirits);
        const RecordingCanvas canvas = Draw();
        const std::vector<CanvasCall> calls = CallsOf(canvas, CanvasOperation::kTextOut);
        // Besides the spirits, only the start text and the palace name are drawn, since no stars
        // are added.
        ASSERT_EQ(calls.size(), static_cast<std::size_t>(2 + c.shown)) << c.spirits;
        for (int i = 0; i < c.shown; ++i) {
            const CanvasCall& name = calls[static_cast<std::size_t>(2 + i)];
            // Spirit names are two characters wide and right-aligned to x = 158, the right side of
            // the spirit area.
            const int width = 2 * PointsToPixels(c.size);
            EXPECT_EQ(name.text, STAR_SPIRIT_NAME[i]);
            EXPECT_EQ(name.font.size, c.size) << c.spirits;
            EXPECT_EQ(name.from, (PixelPoint{158 - width, 21 + i * c.lineHeight})) << c.spirits;
        }
    }
}

}  // namespace
}  // namespace tavrel
