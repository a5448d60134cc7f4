/*
 * Checks the round chart. Each test casts a chart through testing::CastChart, draws it onto the
 * cast's canvas, and finds the recorded calls by where they lie around the disk centre. MiddleOf
 * turns a text's top-left point into the radius and screen angle of its middle. Rings are then
 * told apart by radius bands: palaces at 0.2 to 0.3R, house numbers at 0.6 to 0.7R, spirits at 0.8
 * to 0.92R, and ages beyond 0.92R. Settings go to cast_.Set before the cast or draw that reads
 * them. Changes to State(), such as a selection, show in the next Draw.
 */
#include "presentation/round_chart.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>
#include <vector>

#include "chart/palaces.h"
#include "chart/star_list.h"
#include "presentation/age_ring.h"
#include "presentation/chart_colours.h"
#include "presentation/disk_rings.h"
#include "presentation/spirit_ring.h"
#include "presentation/star_label_pixels.h"
#include "support/cast_chart.h"

namespace tavrel {
namespace {

// Born with the Sun late in its sign: the longest childhood limit, so the age scale passes 100.
TChartRequest LateSunBirth() { return testing::BirthAt(1984, 3, 19, 9, 30); }

// At size 12 the fixed metrics make the image 960 × 854 with R 307 about (310, 310).
constexpr float kCentre = 310.0f;
// Both are in pixels. 0.7R is 214.9, so the 0.7R circle has the box 95 to 524.
constexpr float kRadius = 307.0f;

// Uses the same fixed metrics as the drawing and ignores escapement, so a turned text gets the
// extent of its upright box.
TextExtent ExtentOf(const CanvasCall& call) {
    return FixedFontMetrics().Measure(call.font.face, call.font.size, call.font.bold, call.text);
}

// Where an upright text's middle lies, in pixels.
struct TextMiddle {
    float x;
    float y;
    float radius;  // from the disk centre, as a fraction of R
    float angle;   // screen degrees in [0, 360)
};

TextMiddle MiddleOf(const CanvasCall& call) {
    const TextExtent extent = ExtentOf(call);
    const float x = static_cast<float>(call.from.x) + static_cast<float>(extent.width) / 2.0f;
    const float y = static_cast<float>(call.from.y) + static_cast<float>(extent.height) / 2.0f;
    // Screen y grows downward, so it is negated to make angles count counter-clockwise from the
    // right horizontal. 酉's label at (346, 290), 16 × 16, has its middle at (354, 298): atan2(12,
    // 44) is about 15.3°, and its radius is 45.6 / 307, about 0.149.
    float angle = std::atan2(kCentre - y, x - kCentre) * 180.0f / std::numbers::pi_v<float>;
    // atan2 gives (−180°, 180°]; adding 360 maps that into [0, 360).
    if (angle < 0.0f) angle += 360.0f;
    return {x, y, std::hypot(x - kCentre, y - kCentre) / kRadius, angle};
}

std::vector<CanvasCall> CallsOf(const RecordingCanvas& canvas, CanvasOperation operation) {
    std::vector<CanvasCall> calls;
    for (const CanvasCall& call : canvas.Calls()) {
        if (call.operation == operation) calls.push_back(call);
    }
    return calls;
}

bool IsDigits(const std::string& text) {
    // An empty text is not a number.
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

// The numbers of the age scale: digit texts in the band beyond 0.92R.
std::vector<CanvasCall> AgeTexts(const RecordingCanvas& canvas) {
    // Keeps draw order, which the age tests rely on to read the scale age by age.
    std::vector<CanvasCall> ages;
    for (const CanvasCall& call : CallsOf(canvas, CanvasOperation::kTextOut)) {
        if (IsDigits(call.text) && MiddleOf(call).radius > 0.92f) ages.push_back(call);
    }
    return ages;
}

class RoundChart : public ::testing::Test {
  protected:
    // EXPECT is used because ASSERT cannot appear in a function that returns a value, so a failed
    // cast still goes on to draw.
    RecordingCanvas DrawNatal() {
        EXPECT_TRUE(cast_.Cast(LateSunBirth()));
        return Draw();
    }
    RecordingCanvas Draw() {
        // Draws both layers; DrawSecondChartStars adds nothing when there is no second chart, as
        // ChartKinds checks.
        RecordingCanvas canvas = cast_.Canvas();
        DrawRoundChart(canvas, cast_.Chart(), cast_.State());
        DrawSecondChartStars(canvas, cast_.Chart(), cast_.State());
        return canvas;
    }

    testing::CastChart cast_;
};

// Both cases name the same downward line; the test expects it to be a boundary only when no branch
// is centred below.
struct BranchCase {
    int ziCenter;
    PixelPoint downFrom;  // the solid boundary line that points straight down
    PixelPoint downTo;
    const char* belowCentre;  // the branch whose label stands at 270°, or nullptr
    PixelPoint youLabel;      // top-left corner of 酉
};

class BranchRing : public RoundChart, public ::testing::WithParamInterface<BranchCase> {};

TEST_P(BranchRing, PlacesTheBoundariesAndNamesByTheBaseAngle) {
    const BranchCase& c = GetParam();
    cast_.Set("bZiCenter", c.ziCenter);
    const RecordingCanvas canvas = DrawNatal();

    bool straightDown = false;
    for (const CanvasCall& line : CallsOf(canvas, CanvasOperation::kLine)) {
        // Only a solid line counts, so a dotted line along the same path would not match.
        if (line.from == c.downFrom && line.to == c.downTo && line.pen.style == PenStyle::kSolid) {
            straightDown = true;
        }
    }
    EXPECT_EQ(straightDown, c.belowCentre == nullptr);

    const CanvasCall* you = testing::FindText(canvas, "酉");
    ASSERT_NE(you, nullptr);
    // At size 12 a character is a 16-pixel square, so each corner is the middle named below, less
    // 8 on each axis.
    EXPECT_EQ(you->from, c.youLabel);
    if (c.belowCentre != nullptr) {
        const CanvasCall* below = testing::FindText(canvas, c.belowCentre);
        ASSERT_NE(below, nullptr);
        EXPECT_NEAR(MiddleOf(*below).x, kCentre, 1.0f);
        EXPECT_GT(MiddleOf(*below).y, kCentre);
    }
}

// With bZiCenter off the 子/丑 boundary runs straight down from 0.1R to 0.3R and 酉's label
// stands 15° above the right horizontal, at (354, 298) for its middle; with it on, 子 is centred
// below the disk centre and 酉 on the right horizontal, at (356, 310).
INSTANTIATE_TEST_SUITE_P(
    RoundChart, BranchRing,
    ::testing::Values(BranchCase{0, {310, 340}, {310, 402}, nullptr, {346, 290}},
                      BranchCase{1, {310, 340}, {310, 402}, "子", {348, 302}}));

TEST_F(RoundChart, ATurnedRingLabelHasItsMiddleOnTheRingPoint) {
    cast_.Set("iTilt", 1);
    const RecordingCanvas canvas = DrawNatal();
    const CanvasCall* you = testing::FindText(canvas, "酉");
    ASSERT_NE(you, nullptr);
    // 酉 at 15°: it runs along the circle, turned by 105° counter-clockwise.
    EXPECT_EQ(you->font.escapement, 1050);
    const float turn =
        static_cast<float>(you->font.escapement) / 10.0f * std::numbers::pi_v<float> / 180.0f;
    const TextExtent extent = ExtentOf(*you);
    const float halfW = static_cast<float>(extent.width) / 2.0f;
    const float halfH = static_cast<float>(extent.height) / 2.0f;
    // The middle of a box turned about its top-left corner.
    const float x =
        static_cast<float>(you->from.x) + halfW * std::cos(turn) + halfH * std::sin(turn);
    // A half-size vector turned counter-clockwise on a screen whose y grows downward, hence the
    // minus sine for y.
    const float y =
        static_cast<float>(you->from.y) - halfW * std::sin(turn) + halfH * std::cos(turn);
    // 0.15R, about 46 pixels from the centre.
    const float ring = 0.15f * kRadius;
    const float a = 15.0f * std::numbers::pi_v<float> / 180.0f;
    EXPECT_NEAR(x, kCentre + ring * std::cos(a), 1.5f);
    EXPECT_NEAR(y, kCentre - ring * std::sin(a), 1.5f);

    // Everything that is no ring label stands upright again.
    const CanvasCall* centre = testing::FindText(canvas, "命昴04");
    ASSERT_NE(centre, nullptr);
    EXPECT_EQ(centre->font.escapement, 0);
    int labels = 0;
    for (const CanvasCall& call : CallsOf(canvas, CanvasOperation::kTextOut)) {
        const auto star = std::ranges::find(STAR_SHORT_NAME, call.text);
        // The life degree 命 and texts beyond 0.75R, such as second-chart labels, are not counted
        // as natal ring labels.
        if (star == STAR_SHORT_NAME.end() || *star == "命" || MiddleOf(call).radius > 0.75f) {
            continue;
        }
        ++labels;
        EXPECT_EQ(call.font.escapement, 0) << call.text;
    }
    // Each active star's label is met exactly once within 0.75R.
    EXPECT_EQ(labels, cast_.Chart().activeStarCount());
}

TEST_F(RoundChart, WritesTheLifeDegreeInTheMiddle) {
    const RecordingCanvas canvas = DrawNatal();
    const CanvasCall* centre = testing::FindText(canvas, "命昴04");
    ASSERT_NE(centre, nullptr);
    // Two characters and two digits, 48 pixels wide, centred on the one-line height of 16.
    EXPECT_EQ(centre->from, (PixelPoint{286, 302}));
    EXPECT_EQ(centre->font.size, 12);
}

struct DotCase {
    int bkcolor;
    WindowsColour dots;
};

class BranchDots : public RoundChart, public ::testing::WithParamInterface<DotCase> {};

TEST_P(BranchDots, AreGreyOnlyOnAWhiteGround) {
    cast_.Set("bkcolor", GetParam().bkcolor);
    const RecordingCanvas canvas = DrawNatal();
    int dotted = 0;
    for (const CanvasCall& line : CallsOf(canvas, CanvasOperation::kLine)) {
        if (line.pen.style != PenStyle::kDot) continue;
        ++dotted;
        EXPECT_EQ(line.pen.colour, GetParam().dots);
    }
    // Twelve dotted lines in every case. Only an exact white ground, 0xFFFFFF, makes them light
    // grey; any other ground, even one step off, makes them black.
    EXPECT_EQ(dotted, 12);
    // The first call is the background, painted in bkcolor.
    EXPECT_EQ(canvas.Calls().front().brush.colour, static_cast<WindowsColour>(GetParam().bkcolor));
}

INSTANTIATE_TEST_SUITE_P(RoundChart, BranchDots,
                         ::testing::Values(DotCase{0xFFFFFF, kLightGrey}, DotCase{0xFFFFFE, kBlack},
                                           DotCase{0xF0FFFF, kBlack}, DotCase{0x000000, kBlack}));

TEST_F(RoundChart, WritesAgesBelowTenAndFromOneHundredWholeAndSplitsTheRest) {
    const RecordingCanvas canvas = DrawNatal();
    const std::vector<CanvasCall> texts = AgeTexts(canvas);
    // The last row of level 0 ends the scale. At 101 or more, the scale holds one-, two- and
    // three-digit ages.
    const int lastAge = cast_.Chart().Grid().levels[0].rows[11].endAge;
    ASSERT_GE(lastAge, 101);
    std::size_t next = 0;
    for (int age = 1; age <= lastAge; ++age) {
        const std::string number = std::to_string(age);
        SCOPED_TRACE(number);
        ASSERT_LT(next, texts.size());
        // Two-digit ages are split, tens at 0.94R and units at 0.98R, on one angle within 0.6°.
        // One- and three-digit ages stay whole at 0.96R. The tolerance 1.5 / kRadius is 1.5 pixels
        // expressed as a fraction of R.
        if (number.size() == 2) {
            ASSERT_LT(next + 1, texts.size());
            const CanvasCall& first = texts[next++];
            const CanvasCall& second = texts[next++];
            EXPECT_EQ(first.text, number.substr(0, 1));
            EXPECT_EQ(second.text, number.substr(1, 1));
            EXPECT_NEAR(MiddleOf(first).radius, 0.94f, 1.5f / kRadius);
            EXPECT_NEAR(MiddleOf(second).radius, 0.98f, 1.5f / kRadius);
            EXPECT_NEAR(MiddleOf(first).angle, MiddleOf(second).angle, 0.6f);
        } else {
            const CanvasCall& whole = texts[next++];
            EXPECT_EQ(whole.text, number);
            EXPECT_NEAR(MiddleOf(whole).radius, 0.96f, 1.5f / kRadius);
        }
    }
    // No other digit text lies in the band.
    EXPECT_EQ(next, texts.size());
}

TEST_F(RoundChart, TheAgeScaleStartsAtTheLifePalaceAndRunsClockwise) {
    const RecordingCanvas canvas = DrawNatal();
    const std::vector<CanvasCall> texts = AgeTexts(canvas);
    ASSERT_GE(texts.size(), 2u);
    const int life = cast_.Chart().Natal().lifePalace.palace;
    // The life palace's counter-clockwise edge as a screen angle.
    const float edge = LongitudeToScreenAngle(37.5f, static_cast<float>((12 - life) % 12 * 30));
    // Degrees per year in the first period, 30° over its years: for example, 3° for 10 years.
    const float firstYear = 30.0f / cast_.Chart().Grid().levels[0].rows[0].years;
    float behind = edge - MiddleOf(texts[0]).angle;
    if (behind < 0.0f) behind += 360.0f;
    // Clockwise means a falling screen angle. The first age stands half a year clockwise of the
    // edge, and the next a whole year further on.
    EXPECT_NEAR(behind, firstYear / 2.0f, 0.6f);
    float second = MiddleOf(texts[0]).angle - MiddleOf(texts[1]).angle;
    if (second < 0.0f) second += 360.0f;
    EXPECT_NEAR(second, firstYear, 0.6f);
}

struct FitCase {
    int fontSize;
    float years;
    int expected;
};

class AgeFontSize : public ::testing::TestWithParam<FitCase> {};

TEST_P(AgeFontSize, IsTheFirstSizeBelowTheChartFontThatFitsAndNeverBelowFive) {
    const FitCase& c = GetParam();
    DiskGeometry geometry;
    SetChartFontSize(geometry, c.fontSize, FixedFontMetrics());
    RecordingCanvas canvas(geometry.imageWidth, geometry.imageHeight);
    // Returns the size it chose and leaves that size selected in the canvas.
    EXPECT_EQ(FitAgeFontSize(canvas, geometry, c.years), c.expected);
    EXPECT_EQ(canvas.Font().size, c.expected);
}

// At 12 points the band allows "88" 22 pixels wide; a year of a 4.5-year period is 30 pixels of
// arc, of a 10-year period 13. At 9 points a 15-year period would want a size below 5.
INSTANTIATE_TEST_SUITE_P(RoundChart, AgeFontSize,
                         ::testing::Values(FitCase{12, 4.5f, 11}, FitCase{12, 10.0f, 9},
                                           FitCase{9, 15.0f, 5}));

TEST_F(RoundChart, AnArrowIsAnEightDegreeArcWithItsHeadAtTheFarEnd) {
    ASSERT_TRUE(cast_.Cast(LateSunBirth()));
    RecordingCanvas canvas = cast_.Canvas();
    DrawDirectionArrow(canvas, cast_.State().geometry, 3, 30.0f, kChartBlue, kCounterClockwise);
    const std::vector<CanvasCall>& calls = canvas.Calls();
    // Three calls: the arc, then two head strokes from its far end; afterwards the pen is back at
    // width 1.
    ASSERT_EQ(calls.size(), 3u);
    // Longitude 30° lies on the right horizontal; the head is 8° counter-clockwise of it.
    EXPECT_EQ(calls[0].operation, CanvasOperation::kArc);
    // 0.7R about the centre: 310 ± 215.
    EXPECT_EQ(calls[0].box, (PixelRect{95, 95, 524, 524}));
    EXPECT_EQ(calls[0].from, (PixelPoint{524, 310}));
    // The head is 8° counter-clockwise: x = 310 + 214.9 cos 8° = 522.8 and y = 310 − 214.9 sin 8°
    // = 280.1, truncated to (522, 280).
    EXPECT_EQ(calls[0].to, (PixelPoint{522, 280}));
    EXPECT_EQ(calls[0].direction, ArcDirection::kCounterClockwise);
    EXPECT_EQ(calls[0].pen, (CanvasPen{kChartBlue, 2, PenStyle::kSolid}));
    EXPECT_EQ(calls[1].from, (PixelPoint{522, 280}));
    EXPECT_EQ(calls[1].to, (PixelPoint{514, 291}));
    EXPECT_EQ(calls[2].to, (PixelPoint{530, 289}));
    EXPECT_EQ(canvas.Pen().width, 1);
}

TEST_F(RoundChart, ArrowsShowTheSignOrderAndThePalaceCount) {
    ASSERT_TRUE(cast_.Cast(LateSunBirth()));
    // Without showArrows no arc is drawn; setting it takes effect on the next Draw.
    EXPECT_TRUE(CallsOf(Draw(), CanvasOperation::kArc).empty());
    cast_.State().showArrows = true;
    const std::vector<CanvasCall> arcs = CallsOf(Draw(), CanvasOperation::kArc);
    ASSERT_EQ(arcs.size(), 3u);
    EXPECT_EQ(arcs[0].direction, ArcDirection::kCounterClockwise);
    EXPECT_EQ(arcs[1].direction, ArcDirection::kCounterClockwise);
    EXPECT_EQ(arcs[2].direction, ArcDirection::kClockwise);
    // 0.3R is 92.1 pixels, so the box is 310 ± 92.
    EXPECT_EQ(arcs[2].box, (PixelRect{217, 217, 402, 402}));  // the 0.3R circle
}

class PalaceRing : public RoundChart, public ::testing::WithParamInterface<bool> {};

TEST_P(PalaceRing, NamesThePalacesOfTheSexFromTheLifePalaceWithTheirStartingAges) {
    TChartRequest request = LateSunBirth();
    request.isMale = GetParam() ? 1 : 0;
    ASSERT_TRUE(cast_.Cast(request));
    const RecordingCanvas canvas = Draw();
    std::vector<CanvasCall> ring;
    for (const CanvasCall& call : CallsOf(canvas, CanvasOperation::kTextOut)) {
        const float r = MiddleOf(call).radius;
        // A radius between 0.2 and 0.3R selects the palace ring only.
        if (r > 0.2f && r < 0.3f) ring.push_back(call);
    }
    // Twelve palaces, each a name followed by its starting age.
    ASSERT_EQ(ring.size(), 24u);
    const TGridLevel& limits = cast_.Chart().Grid().levels[0];
    for (int i = 0; i < 12; ++i) {
        const CanvasCall& name = ring[static_cast<std::size_t>(2 * i)];
        const CanvasCall& age = ring[static_cast<std::size_t>(2 * i + 1)];
        EXPECT_EQ(name.text, PalaceName(i, GetParam(), true));
        EXPECT_EQ(name.font.size, 12);
        char expected[8];
        // Palaces count the opposite way from limit rows: palace 0 reads row 0 and palace 1 reads
        // row 11. Ages print with two digits.
        std::snprintf(expected, sizeof expected, "%02d",
                      limits.rows[static_cast<std::size_t>((12 - i) % 12)].startAge);
        EXPECT_EQ(age.text, expected);
        EXPECT_EQ(age.font.size, 10);
        // Only the life palace, index 0, is red, and each age takes its name's colour.
        EXPECT_EQ(name.font.colour, i == 0 ? kChartRed : kBlack);
        EXPECT_EQ(age.font.colour, name.font.colour);
    }
    // The life palace's age is 01.
    EXPECT_EQ(ring[1].text, "01");
}

INSTANTIATE_TEST_SUITE_P(RoundChart, PalaceRing, ::testing::Bool());

struct SelectionCase {
    int lightColor;
    std::size_t polygons;
    bool bluePalace;
};

class SectorSelection : public RoundChart, public ::testing::WithParamInterface<SelectionCase> {};

TEST_P(SectorSelection, TintsTheGroupOnlyWithLightColours) {
    cast_.Set("bLightColor", GetParam().lightColor);
    ASSERT_TRUE(cast_.Cast(LateSunBirth()));
    SelectDrawSector(cast_.State(), 4);  // 卯, with 未, 亥 and 酉
    const RecordingCanvas canvas = Draw();
    const std::vector<CanvasCall> polygons = CallsOf(canvas, CanvasOperation::kPolygon);
    // With light colours on, there is one polygon per sector of the group. With them off there is
    // no polygon, no blue palace name, and no text between 0.3 and 0.7R carries the fill.
    ASSERT_EQ(polygons.size(), GetParam().polygons);
    bool bluePalace = false;
    for (const CanvasCall& call : CallsOf(canvas, CanvasOperation::kTextOut)) {
        const float r = MiddleOf(call).radius;
        if (r > 0.2f && r < 0.3f && call.font.colour == kChartBlue) bluePalace = true;
        if (polygons.empty() && r > 0.3f && r < 0.7f) {
            EXPECT_NE(call.brush.colour, kSelectionFill) << call.text;
        }
    }
    EXPECT_EQ(bluePalace, GetParam().bluePalace);
    if (polygons.empty()) return;
    // 卯 spans 180° to 210°: from 0.1R out along 210°, round the rim in 3° steps, back at 180°.
    const CanvasCall& first = polygons.front();
    ASSERT_EQ(first.points.size(), 13u);
    EXPECT_EQ(first.points[0], (PixelPoint{283, 325}));
    EXPECT_EQ(first.points[1], (PixelPoint{44, 463}));
    EXPECT_EQ(first.points[11], (PixelPoint{3, 310}));
    EXPECT_EQ(first.points[12], (PixelPoint{279, 310}));
    EXPECT_EQ(first.pen.style, PenStyle::kClear);
    EXPECT_EQ(first.brush, (CanvasBrush{kSelectionFill, BrushStyle::kSolid}));
}

INSTANTIATE_TEST_SUITE_P(RoundChart, SectorSelection,
                         ::testing::Values(SelectionCase{1, 4, true}, SelectionCase{0, 0, false}));

TEST_F(RoundChart, TintsTheLabelsOfTheSelectedGroup) {
    ASSERT_TRUE(cast_.Cast(LateSunBirth()));
    const StarLayout& layout = cast_.State().natalLayout;
    // The first sector that holds a star, so the test does not depend on where the chart puts its
    // stars.
    int sector = 0;
    while (sector < kSectorCount && layout.sectors[sector].count == 0) ++sector;
    ASSERT_LT(sector, kSectorCount);
    SelectDrawSector(cast_.State(), sector);
    const RecordingCanvas canvas = Draw();
    const StarPlacement& star = layout.sectors[sector].placements[0];
    const CanvasCall* label = testing::FindText(canvas, STAR_SHORT_NAME[star.starId]);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->brush, (CanvasBrush{kSelectionFill, BrushStyle::kSolid}));
}

struct HideCase {
    int hideKing;
    bool outerPlanetsShown;
};

class OuterPlanets : public RoundChart, public ::testing::WithParamInterface<HideCase> {};

TEST_P(OuterPlanets, LeaveNoLabelOrLineWhenHidden) {
    cast_.Set("bHideKing", GetParam().hideKing);
    ASSERT_TRUE(cast_.Cast(LateSunBirth()));
    ASSERT_TRUE(cast_.CastAnnual(2020, 5, 1, 12, 0));
    const RecordingCanvas canvas = Draw();
    int outer = 0;
    for (const CanvasCall& call : CallsOf(canvas, CanvasOperation::kTextOut)) {
        // Spirit names such as 天厨 use the same characters beyond 0.8R.
        if (MiddleOf(call).radius >= 0.7f) continue;
        if (call.text == "天" || call.text == "海" || call.text == "冥") ++outer;
    }
    int brownLines = 0;
    for (const CanvasCall& line : CallsOf(canvas, CanvasOperation::kLine)) {
        if (line.pen.colour == kChartBrown) ++brownLines;
    }
    // Three natal and three annual outer planets.
    EXPECT_EQ(outer, GetParam().outerPlanetsShown ? 6 : 0);
    EXPECT_EQ(brownLines, GetParam().outerPlanetsShown ? 6 : 0);
}

INSTANTIATE_TEST_SUITE_P(RoundChart, OuterPlanets,
                         ::testing::Values(HideCase{0, true}, HideCase{1, false}));

// The first natal placement whose star is in aspect with some shown star of its own chart.
StarPlacement* StarWithAspects(StarLayout& layout, bool hideKing, int& aspects) {
    // Skips the life degree and counts nonzero aspect entries, leaving out kUranus to kPluto when
    // hideKing is set. The found star's aspectShowState is set to 1 in the layout, so the next
    // draw shows its aspects. aspects is reset for each star and ends with the count of the star
    // returned.
    for (SectorBlock& block : layout.sectors) {
        for (int row = 0; row < block.count; ++row) {
            StarPlacement& star = block.placements[row];
            if (star.starId == kLifeDegree) continue;
            aspects = 0;
            for (int k = 0; k < kChartPointCount; ++k) {
                if (hideKing && k >= kUranus && k <= kPluto) continue;
                if (star.ownAspects.entries[k].aspectIndex != 0) ++aspects;
            }
            if (aspects > 0) {
                star.aspectShowState = 1;
                return &star;
            }
        }
    }
    return nullptr;
}

std::vector<CanvasCall> Spokes(const RecordingCanvas& canvas) {
    std::vector<CanvasCall> spokes;
    for (const CanvasCall& line : CallsOf(canvas, CanvasOperation::kLine)) {
        // Only aspect spokes use a pen 3 wide.
        if (line.pen.width == 3) spokes.push_back(line);
    }
    return spokes;
}

struct SpokeCase {
    bool sameStar;
    int layer;
    bool drawn;
};

class AspectSpokes : public RoundChart, public ::testing::WithParamInterface<SpokeCase> {};

TEST_P(AspectSpokes, GoFromEachPartnerToTheCentreForTheSelectedStarOnly) {
    ASSERT_TRUE(cast_.Cast(LateSunBirth()));
    ChartDrawState& state = cast_.State();
    int aspects = 0;
    const StarPlacement* star = StarWithAspects(state.natalLayout, false, aspects);
    ASSERT_NE(star, nullptr);
    // A different star, or the second layer, draws no spoke, even though the star's
    // aspectShowState is 1.
    state.selectedStar = GetParam().sameStar ? star->starId : (star->starId + 1) % kStarCount;
    state.selectedLayer = GetParam().layer;
    const RecordingCanvas canvas = Draw();
    const std::vector<CanvasCall> spokes = Spokes(canvas);
    if (!GetParam().drawn) {
        EXPECT_TRUE(spokes.empty());
        return;
    }
    // One spoke per aspect in entry order, then a last black spoke from the star itself.
    ASSERT_EQ(spokes.size(), static_cast<std::size_t>(aspects + 1));
    const PixelPoint centre{310, 310};
    const TXiangRelate& definitions = cast_.Chart().GetAspectDefinitions();
    std::size_t spoke = 0;
    for (int k = 0; k < kChartPointCount; ++k) {
        const TAspectEntry& entry = star->ownAspects.entries[k];
        if (entry.aspectIndex == 0) continue;
        // partnerPlace packs a sector and a row as sector × 100 + row.
        const StarPlacement& partner = state.natalLayout.sectors[entry.partnerPlace / 100]
                                           .placements[entry.partnerPlace % 100];
        const CanvasCall& line = spokes[spoke++];
        EXPECT_EQ(line.from,
                  (PixelPoint{static_cast<int>(FootPoint(cast_.State().geometry, partner).x),
                              static_cast<int>(FootPoint(cast_.State().geometry, partner).y)}));
        EXPECT_EQ(line.to, centre);
        // aspectIndex is one-based into the definitions; 0 means no aspect.
        EXPECT_EQ(line.pen.colour,
                  static_cast<WindowsColour>(definitions.items[entry.aspectIndex - 1].colour));
        const CanvasCall* name =
            testing::FindText(canvas, definitions.items[entry.aspectIndex - 1].name);
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(name->font.colour, kChartRed);
        EXPECT_EQ(name->font.size, 11);
    }
    EXPECT_EQ(spokes.back().pen.colour, kBlack);
    EXPECT_EQ(spokes.back().from,
              (PixelPoint{static_cast<int>(FootPoint(cast_.State().geometry, *star).x),
                          static_cast<int>(FootPoint(cast_.State().geometry, *star).y)}));
    EXPECT_EQ(spokes.back().to, centre);
}

INSTANTIATE_TEST_SUITE_P(RoundChart, AspectSpokes,
                         ::testing::Values(SpokeCase{true, kNatalLayer, true},
                                           SpokeCase{false, kNatalLayer, false},
                                           SpokeCase{true, kSecondLayer, false}));

TEST_F(RoundChart, AnAspectNameStandsOnItsPartnersAngleNearTheCentre) {
    ASSERT_TRUE(cast_.Cast(LateSunBirth()));
    ChartDrawState& state = cast_.State();
    int aspects = 0;
    const StarPlacement* star = StarWithAspects(state.natalLayout, false, aspects);
    ASSERT_NE(star, nullptr);
    state.selectedStar = star->starId;
    state.selectedLayer = kNatalLayer;
    const RecordingCanvas canvas = Draw();
    int k = 0;
    while (star->ownAspects.entries[k].aspectIndex == 0) ++k;
    const TAspectEntry& entry = star->ownAspects.entries[k];
    const StarPlacement& partner =
        state.natalLayout.sectors[entry.partnerPlace / 100].placements[entry.partnerPlace % 100];
    const CanvasCall* name = testing::FindText(
        canvas, cast_.Chart().GetAspectDefinitions().items[entry.aspectIndex - 1].name);
    ASSERT_NE(name, nullptr);
    // At 0.33R, just outside the 0.3R circle, on the partner's angle.
    EXPECT_NEAR(MiddleOf(*name).radius, 0.33f, 1.5f / kRadius);
    EXPECT_NEAR(MiddleOf(*name).angle, partner.screenAngle, 1.0f);
}

TEST_F(RoundChart, HiddenOuterPlanetsTakeNoSpoke) {
    cast_.Set("bHideKing", 1);
    ASSERT_TRUE(cast_.Cast(LateSunBirth()));
    ChartDrawState& state = cast_.State();
    int aspects = 0;
    StarPlacement* star = StarWithAspects(state.natalLayout, true, aspects);
    ASSERT_NE(star, nullptr);
    // An aspect with 天王 that points at a real placement must still be left out.
    const int16_t anyPlace = star->ownAspects.entries[0].aspectIndex != 0
                                 ? star->ownAspects.entries[0].partnerPlace
                                 : PlacementPlace(0, 0);
    // Aspect 1 with a real partner, so only the hide setting can keep this spoke out; aspects was
    // counted without it.
    star->ownAspects.entries[kUranus] = {1, 0, anyPlace};
    state.selectedStar = star->starId;
    state.selectedLayer = kNatalLayer;
    EXPECT_EQ(Spokes(Draw()).size(), static_cast<std::size_t>(aspects + 1));
}

// A press on a natal star (state 2) draws its aspects with the second chart's stars: the annual
// stars on the inner star circle, a second person's on the outer one.
struct CrossCase {
    // The partner circle is the radius, as a fraction of R, on which the second chart's stars
    // stand.
    bool pair;
    float partnerCircle;
};

class CrossAspects : public RoundChart, public ::testing::WithParamInterface<CrossCase> {};

TEST_P(CrossAspects, StateTwoShowsTheAspectsWithTheSecondChartsStars) {
    ASSERT_TRUE(cast_.Cast(LateSunBirth()));
    if (GetParam().pair) {
        ASSERT_TRUE(cast_.CastPair(testing::BirthAt(1990, 5, 1, 8, 0)));
    } else {
        ASSERT_TRUE(cast_.CastAnnual(2020, 5, 1, 12, 0));
    }
    ChartDrawState& state = cast_.State();
    StarPlacement* star = nullptr;
    int aspects = 0;
    for (SectorBlock& block : state.natalLayout.sectors) {
        for (int row = 0; row < block.count && star == nullptr; ++row) {
            StarPlacement& candidate = block.placements[row];
            aspects = 0;
            for (const TAspectEntry& entry : candidate.otherAspects.entries) {
                // A negative partnerPlace has no placement to draw from and is not counted.
                if (entry.aspectIndex != 0 && entry.partnerPlace >= 0) ++aspects;
            }
            if (candidate.starId != kLifeDegree && aspects > 0) star = &candidate;
        }
    }
    ASSERT_NE(star, nullptr);
    // State 2 draws from otherAspects, against the second chart, instead of from ownAspects.
    star->aspectShowState = 2;
    state.selectedStar = star->starId;
    state.selectedLayer = kNatalLayer;
    const std::vector<CanvasCall> spokes = Spokes(Draw());
    ASSERT_EQ(spokes.size(), static_cast<std::size_t>(aspects + 1));
    // Each spoke but the star's own last one starts on the partner circle.
    for (std::size_t i = 0; i + 1 < spokes.size(); ++i) {
        const float x = static_cast<float>(spokes[i].from.x) - kCentre;
        const float y = static_cast<float>(spokes[i].from.y) - kCentre;
        EXPECT_NEAR(std::hypot(x, y) / kRadius, GetParam().partnerCircle, 1.5f / kRadius);
    }
}

INSTANTIATE_TEST_SUITE_P(RoundChart, CrossAspects,
                         ::testing::Values(CrossCase{false, kSecondStarCircle},
                                           CrossCase{true, 0.7f}));

struct KindCase {
    bool annual;
    std::size_t circles;
};

class ChartKinds : public RoundChart, public ::testing::WithParamInterface<KindCase> {};

TEST_P(ChartKinds, AddTheInnerStarCircleAndTheSecondChartsStars) {
    ASSERT_TRUE(cast_.Cast(LateSunBirth()));
    if (GetParam().annual) {
        ASSERT_TRUE(cast_.CastAnnual(2020, 5, 1, 12, 0));
    }
    RecordingCanvas canvas = cast_.Canvas();
    DrawRoundChart(canvas, cast_.Chart(), cast_.State());
    std::vector<CanvasCall> circles;
    for (const CanvasCall& call : CallsOf(canvas, CanvasOperation::kEllipse)) {
        // Circles with a clear brush are outlines; filled ellipses are skipped.
        if (call.brush.style == BrushStyle::kClear) circles.push_back(call);
    }
    ASSERT_EQ(circles.size(), GetParam().circles);
    EXPECT_EQ(circles[3].box, (PixelRect{95, 95, 524, 524}));  // 0.7R
    if (GetParam().annual) {
        // 0.52R is 159.6 pixels, so the box runs from 310 − 159.6 and 310 + 159.6, truncated to
        // 150 and 469.
        EXPECT_EQ(circles[4].box, (PixelRect{150, 150, 469, 469}));  // 0.52R, right after
    }

    const std::size_t before = canvas.Calls().size();
    DrawSecondChartStars(canvas, cast_.Chart(), cast_.State());
    const std::vector<CanvasCall>& calls = canvas.Calls();
    if (!GetParam().annual) {
        // Without a second chart the stars call records nothing.
        EXPECT_EQ(calls.size(), before);
        return;
    }
    const StarLayout& layout = cast_.State().secondLayout;
    std::vector<CanvasCall> labels;
    std::vector<CanvasCall> leaders;
    for (std::size_t i = before; i < calls.size(); ++i) {
        (calls[i].operation == CanvasOperation::kTextOut ? labels : leaders).push_back(calls[i]);
    }
    std::size_t next = 0;
    for (const SectorBlock& block : layout.sectors) {
        for (int row = 0; row < block.count; ++row) {
            const StarPlacement& star = block.placements[row];
            if (star.starId == kLifeDegree) continue;
            ASSERT_LT(next, labels.size());
            EXPECT_EQ(leaders[next].from,
                      (PixelPoint{static_cast<int>(FootPoint(cast_.State().geometry, star).x),
                                  static_cast<int>(FootPoint(cast_.State().geometry, star).y)}));
            EXPECT_EQ(leaders[next].pen.colour, StarColour(star.starId));
            const CanvasCall& label = labels[next++];
            EXPECT_EQ(label.text, STAR_SHORT_NAME[star.starId]);
            const LabelPixel centre = LabelCentre(cast_.State().geometry, star);
            const LabelFont font = LabelFontOf(cast_.State().geometry, layout);
            // Labels are centred on LabelCentre by the layout's font cell, not by the measured
            // text.
            EXPECT_EQ(label.from,
                      (PixelPoint{centre.x - font.width / 2, centre.y - font.height / 2}));
            EXPECT_EQ(label.font.colour, StarColour(star.starId));
            EXPECT_LT(MiddleOf(label).radius, 0.5f);
        }
    }
    EXPECT_EQ(next, labels.size());
    // The brush is left clear after the labels.
    EXPECT_EQ(canvas.Brush().style, BrushStyle::kClear);
}

INSTANTIATE_TEST_SUITE_P(RoundChart, ChartKinds,
                         ::testing::Values(KindCase{false, 7}, KindCase{true, 8}));

// The pair chart: the first person's stars on the inner star circle, the second person's on the
// outer one at the longitudes of their own cast; no two labels overlap or leave the disk.
TEST_F(RoundChart, APairChartPutsTheSecondPersonsStarsOnTheOuterCircle) {
    ASSERT_TRUE(cast_.Cast(LateSunBirth()));
    ASSERT_TRUE(cast_.CastPair(testing::BirthAt(1990, 5, 1, 8, 0)));
    RecordingCanvas canvas = cast_.Canvas();
    DrawRoundChart(canvas, cast_.Chart(), cast_.State());
    const std::size_t before = canvas.Calls().size();
    DrawSecondChartStars(canvas, cast_.Chart(), cast_.State());
    const DiskGeometry& g = cast_.State().geometry;
    const TPositionSheet& pair = cast_.Chart().PairSheet();
    std::vector<CanvasCall> labels;
    for (std::size_t i = before; i < canvas.Calls().size(); ++i) {
        const CanvasCall& call = canvas.Calls()[i];
        if (call.operation == CanvasOperation::kLine) {
            // Each leader line starts at its star's longitude on the outer star circle.
            const float x = static_cast<float>(call.from.x) - kCentre;
            const float y = kCentre - static_cast<float>(call.from.y);
            EXPECT_NEAR(std::hypot(x, y) / kRadius, 0.7f, 1.5f / kRadius);
            float angle = std::atan2(y, x) * 180.0f / std::numbers::pi_v<float>;
            if (angle < 0.0f) angle += 360.0f;
            bool matched = false;
            for (int star = 0; star < kStarCount; ++star) {
                const float expected = LongitudeToScreenAngle(
                    g.baseAngle, static_cast<float>(pair.points[star].longitude));
                float gap = std::fabs(angle - expected);
                matched = matched || std::min(gap, 360.0f - gap) < 0.5f;
            }
            EXPECT_TRUE(matched) << angle;
        } else if (call.operation == CanvasOperation::kTextOut) {
            labels.push_back(call);
            EXPECT_GT(MiddleOf(call).radius, kSecondStarCircle) << call.text;
            EXPECT_EQ(call.font.colour, kPairColour) << call.text;
        }
    }
    EXPECT_EQ(labels.size(), static_cast<std::size_t>(kStarCount));
    // Each outer label keeps its own box, clear of the inner labels and inside the mansion ring.
    const StarLayout& inner = cast_.State().natalLayout;
    // Inner labels are matched by exact position and name and appended, so labels holds the
    // kStarCount outer labels first and the inner ones after.
    for (const CanvasCall& call : CallsOf(canvas, CanvasOperation::kTextOut)) {
        for (const SectorBlock& block : inner.sectors) {
            for (int row = 0; row < block.count; ++row) {
                const LabelPixel c = LabelCentre(g, block.placements[row]);
                const LabelFont font = LabelFontOf(g, inner);
                if (call.from == PixelPoint{c.x - font.width / 2, c.y - font.height / 2} &&
                    call.text == STAR_SHORT_NAME[block.placements[row].starId]) {
                    labels.push_back(call);
                }
            }
        }
    }
    EXPECT_EQ(labels.size(), static_cast<std::size_t>(2 * kStarCount));
    // Each outer label is checked against every later label, outer or inner; pairs of inner labels
    // are not compared.
    for (std::size_t i = 0; i < static_cast<std::size_t>(kStarCount); ++i) {
        const TextExtent a = ExtentOf(labels[i]);
        EXPECT_LT(MiddleOf(labels[i]).radius, 0.75f) << labels[i].text;
        for (std::size_t j = i + 1; j < labels.size(); ++j) {
            const TextExtent b = ExtentOf(labels[j]);
            // Two boxes are apart when one lies wholly to the left of, or wholly above, the other.
            const bool apart = labels[i].from.x + a.width <= labels[j].from.x ||
                               labels[j].from.x + b.width <= labels[i].from.x ||
                               labels[i].from.y + a.height <= labels[j].from.y ||
                               labels[j].from.y + b.height <= labels[i].from.y;
            EXPECT_TRUE(apart) << labels[i].text << " " << labels[j].text;
        }
    }
}

struct HouseCase {
    int twelveHouses;
    int numbers;
};

class Houses : public RoundChart, public ::testing::WithParamInterface<HouseCase> {};

TEST_P(Houses, AreNumberedInsideTheMansionRingOnlyWhenAskedFor) {
    cast_.Set("b12Gong", GetParam().twelveHouses);
    const RecordingCanvas canvas = DrawNatal();
    int numbers = 0;
    for (const CanvasCall& call : CallsOf(canvas, CanvasOperation::kTextOut)) {
        const TextMiddle middle = MiddleOf(call);
        // Digits between 0.6 and 0.7R are house numbers.
        if (!IsDigits(call.text) || middle.radius < 0.6f || middle.radius > 0.7f) continue;
        ++numbers;
        EXPECT_EQ(call.font.colour, call.text == "1" ? kChartRed : kChartBlue);
        EXPECT_EQ(call.font.size, 10);
    }
    EXPECT_EQ(numbers, GetParam().numbers);
}

INSTANTIATE_TEST_SUITE_P(RoundChart, Houses, ::testing::Values(HouseCase{0, 0}, HouseCase{1, 12}));

TEST_F(RoundChart, DrawsTheSpiritsOfTheNatalYearButLeavesTheAnnualYearToItsInformation) {
    RecordingCanvas natal = DrawNatal();
    const std::vector<CanvasCall> natalTexts = CallsOf(natal, CanvasOperation::kTextOut);
    const auto spirit = [](const CanvasCall& call) {
        const float r = MiddleOf(call).radius;
        // Size-10 texts between 0.8 and 0.92R are spirit names.
        return r > 0.8f && r < 0.92f && call.font.size == 10;
    };
    EXPECT_GT(std::count_if(natalTexts.begin(), natalTexts.end(), spirit), 24);
    ASSERT_TRUE(cast_.CastAnnual(2020, 5, 1, 12, 0));
    const std::vector<CanvasCall> annualTexts = CallsOf(Draw(), CanvasOperation::kTextOut);
    // The annual chart writes none in that band.
    EXPECT_EQ(std::count_if(annualTexts.begin(), annualTexts.end(), spirit), 0);
}

TEST_F(RoundChart, TheSpiritRingHoldsSevenNamesASectorAndWritesThemOutward) {
    ASSERT_TRUE(cast_.Cast(LateSunBirth()));
    RecordingCanvas canvas = cast_.Canvas();
    SpiritRing ring(canvas, cast_.Chart(), cast_.State().geometry);
    // Eight names into sector 3, one more than its columns hold.
    for (int name = 0; name < 8; ++name) ring.DrawSpiritName(3, "天乙贵");
    const std::vector<CanvasCall> texts = CallsOf(canvas, CanvasOperation::kTextOut);
    // Seven columns of three characters; the eighth name is not drawn.
    ASSERT_EQ(texts.size(), 21u);
    // 寅 spans 210° to 240° with bZiCenter off; column 0 lies next to 240°.
    for (std::size_t column = 0; column < 7; ++column) {
        SCOPED_TRACE(column);
        // Each column is 30/7° wide, counted down from 240°, so column 0's middle is at 240 − 2.14
        // = 237.9°.
        const float angle = 240.0f - 30.0f / 7.0f * (static_cast<float>(column) + 0.5f);
        const CanvasCall& outer = texts[3 * column + 2];
        EXPECT_EQ(outer.text, "贵");
        // The first character stands at 0.83R and the third at 0.95R, so names read outward.
        EXPECT_NEAR(MiddleOf(texts[3 * column]).radius, 0.83f, 1.5f / kRadius);
        EXPECT_NEAR(MiddleOf(outer).radius, 0.95f, 1.5f / kRadius);
        EXPECT_NEAR(MiddleOf(outer).angle, angle, 0.5f);
        EXPECT_EQ(outer.font.size, 10);
    }
    // The ring's size 10 does not stay on the canvas; the chart's 12 is back.
    EXPECT_EQ(canvas.Font().size, 12);
}

}  // namespace
}  // namespace tavrel
