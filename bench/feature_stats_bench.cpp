/*
 * Times one grid of star-in-mansion features over 100000 random charts, split into a study group
 * of the first 5000 and a control of the rest.
 */
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "research/feature_stats.h"

namespace {

using namespace tavrel;

// Charts whose stars stand in random mansions, palaces and signs.
std::vector<TChartFeatures> RandomCharts(std::size_t count) {
    // The fixed seed gives the same charts on every run.
    std::mt19937 random(20240601);
    // Both bounds are inclusive: 0 to 27 for mansions, 0 to 11 for palaces and signs.
    std::uniform_int_distribution<int> mansion(0, 27);
    std::uniform_int_distribution<int> twelve(0, 11);
    std::vector<TChartFeatures> charts(count);
    for (TChartFeatures& chart : charts) {
        for (TStarFeatures& star : chart.stars) {
            star.mansion = static_cast<uint8_t>(mansion(random));
            star.palaceNumber = static_cast<uint8_t>(twelve(random));
            star.sign = static_cast<uint8_t>(twelve(random));
        }
    }
    return charts;
}

// A study of 5,000 charts against a control of 95,000: 14 × 28 cells, each with its Fisher test.
void BM_FeatureGridMansions(benchmark::State& state) {
    const std::vector<TChartFeatures> charts = RandomCharts(100000);
    std::vector<const TChartFeatures*> group;
    std::vector<const TChartFeatures*> control;
    for (std::size_t i = 0; i < charts.size(); ++i) {
        (i < 5000 ? group : control).push_back(&charts[i]);
    }
    for (auto _ : state) {
        const TFeatureGrid grid = BuildFeatureGrid(GridKind::kMansions, group, control);
        // Reading the last cell keeps the whole grid from being discarded.
        benchmark::DoNotOptimize(grid.cells.back().comparison.pValue);
    }
}
BENCHMARK(BM_FeatureGridMansions)->Unit(benchmark::kMillisecond);

}  // namespace
