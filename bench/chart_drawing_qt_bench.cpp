/*
 * Measures the drawing of a cast chart. CastChart builds a natal chart with an annual chart and a
 * draw state whose geometry comes from the given font metrics. The benchmarks draw it onto a
 * RecordingCanvas with fixed metrics and onto a QImage through RenderDrawing with Qt metrics. They
 * also time the pair chart of a second person, a click with the redraw through ChartView, and the
 * four-pillars sheet. Benchmarks that use QtFontMetrics first call EnsureQtApplication.
 */
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <string>

#include "chart/zx_china.h"
#include "platform/fixed_font_metrics.h"
#include "presentation/analysis.h"
#include "presentation/chart_picture.h"
#include "presentation/chart_view.h"
#include "presentation/font_settings.h"
#include "presentation/pillar_sheet.h"
#include "presentation/recording_canvas.h"
#include "qt/drawing_output.h"
#include "qt/qt_font_metrics.h"
#include "support/bench_chart.h"
#include "support/bench_qt.h"

namespace {

using namespace tavrel;

// A natal chart with an annual chart on the shipped defaults, its image measured with the given
// metrics.
struct CastChart {
    // The geometry is measured first and ResetDrawState runs after both casts, so the state is
    // built from the finished chart.
    explicit CastChart(const FontMetrics& metrics) {
        state.geometry = MeasuredDisk(kDefaultChartFontSize, metrics);
        TChartRequest birth = bench::BenchBirth(1984, 2, 10, 9, 30, 120.17F, 30.25F);
        birth.name = "示例";
        birth.placeText = "浙江省杭州";
        chart.Cast(birth, bench::BenchSettings());
        TDateRec moment{2024, 6, 1, 12, 0};
        chart.CastAnnualChart(JdOfDate(moment));
        ResetDrawState(state, chart);
    }
    CZxChina chart;
    ChartDrawState state;
};

void BM_ChartOnRecordingCanvas(benchmark::State& state) {
    const FixedFontMetrics metrics;
    CastChart cast(metrics);
    // The chart kind (0 or 1 from Arg, cast to ChartKind) is chosen before the loop, so only
    // drawing is timed.
    ShowDrawKind(cast.state, cast.chart, static_cast<ChartKind>(state.range(0)));
    const DiskGeometry& g = cast.state.geometry;
    for (auto _ : state) {
        // A fresh canvas on each iteration records into an empty call list.
        RecordingCanvas canvas(g.imageWidth, g.imageHeight);
        DrawChartPicture(canvas, cast.chart, cast.state);
        benchmark::DoNotOptimize(canvas.Calls().data());
    }
}
BENCHMARK(BM_ChartOnRecordingCanvas)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_ChartOnImage(benchmark::State& state) {
    // The Qt application must exist before QtFontMetrics is made.
    bench::EnsureQtApplication();
    const QtFontMetrics metrics;
    CastChart cast(metrics);
    ShowDrawKind(cast.state, cast.chart, static_cast<ChartKind>(state.range(0)));
    const DiskGeometry& g = cast.state.geometry;
    for (auto _ : state) {
        const QImage image = RenderDrawing(g.imageWidth, g.imageHeight, 1.0, [&](Canvas& canvas) {
            DrawChartPicture(canvas, cast.chart, cast.state);
        });
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_ChartOnImage)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The pair chart of a second person already cast: its placement on the first chart and the
// round drawing on an image.
void BM_PairChartDrawn(benchmark::State& state) {
    bench::EnsureQtApplication();
    const QtFontMetrics metrics;
    CastChart cast(metrics);
    CZxChina second;
    second.Cast(bench::BenchBirth(1990, 5, 1, 8, 0, 116.4F, 39.9F), bench::BenchSettings());
    const DiskGeometry& g = cast.state.geometry;
    for (auto _ : state) {
        // The pair cast and the switch to the pair kind run inside the loop, so they are timed
        // with the drawing.
        cast.chart.CastPairChart(second);
        ShowDrawKind(cast.state, cast.chart, ChartKind::kPair);
        const QImage image = RenderDrawing(g.imageWidth, g.imageHeight, 1.0, [&](Canvas& canvas) {
            DrawChartPicture(canvas, cast.chart, cast.state);
        });
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_PairChartDrawn)->Unit(benchmark::kMillisecond);

// A press on the palace ring, which selects or clears a palace group, with the redraw of the
// image and the rewrite of the analysis page that follow it in the window.
void BM_ClickAndRedraw(benchmark::State& state) {
    bench::EnsureQtApplication();
    const QtFontMetrics metrics;
    CastChart cast(metrics);
    // The view draws the chart with the same metrics that measured its geometry.
    ChartView view(cast.chart, metrics, kDefaultChartFontSize);
    view.NatalCast();
    const DiskGeometry& g = view.State().geometry;
    // One page sink is reused on every iteration.
    RichTextDocumentSink page;
    for (auto _ : state) {
        // The press lands a quarter of the disk radius above the centre; for a radius of 400 that
        // is 100 pixels up.
        view.ClickRoundChart(g.centreX, g.centreY - g.diskRadius / 4);
        const QImage image = RenderDrawing(g.imageWidth, g.imageHeight, 1.0, [&](Canvas& canvas) {
            view.Draw(canvas, page, kDefaultPageFontSize);
        });
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_ClickAndRedraw)->Unit(benchmark::kMillisecond);

void BM_SheetOnImage(benchmark::State& state) {
    bench::EnsureQtApplication();
    const QtFontMetrics metrics;
    CastChart cast(metrics);
    for (auto _ : state) {
        // The sheet uses its own fixed size, not the disk geometry.
        const QImage image =
            RenderDrawing(kPillarSheetWidth, kPillarSheetHeight, 1.0,
                          [&](Canvas& canvas) { DrawPillarSheet(canvas, cast.chart); });
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_SheetOnImage)->Unit(benchmark::kMillisecond);

}  // namespace
