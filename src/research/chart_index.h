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
    std::vector<std::int32_t> failedIds;
};

// Called on the refreshing thread after every chunk written; false stops the refresh.
using IndexProgress = std::function<bool(std::size_t done, std::size_t total)>;

// Brings the store's chart index up to date with its cases under `configuration`, one value for
// the whole refresh, whose key every row written carries: casts every case without a current row on
// `threads` worker threads (0: every core) and writes the rows in chunks. False with `message` when
// the store cannot be read or written.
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

// The current rows of the index under `configuration`, cases that cannot be cast
// left out; `missing` counts the stored cases that have no current row.
bool ReadChartIndex(MRecordBase& store, const TChartConfiguration& configuration,
                    std::vector<TIndexedCase>& cases, std::size_t& missing, std::string& message);

}  // namespace tavrel
