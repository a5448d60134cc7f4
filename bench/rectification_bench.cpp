/*
 * Times one full rectification ranking for a fixed 1962 birth, using the shipped rule file and ten
 * made-up events. The input is built once, and each pass runs Rectify on it afresh. The run
 * reports how many annual charts the last scan cast.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "research/rectification_scan.h"
#include "support/birth_request.h"

namespace {

// A ±2-hour scan at one minute with ten events and 200 shuffles, on every core: the work a
// practitioner waits for after asking for a ranking.
void BM_RectifyTwoHoursTenEvents(benchmark::State& state) {
    tavrel::TRectificationInput input;
    input.birth = tavrel::testing::BirthAt(1962, 8, 14, 10, 40);
    std::string error;
    if (!tavrel::LoadRectificationRules(TAVREL_SOURCE_DIR "/data/dat/rectification.txt",
                                        input.rules, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    // The events cycle through these eight kinds by i % 8, so events 8 and 9 reuse the first two
    // kinds.
    const char* kinds[] = {"婚姻", "子女", "事业", "财务", "健康", "迁居", "学业", "亲人"};
    for (int i = 0; i < 10; ++i) {
        // Event i falls on day 10 of month 1 + i in year 1982 + 4i; for example, i = 9 gives 2018,
        // month 10.
        input.events.push_back({0, static_cast<std::int16_t>(1982 + 4 * i),
                                static_cast<std::int16_t>(1 + i), 10, -1, 0, kinds[i % 8], ""});
    }
    input.shuffles = 200;
    // A fixed "today" keeps the scan independent of the date the benchmark is run.
    input.todayJd = tavrel::JdOfDate({2026, 1, 1, 0, 0});
    std::size_t annualCasts = 0;
    for (auto _ : state) {
        tavrel::TRectificationReport report;
        tavrel::ShownText refusal;
        if (!tavrel::Rectify(input, report, refusal)) {
            state.SkipWithError(refusal.Plain().c_str());
            return;
        }
        // This is overwritten on every pass, so the counter shows the count from the last report.
        annualCasts = report.charts.AnnualCasts();
        benchmark::DoNotOptimize(report.lucky);
    }
    state.counters["annual_casts"] = static_cast<double>(annualCasts);
}
// Real time is used because the scan runs on every core, and the main thread's processor time
// alone would understate the wait.
BENCHMARK(BM_RectifyTwoHoursTenEvents)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
