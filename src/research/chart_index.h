#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "chart/load_settings.h"
#include "records/case_store.h"
#include "research/chart_features.h"

namespace tavrel {

// A stored case without a chart, and why: said wherever searches and statistics leave it out.
struct TNotCast {
    std::int32_t id;
    std::string reason;
};

// What a refresh of the chart index did.
struct TIndexReport {
    std::size_t cases = 0;    // stored cases
    std::size_t kept = 0;     // rows still current
    std::size_t cast = 0;     // rows made or remade
    std::size_t removed = 0;  // rows of deleted cases or other settings
    std::size_t failed = 0;   // cases whose chart cannot be cast (their rows say so)
    bool rebuilt = false;     // the settings had changed: every row was remade
    bool cancelled = false;   // stopped by the progress callback; what was written stays
    double seconds = 0;
    std::vector<TNotCast> notCast;  // the cases cast in this refresh that failed
};

// Called on the refreshing thread after every chunk written; false stops the refresh.
using IndexProgress = std::function<bool(std::size_t done, std::size_t total)>;

// Brings the store's chart index up to date with its cases under `configuration`, one value for
// the whole refresh, whose key every row written carries: casts every case without a current row
// (none, made from another birth, or damaged) on `threads` worker threads (0: every core) and
// writes the rows in chunks. A row is written only if its case still holds, in the writing
// transaction, the birth that was cast; a case changed meanwhile is cast again. False with
// `message` when the store cannot be read or written.
bool RefreshChartIndex(MRecordBase& store, const TChartConfiguration& configuration,
                       unsigned threads, const IndexProgress& progress, TIndexReport& report,
                       std::string& message);

// One indexed case with what a result list shows of it.
struct TIndexedCase {
    std::int32_t id;
    std::string name;
    std::string category;
    TChartFeatures features;
};

// The index as searches and statistics see it: the charts of the stored cases, and every stored
// case left out with its reason.
struct TChartIndex {
    std::vector<TIndexedCase> cases;
    std::vector<TNotCast> notCast;
    std::size_t missing = 0;  // stored cases without a current row, so in neither list
};

// The current rows of the index under `configuration`: cases with a chart, cases that cannot be
// cast (cast once more to say why) and the count of those with no current row.
bool ReadChartIndex(MRecordBase& store, const TChartConfiguration& configuration,
                    TChartIndex& index, std::string& message);

// The index, refreshed first when some stored case has no current row.
bool LoadChartIndex(MRecordBase& store, const TChartConfiguration& configuration, unsigned threads,
                    const IndexProgress& progress, TIndexReport& report, TChartIndex& index,
                    std::string& message);

// Every stored case cast under `configuration` in memory, the store's own index untouched: for
// a study under settings other than those the index is kept under.
bool CastIndexInMemory(MRecordBase& store, const TChartConfiguration& configuration,
                       unsigned threads, const IndexProgress& progress, TChartIndex& index,
                       std::string& message);

}  // namespace tavrel
