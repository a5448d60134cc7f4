/*
 * Checks the pillar sheet. Each test casts a chart through testing::CastChart, draws it with
 * DrawPillarSheet onto a fresh RecordingCanvas of the sheet's fixed size, and finds texts by their
 * exact top-left pixel. Settings given to cast.Set choose which form of a line appears, so a test
 * sets them before the draw that should see them. Expected positions come from centring
 * fixed-metric widths in 155-pixel pillar columns and 62-pixel luck columns, with rows 23 pixels
 * apart.
 */
#include "presentation/pillar_sheet.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "presentation/chart_colours.h"
#include "support/cast_chart.h"

namespace tavrel {
namespace {

using testing::BirthAt;

// The sheet font 宋体 14 is 19 pixels a character under the fixed metrics, so rows are 19 high
// with gaps of 4 and the first row starts at 3; the image's 620 pixels make four pillar columns
// of 155 and ten luck columns of 62.
class PillarSheet : public ::testing::Test {
  protected:
    // EXPECT is used because ASSERT cannot appear in a function that returns a value; a failed
    // cast still draws and reports the chart's last error. Each call returns a new recording, so
    // two draws from one fixture can be compared.
    RecordingCanvas Draw(const TChartRequest& request) {
        EXPECT_TRUE(cast.Cast(request)) << cast.Chart().lastError();
        RecordingCanvas canvas(kPillarSheetWidth, kPillarSheetHeight);
        DrawPillarSheet(canvas, cast.Chart());
        return canvas;
    }

    // A man born 1990-09-15 10:30 in Beijing: 庚午 乙酉 癸未 丁巳, lunar 七月廿七 of a long
    // month; counting forward to 寒露 (1990-10-08 21:14) he starts his luck at 7 years
    // 9 months 23 days, in 1998.
    static TChartRequest Reference() {
        // Only these fields differ from BirthAt's request; tests copy it and change one field.
        TChartRequest request = BirthAt(1990, 9, 15, 10, 30);
        request.placeText = "北京";
        request.longitude = 116.5f;
        return request;
    }

    testing::CastChart cast;
};

// Returns the first text whose from point equals the given pixel exactly, so a point one pixel off
// finds nothing. The pointer points into the canvas and is valid only as long as the canvas.
const CanvasCall* TextAt(const RecordingCanvas& canvas, int x, int y) {
    for (const CanvasCall& call : canvas.Calls()) {
        if (call.operation == CanvasOperation::kTextOut && call.from == PixelPoint{x, y}) {
            return &call;
        }
    }
    return nullptr;
}

std::string TextAtOrNone(const RecordingCanvas& canvas, int x, int y) {
    const CanvasCall* call = TextAt(canvas, x, y);
    // "(none)" lets EXPECT_EQ report a missing text as an ordinary mismatch instead of
    // dereferencing null.
    return call == nullptr ? "(none)" : call->text;
}

TEST_F(PillarSheet, WhiteGroundUnderClearTexts) {
    const RecordingCanvas canvas = Draw(Reference());
    ASSERT_FALSE(canvas.Calls().empty());
    const CanvasCall& ground = canvas.Calls().front();
    EXPECT_EQ(ground.operation, CanvasOperation::kRectangle);
    EXPECT_EQ(ground.box, (PixelRect{0, 0, 620, 850}));
    EXPECT_EQ(ground.pen.colour, kWhite);
    EXPECT_EQ(ground.brush, (CanvasBrush{kWhite, BrushStyle::kSolid}));
    for (const CanvasCall& call : canvas.Calls()) {
        if (call.operation != CanvasOperation::kTextOut) continue;
        EXPECT_EQ(call.brush.style, BrushStyle::kClear) << Describe(call);
        EXPECT_EQ(call.font.face, "宋体") << Describe(call);
        // 27 pixels is the height of the 20-point pillar characters, so no text may start low
        // enough to run past the 850-pixel sheet.
        EXPECT_LT(call.from.y + 27, kPillarSheetHeight) << Describe(call);
    }
}

TEST_F(PillarSheet, RowsAtTheirPlaces) {
    const RecordingCanvas canvas = Draw(Reference());
    // Read from the same cast as the drawing, so the spirit lines are checked against the chart's
    // own texts.
    const TFourPillars& data = cast.Chart().FourPillars();
    constexpr WindowsColour kSpirits = 0x4484C5;
    struct Row {
        int x;
        int y;
        std::string text;
        int size;
        bool bold;
        WindowsColour colour;
    };
    // Columns centre their text. A 19-pixel god in a 155 column starts at (155 − 19) / 2 = 68,
    // then 223, 378 and 533. A 27-pixel pillar starts at 64 and 465 + 64 = 529, and "乙己丁" of 57 at
    // 310 + 49 = 359. In luck columns of 62, one character starts at 21, "帝旺" at 62 + 12 = 74, and
    // "1998" of 36 at 13, or 558 + 13 = 571 in the tenth column. Yearly rows run from 441 by 23,
    // so the tenth is at 648.
    const Row rows[] = {
        {1, 3, "1990-9-15 10:30 星期六", 14, false, kBlack},
        {1, 26, "一九九〇年七月廿七(大月)(空:申-酉)", 14, false, kBlack},
        {1, 49, "乾造：甲，北京", 14, false, kBlack},
        // ten gods of 庚 乙 癸 丁 from the 癸 day
        {68, 76, "印", 14, false, kChartBlue},
        {223, 76, "食", 14, false, kChartBlue},
        {378, 76, "日", 14, false, kChartBlue},
        {533, 76, "才", 14, false, kChartBlue},
        // the pillars at 20 points: 27 pixels a character
        {64, 99, "庚", 20, true, kChartRed},
        {64, 130, "午", 20, true, kChartRed},
        {529, 99, "丁", 20, true, kChartRed},
        {529, 130, "巳", 20, true, kChartRed},
        // hidden stems, their gods and the branch's growth stage for the 癸 day
        {58, 161, "己丁", 14, false, kChartBlue},
        {58, 184, "杀才", 14, false, kChartBlue},
        {68, 207, "绝", 14, false, kChartBlue},
        {359, 161, "乙己丁", 14, false, kChartBlue},
        {359, 184, "食杀才", 14, false, kChartBlue},
        {378, 207, "墓", 14, false, kChartBlue},
        {514, 161, "庚丙戊", 14, false, kChartBlue},
        {514, 184, "印财官", 14, false, kChartBlue},
        {533, 207, "胎", 14, false, kChartBlue},
        {49, 230, "路旁土", 14, false, kChartGreen},
        {514, 230, "沙中土", 14, false, kChartGreen},
        {3, 253, "白露:1990-9-8 5:37，寒露:1990-10-8 21:14", 14, false, kBlack},
        {3, 276, "起大运周岁:7岁9个月23天，7月8日交运(公历)", 14, false, kBlack},
        // luck pillars forward from 乙酉: 丙戌 first, 乙未 tenth
        {21, 299, "财", 14, false, kChartBlue},
        {21, 322, "丙", 14, true, kChartRed},
        {21, 345, "戌", 14, true, kChartRed},
        {21, 368, "衰", 14, false, kChartBlue},
        {74, 368, "帝旺", 14, false, kChartBlue},
        {579, 322, "乙", 14, true, kChartRed},
        {579, 345, "未", 14, true, kChartRed},
        // ages and years, centred by their widths (an ASCII digit is 9 wide)
        {26, 391, "9", 14, false, kBlack},
        {13, 418, "1998", 14, false, kBlack},
        {84, 391, "19", 14, false, kBlack},
        {571, 418, "2088", 14, false, kBlack},
        // yearly pillars: 1998 is 戊寅, row numbers at 10 points
        {2, 441, "0", 10, false, kBlack},
        {12, 441, "戊", 14, false, kBlack},
        {31, 441, "寅", 14, false, kBlack},
        {570, 441, "戊", 14, false, kBlack},
        {589, 441, "申", 14, false, kBlack},
        {2, 648, "9", 10, false, kBlack},
        {12, 648, "丁", 14, false, kBlack},
        {31, 648, "亥", 14, false, kBlack},
        {13, 671, "2007", 14, false, kBlack},
        {571, 671, "2097", 14, false, kBlack},
        {2, 694, "年:" + std::string(data.pillarSpiritText[0].View()), 14, false, kSpirits},
        {2, 763, "时:" + std::string(data.pillarSpiritText[3].View()), 14, false, kSpirits},
        {2, 786, std::string(data.specialNotes.View()), 14, false, kSpirits},
    };
    for (const Row& row : rows) {
        const CanvasCall* call = TextAt(canvas, row.x, row.y);
        // ASSERT ends the test at the first missing position, since the lines after it would
        // dereference the null pointer.
        ASSERT_NE(call, nullptr) << row.x << "," << row.y << " " << row.text;
        EXPECT_EQ(call->text, row.text) << Describe(*call);
        EXPECT_EQ(call->font.size, row.size) << Describe(*call);
        EXPECT_EQ(call->font.bold, row.bold) << Describe(*call);
        EXPECT_EQ(call->font.colour, row.colour) << Describe(*call);
    }
}

TEST_F(PillarSheet, VoidBranchesOfTheDayPillar) {
    struct Case {
        int month;
        int day;
        int dayPillar;
        std::string_view lunarLine;
    };
    for (const Case c : {Case{10, 26, 1, "一九九〇年九月初九(大月)(空:戌-亥)"},     // 甲子
                         Case{11, 5, 11, "一九九〇年九月十九(大月)(空:申-酉)"},     // 甲戌
                         Case{10, 25, 0, "一九九〇年九月初八(大月)(空:子-丑)"}}) {  // 癸亥
        const RecordingCanvas canvas = Draw(BirthAt(1990, c.month, c.day, 12, 0));
        // Guards the case's premise: the date must give the named day pillar before its void pair
        // is judged.
        ASSERT_EQ(cast.Chart().Time().dayPillar, c.dayPillar);
        EXPECT_EQ(TextAtOrNone(canvas, 1, 26), c.lunarLine);
    }
}

TEST_F(PillarSheet, LunarLineNamesTheMonthAndItsLength) {
    struct Case {
        int year;
        int month;
        int day;
        std::string_view start;
    };
    for (const Case c : {Case{2020, 6, 1, "二〇二〇年闰四月初十(小月)"},
                         Case{2021, 2, 21, "二〇二一年正月初十(小月)"},
                         Case{1990, 9, 4, "一九九〇年七月十六(大月)"},
                         Case{1990, 9, 8, "一九九〇年七月二十(大月)"}}) {
        const RecordingCanvas canvas = Draw(BirthAt(c.year, c.month, c.day, 12, 0));
        // Only the start is compared, since the line goes on with the void branches.
        EXPECT_EQ(TextAtOrNone(canvas, 1, 26).substr(0, c.start.size()), c.start);
    }
}

TEST_F(PillarSheet, PillarClockAndLongitudeOnlyWithIDate) {
    struct Case {
        int iDate;
        float longitude;
        std::string_view timeLine;
        std::string_view personLine;
    };
    for (const Case c : {
             // Longitude is shown as degrees and minutes: 116.5 is 116:30, and −73.9 is −74 plus 6
             // minutes, −74:6. At 120.0 the local time equals the clock time, 10:30 in both. An
             // empty time line skips the exact comparison.
             Case{0, 116.5f, "1990-9-15 10:30 星期六", "乾造：甲，北京"},
             Case{2, 116.5f, "1990-9-15 10:16 星期六(地方时)(1990-9-15 10:30)",
                  "乾造：甲，北京(经度 116:30)"},
             Case{1, -73.9f, "", "乾造：甲，北京(经度 -74:6)"},
             Case{2, 120.0f, "1990-9-15 10:30 星期六(地方时)(1990-9-15 10:30)",
                  "乾造：甲，北京(经度 120:0)"},
             // 59.9994 minutes round up to the next whole degree
             Case{2, 100.99999f, "", "乾造：甲，北京(经度 101:0)"},
         }) {
        // Set again in each pass, since the fixture's cast keeps the last value given.
        cast.Set("iDate", c.iDate);
        TChartRequest request = Reference();
        request.longitude = c.longitude;
        const RecordingCanvas canvas = Draw(request);
        const std::string timeLine = TextAtOrNone(canvas, 1, 3);
        if (!c.timeLine.empty()) {
            EXPECT_EQ(timeLine, c.timeLine);
        }
        if (c.iDate == 1) {
            // With iDate 1 only the bracketed part is fixed, so the line is searched for it.
            EXPECT_NE(timeLine.find("(真太阳时)(1990-9-15 10:30)"), std::string::npos) << timeLine;
        }
        EXPECT_EQ(TextAtOrNone(canvas, 1, 49), c.personLine);
    }
}

TEST_F(PillarSheet, AWomansChartIsKunZao) {
    TChartRequest request = Reference();
    // isMale 0 changes only the first word of the person line.
    request.isMale = 0;
    const RecordingCanvas canvas = Draw(request);
    EXPECT_EQ(TextAtOrNone(canvas, 1, 49), "坤造：甲，北京");
}

TEST_F(PillarSheet, ICaiNameTradesTheWealthNames) {
    struct Case {
        int x;
        int y;
        std::string_view plain;
        std::string_view traded;
    };
    const Case cases[] = {
        {533, 76, "才", "财"},           // 丁 hour stem
        {514, 184, "印财官", "印才官"},  // 庚 丙 戊 hidden in 巳
        {21, 299, "财", "才"},           // 丙戌 luck
        {83, 299, "才", "财"},           // 丁亥 luck
        {68, 76, "印", "印"},
    };
    const RecordingCanvas plain = Draw(Reference());
    // The setting changes nothing already drawn: plain keeps the first recording and traded holds
    // the second.
    cast.Set("iCaiName", 1);
    const RecordingCanvas traded = Draw(Reference());
    // 印 is the same in both, so only the two wealth names trade places, in stems, hidden stems and
    // luck alike.
    for (const Case& c : cases) {
        EXPECT_EQ(TextAtOrNone(plain, c.x, c.y), c.plain) << c.x << "," << c.y;
        EXPECT_EQ(TextAtOrNone(traded, c.x, c.y), c.traded) << c.x << "," << c.y;
    }
}

TEST_F(PillarSheet, LuckStartLineOfEachReckoning) {
    struct Case {
        int iYunLi;
        std::string_view line;
    };
    for (const Case c : {
             Case{0, "起大运周岁:7岁9个月23天，7月8日交运(公历)"},
             Case{1, "起大运周岁:7岁9个月23天，5月20日交运(农历)"},
             // 23 whole days to 寒露: (23 − 5) div 3 + 1 = 7 years, the 立春 of 1997
             Case{2, "起大运岁数：8岁，每一交运年2月4日(立春)后开始起运。"},
             // a 路旁土 year: nine days after 芒种 1997
             Case{3, "起大运岁数：8岁，每一交运年6月14日(芒种后九天辰时)"},
         }) {
        cast.Set("iYunLi", c.iYunLi);
        const RecordingCanvas canvas = Draw(Reference());
        // Each reckoning changes only the second luck line, at (3, 276).
        EXPECT_EQ(TextAtOrNone(canvas, 3, 276), c.line) << c.iYunLi;
    }
}

TEST_F(PillarSheet, LuckPillarsFollowTheDirectionOfSexAndYear) {
    // 1984-03-20 is 甲子 year, 丁卯 month: a man counts forward to 戊辰, a woman backward to 丙寅.
    struct Case {
        bool male;
        std::string_view first;
        std::string_view tenth;
    };
    for (const Case c : {Case{true, "戊辰", "丁丑"}, Case{false, "丙寅", "丁巳"}}) {
        TChartRequest request = BirthAt(1984, 3, 20, 12, 0);
        request.isMale = c.male ? 1 : 0;
        const RecordingCanvas canvas = Draw(request);
        // Guards the month pillar the reckoning starts from. x = 21 and x = 579 are the first and
        // tenth luck columns, and each pillar is read as its stem row plus its branch row.
        ASSERT_EQ(cast.Chart().Time().monthPillar, 4);
        EXPECT_EQ(TextAtOrNone(canvas, 21, 322) + TextAtOrNone(canvas, 21, 345), c.first);
        EXPECT_EQ(TextAtOrNone(canvas, 579, 322) + TextAtOrNone(canvas, 579, 345), c.tenth);
    }
}

TEST_F(PillarSheet, LongTextsRunPastTheEdgeUncut) {
    TChartRequest request = Reference();
    // Forty ASCII characters of 9 already take 360 pixels, and the full name runs well past the
    // 620-pixel sheet.
    request.placeText = std::string(40, 'x') + "北京市东城区东华门街道很长很长很长的地名";
    const RecordingCanvas canvas = Draw(request);
    // The recorded text is the whole string: nothing is cut at the sheet's edge.
    EXPECT_EQ(TextAtOrNone(canvas, 1, 49), "乾造：甲，" + request.placeText);
}

}  // namespace
}  // namespace tavrel
