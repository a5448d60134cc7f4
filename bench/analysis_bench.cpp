#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "chart/zx_china.h"
#include "platform/fixed_font_metrics.h"
#include "platform/rich_text_sink.h"
#include "presentation/analysis.h"
#include "presentation/chart_draw_state.h"

namespace tavrel {
namespace {

std::string SettingsPath() {
    static const std::string path = [] {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "tavrel-analysis-bench-XXXXXX").string();
        return std::string(::mkdtemp(pattern.data())) + "/set.ini";
    }();
    return path;
}

const FixedFontMetrics kMetrics;

TChartRequest Birth() {
    TChartRequest request;
    request.name = "甲";
    request.year = 1984;
    request.month = 2;
    request.day = 10;
    request.hour = 9;
    request.minute = 30;
    request.zone = 8;
    request.isMale = 1;
    request.longitude = 120;
    request.latitude = 30;
    return request;
}

// One rewrite of the analysis page after a natal chart is shown, into the document the window
// turns into its page; the collections are loaded before the first round, as the window loads
// them with the engine.
void WriteNatal(benchmark::State& state) {
    CZxChina chart(SettingsPath(), kMetrics);
    if (!chart.Cast(Birth())) {
        state.SkipWithError("the cast failed");
        return;
    }
    ChartDrawState drawState;
    ResetDrawState(drawState, chart);
    RichTextDocumentSink sink;
    WriteNatalAnalysis(sink, chart, drawState, 12);
    for (auto _ : state) {
        WriteNatalAnalysis(sink, chart, drawState, 12);
        benchmark::DoNotOptimize(sink.Document().paragraphs.size());
    }
}
BENCHMARK(WriteNatal)->Unit(benchmark::kMicrosecond);

// The annual page: four aspect lists of two layouts.
void WriteAnnual(benchmark::State& state) {
    CZxChina chart(SettingsPath(), kMetrics);
    if (!chart.Cast(Birth()) || !chart.CastAnnualChart(2459000.5)) {
        state.SkipWithError("the cast failed");
        return;
    }
    ChartDrawState drawState;
    ResetDrawState(drawState, chart);
    ShowDrawKind(drawState, chart, ChartKind::kAnnual);
    RichTextDocumentSink sink;
    for (auto _ : state) {
        WriteAspectAnalysis(sink, chart, drawState, 12);
        benchmark::DoNotOptimize(sink.Document().paragraphs.size());
    }
}
BENCHMARK(WriteAnnual)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tavrel
