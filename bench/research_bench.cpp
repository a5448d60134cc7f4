#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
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
    explicit SampleStore(int count) {
        store.Open(folder.Database(), folder.Path(), false);
        store.BeginBatch(tavrel::MRecordBase::BatchKind::kWrite);
        for (int i = 0; i < count; ++i) {
            tavrel::TRecordData record = SampleCase(i);
            store.InsertCaseBatch(record);
        }
        store.EndBatch();
    }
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
        state.PauseTiming();
        tavrel::IniFile(settings).WriteInteger("tavrel", "mgong", method);
        method = 1 - method;
        state.ResumeTiming();
        tavrel::TIndexReport report;
        std::string message;
        if (!tavrel::RefreshChartIndex(store, tavrel::LoadSettingsFile(settings), 0, nullptr,
                                       report, message) ||
            report.cast != kCases) {
            state.SkipWithError("not every case was indexed");
        }
    }
    state.SetItemsProcessed(state.iterations() * kCases);
}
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
    tavrel::ParallelCaster(tavrel::LoadSettingsFile(settings), 0).Cast(requests, features, cast);
    std::vector<tavrel::MRecordBase::TIndexRow> rows;
    for (int id = 1; id <= kCases; ++id) {
        const tavrel::TChartFeatures& chart = features[static_cast<std::size_t>(id % 1000)];
        rows.push_back(
            {id, "key", std::string(reinterpret_cast<const char*>(&chart), sizeof chart)});
    }
    store.BeginBatch(tavrel::MRecordBase::BatchKind::kWrite);
    store.WriteIndexRowsBatch(tavrel::FeatureSettingsKey(tavrel::LoadSettingsFile(settings)), rows);
    store.EndBatch();
    const tavrel::TXiangRelate aspects = tavrel::LoadSettingsFile(settings).aspects;
    std::vector<tavrel::TFeatureCondition> conditions;
    std::string message;
    tavrel::ParseConditions({"太阳 在 命宫", "日干 = 甲"}, aspects, conditions, message);
    for (auto _ : state) {
        std::vector<tavrel::TIndexedCase> cases;
        std::size_t missing = 0;
        if (!tavrel::ReadChartIndex(store, tavrel::LoadSettingsFile(settings), cases, missing,
                                    message) ||
            cases.size() != kCases) {
            state.SkipWithError("the index was not read");
        }
        benchmark::DoNotOptimize(tavrel::SearchCases(cases, conditions, ""));
    }
    state.SetItemsProcessed(state.iterations() * kCases);
}
BENCHMARK(BM_SearchHundredThousandCases)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
