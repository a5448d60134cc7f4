#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "astronomy/time_scales.h"
#include "chart/zx_china.h"
#include "platform/fixed_font_metrics.h"
#include "presentation/chart_draw_state.h"
#include "presentation/recording_canvas.h"
#include "presentation/round_chart.h"

namespace tavrel {
namespace {

std::string SettingsPath() {
    static const std::string path = [] {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "tavrel-round-bench-XXXXXX").string();
        return std::string(::mkdtemp(pattern.data())) + "/set.ini";
    }();
    return path;
}

const FixedFontMetrics kMetrics;

TChartRequest Birth() {
    TChartRequest request;
    request.name = "甲";
    request.year = 1984;
    request.month = 3;
    request.day = 19;
    request.hour = 9;
    request.minute = 30;
    request.zone = 8;
    request.isMale = 1;
    request.longitude = 120;
    request.latitude = 30;
    return request;
}

// The whole disk of an annual chart, both star rings, onto a canvas that only records the calls.
void BM_RoundChartOnRecordingCanvas(benchmark::State& state) {
    CZxChina chart(SettingsPath(), kMetrics);
    if (!chart.Cast(Birth())) state.SkipWithError("cast failed");
    ChartDrawState draw;
    ResetDrawState(draw, chart);
    if (!chart.CastAnnualChart(JdOfDate(TDateRec{2020, 5, 1, 12, 0}))) {
        state.SkipWithError("annual cast failed");
    }
    ShowDrawKind(draw, chart, ChartKind::kAnnual);
    SelectDrawSector(draw, 4);
    for (auto _ : state) {
        RecordingCanvas canvas(chart.Geometry().imageWidth, chart.Geometry().imageHeight);
        DrawRoundChart(canvas, chart, draw);
        DrawSecondChartStars(canvas, chart, draw);
        benchmark::DoNotOptimize(canvas.Calls().size());
    }
}
BENCHMARK(BM_RoundChartOnRecordingCanvas)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tavrel
