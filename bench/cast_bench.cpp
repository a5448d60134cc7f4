#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "astronomy/time_scales.h"
#include "astronomy/zone_rules.h"
#include "chart/xiang_settings.h"
#include "chart/zx_china.h"

namespace tavrel {
namespace {

// A settings file of its own holding the default aspect definitions, as the settings dialog
// leaves it.
std::string SettingsPath() {
    static const std::string path = [] {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "tavrel-cast-bench-XXXXXX").string();
        const std::string file = std::string(::mkdtemp(pattern.data())) + "/set.ini";
        IniFile ini(file);
        WriteAspectDefinitions(ini, DefaultChartConfiguration().aspects);
        return file;
    }();
    return path;
}

// The settings of one operation, read once from the file.
const TChartConfiguration& Settings() {
    static const TChartConfiguration settings = LoadSettingsFile(SettingsPath());
    return settings;
}

TChartRequest Birth(int year, int day, int minute) {
    TChartRequest request;
    request.name = "甲";
    request.year = static_cast<int16_t>(year);
    request.month = 5;
    request.day = static_cast<int16_t>(day);
    request.hour = 14;
    request.minute = static_cast<int16_t>(minute);
    request.zone = 8;
    request.isMale = 1;
    request.longitude = 116.4F;
    request.latitude = 39.9F;
    return request;
}

// A fresh engine and a new year each time, as one command casts: the settings read from their
// file, then the cast, whose planetary stations of that year are searched.
void BM_NatalCastCold(benchmark::State& state) {
    int year = 1700;
    for (auto _ : state) {
        CZxChina chart;
        const bool done = chart.Cast(Birth(year, 10, 30), LoadSettingsFile(SettingsPath()));
        benchmark::DoNotOptimize(done);
        year = year == 2150 ? 1700 : year + 1;
    }
}
BENCHMARK(BM_NatalCastCold)->Unit(benchmark::kMillisecond);

// One engine, births within one year: the stations come from the cache.
void BM_NatalCastWarm(benchmark::State& state) {
    CZxChina chart;
    chart.Cast(Birth(1990, 1, 0), Settings());
    int day = 1;
    for (auto _ : state) {
        const bool done = chart.Cast(Birth(1990, day, day), Settings());
        benchmark::DoNotOptimize(done);
        day = day == 28 ? 1 : day + 1;
    }
}
BENCHMARK(BM_NatalCastWarm)->Unit(benchmark::kMillisecond);

// BM_NatalCastWarm with the clock read in a named zone under summer time (New York in May):
// the price of the zone's history is the difference between the two.
void BM_NatalCastWarmNamedZone(benchmark::State& state) {
    CZxChina chart;
    TChartRequest birth = Birth(1990, 1, 0);
    birth.tz = "America/New_York";
    chart.Cast(birth, Settings());
    int day = 1;
    for (auto _ : state) {
        birth = Birth(1990, day, day);
        birth.tz = "America/New_York";
        const bool done = chart.Cast(birth, Settings());
        benchmark::DoNotOptimize(done);
        day = day == 28 ? 1 : day + 1;
    }
}
BENCHMARK(BM_NatalCastWarmNamedZone)->Unit(benchmark::kMillisecond);

// The zone's reading of one clock time alone.
void BM_ResolveClockUnderSummerTime(benchmark::State& state) {
    int minute = 0;
    for (auto _ : state) {
        const TClockResolution r =
            ResolveClock("America/New_York", {1990, 5, 10, 14, static_cast<int16_t>(minute)},
                         RepeatedHour::kUnchosen);
        benchmark::DoNotOptimize(r.applied.offsetSeconds);
        minute = minute == 59 ? 0 : minute + 1;
    }
}
BENCHMARK(BM_ResolveClockUnderSummerTime)->Unit(benchmark::kMicrosecond);

// The boundary warnings of a cast: every minute 15 either side cast again up to its palaces.
void BM_BoundariesOfACast(benchmark::State& state) {
    CZxChina chart;
    chart.Cast(Birth(1990, 10, 30), Settings());
    for (auto _ : state) benchmark::DoNotOptimize(chart.FindBoundaries(15).size());
}
BENCHMARK(BM_BoundariesOfACast)->Unit(benchmark::kMillisecond);

// The cast with its moving chart, then the annual chart of the default moment for a clock at
// 14:30 on that day of December 2026.
bool CastComplete(CZxChina& chart, const TChartRequest& birth, int day) {
    return chart.Cast(birth, Settings()) &&
           chart.DefaultAnnualMoment({2026, 12, static_cast<int16_t>(day), 14, 30}) &&
           chart.CastChosenAnnualChart();
}

// What the window does for a new birth: the cast with its moving chart, then the annual chart
// of the default moment. Fresh engine and a new birth year each time.
void BM_CompleteCastCold(benchmark::State& state) {
    int year = 1700;
    for (auto _ : state) {
        CZxChina chart;
        benchmark::DoNotOptimize(CastComplete(chart, Birth(year, 10, 30), 11));
        year = year == 1940 ? 1700 : year + 1;
    }
}
BENCHMARK(BM_CompleteCastCold)->Unit(benchmark::kMillisecond);

// The same on one engine for births within one year and annual moments within another.
void BM_CompleteCastWarm(benchmark::State& state) {
    CZxChina chart;
    CastComplete(chart, Birth(1990, 1, 0), 11);
    int day = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(CastComplete(chart, Birth(1990, day, day), day));
        day = day == 28 ? 1 : day + 1;
    }
}
BENCHMARK(BM_CompleteCastWarm)->Unit(benchmark::kMillisecond);

// A new moment picked in a year whose annual chart was already cast.
void BM_AnnualChartOfANewMoment(benchmark::State& state) {
    CZxChina chart;
    chart.Cast(Birth(1990, 1, 0), Settings());
    const double start = JdOfDate(TDateRec{2026, 1, 1, 0, 0});
    chart.CastAnnualChart(start);
    int minute = 0;
    for (auto _ : state) {
        const bool done = chart.CastAnnualChart(start + minute * 53.0 / 1440);
        benchmark::DoNotOptimize(done);
        minute = minute == 9000 ? 0 : minute + 1;
    }
}
BENCHMARK(BM_AnnualChartOfANewMoment)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tavrel
