/*
 * Draws the right-hand text column of the chart's information block. It starts one cell width
 * beyond the disk's right edge and steps down from y = 30, mostly by the cell height plus a small
 * gap per line. The helpers each format one line as a string from the time block or the natal
 * position sheet; DrawNatalColumn only sets colours and positions. The colours are black for the
 * name, pillars, void branches and childhood limit, red for the two palaces, blue for the
 * relations and the stars, and the fortune colour for the fortune point.
 */
#include "presentation/natal_column.h"

#include "pillars/pillar_spirits.h"

#include <array>

#include "astronomy/time_scales.h"
#include "calendar/calendar_names.h"
#include "chart/dignities.h"
#include "chart/palaces.h"
#include "chart/position_text.h"
#include "chart/year_stars.h"
#include "presentation/chart_colours.h"
#include "presentation/information_text.h"

namespace tavrel {

namespace {

// The sound element is taken modulo 5, so the lookup into the sound-element names never goes past
// the fifth entry.
std::string PillarsLine(bool male, const TTimeBlock& time, int soundElement) {
    return (male ? "乾造:" : "坤造:") + CycleName(time.yearPillar) + "(" +
           std::string(SOUND_ELEMENT_NAME[static_cast<std::size_t>(soundElement) % 5]) + ") " +
           CycleName(time.monthPillar) + " " + CycleName(time.dayPillar) + " " +
           CycleName(time.hourPillar) + " ";
}

std::string VoidLine(const TTimeBlock& time) {
    const std::array<int, 4> pillars = {time.yearPillar, time.monthPillar, time.dayPillar,
                                        time.hourPillar};
    std::string line = "空亡:";
    for (std::size_t i = 0; i < pillars.size(); ++i) {
        line.append("(").append(BranchName(VoidBranch(pillars[i]))).append(") ");
        // Four extra spaces set the year pillar's void branch apart from the other three.
        if (i == 0) line += "    ";
    }
    return line;
}

// The running limit's start, a Julian day, is shown as the calendar date on which the childhood
// limit ends.
std::string ChildhoodLine(const TPositionSheet& natal, double runningStart) {
    const TDateRec end = DateOfJd(runningStart);
    return FormatText("童限:%d岁%d天,", natal.childhoodYears, natal.childhoodDays) +
           FormatText("%d-%d-%d出童限", end.year, end.month, end.day);
}

// "命宫:" or "身宫:" with the point's mansion and sign and the lords of both.
std::string PalaceLine(std::string_view label, const TPlacedPoint& point) {
    return std::string(label) + FormatMansionDegree(point) + FormatSignDegree(point) +
           "度主:" + std::string(StarShort(DegreeLord(point.mansion))) +
           " 宫主:" + std::string(StarShort(PalaceLord(point.palace)));
}

std::string StarLine(int star, const TPlacedPoint& point) {
    return std::string(StarShort(star)) + ":" + FormatMansionDegree(point) +
           FormatSignDegree(point) + LongitudeText(point.longitude) +
           std::string(MotionMark(point.motion)) + Dignities(star, point);
}

std::string FortuneLine(const TPlacedPoint& point) {
    return "福:" + FormatMansionDegree(point) + FormatSignDegree(point) +
           LongitudeText(point.longitude);
}

}  // namespace

int VoidBranch(int pillar) {
    // Folds any pillar number, negatives included, into 0..59; for example, −1 becomes 59. An odd
    // p takes the first void branch, and an even one takes the branch after it, wrapping 11 round
    // to 0.
    const int p = (pillar % 60 + 60) % 60;
    const int first = FirstVoidBranch(p);
    return p % 2 == 1 ? first : (first + 1) % 12;
}

void DrawNatalColumn(Canvas& canvas, const CZxChina& chart, const DiskGeometry& g) {
    const TPositionSheet& natal = chart.Natal();
    const TTimeBlock& time = chart.Time();
    const int h = g.cellHeight;
    const int x = g.centreX + g.diskRadius + g.cellWidth;
    int y = 30;
    UseBlockFont(canvas, g.fontSize, kBlack);
    // The label goes through Words, while the user's name is appended as typed.
    canvas.TextOutAsTyped(x, y, canvas.Words("姓名:") + chart.Request().name);
    y += h + 2;
    canvas.TextOut(x, y, PillarsLine(chart.Request().isMale != 0, time, natal.soundElement));
    y += h + 2;
    canvas.TextOut(x, y, VoidLine(time));
    y += h + 2;
    canvas.TextOut(x, y, ChildhoodLine(natal, chart.RunningStart()));

    y += h + 2 + 10;
    UseBlockFont(canvas, g.fontSize, kChartRed);
    canvas.TextOut(x, y, PalaceLine("命宫:", natal.lifePalace));
    y += h + 2;
    canvas.TextOut(x, y, PalaceLine("身宫:", natal.bodyPalace));

    UseBlockFont(canvas, g.fontSize, kChartBlue);
    const TLifeRelations relations =
        LifeRelations(natal.lifePalace.mansion, natal.lifePalace.palace);
    y += h + h / 2;
    canvas.TextOut(x, y, relations.degreeLine);
    y += h;
    canvas.TextOut(x, y, relations.palaceLine);

    y += 2 * h;
    // Each star line gets eight extra pixels, wider spacing than the lines above it.
    for (int star = 0; star < kStarCount; ++star) {
        canvas.TextOut(x, y, StarLine(star, natal.points[star]));
        y += h + 8;
    }
    UseBlockFont(canvas, g.fontSize, kFortuneColour);
    canvas.TextOut(x, y, FortuneLine(natal.fortunePoint));
}

}  // namespace tavrel
