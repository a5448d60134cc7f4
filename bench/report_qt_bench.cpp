/*
 * Times building a six-section report for one fixed Hangzhou birth and saving it as a PDF in a
 * scratch folder. The natal and annual charts are cast once before the loop, so each pass times
 * only BuildReport and SaveReportPdf. The page count of the last save is reported.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "chart/zx_china.h"
#include "presentation/report.h"
#include "qt/qt_font_metrics.h"
#include "qt/report_pdf.h"
#include "support/bench_chart.h"
#include "support/bench_qt.h"
#include "support/scratch_folder.h"

namespace {

using namespace tavrel;

// The whole report of a birth with its annual chart and timeline, made and written as a PDF.
void BM_WriteReportPdf(benchmark::State& state) {
    // The application must exist before the Qt font metrics are made.
    bench::EnsureQtApplication();
    const QtFontMetrics metrics;
    CZxChina chart;
    TChartRequest birth = bench::BenchBirth(1984, 2, 10, 9, 30, 120.17F, 30.25F);
    birth.name = "示例";
    birth.placeText = "浙江省杭州";
    chart.Cast(birth, bench::BenchSettings());
    // This casts the annual chart for 1 June 2024, which gives the kAnnual section its chart.
    chart.CastAnnualChart(JdOfDate(TDateRec{2024, 6, 1, 12, 0}));
    ReportRequest request;
    request.sections = {ReportSection::kTitle,   ReportSection::kChart,  ReportSection::kAnalysis,
                        ReportSection::kPillars, ReportSection::kAnnual, ReportSection::kTimeline};
    // A fixed making date keeps the report independent of the clock.
    request.made = {2026, 1, 1, 12, 0};
    const bench::ScratchFolder folder;
    const std::string path = folder.File("report.pdf");
    int pages = 0;
    for (auto _ : state) {
        const Report report = BuildReport(chart, metrics, request);
        std::string error;
        // Every pass writes to the same path, so each save replaces the last one.
        if (!SaveReportPdf(path, report, pages, error)) state.SkipWithError(error.c_str());
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_WriteReportPdf)->Unit(benchmark::kMillisecond);

}  // namespace
