#include <benchmark/benchmark.h>

#include <string>

#include "astronomy/time_scales.h"
#include "chart/zx_china.h"
#include "platform/fixed_font_metrics.h"
#include "presentation/chart_draw_state.h"
#include "presentation/font_settings.h"
#include "presentation/information_block.h"
#include "presentation/recording_canvas.h"
#include "presentation/second_chart_information.h"
#include "support/bench_chart.h"

namespace tavrel {
namespace {

const FixedFontMetrics kMetrics;

// A cast chart with its annual chart, shown in the round view with a clicked star's caption.
struct ShownChart {
    CZxChina chart;
    ChartDrawState state;

    ShownChart() {
        state.geometry = MeasuredDisk(kDefaultChartFontSize, kMetrics);
        chart.Cast(bench::BenchBirth(1984, 2, 10, 9, 30, 116.4F, 39.9F), bench::BenchSettings());
        chart.CastAnnualChart(JdOfDate(TDateRec{2020, 5, 1, 12, 0}));
        ResetDrawState(state, chart);
    }
};

// What every redraw of a natal chart adds to the disk: the whole information block.
void BM_NatalInformationBlock(benchmark::State& state) {
    ShownChart shown;
    const DiskGeometry& g = shown.state.geometry;
    for (auto _ : state) {
        RecordingCanvas canvas(g.imageWidth, g.imageHeight);
        shown.state.aspectCaption = "命盘*日*月冲*水合*金拱*";
        DrawInformationBlock(canvas, shown.chart, shown.state, "北京市");
        benchmark::DoNotOptimize(canvas.Calls().data());
    }
}
BENCHMARK(BM_NatalInformationBlock)->Unit(benchmark::kMicrosecond);

// The annual block with the spirit ring of the annual year and the running-limit mark.
void BM_AnnualInformation(benchmark::State& state) {
    ShownChart shown;
    ShowDrawKind(shown.state, shown.chart, ChartKind::kAnnual);
    const DiskGeometry& g = shown.state.geometry;
    for (auto _ : state) {
        RecordingCanvas canvas(g.imageWidth, g.imageHeight);
        DrawAnnualInformation(canvas, shown.chart, shown.state);
        benchmark::DoNotOptimize(canvas.Calls().data());
    }
}
BENCHMARK(BM_AnnualInformation)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tavrel
