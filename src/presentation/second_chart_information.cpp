/*
 * Writes the text block under the star column for the annual, moving and pair charts. Each drawing
 * function starts just right of the disk (centreX + diskRadius), 17 cell heights below the centre.
 * It uses a block font two sizes below the chart font in its kind's colour and moves down one step
 * per row. The annual and pair blocks end with the same three-to-a-row star list from
 * DrawSignDegrees. In the round view the annual block also marks the disk itself.
 */
#include "presentation/second_chart_information.h"

#include <string>

#include "calendar/calendar_names.h"
#include "chart/mansions.h"
#include "chart/position_text.h"
#include "chart/star_list.h"
#include "chart/year_stars.h"
#include "presentation/chart_colours.h"
#include "presentation/disk_label.h"
#include "presentation/information_text.h"
#include "presentation/spirit_ring.h"

namespace tavrel {

namespace {

// Converts the Julian day to a calendar date and passes year, month, day, hour and minute to the
// format in that order.
std::string MomentText(const char* format, double jd) {
    const TDateRec at = DateOfJd(jd);
    return FormatText(format, at.year, at.month, at.day, at.hour, at.minute);
}

// The star of a year's 禄 transformation, which the year's stem decides.
std::string TransformationOfYear(int yearPillar) {
    // Takes index 0 of the year's transformations as the 禄 one. The text is expected to begin with
    // 天禄, and only what follows, the star's name, is kept.
    const std::string lu = YearStars(yearPillar, 0, 0).transformations[0];
    return lu.substr(std::string_view("天禄").size());
}

// Puts the mansion with its whole degrees, then the branch with whole degrees in the sign, each
// degree cut to an integer and padded to two digits, so 7.9 gives "07". The mansion index is
// reduced modulo kMansionCount before indexing.
std::string RunningLimitText(const TPlacedPoint& point) {
    return "行限：" + std::string(MANSIONS[point.mansion % kMansionCount].name) +
           FormatText("%02d", static_cast<int>(point.degreeInMansion)) +
           std::string(BranchName(point.palace)) +
           FormatText("%02d", static_cast<int>(point.degreeInSign));
}

// Draws a short tick across the band from 0.7R to 0.8R at the running longitude, with a pen twice
// the current width, then sets the width back.
void DrawRunningLimitMark(Canvas& canvas, const DiskGeometry& g, float longitude) {
    const float angle = LongitudeToScreenAngle(g.baseAngle, longitude);
    CanvasPen pen = canvas.Pen();
    const int width = pen.width;
    pen.colour = kChartGreen;
    pen.width = 2 * width;
    canvas.SetPen(pen);
    canvas.Line(RingPixel(g, 0.7f, angle), RingPixel(g, 0.8f, angle));
    pen.width = width;
    canvas.SetPen(pen);
}

// The fourteen stars' signs and degrees with their motion, three to a line.
void DrawSignDegrees(Canvas& canvas, const DiskGeometry& g, const TPositionSheet& sheet, int x0,
                     int y, int step) {
    int x = x0;
    for (int star = 0; star < kStarCount; ++star) {
        const TPlacedPoint& point = sheet.points[star];
        canvas.TextOut(x, y,
                       std::string(StarShort(star)) + ":" + FormatSignDegree(point) +
                           std::string(MotionMark(point.motion)));
        // Each entry moves seven cells right. `star % 3 == 2` marks the third entry of a row
        // (indices 2, 5, 8, …), after which x returns to x0 and y drops one step.
        x += 7 * g.cellWidth;
        if (star % 3 == 2) {
            x = x0;
            y += step;
        }
    }
}

}  // namespace

void DrawAnnualInformation(Canvas& canvas, const CZxChina& chart, const ChartDrawState& state) {
    const DiskGeometry& g = state.geometry;
    const TAnnualState& annual = chart.Annual();
    const TPositionSheet& sheet = chart.AnnualSheet();
    const bool round = RoundViewShown(state);
    ClearTextBackground(canvas);
    if (round) SpiritRing(canvas, chart, g).Fill(annual.pillars.year);

    UseBlockFont(canvas, g.fontSize - 2, kChartGreen);
    // The line step is the height of one character at the block font plus 3 pixels. The moving
    // block uses 6 for its wider two-line spacing.
    const int step = canvas.TextHeight("国") + 3;
    const int x0 = g.centreX + g.diskRadius;
    int y = g.centreY + 17 * g.cellHeight;
    std::string moment = "流年盘：" + MomentText("%d-%d-%d %d:%02d", annual.jdBeijing);
    // When the date setting is non-zero, the clock-corrected moment follows the Beijing-time one
    // in full-width brackets.
    if (chart.Settings().iDate != 0)
        moment += MomentText("（%d-%d-%d %d:%02d）", annual.jdCorrected);
    canvas.TextOut(x0, y, moment);
    y += step;
    const TPillars& p = annual.pillars;
    canvas.TextOut(x0, y,
                   "干支：" + CycleName(p.year) + "　" + CycleName(p.month) + "　" +
                       CycleName(p.day) + "　" + CycleName(p.hour) + "　");
    y += step;
    canvas.TextOut(x0, y,
                   CycleName(p.year) + "(" + TransformationOfYear(p.year) + ")  " +
                       FormatText("%d岁[内盘] 小限:%s宫，月限:%s宫", annual.age,
                                  std::string(BranchName(annual.smallLimit)).c_str(),
                                  std::string(BranchName(annual.monthLimit)).c_str()));
    y += step;
    canvas.TextOut(x0, y, RunningLimitText(sheet.points[kLifeDegree]));

    // The mark goes on the disk only in the round view; the text lines are drawn in either view.
    if (round) DrawRunningLimitMark(canvas, g, annual.runningLongitude);

    // One and a half cell heights of gap separate the limit lines from the star list.
    y += static_cast<int>(1.5f * static_cast<float>(g.cellHeight));
    DrawSignDegrees(canvas, g, sheet, x0, y, step);
}

void DrawMovingInformation(Canvas& canvas, const CZxChina& chart, const ChartDrawState& state) {
    const DiskGeometry& g = state.geometry;
    const TPositionSheet& sheet = chart.MovingSheet();
    ClearTextBackground(canvas);
    UseBlockFont(canvas, g.fontSize - 2, kMovingColour);
    const int step = canvas.TextHeight("国") + 6;
    const int x0 = g.centreX + g.diskRadius;
    int x = x0;
    int y = g.centreY + 17 * g.cellHeight;
    for (int star = 0; star < kStarCount; ++star) {
        const TPlacedPoint& point = sheet.points[star];
        canvas.TextOut(x, y,
                       std::string(StarShort(star)) + ":" + FormatMansionDegree(point) +
                           FormatSignDegree(point));
        // Moving entries carry both the mansion and the sign position, so they step ten cells and
        // wrap after every odd index, two to a row.
        x += 10 * g.cellWidth;
        if (star % 2 == 1) {
            x = x0;
            y += step;
        }
    }
}

void DrawPairInformation(Canvas& canvas, const CZxChina& chart, const ChartDrawState& state) {
    const DiskGeometry& g = state.geometry;
    const TChartRequest& second = chart.PairRequest();
    const TPositionSheet& sheet = chart.PairSheet();
    ClearTextBackground(canvas);
    UseBlockFont(canvas, g.fontSize - 2, kPairColour);
    const int step = canvas.TextHeight("国") + 3;
    const int x0 = g.centreX + g.diskRadius;
    int y = g.centreY + 17 * g.cellHeight;
    // Both names are user-typed, so the whole line goes out as typed. Only the fixed labels are
    // converted first, through Words.
    canvas.TextOutAsTyped(x0, y,
                          canvas.Words("合盘：") + chart.Request().name +
                              canvas.Words("（内圈） ") + second.name + canvas.Words("（外圈）"));
    y += step;
    // 乾造 marks a male second birth and 坤造 a female one. The lunar note is added only when the
    // entered date was lunar.
    canvas.TextOut(x0, y,
                   FormatText("%s：%d-%d-%d %d:%02d", second.isMale != 0 ? "乾造" : "坤造",
                              second.year, second.month, second.day, second.hour, second.minute) +
                       (second.isLunar != 0 ? "（农历）" : ""));
    y += step;
    if (!second.placeText.empty()) {
        canvas.TextOutAsTyped(x0, y, canvas.Words("地名：") + second.placeText);
    }
    // The place row is advanced even when the place is empty, so the star list starts at the same
    // height either way.
    y += step + g.cellHeight / 2;
    DrawSignDegrees(canvas, g, sheet, x0, y, step);
}

}  // namespace tavrel
