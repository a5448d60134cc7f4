/*
 * Fills the centre of the square chart with a text panel: a title by chart kind, the four pillars
 * as stem and branch columns, the life-palace and year relations, a date line and the coordinates.
 * The panel spans one cell width on either side of the grid centre and starts a quarter of the
 * grid height above the centre. Its rows step by c, which is 1.2 times the height of one character
 * at the chart font. The annual kind uses its own pillars and corrected moment, while the relation
 * lines always come from the natal data.
 */
#include "presentation/square_centre.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <string>

#include "calendar/calendar_names.h"
#include "calendar/display_year.h"
#include "calendar/rounding.h"
#include "chart/dignities.h"
#include "chart/year_stars.h"
#include "presentation/chart_colours.h"

namespace tavrel {

namespace {

void SetFont(Canvas& canvas, bool bold, WindowsColour colour) {
    CanvasFont font = canvas.Font();
    font.bold = bold;
    font.colour = colour;
    canvas.SetFont(font);
}

// Any kind other than annual, moving or pair gets the static chart's title.
std::string_view Title(int kind) {
    if (kind == static_cast<int>(ChartKind::kAnnual)) return "天星流年盘";
    if (kind == static_cast<int>(ChartKind::kMoving)) return "天星动盘";
    if (kind == static_cast<int>(ChartKind::kPair)) return "天星合盘";
    return "天星静盘";
}

TPillars PillarsOf(const CZxChina& chart, int kind) {
    // Only the annual chart has its own pillars; every other kind shows those of the natal time.
    if (kind == static_cast<int>(ChartKind::kAnnual)) return chart.Annual().pillars;
    const TTimeBlock& time = chart.Time();
    return {time.yearPillar, time.monthPillar, time.dayPillar, time.hourPillar};
}

std::string Star(StarId star) {
    return std::string(STAR_SHORT_NAME[static_cast<std::size_t>(star)]);
}

std::string YearRelationLine(int yearPillar) {
    const TYearRelations r = YearRelations(yearPillar);
    // guiYuan holds two stars, shown joined by a dash.
    return "禄元:" + Star(r.luYuan) + "  马元:" + Star(r.maYuan) + "  贵元:" + Star(r.guiYuan[0]) +
           "-" + Star(r.guiYuan[1]);
}

// "1984-2-10 9:30(正月初九)": the solar moment and its lunar month and day.
std::string DateLine(const TDateRec& solar, const TDateRec& lunar, bool leap) {
    return std::to_string(DisplayYearOf(solar.year)) + "-" + std::to_string(solar.month) + "-" +
           std::to_string(solar.day) + " " + std::to_string(solar.hour) + ":" +
           std::to_string(solar.minute) + "(" + LunarMonthName(lunar.month, leap) +
           LunarDayName(lunar.day) + ")";
}

// The natal chart shows the birth as entered with the chart's lunar date; the annual chart its
// moment after the clock correction with the lunar date of that day.
std::string DateLineOf(const CZxChina& chart, int kind) {
    if (kind == static_cast<int>(ChartKind::kAnnual)) {
        // The lunar date of the annual moment comes from converting the corrected moment with
        // MYiDateEx, which also sets whether the month is a leap one.
        const TDateRec moment = DateOfJd(chart.Annual().jdCorrected);
        MYiDateEx calendar;
        TDateRec lunar{};
        bool leap = false;
        calendar.SolarToLunar(moment, lunar, leap);
        return DateLine(moment, lunar, leap);
    }
    // For the natal chart the leap flag comes from the request rather than from a conversion.
    return DateLine(DateOfJd(chart.Time().jdInput), chart.Time().lunarDate,
                    chart.Request().isLeapMonth != 0);
}

// "%d:%d " with whole degrees and minutes rounded with a half going down, which may reach 60.
std::string DegreesMinutes(double value) {
    // The sign is dropped here because the hemisphere word chosen by CoordinateLine carries it.
    // For example, −116.7 gives 116 degrees and 0.7 × 60 = 42 minutes, written as "116:42 ".
    const double magnitude = std::fabs(value);
    const double degrees = std::trunc(magnitude);
    const int minutes = static_cast<int>(RoundTo((magnitude - degrees) * 60, 0));
    return std::to_string(static_cast<int>(degrees)) + ":" + std::to_string(minutes) + " ";
}

std::string CoordinateLine(const TChartRequest& request) {
    return std::string(request.longitude >= 0 ? "东经:" : "西经:") +
           DegreesMinutes(request.longitude) + (request.latitude >= 0 ? "北纬:" : "南纬:") +
           DegreesMinutes(request.latitude);
}

}  // namespace

void DrawSquareCentre(Canvas& canvas, const CZxChina& chart, const DiskGeometry& g, int kind,
                      const SquareGrid& grid) {
    // halfHeight is a quarter of the grid height. The panel's top sits that far above the centre,
    // and its sides one cell width either side.
    const int halfHeight = (grid.bottom - grid.top) / 4;
    const int x0 = grid.centreX - grid.cellWidth;
    const int y0 = grid.centreY - halfHeight;
    const int x1 = grid.centreX + grid.cellWidth;
    CanvasFont font = canvas.Font();
    font.size = g.fontSize;
    // Escapement is reset to 0 so the panel text runs level whatever the font carried from earlier
    // drawing.
    font.escapement = 0;
    canvas.SetFont(font);
    const int tw = canvas.TextWidth("国");
    const int c = static_cast<int>(1.2f * static_cast<float>(canvas.TextHeight("国")));

    SetFont(canvas, true, kBlack);
    const std::string_view title = Title(kind);
    canvas.TextOut(x0 + (x1 - x0 - canvas.TextWidth(title)) / 2, y0 + 3, title);

    const TPillars pillars = PillarsOf(chart, kind);
    const std::array<int, 4> columns = {pillars.year, pillars.month, pillars.day, pillars.hour};
    const std::array<std::string_view, 4> labels = {"年", "月", "日", "时"};
    // Each pillar gets a quarter of the panel width, with its characters set in the middle of that
    // quarter. The stem is the pillar modulo 10 and the branch the pillar modulo 12, so pillar 13
    // gives stem 3 and branch 1.
    const int m = (x1 - x0) / 4;
    const int labelY = y0 + c + c / 2 + 3;
    int x = x0 + (m - tw) / 2;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        SetFont(canvas, false, kBlack);
        canvas.TextOut(x, labelY, labels[i]);
        SetFont(canvas, true, kChartRed);
        canvas.TextOut(x, labelY + c, STEM_NAME[static_cast<std::size_t>(columns[i] % 10)]);
        canvas.TextOut(x, labelY + 2 * c, BRANCH_NAME[static_cast<std::size_t>(columns[i] % 12)]);
        x += m;
    }

    SetFont(canvas, false, kBlack);
    const TPlacedPoint& life = chart.Natal().lifePalace;
    const TLifeRelations relations = LifeRelations(life.mansion, life.palace);
    // The relation lines start half a row below the branch row.
    int y = labelY + 3 * c + c / 2;
    canvas.TextOut(x0 + 3, y, relations.degreeLine);
    y += c;
    canvas.TextOut(x0 + 3, y, relations.palaceLine);
    y += c;
    // The year relations use the natal year pillar even on the annual chart, unlike the pillar
    // columns above.
    canvas.TextOut(x0 + 3, y, YearRelationLine(chart.Time().yearPillar));
    y += c + c / 2;
    canvas.TextOut(x0 + 3, y, DateLineOf(chart, kind));
    y += c;
    canvas.TextOut(x0 + 3, y, CoordinateLine(chart.Request()));
}

}  // namespace tavrel
