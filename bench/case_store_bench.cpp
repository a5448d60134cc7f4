/*
 * Measures the case store on 100000 generated records in three ways: one write batch of inserts, a
 * read of every id inside one batch, and one walk over every case through ForEachCaseBatch. Each
 * benchmark opens a store inside a ScratchFolder. The insert benchmark builds a new folder and
 * store on every iteration with timing paused, so only InsertAll is timed. The two read benchmarks
 * fill the store once before their loop and then read it again on each iteration. Calls whose
 * names end in Batch sit between BeginBatch and EndBatch.
 */
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "records/case_store.h"
#include "support/scratch_folder.h"

namespace {

using tavrel::bench::ScratchFolder;

constexpr int kCases = 100000;

// Each field varies with i under its own modulus, so the records differ. For i = 1234: name suffix
// 234, year 1934, month 11, day 3, hour 10, minute 34, isMale 0. The day stays at 28 or below, so
// every month is valid.
tavrel::TRecordData SampleCase(int i) {
    tavrel::TRecordData record;
    tavrel::TChartRequest& r = record.request;
    r.name = "张三" + std::to_string(i % 1000);
    r.year = static_cast<std::int16_t>(1900 + i % 200);
    r.month = static_cast<std::int16_t>(1 + i % 12);
    r.day = static_cast<std::int16_t>(1 + i % 28);
    r.hour = static_cast<std::int16_t>(i % 24);
    r.minute = static_cast<std::int16_t>(i % 60);
    r.zone = 8;
    r.isMale = static_cast<std::uint8_t>(i % 2);
    r.provinceIndex = 3;
    r.cityIndex = 7;
    r.longitude = 116.4f;
    r.latitude = 39.9f;
    r.placeText = "北京市海淀区";
    record.className = "家人";
    record.remarkText = "命主的评语，有几句话。It's a comment.";
    // The remark file name follows the record's name, with the same fixed suffix on every record.
    record.remarkFile = r.name + "_198005061230";
    return record;
}

void InsertAll(tavrel::MRecordBase& store) {
    store.BeginBatch(tavrel::MRecordBase::BatchKind::kWrite);
    for (int i = 0; i < kCases; ++i) {
        tavrel::TRecordData record = SampleCase(i);
        store.InsertCaseBatch(record);
    }
    store.EndBatch();
}

void BM_InsertCasesInOneBatch(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        ScratchFolder folder;
        tavrel::MRecordBase store;
        store.Open(folder.Database(), folder.Path(), false);
        state.ResumeTiming();
        InsertAll(store);
        state.PauseTiming();
        // The id check runs with timing paused, so it adds nothing to the measured time.
        if (store.GetLastId() != kCases) state.SkipWithError("not every case was inserted");
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kCases);
}
BENCHMARK(BM_InsertCasesInOneBatch)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ReadCasesInOneBatch(benchmark::State& state) {
    ScratchFolder folder;
    tavrel::MRecordBase store;
    store.Open(folder.Database(), folder.Path(), false);
    InsertAll(store);
    for (auto _ : state) {
        int read = 0;
        store.BeginBatch();
        // Ids 1 through GetLastId are read; the check below expects exactly kCases successful
        // reads, so the store must hold no other rows.
        for (std::int32_t id = 1; id <= store.GetLastId(); ++id) {
            tavrel::TRecordData record;
            if (store.ReadCaseBatch(id, record)) ++read;
        }
        store.EndBatch();
        if (read != kCases) state.SkipWithError("not every case was read");
    }
    state.SetItemsProcessed(state.iterations() * kCases);
}
BENCHMARK(BM_ReadCasesInOneBatch)->Unit(benchmark::kMillisecond)->Iterations(3);

// What db list, the tree and the searches do: one query over the rows that exist.
void BM_ReadEveryCaseInOneQuery(benchmark::State& state) {
    ScratchFolder folder;
    tavrel::MRecordBase store;
    store.Open(folder.Database(), folder.Path(), false);
    InsertAll(store);
    for (auto _ : state) {
        int read = 0;
        // Counts each record handed to the callback, without reading it.
        store.ForEachCaseBatch([&](tavrel::TRecordData&) {
            ++read;
            return true;
        });
        if (read != kCases) state.SkipWithError("not every case was read");
    }
    state.SetItemsProcessed(state.iterations() * kCases);
}
BENCHMARK(BM_ReadEveryCaseInOneQuery)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
