#include <benchmark/benchmark.h>

#include <vector>

#include "chart/zx_china.h"
#include "platform/fixed_font_metrics.h"
#include "presentation/life_timeline.h"
#include "presentation/life_timeline_chart.h"
#include "presentation/recording_canvas.h"
#include "support/bench_chart.h"

namespace tavrel {
namespace {

const FixedFontMetrics kMetrics;

std::vector<TCaseEvent> Events() {
    std::vector<TCaseEvent> events;
    for (int i = 0; i < 20; ++i) {
        TCaseEvent event;
        event.year = static_cast<int16_t>(1990 + 4 * i);
        event.month = static_cast<int16_t>(1 + i % 12);
        event.day = 15;
        event.kind = std::string(kDefaultEventKinds[static_cast<std::size_t>(i) % 9]);
        events.push_back(event);
    }
    return events;
}

// A century of a life as the timeline page shows it: the periods from the cast engine, then
// the whole drawing onto a canvas that only records the calls.
void BM_LifeTimelineHundredYears(benchmark::State& state) {
    CZxChina chart;
    if (!chart.Cast(bench::BenchBirth(1984, 3, 19, 9, 30), bench::BenchSettings()))
        state.SkipWithError("cast failed");
    const std::vector<TCaseEvent> events = Events();
    const TimelineView view{32, 2026, 9};
    for (auto _ : state) {
        const TLifeTimeline timeline = BuildLifeTimeline(chart, 1984, 2083, events);
        const TimelineSize size = NaturalTimelineSize(timeline, view, kMetrics);
        RecordingCanvas canvas(size.width, size.height);
        DrawLifeTimeline(canvas, timeline, view);
        benchmark::DoNotOptimize(canvas.Calls().size());
    }
}
BENCHMARK(BM_LifeTimelineHundredYears)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tavrel
