/*
 * Times the four-pillars step of a cast and the building of one palace table. Birth fills a
 * TTimeBlock from a calendar in dependency order, and the four-pillars benchmark runs once for
 * each reckoning from 0 to 3.
 */
#include <benchmark/benchmark.h>

#include "calendar/lunar_calendar.h"
#include "chart/palace_table.h"
#include "chart/palaces.h"
#include "pillars/four_pillars.h"

namespace {

tavrel::TTimeBlock Birth(tavrel::MYiDateEx& calendar, const tavrel::TDateRec& when) {
    tavrel::TTimeBlock time{};
    time.beijingTime = when;
    time.jdBeijing = tavrel::JdOfDate(when);
    // Order matters: the month pillar needs the year pillar, and the hour pillar needs the day
    // pillar.
    time.yearPillar = calendar.YearGanzhi(when, &time.pillarYear);
    time.monthPillar = calendar.MonthGanzhi(time.yearPillar, when);
    time.dayPillar = tavrel::MYiDateEx::DayGanzhi(when);
    time.hourPillar = tavrel::MYiDateEx::HourGanzhi(when.hour, time.dayPillar);
    tavrel::TDateRec jie{}, zhongqi{}, nextJie{};
    calendar.SolarMonthOf(when, jie, zhongqi, nextJie);
    // The previous and next bounds come from jie and nextJie; zhongqi is filled alongside them.
    time.termPrev = tavrel::JdOfDate(jie);
    time.termNext = tavrel::JdOfDate(nextJie);
    return time;
}

// The four-pillars step of one cast, by each luck reckoning.
void BM_FourPillarsData(benchmark::State& state) {
    tavrel::MYiDateEx calendar;
    const tavrel::TTimeBlock time = Birth(calendar, {1990, 9, 15, 10, 30});
    const int reckoning = static_cast<int>(state.range(0));
    tavrel::TFourPillars data{};
    for (auto _ : state) {
        // The same time block is reused, so each call sees identical input and only the reckoning
        // differs between runs.
        tavrel::FourPillarsData(time, true, reckoning, calendar, data);
        benchmark::DoNotOptimize(data);
    }
}
// DenseRange(0, 3) runs the benchmark with arguments 0, 1, 2 and 3.
BENCHMARK(BM_FourPillarsData)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

// One palace table with its forty-nine spirits.
void BM_BuildPalaceTable(benchmark::State& state) {
    tavrel::TPositionSheet sheet{};
    for (int star = 0; star < tavrel::kStarCount; ++star) {
        // Longitudes step by 25 degrees from 10, so star 3 stands at 85.
        sheet.points[star].longitude = 10 + 25.0 * star;
        tavrel::PlacePoint(sheet.points[star], 4, 189.37);
    }
    tavrel::TPalaceTable table{};
    int year = 0;
    for (auto _ : state) {
        tavrel::BuildPalaceTable(sheet, 215.5, 4, 189.37, false, year, table);
        benchmark::DoNotOptimize(table);
        // The year index cycles from 0 to 59 and back.
        year = (year + 1) % 60;
    }
}
BENCHMARK(BM_BuildPalaceTable)->Unit(benchmark::kMicrosecond);

}  // namespace
