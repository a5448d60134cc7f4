/*
 * Checks the information block drawn around the chart disk, together with the text helpers that
 * build its lines: zone names, coordinates, lunar dates, void branches and aspect legends. Fixture
 * tests cast a chart through the shared support, draw it onto a recording canvas, and compare each
 * text's position, colour and font against values derived from the fixed metrics. The block draws
 * a header, left and right columns beside the disk, year entries, an optional house list below, an
 * aspect caption at the top right, and separate annual, moving and pair variants. Expected pixel
 * positions are spelled out as sums of w, h, R and the centre, so a change in spacing shows up as
 * a single term.
 */
#include "presentation/information_block.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "chart/position_text.h"
#include "chart/star_list.h"
#include "presentation/aspect_legend.h"
#include "presentation/birth_column.h"
#include "presentation/chart_colours.h"
#include "presentation/chart_picture.h"
#include "presentation/information_text.h"
#include "presentation/natal_column.h"
#include "presentation/second_chart_information.h"
#include "support/cast_chart.h"

namespace tavrel {
namespace {

// At chart font size 12 with the fixed metrics: w = h = 16, W = 960, H = 854, R = 307 and the
// centre (310, 310). The block's small font is size 10, 13 pixels high.
constexpr int kRightColumnX = 310 + 307 + 16;
// cy + R - 2h = 310 + 307 - 32 = 585.
constexpr int kLeftColumnTop = 310 + 307 - 2 * 16;
constexpr int kBelowColumnX = 310 + 307;
// cy + 17h = 310 + 272 = 582; the house, annual and moving lists all start here.
constexpr int kBelowColumnTop = 310 + 17 * 16;
constexpr WindowsColour kHouseColour = 0x808040;

using testing::FindText;
using testing::TextsOf;

struct Drawn {
    std::string text;
    PixelPoint at;
    WindowsColour colour;
    int size;
};

// Checks the first text call of each expected text: position, font colour and size.
void ExpectDrawn(const RecordingCanvas& canvas, const std::vector<Drawn>& expected) {
    for (const Drawn& d : expected) {
        const CanvasCall* call = FindText(canvas, d.text);
        ASSERT_NE(call, nullptr) << d.text;
        EXPECT_EQ(call->from, d.at) << d.text;
        EXPECT_EQ(call->font.colour, d.colour) << d.text;
        EXPECT_EQ(call->font.size, d.size) << d.text;
        EXPECT_EQ(call->font.face, "宋体") << d.text;
        EXPECT_EQ(call->font.escapement, 0) << d.text;
        EXPECT_EQ(call->brush.style, BrushStyle::kClear) << d.text;
    }
}

// The text calls whose text starts with `prefix`.
std::vector<CanvasCall> TextsStartingWith(const RecordingCanvas& canvas, std::string_view prefix) {
    std::vector<CanvasCall> found;
    for (const CanvasCall& call : canvas.Calls()) {
        if (call.operation == CanvasOperation::kTextOut && call.text.starts_with(prefix)) {
            found.push_back(call);
        }
    }
    return found;
}

class InformationBlockTest : public ::testing::Test {
  protected:
    // 1984 is a 甲子 year; the man is born in the day, the 巳 hour.
    void CastNatal(TChartRequest request = testing::BirthAt(1984, 2, 10, 9, 30)) {
        ASSERT_TRUE(cast_.Cast(request));
    }
    // Draws only the information block with the cast's chart and display state; the place name is
    // passed in separately.
    RecordingCanvas DrawBlock(std::string_view place = "北京") {
        RecordingCanvas canvas = cast_.Canvas();
        DrawInformationBlock(canvas, cast_.Chart(), cast_.State(), place);
        return canvas;
    }

    testing::CastChart cast_;
};

// A positive offset is east and a negative one west; 0 and 12 get their own names, and the count
// is written in Chinese numerals, including 十一 and 十二.
TEST(ZoneName, NamesTheZoneByItsSideAndChineseNumeral) {
    const struct {
        int hours;
        const char* name;
    } cases[] = {
        {8, "东八区"}, {-5, "西五区"},    {0, "零时区"},  {12, "中十二区"},
        {1, "东一区"}, {-11, "西十一区"}, {10, "东十区"},
    };
    for (const auto& c : cases) EXPECT_EQ(ZoneName(c.hours), c.name) << c.hours;
}

// The minutes are rounded without carrying into the degrees: 0.9997° × 60 = 59.98 becomes 60,
// shown as 116:60. Exact halves, 7.5 and 22.5, round down. Negative values switch to west and
// south and show the absolute value.
TEST(CoordinatesText, RoundsTheMinutesWithATieGoingDown) {
    const struct {
        float longitude;
        float latitude;
        const char* text;
    } cases[] = {
        {116.9997f, 39.9f, "东经:116:60 北纬:39:54 "},  // minutes reach 60
        {120.0f, 30.0f, "东经:120:0 北纬:30:0 "},
        {120.125f, 30.375f, "东经:120:7 北纬:30:22 "},  // 7.5 and 22.5 minutes go down
        {-73.5f, -33.45f, "西经:73:30 南纬:33:27 "},
        {0.0f, 0.0f, "东经:0:0 北纬:0:0 "},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CoordinatesText(c.longitude, c.latitude), c.text) << c.text;
    }
}

// Days 1 to 10 take the 初 prefix, day 21 is written 廿一, and 20 and 30 are written in full. The
// leap flag adds 闰 before the month. Hours 23 and 0 both fall in 子, and the day flag picks 昼生 or
// 夜生.
TEST(LunarLine, WritesTheDayWithChuUpToTheTenthAndTheDoubleHour) {
    const struct {
        TDateRec date;
        bool leap;
        int hour;
        bool day;
        const char* text;
    } cases[] = {
        {{1984, 1, 10, 0, 0}, false, 9, true, "农历:一九八四年正月初十日巳时(昼生)"},
        {{1984, 1, 11, 0, 0}, false, 9, true, "农历:一九八四年正月十一日巳时(昼生)"},
        {{1984, 10, 21, 0, 0}, false, 23, false, "农历:一九八四年十月廿一日子时(夜生)"},
        {{2020, 4, 1, 0, 0}, true, 0, false, "农历:二〇二〇年闰四月初一日子时(夜生)"},
        {{2020, 12, 30, 0, 0}, false, 1, false, "农历:二〇二〇年十二月三十日丑时(夜生)"},
        {{2020, 12, 20, 0, 0}, false, 22, false, "农历:二〇二〇年十二月二十日亥时(夜生)"},
    };
    for (const auto& c : cases) EXPECT_EQ(LunarLine(c.date, c.leap, c.hour, c.day), c.text);
}

// Pillar 0 stands for the 60th. The expected numbers fit branches counted from 子 = 1, with 亥
// wrapping to 0: 甲子 gives 戌 = 11, 乙丑 gives 亥 = 0, and 癸亥 gives 丑 = 2.
TEST(VoidBranch, TakesTheFirstVoidBranchOfTheDecadeForYangAndTheSecondForYin) {
    const struct {
        int pillar;
        int branch;
    } cases[] = {
        {1, 11},  // 甲子: the 甲子 decade leaves 戌 and 亥
        {2, 0},   // 乙丑
        {11, 9},  // 甲戌: 申 and 酉
        {59, 1},  // 壬戌: the 甲寅 decade leaves 子 and 丑
        {0, 2},   // 癸亥 counts as 60
    };
    for (const auto& c : cases) EXPECT_EQ(VoidBranch(c.pillar), c.branch) << c.pillar;
}

// Plain form joins angle=name with spaces. The bracketed form adds 度, separates items with 、 and
// wraps them in full-width parentheses. With no definitions, both forms are empty, without even
// brackets.
TEST(AspectLegend, ListsTheDefinitionsPlainOrBracketed) {
    TXiangRelate aspects{};
    const struct {
        const char* name;
        int angle;
    } items[] = {{"合", 0}, {"拱", 120}, {"冲", 180}};
    for (const auto& item : items) {
        TXiangItem& slot = aspects.items[aspects.count++];
        std::strcpy(slot.name, item.name);
        slot.angle = item.angle;
    }
    EXPECT_EQ(AspectLegend(aspects, false), "0=合 120=拱 180=冲");
    EXPECT_EQ(AspectLegend(aspects, true), "(0度=合、120度=拱、180度=冲)");

    const TXiangRelate none{};
    EXPECT_EQ(AspectLegend(none, false), "");
    EXPECT_EQ(AspectLegend(none, true), "");
}

// One cast serves every case; the test switches kind and view style directly in the state before
// each draw. The square view leaves out the whole header, not just the kind's title.
TEST_F(InformationBlockTest, TheHeaderNamesTheKindInTheRoundViewOnly) {
    const struct {
        int view;
        int kind;
        const char* title;
        WindowsColour colour;
    } cases[] = {
        {kRoundView, 0, "本命盘", kChartRed},   {kRoundView, 1, "流年盘", kChartGreen},
        {kRoundView, 2, "动盘", kMovingColour}, {kSquareView, 0, nullptr, 0},
        {kSquareView, 1, nullptr, 0},
    };
    CastNatal();
    ASSERT_TRUE(cast_.CastAnnual(2020, 5, 1, 12, 0));
    for (const auto& c : cases) {
        cast_.State().chartKind = c.kind;
        cast_.State().viewStyle[static_cast<std::size_t>(c.kind)] = c.view;
        const RecordingCanvas canvas = DrawBlock();
        if (c.title == nullptr) {
            EXPECT_EQ(FindText(canvas, "Tavrel"), nullptr) << c.kind;
            EXPECT_TRUE(TextsStartingWith(canvas, "七政四余").empty()) << c.kind;
            for (const char* title : {"本命盘", "流年盘", "动盘"}) {
                EXPECT_EQ(FindText(canvas, title), nullptr) << c.kind;
            }
            continue;
        }
        // The second line at trunc(9 + 1.5 h) = 33, the kind two lines lower.
        ExpectDrawn(canvas, {{"Tavrel", {6, 9}, kChartRed, 12},
                             {"七政四余", {6, 33}, kChartRed, 12},
                             {c.title, {6, 65}, c.colour, 12}});
    }
}

// Left-column slots run 24 apart: +120 holds the local mean time, +144 the chart's own clock, +168
// the lunar line and +192 the sunrise line.
TEST_F(InformationBlockTest, TheColumnsBesideAndBelowTheDiskStandWhereTheyBelong) {
    CastNatal();
    const RecordingCanvas canvas = DrawBlock("北京");
    // Left column: lines h + h/2 = 24 apart from cy + R - 2h.
    ExpectDrawn(canvas,
                {{"星图:黄道制", {6, kLeftColumnTop}, kBlack, 12},
                 {"时区:东八区", {6, kLeftColumnTop + 24}, kBlack, 12},
                 {"东经:120:0 北纬:30:0 ", {6, kLeftColumnTop + 48}, kBlack, 12},
                 {"地名:北京", {6, kLeftColumnTop + 72}, kBlack, 12},
                 {"公历:1984-02-10 09:30(输入时间)", {6, kLeftColumnTop + 96}, kBlack, 12},
                 {"公历:1984-02-10 09:30(北京时间)", {6, kLeftColumnTop + 144}, kBlack, 12},
                 {"农历:一九八四年正月初九日巳时(昼生)", {6, kLeftColumnTop + 168}, kBlack, 12}});
    // The local mean time at 120° E is the Beijing time.
    const CanvasCall* localMean = FindText(canvas, "公历:1984-02-10 09:30(地方时)");
    ASSERT_NE(localMean, nullptr);
    EXPECT_EQ(localMean->from, (PixelPoint{6, kLeftColumnTop + 120}));
    const std::vector<CanvasCall> sun = TextsStartingWith(canvas, "日出：");
    ASSERT_EQ(sun.size(), 1u);
    EXPECT_EQ(sun[0].from, (PixelPoint{6, kLeftColumnTop + 192}));

    // Right column: h + 2 = 18 apart, 10 more before the palaces, then h + h/2 and h to the
    // relations, 2h to the stars and h + 8 = 24 between the star lines.
    const std::vector<Drawn> right = {
        {"姓名:甲", {kRightColumnX, 30}, kBlack, 12},
        {"乾造:甲子(金) 丙寅 甲戌 己巳 ", {kRightColumnX, 48}, kBlack, 12},
        {"空亡:(戌)     (戌) (申) (亥) ", {kRightColumnX, 66}, kBlack, 12},
    };
    ExpectDrawn(canvas, right);
    ExpectDrawn(canvas,
                {{"命宫:壁水07:07 戌17:08 度主:水 宫主:火", {kRightColumnX, 112}, kChartRed, 12}});
    const struct {
        const char* prefix;
        int y;
        WindowsColour colour;
    } lines[] = {
        {"童限:", 84, kBlack},
        {"命宫:", 112, kChartRed},
        {"身宫:", 130, kChartRed},
        {"度:恩-", 154, kChartBlue},
        {"宫:恩-", 170, kChartBlue},
        {"日:", 202, kChartBlue},
        {"月:", 226, kChartBlue},
        {"冥:", 202 + 13 * 24, kChartBlue},
        {"福:", 202 + 14 * 24, kFortuneColour},
    };
    for (const auto& line : lines) {
        const std::vector<CanvasCall> found = TextsStartingWith(canvas, line.prefix);
        ASSERT_EQ(found.size(), 1u) << line.prefix;
        EXPECT_EQ(found[0].from, (PixelPoint{kRightColumnX, line.y})) << line.prefix;
        EXPECT_EQ(found[0].font.colour, line.colour) << line.prefix;
    }

    // Year entries from H - 10h - h/2 + h at cx + w/2, the legend along the bottom edge.
    ExpectDrawn(canvas, {{"科名:木", {318, 702}, kChartBlue, 10},
                         {"赦文:木", {318, 702 + 8 * 16}, kChartBlue, 10},
                         {AspectLegend(cast_.Chart().GetAspectDefinitions(), false),
                          {318 + 5 * 16 + 16, 854 - 16 - 5},
                          kBlack,
                          10}});
}

// The line shows the mansion degree, the sign degree, the longitude, the motion mark (+ for motion
// 1) and the dignities.
TEST_F(InformationBlockTest, AStarLineCarriesMansionSignLongitudeMotionAndDignities) {
    CastNatal();
    const TPlacedPoint& mars = cast_.Chart().Natal().points[kMars];
    const RecordingCanvas canvas = DrawBlock();
    const std::vector<CanvasCall> found = TextsStartingWith(canvas, "火:");
    ASSERT_EQ(found.size(), 1u);
    // 火 direct at 224°15' in 卯, the palace it lords.
    EXPECT_EQ(mars.motion, 1);
    EXPECT_EQ(found[0].text, "火:亢金09:55 卯14:15 224:15 + 垣庙乐");
}

// At 23:30 the hour is 子 and the lunar day moves on to 初十, one day past the 09:30 birth's 初九.
TEST_F(InformationBlockTest, ABirthAt2330ShowsTheZiHourAndTheNextLunarDay) {
    CastNatal(testing::BirthAt(1984, 2, 10, 23, 30));
    const RecordingCanvas canvas = DrawBlock();
    ExpectDrawn(canvas,
                {{"农历:一九八四年正月初十日子时(夜生)", {6, kLeftColumnTop + 168}, kBlack, 12}});
}

// Cases cover plain zone codes, named time zones with an offset (including a half-hour one), and a
// July 1988 Shanghai birth shown as summer time. iDate chooses which clock the chart uses; the
// block always writes exactly three 公历 lines.
TEST_F(InformationBlockTest, TheZoneAndTheClockOfTheChartAreNamed) {
    const struct {
        int zoneCode;
        const char* tz;
        int year;
        int iDate;
        const char* zone;
        const char* clock;
    } cases[] = {
        {8, "", 1984, 0, "时区:东八区", "(北京时间)"},
        {17, "", 1984, 1, "时区:西五区", "(真太阳时)"},
        {0, "", 1984, 2, "时区:零时区", "(地方时)"},
        {12, "", 1984, 0, "时区:中十二区", "(当地标准时)"},
        {8, "Asia/Shanghai", 1984, 0, "时区:Asia/Shanghai UTC+8", "(北京时间)"},
        {8, "Asia/Shanghai", 1988, 0, "时区:Asia/Shanghai 夏令时", "(北京时间)"},
        {8, "Asia/Kolkata", 1984, 0, "时区:Asia/Kolkata UTC+5:30", "(当地标准时)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zone);
        cast_.Set("iDate", c.iDate);
        TChartRequest request = testing::BirthAt(c.year, c.year == 1988 ? 7 : 2, 10, 9, 30);
        request.zone = static_cast<uint8_t>(c.zoneCode);
        request.tz = c.tz;
        CastNatal(request);
        const RecordingCanvas canvas = DrawBlock();
        ExpectDrawn(canvas, {{c.zone, {6, kLeftColumnTop + 24}, kBlack, 12}});
        // The chart's own clock is the seventh line; the local mean time is the sixth.
        const std::vector<CanvasCall> moments = TextsStartingWith(canvas, "公历:");
        ASSERT_EQ(moments.size(), 3u);
        EXPECT_TRUE(moments[2].text.ends_with(c.clock)) << moments[2].text;
        EXPECT_EQ(moments[2].from, (PixelPoint{6, kLeftColumnTop + 144}));
    }
}

// Only the gender changes the prefix, from 乾造 to 坤造; the pillars after it stay the same.
TEST_F(InformationBlockTest, AFemaleChartWritesKunZao) {
    TChartRequest request = testing::BirthAt(1984, 2, 10, 9, 30);
    request.isMale = 0;
    CastNatal(request);
    const RecordingCanvas canvas = DrawBlock();
    EXPECT_EQ(TextsStartingWith(canvas, "乾造:").size(), 0u);
    EXPECT_EQ(TextsStartingWith(canvas, "坤造:甲子(金) ").size(), 1u);
}

// The columns of a 甲 year: x starts at the legend's x, cx + w/2 + 5w = 398, and moves by the
// width of "国" at size 10 plus 3 = 16 before each column, 10 more before the stem stars and
// before the ten gods; characters 13 apart, 19 after the second.
TEST_F(InformationBlockTest, TheColumnsOfAJiaYearStepOneAndAHalfAfterTheSecondCharacter) {
    // top = 854 - 96 = 758 and firstColumn = 398 + 16 = 414.
    CastNatal();
    const RecordingCanvas canvas = DrawBlock();
    const int top = 854 - 6 * 16;
    const int firstColumn = 398 + 16;
    const int firstStem = firstColumn + 9 * 16 + 16 + 10;
    const int firstTenGod = firstStem + 4 * 16 + 5 * 16 + 16 + 10;
    const struct {
        int x;
        std::vector<std::string> characters;
    } columns[] = {
        {firstColumn, {"天", "禄", "火"}},
        {firstStem, {"伤", "官", "金"}},
        {firstTenGod, {"比", "火", "　", "甲"}},
    };
    // Characters within a column fall 0, 13, 32 and 45 below the top, cycling every four.
    const int downs[] = {0, 13, 13 + 19, 13 + 19 + 13};
    for (const auto& column : columns) {
        std::vector<std::string> drawn;
        for (const CanvasCall& call : canvas.Calls()) {
            if (call.operation != CanvasOperation::kTextOut || call.from.x != column.x) continue;
            // Texts at y 833 or below belong to the legend, which shares some x positions.
            if (call.from.y < top || call.from.y >= 854 - 16 - 5) continue;  // not the legend
            EXPECT_EQ(call.from.y, top + downs[drawn.size() % 4]) << call.text;
            EXPECT_EQ(call.font.colour, kChartBlue);
            EXPECT_EQ(call.font.size, 10);
            drawn.push_back(call.text);
        }
        EXPECT_EQ(drawn, column.characters) << column.x;
    }
}

// The house list appears only when b12Gong is 1 and the natal kind is on display; ShowDrawKind
// switches the displayed kind after the annual cast.
TEST_F(InformationBlockTest, HousesAreListedForANatalChartWithTheSettingOnly) {
    const struct {
        int b12Gong;
        ChartKind kind;
        bool listed;
    } cases[] = {
        {1, ChartKind::kNatal, true},
        {0, ChartKind::kNatal, false},
        {1, ChartKind::kAnnual, false},
        {1, ChartKind::kMoving, false},
    };
    for (const auto& c : cases) {
        cast_.Set("b12Gong", c.b12Gong);
        CastNatal();
        if (c.kind != ChartKind::kNatal) {
            ASSERT_TRUE(cast_.CastAnnual(2020, 5, 1, 12, 0));
            ShowDrawKind(cast_.State(), cast_.Chart(), c.kind);
        }
        const RecordingCanvas canvas = DrawBlock();
        const std::vector<CanvasCall> houses = TextsStartingWith(canvas, "01宫 ");
        if (!c.listed) {
            EXPECT_TRUE(houses.empty()) << c.b12Gong << static_cast<int>(c.kind);
            continue;
        }
        ASSERT_EQ(houses.size(), 1u);
        // The first house is the ascendant, which is also the life point of the default method.
        ExpectDrawn(
            canvas,
            {{"01宫 壁水07:07 戌17:08 ", {kBelowColumnX, kBelowColumnTop}, kHouseColour, 10}});
        // Two to a row, 10 w apart, rows h + h/2 apart.
        const std::vector<CanvasCall> second = TextsStartingWith(canvas, "02宫 ");
        const std::vector<CanvasCall> twelfth = TextsStartingWith(canvas, "12宫 ");
        ASSERT_EQ(second.size(), 1u);
        ASSERT_EQ(twelfth.size(), 1u);
        EXPECT_EQ(second[0].from, (PixelPoint{kBelowColumnX + 160, kBelowColumnTop}));
        EXPECT_EQ(twelfth[0].from, (PixelPoint{kBelowColumnX + 160, kBelowColumnTop + 5 * 24}));
    }
}

// The caption holds 17 items: 命盘, 日 and 15 partners. Only the first twelve are drawn, six to a
// row, and each item's characters run downward. Drawing clears the caption, so a second draw shows
// none of it.
TEST_F(InformationBlockTest, TheAspectCaptionShowsTwelveItemsOnceFromTheTopRightCorner) {
    CastNatal();
    std::string caption = "命盘*日*";
    const char* partners[] = {"月冲", "水合", "金拱", "火刑", "木对", "土夹", "罗合", "计冲",
                              "气拱", "孛刑", "天对", "海夹", "冥合", "命拱", "月合"};
    for (const char* partner : partners) caption += std::string(partner) + "*";
    cast_.State().aspectCaption = caption;
    const RecordingCanvas canvas = DrawBlock();
    EXPECT_TRUE(cast_.State().aspectCaption.empty());

    // cw = ch = 16: each item 16 + 1 to the left of the one before, from W - 5 = 955; the second
    // character ch + ch/6 = 18 lower; the second row 2 ch + 5 (ch/6) = 42 lower.
    std::vector<CanvasCall> drawn;
    for (const CanvasCall& call : canvas.Calls()) {
        if (call.operation == CanvasOperation::kTextOut && call.from.y < 30 + 42 &&
            call.from.x > 955 - 7 * 17) {
            drawn.push_back(call);
        }
    }
    ASSERT_EQ(drawn.size(), 23u);  // twelve items, "日" has one character
    EXPECT_EQ(drawn[0].text, "命");
    // Item k stands at 955 - (k + 1) × 17, so item 0 is at 938.
    EXPECT_EQ(drawn[0].from, (PixelPoint{938, 5}));
    EXPECT_EQ(drawn[0].font.colour, kBlack);
    EXPECT_EQ(drawn[1].text, "盘");
    EXPECT_EQ(drawn[1].from, (PixelPoint{938, 23}));
    EXPECT_EQ(drawn[2].text, "日");
    EXPECT_EQ(drawn[2].from, (PixelPoint{921, 5}));
    EXPECT_EQ(drawn[2].font.colour, kChartRed);
    EXPECT_EQ(drawn[3].text, "月");
    EXPECT_EQ(drawn[3].font.colour, kChartBlue);
    // Item 6 opens the second row at the right again.
    EXPECT_EQ(drawn[11].text, "木");
    EXPECT_EQ(drawn[11].from, (PixelPoint{938, 47}));
    EXPECT_EQ(drawn[12].text, "对");
    EXPECT_EQ(drawn[12].from, (PixelPoint{938, 65}));
    EXPECT_EQ(drawn[22].text, "刑");  // item 11 is "孛刑"; "天对" and later are left out
    EXPECT_EQ(drawn[22].from, (PixelPoint{955 - 6 * 17, 65}));

    const RecordingCanvas again = DrawBlock();
    EXPECT_EQ(FindText(again, "命"), nullptr);
}

TEST_F(InformationBlockTest, TheAnnualBlockListsTheMomentLimitsAndStars) {
    cast_.Set("b12Gong", 1);
    CastNatal();
    ASSERT_TRUE(cast_.CastAnnual(2020, 5, 1, 12, 0));
    RecordingCanvas canvas = cast_.Canvas();
    DrawAnnualInformation(canvas, cast_.Chart(), cast_.State());
    // Lines 13 + 3 = 16 apart; the stars trunc(1.5 h) = 24 below the fourth line, three to a row
    // 7 w = 112 apart.
    ExpectDrawn(
        canvas,
        {{"流年盘：2020-5-1 12:00", {kBelowColumnX, kBelowColumnTop}, kChartGreen, 10},
         {"干支：庚子　庚辰　甲辰　庚午　", {kBelowColumnX, kBelowColumnTop + 16}, kChartGreen, 10},
         {"庚子(水)  37岁[内盘] 小限:戌宫，月限:申宫",
          {kBelowColumnX, kBelowColumnTop + 32},
          kChartGreen,
          10},
         {"行限：牛00子04", {kBelowColumnX, kBelowColumnTop + 48}, kChartGreen, 10}});
    const struct {
        const char* prefix;
        PixelPoint at;
    } stars[] = {
        {"日:", {kBelowColumnX, kBelowColumnTop + 72}},
        {"水:", {kBelowColumnX + 224, kBelowColumnTop + 72}},
        {"金:", {kBelowColumnX, kBelowColumnTop + 88}},
        {"冥:", {kBelowColumnX + 112, kBelowColumnTop + 72 + 4 * 16}},
    };
    for (const auto& star : stars) {
        const std::vector<CanvasCall> found = TextsStartingWith(canvas, star.prefix);
        ASSERT_EQ(found.size(), 1u) << star.prefix;
        EXPECT_EQ(found[0].from, star.at) << star.prefix;
    }
    EXPECT_EQ(TextsStartingWith(canvas, "水:")[0].text, "水:酉06:53 + ");

    // The running-limit mark on the mansion ring, green at twice the pen width.
    std::vector<CanvasCall> lines;
    for (const CanvasCall& call : canvas.Calls()) {
        if (call.operation == CanvasOperation::kLine) lines.push_back(call);
    }
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].pen.colour, kChartGreen);
    EXPECT_EQ(lines[0].pen.width, 2);
    // The drawing restores the pen to width 1 after the 2-pixel green mark.
    EXPECT_EQ(canvas.Pen().width, 1);
    // The spirit ring of the annual year: 庚子 sends 太岁 to 子.
    EXPECT_NE(FindText(canvas, "太"), nullptr);
}

// In the square view the annual block draws only text, all of it at or right of the list column:
// four lines plus fourteen stars. With iDate 1 the corrected moment follows the entered one inside
// full-width brackets.
TEST_F(InformationBlockTest, TheAnnualBlockOfTheSquareViewLeavesTheDiskAlone) {
    cast_.Set("iDate", 1);
    CastNatal();
    ASSERT_TRUE(cast_.CastAnnual(2020, 5, 1, 12, 0));
    cast_.State().viewStyle[1] = kSquareView;
    RecordingCanvas canvas = cast_.Canvas();
    DrawAnnualInformation(canvas, cast_.Chart(), cast_.State());
    for (const CanvasCall& call : canvas.Calls()) {
        EXPECT_EQ(call.operation, CanvasOperation::kTextOut);
        EXPECT_GE(call.from.x, kBelowColumnX) << call.text;
    }
    EXPECT_EQ(TextsOf(canvas).size(), 4u + 14u);
    // With a corrected clock the corrected moment follows in full-width brackets.
    const std::vector<CanvasCall> moment = TextsStartingWith(canvas, "流年盘：2020-5-1 12:00（");
    ASSERT_EQ(moment.size(), 1u);
    EXPECT_TRUE(moment[0].text.ends_with("）"));
}

// Fourteen stars are listed two to a row; Pluto, the fourteenth, sits at row 6, column 1. Each
// entry is built from the moving sheet in the same way as the expected texts.
TEST_F(InformationBlockTest, TheMovingBlockListsItsStarsTwoToARow) {
    CastNatal();
    ShowDrawKind(cast_.State(), cast_.Chart(), ChartKind::kMoving);
    RecordingCanvas canvas = cast_.Canvas();
    DrawMovingInformation(canvas, cast_.Chart(), cast_.State());
    ASSERT_EQ(TextsOf(canvas).size(), 14u);
    // 10 w = 160 apart, rows 13 + 6 = 19 apart.
    const TPositionSheet& moving = cast_.Chart().MovingSheet();
    const auto entry = [&](int star) {
        return std::string(STAR_SHORT_NAME[static_cast<std::size_t>(star)]) + ":" +
               FormatMansionDegree(moving.points[star]) + FormatSignDegree(moving.points[star]);
    };
    ExpectDrawn(
        canvas,
        {{entry(kSun), {kBelowColumnX, kBelowColumnTop}, kMovingColour, 10},
         {entry(kMoon), {kBelowColumnX + 160, kBelowColumnTop}, kMovingColour, 10},
         {entry(kMercury), {kBelowColumnX, kBelowColumnTop + 19}, kMovingColour, 10},
         {entry(kPluto), {kBelowColumnX + 160, kBelowColumnTop + 6 * 19}, kMovingColour, 10}});
    EXPECT_EQ(entry(kSun), "日:翼火03:27 巳26:00 ");
}

// A pair chart drawn through DrawChartPicture names the inner and outer person in the pair colour,
// lists the second person's birth and place, and writes the outer sun with its sign degree and
// motion mark.
TEST_F(InformationBlockTest, APairChartNamesBothPeopleAndListsTheOuterStars) {
    CastNatal();
    TChartRequest second = testing::BirthAt(1990, 5, 1, 8, 0);
    second.name = "乙";
    second.isMale = 0;
    second.placeText = "北京市北京";
    ASSERT_TRUE(cast_.CastPair(second));
    RecordingCanvas canvas = cast_.Canvas();
    DrawChartPicture(canvas, cast_.Chart(), cast_.State());
    EXPECT_NE(testing::FindText(canvas, "合盘"), nullptr);
    const CanvasCall* names = testing::FindText(canvas, "合盘：甲（内圈） 乙（外圈）");
    ASSERT_NE(names, nullptr);
    EXPECT_EQ(names->font.colour, kPairColour);
    EXPECT_NE(testing::FindText(canvas, "坤造：1990-5-1 8:00"), nullptr);
    EXPECT_NE(testing::FindText(canvas, "地名：北京市北京"), nullptr);
    const TPlacedPoint& sun = cast_.Chart().PairSheet().points[kSun];
    EXPECT_NE(testing::FindText(
                  canvas, "日:" + FormatSignDegree(sun) + std::string(MotionMark(sun.motion))),
              nullptr);
}

}  // namespace
}  // namespace tavrel
