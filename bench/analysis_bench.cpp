#include <benchmark/benchmark.h>

#include <string>

#include "chart/zx_china.h"
#include "platform/rich_text_sink.h"
#include "platform/script_rich_text_sink.h"
#include "presentation/analysis.h"
#include "presentation/chart_draw_state.h"
#include "support/bench_chart.h"

namespace tavrel {
namespace {

// One rewrite of the analysis page after a natal chart is shown, into the document the window
// turns into its page; the collections are loaded before the first round, as the window loads
// them with the engine.
void WriteNatal(benchmark::State& state) {
    CZxChina chart;
    if (!chart.Cast(bench::BenchBirth(1984, 2, 10, 9, 30), bench::BenchSettings())) {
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

// The natal page in Taiwan's traditional characters, as the command line writes it; the
// converter is opened before the first round, and the clauses it has converted are remembered
// from round to round as they are over a session.
void WriteNatalTraditional(benchmark::State& state) {
    CZxChina chart;
    if (!chart.Cast(bench::BenchBirth(1984, 2, 10, 9, 30), bench::BenchSettings())) {
        state.SkipWithError("the cast failed");
        return;
    }
    ChartDrawState drawState;
    ResetDrawState(drawState, chart);
    RichTextDocumentSink sink;
    InScript("命宫", TextScript::kTaiwan);
    for (auto _ : state) {
        const ScriptTexts texts(TextKind::kProse, TextScript::kTaiwan);
        ScriptRichTextSink page(sink, texts);
        WriteNatalAnalysis(page, chart, drawState, 12);
        benchmark::DoNotOptimize(sink.Document().paragraphs.size());
    }
}
BENCHMARK(WriteNatalTraditional)->Unit(benchmark::kMicrosecond);

// The annual page: four aspect lists of two layouts.
void WriteAnnual(benchmark::State& state) {
    CZxChina chart;
    if (!chart.Cast(bench::BenchBirth(1984, 2, 10, 9, 30), bench::BenchSettings()) ||
        !chart.CastAnnualChart(2459000.5)) {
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
