/*
 * Times drawing an annual chart's disk and its second star ring onto a canvas that only records
 * calls. The chart is cast and the draw state prepared once. The order matters: geometry is
 * measured, the state is reset from the natal cast, then the annual chart is cast and shown with
 * sector 4 selected.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "astronomy/time_scales.h"
#include "chart/zx_china.h"
#include "platform/fixed_font_metrics.h"
#include "presentation/chart_draw_state.h"
#include "presentation/font_settings.h"
#include "presentation/recording_canvas.h"
#include "presentation/round_chart.h"
#include "support/bench_chart.h"

namespace tavrel {
namespace {

// Fixed metrics give the disk a measurement that needs no Qt font system.
const FixedFontMetrics kMetrics;

// The whole disk of an annual chart, both star rings, onto a canvas that only records the calls.
void BM_RoundChartOnRecordingCanvas(benchmark::State& state) {
    CZxChina chart;
    if (!chart.Cast(bench::BenchBirth(1984, 3, 19, 9, 30), bench::BenchSettings()))
        state.SkipWithError("cast failed");
    ChartDrawState draw;
    draw.geometry = MeasuredDisk(kDefaultChartFontSize, kMetrics);
    // The reset runs after the geometry is set and the natal chart is cast.
    ResetDrawState(draw, chart);
    if (!chart.CastAnnualChart(JdOfDate(TDateRec{2020, 5, 1, 12, 0}))) {
        state.SkipWithError("annual cast failed");
    }
    ShowDrawKind(draw, chart, ChartKind::kAnnual);
    SelectDrawSector(draw, 4);
    for (auto _ : state) {
        // A fresh canvas on every pass keeps recorded calls from piling up across passes.
        RecordingCanvas canvas(draw.geometry.imageWidth, draw.geometry.imageHeight);
        DrawRoundChart(canvas, chart, draw);
        DrawSecondChartStars(canvas, chart, draw);
        // Reading the call count keeps the drawing from being optimized away.
        benchmark::DoNotOptimize(canvas.Calls().size());
    }
}
BENCHMARK(BM_RoundChartOnRecordingCanvas)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tavrel
