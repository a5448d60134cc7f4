/*
 * Draws the four-pillars sheet of a CZxChina chart onto a canvas as a sequence of text rows from
 * top to bottom. DrawPillarSheet builds a short-lived PillarSheet that holds references to the
 * canvas, the chart, its time block and its four-pillar data, then calls Draw. Draw measures the
 * sheet font into w_, h_ and g_ and then runs the sections in a fixed order. Each section sets its
 * own font, draws at the shared row cursor y_ and advances it, so moving or resizing a section
 * shifts everything below it.
 */
#include "presentation/pillar_sheet.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <string>
#include <string_view>

#include "calendar/calendar_names.h"
#include "calendar/rounding.h"
#include "pillars/growth_stages.h"
#include "pillars/luck_cycles.h"
#include "pillars/pillar_names.h"
#include "pillars/pillar_spirits.h"
#include "pillars/ten_gods.h"
#include "platform/cycles.h"
#include "platform/utf8.h"
#include "presentation/chart_colours.h"
#include "presentation/information_text.h"

namespace tavrel {

namespace {

constexpr int kSheetFontSize = 14;
constexpr int kPillarFontSize = 20;
constexpr int kRowNumberFontSize = 10;
constexpr WindowsColour kSpiritColour = 0x4484C5;
// The luck-cycle rows split the canvas width into this many equal columns.
constexpr int kLuckCycles = 10;

// The clock of the luck-start term of 盲派起运, by the year's sound element (水 … 金).
constexpr std::array<std::string_view, 5> BLIND_SCHOOL_TERM_NOTE = {
    "(冬至前三天亥时)", "(大寒当日寅时)", "(清明前三天午时)", "(芒种后九天辰时)", "(处暑当日申时)"};

std::size_t At(int i) { return static_cast<std::size_t>(i); }
std::string_view StemName(int n) { return STEM_NAME[At(Mod(n, 10))]; }
std::string_view BranchName(int n) { return BRANCH_NAME[At(Mod(n, 12))]; }

// "%d-%d-%d %d:%02d": a clock time reads 12:05, never 12:5.
std::string DateTimeText(const TDateRec& r) {
    return FormatText("%d-%d-%d %d:%02d", r.year, r.month, r.day, r.hour, r.minute);
}

std::string LunarMonthText(int month, bool leap) {
    // Month 1 is named 正月, and other months take their numeral. A leap month is prefixed with 闰.
    const std::string name = month == 1 ? "正月" : ChineseNumeral(month) + "月";
    return leap ? "闰" + name : name;
}

// Days 1 to 10 take the 初 prefix, so day 10 gets it and day 11 does not.
std::string LunarDayText(int day) { return (day <= 10 ? "初" : "") + ChineseNumeral(day); }

// Degrees and minutes of a longitude, the minutes rounded; 59.5′ and more carry into the next
// degree rather than print as 60.
std::string LongitudeText(float longitude) {
    int degrees = static_cast<int>(std::floor(longitude));
    // For example, 116.99 gives 59.4 minutes, which rounds to 59, and 116.995 gives 59.7, which
    // rounds to 60 and then carries to 117:0. Minutes are not zero-padded, so five minutes reads
    // 116:5.
    int minutes = static_cast<int>(RoundTo((longitude - std::floor(longitude)) * 60.0, 0));
    if (minutes == 60) {
        ++degrees;
        minutes = 0;
    }
    return "(经度 " + std::to_string(degrees) + ":" + std::to_string(minutes) + ")";
}

// Every member is a reference or a cursor, so an instance only lives for one call of
// DrawPillarSheet.
class PillarSheet {
  public:
    PillarSheet(Canvas& canvas, const CZxChina& chart)
        : canvas_(canvas),
          chart_(chart),
          time_(chart.Time()),
          data_(chart.FourPillars()),
          iCaiName_(chart.Settings().iCaiName) {}

    void Draw() {
        UseFont(kSheetFontSize, false, kBlack);
        // Column widths and row steps depend on these three measures, so they are taken from the
        // sheet font before any section draws. g_ is a quarter of the height, for example h_ 16
        // gives g_ 4.
        w_ = canvas_.TextWidth("国");
        h_ = canvas_.TextHeight("国");
        g_ = h_ / 4;
        canvas_.SetPen({kWhite, 1, PenStyle::kSolid});
        canvas_.SetBrush({kWhite, BrushStyle::kSolid});
        canvas_.Rectangle({0, 0, canvas_.Width(), canvas_.Height()});
        canvas_.SetBrush({kWhite, BrushStyle::kClear});
        // The first row starts a fifth of a text height below the top.
        y_ = h_ / 5;
        TimeLine();
        LunarLine();
        PersonLine();
        PillarColumns();
        TermLine();
        LuckStartLine();
        LuckPillars();
        AgesAndYears();
        YearlyPillars();
        SpiritsBlock();
    }

  private:
    void UseFont(int size, bool bold, WindowsColour colour) {
        CanvasFont font = canvas_.Font();
        font.face = "宋体";
        font.size = size;
        font.bold = bold;
        font.colour = colour;
        font.escapement = 0;
        canvas_.SetFont(font);
    }

    // Width of a text counted as whole characters of the sheet font.
    int CharactersWidth(std::string_view text) const {
        return static_cast<int>(Utf8Characters(text).size()) * w_;
    }

    void Centred(int left, int width, int textWidth, int y, std::string_view text) {
        canvas_.TextOut(left + (width - textWidth) / 2, y, text);
    }

    std::string_view TenGodOf(int pillar) const {
        return TenGodShort(TenGod(time_.dayPillar, pillar), iCaiName_);
    }

    std::string_view GrowthStageOf(int branch) const {
        return GROWTH_STAGE_NAME[At(GrowthStage(time_.dayPillar % 10, Mod(branch, 12)))];
    }

    void TimeLine() {
        const int iDate = chart_.Settings().iDate;
        std::string text = DateTimeText(time_.pillarTime) + " 星期" +
                           std::string(WEEKDAY_NAME[At(MYiDateEx::Weekday(time_.pillarTime))]);
        // With iDate 0 only the pillar time shows. A value of 1 marks it as true solar time, and
        // any other nonzero value marks it as local time. Both nonzero cases also print the
        // Beijing time in parentheses.
        if (iDate != 0) {
            text += iDate == 1 ? "(真太阳时)" : "(地方时)";
            text += "(" + DateTimeText(time_.beijingTime) + ")";
        }
        canvas_.TextOut(1, y_, text);
        y_ += h_ + g_;
    }

    void LunarLine() {
        const TDateRec& lunar = time_.lunarDate;
        // Two void branches are shown, firstVoid and the one after it, and BranchName's Mod wraps
        // the second.
        const int firstVoid = FirstVoidBranch(time_.dayPillar);
        const std::string text = ChineseNumeral(lunar.year) + "年" +
                                 LunarMonthText(lunar.month, chart_.Request().isLeapMonth != 0) +
                                 LunarDayText(lunar.day) +
                                 (time_.lunarMonthLength >= 30 ? "(大月)" : "(小月)") +
                                 "(空:" + std::string(BranchName(firstVoid)) + "-" +
                                 std::string(BranchName(firstVoid + 1)) + ")";
        canvas_.TextOut(1, y_, text);
        y_ += h_ + g_;
    }

    void PersonLine() {
        const TChartRequest& request = chart_.Request();
        // Only the literal parts pass through Words. The name and the place text are appended as
        // they are stored in the request.
        std::string text = canvas_.Words(request.isMale != 0 ? "乾造：" : "坤造：") + request.name +
                           canvas_.Words("，") + request.placeText;
        // The longitude is printed only when TimeLine has shown a corrected time, that is, when
        // iDate is nonzero.
        if (chart_.Settings().iDate != 0) text += canvas_.Words(LongitudeText(request.longitude));
        canvas_.TextOutAsTyped(1, y_, text);
        // A double gap separates the person line from the pillar block.
        y_ += h_ + 2 * g_;
    }

    void PillarColumns() {
        const std::array<int, 4> pillars = {time_.yearPillar, time_.monthPillar, time_.dayPillar,
                                            time_.hourPillar};
        // There are four columns, year, month, day and hour, each a quarter of the width.
        const int width = canvas_.Width() / 4;

        UseFont(kSheetFontSize, false, kChartBlue);
        for (int i = 0; i < 4; ++i) {
            // Ten gods are reckoned against the day pillar, so the day column shows 日 instead.
            const std::string_view god = i == 2 ? "日" : TenGodOf(pillars[At(i)]);
            Centred(i * width, width, CharactersWidth(god), y_, god);
        }
        y_ += h_ + g_;

        UseFont(kPillarFontSize, true, kChartRed);
        // The width and height are remeasured in the larger bold font, so each stem and branch is
        // centred by its own size.
        const int bigWidth = canvas_.TextWidth("国");
        const int bigHeight = canvas_.TextHeight("国");
        for (int i = 0; i < 4; ++i) {
            Centred(i * width, width, bigWidth, y_, StemName(pillars[At(i)]));
            Centred(i * width, width, bigWidth, y_ + bigHeight + g_, BranchName(pillars[At(i)]));
        }
        y_ += 2 * bigHeight + 2 * g_;

        UseFont(kSheetFontSize, false, kChartBlue);
        for (int i = 0; i < 4; ++i) {
            const int branch = pillars[At(i)] % 12;
            std::string stems;
            std::string gods;
            // Each HIDDEN_STEMS entry is a string of digits, and each digit is a stem number. A
            // '3' gives stem 3, along with its ten god against the day pillar.
            for (const char digit : HIDDEN_STEMS[At(branch)]) {
                const int stem = digit - '0';
                stems += StemName(stem);
                gods += TenGodOf(stem);
            }
            const int stemsWidth = CharactersWidth(stems);
            Centred(i * width, width, stemsWidth, y_, stems);
            Centred(i * width, width, stemsWidth, y_ + h_ + g_, gods);
            const std::string_view stage = GrowthStageOf(branch);
            Centred(i * width, width, CharactersWidth(stage), y_ + 2 * h_ + 2 * g_, stage);
        }
        // The stems, gods and growth-stage lines together take three rows.
        y_ += 3 * h_ + 3 * g_;

        UseFont(kSheetFontSize, false, kChartGreen);
        for (int i = 0; i < 4; ++i) {
            const std::string_view sound = NayinName(pillars[At(i)]);
            Centred(i * width, width, CharactersWidth(sound), y_, sound);
        }
        y_ += h_ + g_;
    }

    void TermLine() {
        UseFont(kSheetFontSize, false, kBlack);
        // a is the month branch shifted by 10, and TERM_NAME is read at 2a and 2a + 2. For
        // example, monthPillar % 12 of 2 gives a 0 and names 0 and 2, while 1 gives a 11 and names
        // 22 and 0, the second wrapping at 24.
        const int a = (time_.monthPillar % 12 + 10) % 12;
        const std::string text = std::string(TERM_NAME[At(2 * a)]) + ":" +
                                 DateTimeText(DateOfJd(time_.termPrev)) + "，" +
                                 std::string(TERM_NAME[At((2 * a + 2) % 24)]) + ":" +
                                 DateTimeText(DateOfJd(time_.termNext));
        canvas_.TextOut(3, y_, text);
        y_ += h_ + g_;
    }

    void LuckStartLine() {
        const int iYunLi = chart_.Settings().iYunLi;
        const int minutes = data_.luckMinutes;
        const std::string age = std::to_string(data_.luckStartAge);
        const std::string monthDay = std::to_string(data_.luckStartDate[1]) + "月" +
                                     std::to_string(data_.luckStartDate[2]) + "日";
        std::string text;
        if (iYunLi == kLuckSolarExact || iYunLi == kLuckLunarExact) {
            // The minutes are split as years of 4320, months of 360 and days of 12. For example,
            // 10000 gives 2 years, then 1360 left gives 3 months, then 280 left gives 23 days.
            text = "起大运周岁:" + std::to_string(minutes / 4320) + "岁" +
                   std::to_string(minutes % 4320 / 360) + "个月" +
                   std::to_string(minutes % 4320 % 360 / 12) + "天，" + monthDay + "交运" +
                   (iYunLi == kLuckSolarExact ? "(公历)" : "(农历)");
        } else if (iYunLi == kLuckBlindSchool) {
            // The clock note is chosen by the year pillar's sound element.
            text = "起大运岁数：" + age + "岁，每一交运年" + monthDay +
                   std::string(BLIND_SCHOOL_TERM_NOTE[At(data_.pillarElement[0] % 5)]);
        } else {
            // Every other iYunLi setting falls back to this text, which starts luck from 立春.
            text = "起大运岁数：" + age + "岁，每一交运年" + monthDay + "(立春)后开始起运。";
        }
        canvas_.TextOut(3, y_, text);
        y_ += h_ + g_;
    }

    void LuckPillars() {
        const int width = canvas_.Width() / kLuckCycles;
        for (int i = 1; i <= kLuckCycles; ++i) {
            // Luck cycles are numbered from 1, each counted from the month pillar in
            // luckDirection.
            const int pillar = LuckPillar(time_.monthPillar, data_.luckDirection, i);
            const int left = (i - 1) * width;
            UseFont(kSheetFontSize, false, kChartBlue);
            // The ten god, stem and branch are each centred as a single character of width w_.
            Centred(left, width, w_, y_, TenGodOf(pillar));
            UseFont(kSheetFontSize, true, kChartRed);
            Centred(left, width, w_, y_ + h_ + g_, StemName(pillar));
            Centred(left, width, w_, y_ + 2 * h_ + 2 * g_, BranchName(pillar));
            UseFont(kSheetFontSize, false, kChartBlue);
            // The whole pillar can be passed here because GrowthStageOf reduces it to its branch
            // with Mod 12.
            const std::string_view stage = GrowthStageOf(pillar);
            Centred(left, width, CharactersWidth(stage), y_ + 3 * h_ + 3 * g_, stage);
        }
        // Each luck column is four rows tall: god, stem, branch and stage.
        y_ += 4 * h_ + 4 * g_;
    }

    void AgesAndYears() {
        UseFont(kSheetFontSize, false, kBlack);
        const int width = canvas_.Width() / kLuckCycles;
        for (int i = 1; i <= kLuckCycles; ++i) {
            const int left = (i - 1) * width;
            const std::string age = std::to_string(LuckCycleAge(data_.luckStartAge, i));
            const std::string year =
                std::to_string(LuckCycleYear(time_.pillarYear, data_.luckStartAge, i));
            Centred(left, width, canvas_.TextWidth(age), y_, age);
            // The year sits a double gap below the age.
            Centred(left, width, canvas_.TextWidth(year), y_ + h_ + 2 * g_, year);
        }
        y_ += 2 * h_ + 3 * g_;
    }

    // Column c lists the ten years of luck cycle c + 1, one year per row.
    void YearlyPillars() {
        const int width = canvas_.Width() / kLuckCycles;
        // Row r of column c shows pillar (first + r + 10c) % 60, so each column continues where
        // the one to its left ended. For example, first 58 fills column 0 with 58, 59, 0 … 7, and
        // column 1 starts at 68 % 60 = 8.
        const int first = Mod(time_.pillarYear + data_.luckStartAge - 1 + 6897, 60);
        for (int row = 0; row < 10; ++row) {
            UseFont(kRowNumberFontSize, false, kBlack);
            // The row number 0 … 9 goes at the left edge in the smaller font.
            canvas_.TextOut(2, y_, std::to_string(row));
            UseFont(kSheetFontSize, false, kBlack);
            for (int column = 0; column < kLuckCycles; ++column) {
                const int pillar = (first + row + 10 * column) % 60;
                // The stem and branch are written as two characters side by side, centred together
                // in the column.
                const int x = column * width + (width - 2 * w_) / 2;
                canvas_.TextOut(x, y_, StemName(pillar));
                canvas_.TextOut(x + w_, y_, BranchName(pillar));
            }
            y_ += h_ + g_;
        }
        for (int column = 0; column < kLuckCycles; ++column) {
            const std::string year =
                std::to_string(time_.pillarYear + data_.luckStartAge - 1 + 9 + 10 * column);
            Centred(column * width, width, canvas_.TextWidth(year), y_, year);
        }
        y_ += h_ + g_;
    }

    void SpiritsBlock() {
        UseFont(kSheetFontSize, false, kSpiritColour);
        for (int i = 0; i < 4; ++i) {
            // One line per pillar, labelled from PILLAR_LABEL.
            canvas_.TextOut(2, y_,
                            std::string(PILLAR_LABEL[At(i)]) + ":" +
                                std::string(data_.pillarSpiritText[i].View()));
            y_ += h_ + g_;
        }
        // The special notes are the last line drawn, and the cursor is not advanced after them.
        canvas_.TextOut(2, y_, data_.specialNotes.View());
    }

    Canvas& canvas_;
    const CZxChina& chart_;
    const TTimeBlock& time_;
    const TFourPillars& data_;
    int iCaiName_;
    int w_ = 0;  // width and height of one character of the sheet font
    int h_ = 0;
    int g_ = 0;  // the gap between rows
    int y_ = 0;  // the row cursor
};

}  // namespace

// The temporary PillarSheet lives only for this call, so its references never outlive the chart.
void DrawPillarSheet(Canvas& canvas, const CZxChina& chart) { PillarSheet(canvas, chart).Draw(); }

}  // namespace tavrel
