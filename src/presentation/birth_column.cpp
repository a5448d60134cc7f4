/*
 * Builds the nine text lines of the birth column and draws them at x = 6. They start two cell
 * heights above the disk's bottom edge and step one and a half cell heights per line. The zone,
 * coordinate and lunar formatters are also exposed for other readers. Only the place line goes
 * through Words and TextOutAsTyped, so a canvas converting the program's words leaves the user's
 * place as typed.
 */
#include "presentation/birth_column.h"

#include <array>
#include <cmath>
#include <cstdlib>

#include "calendar/calendar_names.h"
#include "calendar/display_date.h"
#include "calendar/rounding.h"
#include "chart/hour_branch.h"
#include "presentation/information_text.h"

namespace tavrel {

namespace {

std::string DegreesWithRoundedMinutes(float value) {
    // The sign is dropped here because the caller writes it as 东/西 or 北/南. 39.9 gives "39:54 ".
    const double magnitude = std::fabs(static_cast<double>(value));
    const double degrees = std::trunc(magnitude);
    const double minutes = RoundTo((magnitude - degrees) * 60.0, 0);
    return FormatText("%d:%d ", static_cast<int>(degrees), static_cast<int>(minutes));
}

std::string_view ClockName(int iDate, const TAppliedZone& zone) {
    // iDate 1 and 2 name the clock of the pillar time. Any other value names the zone's standard
    // time, as Beijing time when its standard offset is eight hours.
    if (iDate == 1) return "(真太阳时)";
    if (iDate == 2) return "(地方时)";
    return zone.StandardSeconds() == 8 * 3600 ? "(北京时间)" : "(当地标准时)";
}

std::string SunEventText(std::string_view label, double jd, int branch) {
    const TDateRec at = DateOfJd(jd);
    return std::string(label) + FormatText("%d:%02d", at.hour, at.minute) + "(" +
           std::string(BranchName(branch)) + "时)";
}

}  // namespace

std::string ZoneLine(const TAppliedZone& zone) {
    // Without a tz name the zone is a fixed one, named by its whole hours. Integer division
    // truncates, so +5:30 becomes 东五区.
    if (zone.tz.empty()) return ZoneName(zone.offsetSeconds / 3600);
    // The column is narrow: the zone and either its summer time or its offset; the clock line
    // below shows the standard time the pillars use.
    return zone.tz + " " +
           (zone.Summer() ? std::string("夏令时") : UtcOffsetText(zone.offsetSeconds));
}

std::string ZoneName(int hours) {
    if (hours == 0) return "零时区";
    if (hours == 12) return "中十二区";
    // Other hours take 东 or 西 by sign and the numeral of the magnitude, so −5 gives 西五区.
    return (hours > 0 ? "东" : "西") + ChineseNumeral(std::abs(hours)) + "区";
}

std::string CoordinatesText(float longitude, float latitude) {
    return (longitude >= 0 ? "东经:" : "西经:") + DegreesWithRoundedMinutes(longitude) +
           (latitude >= 0 ? "北纬:" : "南纬:") + DegreesWithRoundedMinutes(latitude);
}

std::string LunarLine(const TDateRec& lunarDate, bool leap, int hour, bool dayBirth) {
    return "农历:" + ChineseNumeral(DisplayYearOf(lunarDate.year)) + "年" +
           LunarMonthName(lunarDate.month, leap) + LunarDayName(lunarDate.day) + "日" +
           std::string(BranchName(HourBranch(hour))) + "时" + (dayBirth ? "(昼生)" : "(夜生)");
}

void DrawBirthColumn(Canvas& canvas, const CZxChina& chart, const DiskGeometry& g,
                     std::string_view placeText) {
    const TTimeBlock& time = chart.Time();
    const TPositionSheet& natal = chart.Natal();
    const TChartRequest& request = chart.Request();
    // The place is the user's: its line is the one drawn as typed.
    constexpr std::size_t kPlaceLine = 3;
    const std::array<std::string, 9> lines = {
        chart.Settings().guidao == 1 ? "星图:赤道制" : "星图:黄道制",
        "时区:" + ZoneLine(chart.Zone()),
        CoordinatesText(request.longitude, request.latitude),
        canvas.Words("地名:") + std::string(placeText),
        "公历:" + FormatDisplayMinute(DateOfJd(time.jdInput)) + "(输入时间)",
        "公历:" + FormatDisplayMinute(DateOfJd(time.jdLocalMean)) + "(地方时)",
        "公历:" + FormatDisplayMinute(time.pillarTime) +
            std::string(ClockName(chart.Settings().iDate, chart.Zone())),
        LunarLine(time.lunarDate, request.isLeapMonth != 0, time.pillarTime.hour,
                  natal.dayBirth != 0),
        SunEventText("日出：", natal.jdSunrise, natal.sunriseBranch) + "，" +
            SunEventText("日落：", natal.jdSunset, natal.sunsetBranch),
    };
    UseBlockFont(canvas, g.fontSize, kBlack);
    const int h = g.cellHeight;
    int y = g.centreY + g.diskRadius - 2 * h;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i == kPlaceLine) {
            canvas.TextOutAsTyped(6, y, lines[i]);
        } else {
            canvas.TextOut(6, y, lines[i]);
        }
        // With h = 20 each line lies 30 pixels below the last, so the nine lines span 240 pixels
        // from the first baseline.
        y += h + h / 2;
    }
}

}  // namespace tavrel
