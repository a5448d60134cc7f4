/*
 * Times one click on the annual picker through to a drawn annual chart: each click releases the
 * left button over a cell of one box, the picker emits AnnualChartCast, and the connected lambda
 * casts the annual chart in the view, shows it, renders the image and counts the cast.
 */
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMouseEvent>
#include <string>

#include "chart/zx_china.h"
#include "chart_view/annual_picker_window.h"
#include "platform/rich_text_sink.h"
#include "presentation/analysis.h"
#include "presentation/chart_view.h"
#include "presentation/font_settings.h"
#include "qt/drawing_output.h"
#include "qt/qt_font_metrics.h"
#include "support/bench_chart.h"
#include "support/bench_qt.h"

namespace {

using namespace tavrel;

void ReleaseLeftButton(QWidget* widget, QPoint at) {
    QMouseEvent release(QEvent::MouseButtonRelease, at, widget->mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    // sendEvent delivers synchronously, so any cast the click causes finishes before the iteration
    // ends.
    QApplication::sendEvent(widget, &release);
}

// A click on a double hour of the picker, and what the main window does when the picker has
// cast: the annual chart taken by the chart view, its image drawn and its analysis written.
void BM_PickerClickToAnnualChart(benchmark::State& state) {
    bench::EnsureQtApplication();
    const QtFontMetrics metrics;
    CZxChina chart;
    chart.Cast(bench::BenchBirth(1984, 2, 10, 9, 30, 120.17F, 30.25F), bench::BenchSettings());
    chart.DefaultAnnualMoment({2024, 6, 1, 12, 0});
    ChartView view(chart, metrics, kDefaultChartFontSize);
    view.NatalCast();
    RichTextDocumentSink page;
    QImage image;
    int64_t casts = 0;
    AnnualPickerWindow picker(chart);
    const DiskGeometry& g = view.State().geometry;
    QObject::connect(&picker, &AnnualPickerWindow::AnnualChartCast, [&] {
        ++casts;
        view.AnnualCast();
        view.ShowChart(static_cast<int>(ChartKind::kAnnual), -1);
        image = RenderDrawing(g.imageWidth, g.imageHeight, 1.0, [&](Canvas& canvas) {
            view.Draw(canvas, page, kDefaultPageFontSize);
        });
    });
    picker.Open({0, 0});
    // Casts made by Open are not counted: the tally restarts here.
    casts = 0;
    QWidget* img = picker.findChild<QWidget*>(QStringLiteral("Img"));
    const PixelRect& hours = picker.Boxes()[4];
    // The box's width is split into kGridCells equal cells; a box 120 wide with 12 cells gives a
    // cell of 10.
    const int cell = (hours.right - hours.left) / kGridCells;
    int hour = 0;
    for (auto _ : state) {
        // Stepping by 5 moves each click to another cell, and the click lands at the cell's
        // centre, left + hour * cell + cell / 2.
        hour = (hour + 5) % kGridCells;
        ReleaseLeftButton(img,
                          {hours.left + hour * cell + cell / 2, (hours.top + hours.bottom) / 2});
        benchmark::DoNotOptimize(image.constBits());
    }
    // Each click must have cast exactly once.
    if (casts != state.iterations()) state.SkipWithError("a click cast no annual chart");
}
BENCHMARK(BM_PickerClickToAnnualChart)->Unit(benchmark::kMillisecond);

}  // namespace
