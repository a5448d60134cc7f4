/*
 * Benchmarks the research steps over made-up case stores: recasting cases into the chart index,
 * reading and searching an index of 100,000 rows, drawing shuffle control moments, and building a
 * star × mansion grid. SampleStore gives each benchmark its own scratch database, filled in one
 * write batch, plus a settings path in the same folder. Index rows are not cast case by case.
 * Instead, 1,000 sample births are cast in parallel, and their feature bytes are repeated to reach
 * the wanted count.
 */
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "chart/load_settings.h"
#include "platform/ini_file.h"
#include "research/case_research.h"
#include "research/parallel_casts.h"
#include "support/sample_cases.h"
#include "support/scratch_folder.h"

namespace {

using tavrel::bench::SampleCase;
using tavrel::bench::ScratchFolder;

// A store of `count` sample cases with its own settings file.
struct SampleStore {
    // All the inserts sit between one BeginBatch and EndBatch pair of the write kind.
    explicit SampleStore(int count) {
        store.Open(folder.Database(), folder.Path(), false);
        store.BeginBatch(tavrel::MRecordBase::BatchKind::kWrite);
        for (int i = 0; i < count; ++i) {
            tavrel::TRecordData record = SampleCase(i);
            store.InsertCaseBatch(record);
        }
        store.EndBatch();
    }
    // Members are built in declaration order, so the folder exists before settings takes a path
    // from it and before the constructor body opens the store there.
    ScratchFolder folder;
    const std::string settings = folder.File("set.ini");
    tavrel::MRecordBase store;
};

// Casting 1,000 cases into the index on every core; the settings alternate, so every pass
// remakes every row. 100,000 cases take a hundred times as long.
void BM_IndexThousandCases(benchmark::State& state) {
    constexpr int kCases = 1000;
    SampleStore sample(kCases);
    const std::string& settings = sample.settings;
    tavrel::MRecordBase& store = sample.store;
    int method = 0;
    for (auto _ : state) {
        // Timing is paused so that writing the ini file is not counted; method goes 0, 1, 0, …
        // from pass to pass.
        state.PauseTiming();
        tavrel::IniFile(settings).WriteInteger("tavrel", "mgong", method);
        method = 1 - method;
        state.ResumeTiming();
        tavrel::TIndexReport report;
        std::string message;
        // The pass counts as good only if the refresh succeeds and reports all 1,000 cases as
        // cast.
        if (!tavrel::RefreshChartIndex(store, tavrel::LoadSettingsFile(settings), 0, nullptr,
                                       report, message) ||
            report.cast != kCases) {
            state.SkipWithError("not every case was indexed");
        }
    }
    state.SetItemsProcessed(state.iterations() * kCases);
}
// The count is fixed at three passes because each pass recasts every case.
BENCHMARK(BM_IndexThousandCases)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// Reading 100,000 indexed cases and searching them for two conditions, as db chart-search does.
void BM_SearchHundredThousandCases(benchmark::State& state) {
    constexpr int kCases = 100000;
    SampleStore sample(kCases);
    const std::string& settings = sample.settings;
    tavrel::MRecordBase& store = sample.store;
    // A thousand real charts, repeated: the rows are what counts, not their variety.
    std::vector<tavrel::TRecordData> births;
    std::vector<const tavrel::TChartRequest*> requests;
    for (int i = 0; i < 1000; ++i) births.push_back(SampleCase(i));
    for (const tavrel::TRecordData& birth : births) requests.push_back(&birth.request);
    std::vector<tavrel::TChartFeatures> features;
    std::vector<std::uint8_t> cast;
    // This casts the 1,000 births once. The features line up with the requests by position.
    tavrel::ParallelCaster(tavrel::LoadSettingsFile(settings), 0).Cast(requests, features, cast);
    std::vector<tavrel::MRecordBase::TIndexRow> rows;
    for (int id = 1; id <= kCases; ++id) {
        // id % 1000 picks the chart: ids 1 to 999 take features 1 to 999, and id 1000 takes
        // features[0].
        const tavrel::TChartFeatures& chart = features[static_cast<std::size_t>(id % 1000)];
        rows.push_back(
            {id, "key", std::string(reinterpret_cast<const char*>(&chart), sizeof chart)});
    }
    store.BeginBatch(tavrel::MRecordBase::BatchKind::kWrite);
    // The rows are written under the key of the same settings that ReadChartIndex is given below.
    store.WriteIndexRowsBatch(tavrel::FeatureSettingsKey(tavrel::LoadSettingsFile(settings)), rows);
    store.EndBatch();
    const tavrel::TXiangRelate aspects = tavrel::LoadSettingsFile(settings).aspects;
    std::vector<tavrel::TFeatureCondition> conditions;
    std::string message;
    tavrel::ParseConditions({"太阳 在 命宫", "日干 = 甲"}, aspects, conditions, message);
    for (auto _ : state) {
        tavrel::TChartIndex index;
        // The index is read inside the loop, so each pass times reading 100,000 rows as well as
        // the search.
        if (!tavrel::ReadChartIndex(store, tavrel::LoadSettingsFile(settings), index, message) ||
            index.cases.size() != kCases) {
            state.SkipWithError("the index was not read");
        }
        benchmark::DoNotOptimize(tavrel::SearchCases(index.cases, conditions, ""));
    }
    state.SetItemsProcessed(state.iterations() * kCases);
}
BENCHMARK(BM_SearchHundredThousandCases)->Unit(benchmark::kMillisecond)->Iterations(5);

// Drawing a shuffle control of 10,000 moments from a group of 1,000 births, the casts apart.
void BM_DrawShuffleControl(benchmark::State& state) {
    std::vector<tavrel::TChartRequest> births;
    for (int i = 0; i < 1000; ++i) births.push_back(SampleCase(i).request);
    for (auto _ : state) {
        // The generator is reseeded with 1 on every pass, so each pass draws the same moments.
        std::mt19937 random(1);
        benchmark::DoNotOptimize(
            tavrel::DrawControlMoments(tavrel::ControlKind::kShuffle, births, 10000, random));
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_DrawShuffleControl)->Unit(benchmark::kMillisecond);

// A star × mansion grid of 100,000 cases against 10,000 control charts, with the p-values,
// intervals and q-values of its 392 cells.
void BM_MansionGridHundredThousandCases(benchmark::State& state) {
    std::vector<tavrel::TRecordData> births;
    std::vector<const tavrel::TChartRequest*> requests;
    for (int i = 0; i < 1000; ++i) births.push_back(SampleCase(i));
    for (const tavrel::TRecordData& birth : births) requests.push_back(&birth.request);
    std::vector<tavrel::TChartFeatures> features;
    std::vector<std::uint8_t> cast;
    tavrel::ParallelCaster(tavrel::DefaultChartConfiguration(), 0).Cast(requests, features, cast);
    std::vector<const tavrel::TChartFeatures*> group;
    std::vector<const tavrel::TChartFeatures*> control;
    for (std::size_t i = 0; i < 100000; ++i) group.push_back(&features[i % features.size()]);
    // Because 7 and 1000 share no factor, every 1,000 consecutive control picks use each feature
    // once; for example, i = 143 gives 1001 % 1000 = 1.
    for (std::size_t i = 0; i < 10000; ++i) control.push_back(&features[(i * 7) % features.size()]);
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            tavrel::BuildFeatureGrid(tavrel::GridKind::kMansions, group, control));
    }
    // 110,000 is the 100,000 group charts plus the 10,000 control charts.
    state.SetItemsProcessed(state.iterations() * 110000);
}
BENCHMARK(BM_MansionGridHundredThousandCases)->Unit(benchmark::kMillisecond);

}  // namespace
