/*
 * Works out the age limits of a chart. ComputeChildhoodLimit must run before BuildLimitTable,
 * because it writes the start age into the sheet and returns the start Julian day, which becomes
 * the end of row 0. The remaining functions read a palace or a longitude off that table or off a
 * nominal age. A year is 365.25 days, and a nominal age counts the birth's pillar year as 1.
 */
#include "chart/age_limits.h"

#include <cmath>

#include "calendar/rounding.h"
#include "chart/palaces.h"
#include "chart/star_list.h"
#include "platform/cycles.h"

namespace tavrel {

namespace {

constexpr double kYearDays = 365.25;
// Methods 1 and 2 start the running limits three minutes after 立春.
constexpr double kAfterSpring = 0.0020833;

}  // namespace

int YearPillarOf(int pillarYear) { return (pillarYear + 6897) % 60; }

double SpringJd(const MYiDateEx& calendar, int year) { return calendar.TermInstant(year, 2, true); }

int PillarYearAt(const MYiDateEx& calendar, double jd) {
    const int year = MYiDateEx::DateOfJd(jd).year;
    return jd < SpringJd(calendar, year) ? year - 1 : year;
}

double ComputeChildhoodLimit(TPositionSheet& sheet, const TTimeBlock& time, int tongXian,
                             const MYiDateEx& calendar) {
    // Three degrees of the Sun in its sign make one year, and ten years are always added: at 16.5°
    // d is 5.5, so y is 5, days is 182 and the limit is 15 years 182 days.
    const double d = sheet.points[kSun].degreeInSign / 3;
    const int y = static_cast<int>(std::trunc(d));
    const int days = static_cast<int>(std::trunc((d - y) * kYearDays));
    sheet.childhoodYears = static_cast<int16_t>(y + 10);
    sheet.childhoodDays = static_cast<int16_t>(days);
    double start = time.jdBeijing + (y + 10) * kYearDays + days;
    int age = 0;
    if (tongXian == 1) {
        age = y + 11;
    } else if (tongXian == 2) {
        // The old method subtracts the calendar years as bytes; the byte of the difference is
        // the difference itself, since a childhood limit is shorter than 256 years.
        age = static_cast<uint8_t>(MYiDateEx::DateOfJd(start).year - time.pillarTime.year);
    } else {
        age = PillarYearAt(calendar, start) - time.pillarYear + 1;
    }
    if (tongXian == 1 || tongXian == 2) {
        // Methods 1 and 2 move the start onto 立春 of the start age's pillar year: birth pillar year
        // 1990 with age 16 gives 立春 of 2005.
        start = SpringJd(calendar, time.pillarYear + age - 1) + kAfterSpring;
    }
    sheet.limitStartAge = static_cast<uint8_t>(age);
    return start;
}

void BuildLimitTable(TGridLevel& table, const TPositionSheet& sheet, const TTimeBlock& time,
                     double runningStart, bool isMale, const MYiDateEx& calendar) {
    table = TGridLevel{};
    table.count = kAgeLimitRows;
    table.shown = kAgeLimitRows;
    TGridRow& first = table.rows[0];
    first.level = 1;
    first.label = "命宫";
    first.start = time.jdBeijing;
    first.end = runningStart;
    first.years = static_cast<float>((first.end - first.start) / kYearDays);
    first.pillarYear = time.pillarYear;
    first.startAge = 1;
    first.endAge = static_cast<int16_t>(sheet.limitStartAge - 1);
    for (int i = 1; i < kAgeLimitRows; ++i) {
        TGridRow& row = table.rows[static_cast<size_t>(i)];
        row.level = 1;
        row.label = PalaceTitle(12 - i, isMale);
        // Each row starts where the previous one ends, so the table spans the childhood limit plus
        // the 85.5 years of RUNNING_LIMIT_YEARS.
        row.start = table.rows[static_cast<size_t>(i - 1)].end;
        row.years = RUNNING_LIMIT_YEARS[i - 1];
        row.end = row.start + row.years * kYearDays;
        row.pillarYear = PillarYearAt(calendar, row.start);
        row.startAge = static_cast<int16_t>(row.pillarYear - time.pillarYear + 1);
        row.endAge = static_cast<int16_t>(RoundTo(row.startAge + row.years + 0.1, 0) - 1);
    }
}

double RunningLimitLongitude(const TGridLevel& table, int lifePalace, double jd) {
    int i = FindGridRow(table, jd);
    // A negative row index falls back to row 0.
    if (i < 0) i = 0;
    const TGridRow& row = table.rows[static_cast<size_t>(i)];
    const int p = Mod12(lifePalace + i);
    // The point starts at the upper edge of palace p and loses 30 degrees over the row's years:
    // life palace 3 in row 2 gives p 5 and 210 degrees, and 195 halfway through the row.
    double longitude = Mod12(12 - p) * 30 - ((jd - row.start) / kYearDays) * (30.0 / row.years);
    if (longitude < 0) longitude += 360;
    return longitude;
}

// Age 1 is the life palace, and each later year steps one palace back: life palace 5 at age 3
// gives palace 3.
int SmallLimitPalace(int lifePalace, int age) { return Mod12(lifePalace - Mod12(age - 1)); }

int MonthLimitPalace(int smallLimit, int annualMonthPillar, int natalMonthPillar) {
    return Mod12(smallLimit - Mod12(annualMonthPillar % 12 - natalMonthPillar % 12));
}

}  // namespace tavrel
