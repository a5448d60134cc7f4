#include "research/chart_index.h"

#include <chrono>
#include <cstring>
#include <unordered_map>

#include "research/parallel_casts.h"

namespace tavrel {

namespace {

// Cases cast between two commits: small enough that progress moves and a cancel keeps most of
// the work, large enough that the commits cost little.
constexpr std::size_t kChunk = 1024;

std::string FeatureBytes(const TChartFeatures& features) {
    return std::string(reinterpret_cast<const char*>(&features), sizeof features);
}

struct Job {
    TRecordData record;
    std::string birthKey;
};

bool Failed(MRecordBase& store, std::string& message) {
    message = store.GetLastError();
    return false;
}

// The stored cases whose row is missing or made from another birth entry.
bool StaleCases(MRecordBase& store, const std::string& settings, std::vector<Job>& jobs,
                TIndexReport& report) {
    std::unordered_map<std::int32_t, std::string> rowKeys;
    if (!store.ForEachIndexedCaseBatch(
            settings, [&](std::int32_t id, std::string_view rowKey, std::string_view,
                          std::string_view, std::string_view) {
                if (!rowKey.empty()) rowKeys.emplace(id, rowKey);
            })) {
        return false;
    }
    return store.ForEachCaseBatch([&](TRecordData& record) {
        ++report.cases;
        std::string key = BirthKey(record.request);
        const auto row = rowKeys.find(record.id);
        if (row != rowKeys.end() && row->second == key) {
            ++report.kept;
        } else {
            jobs.push_back({std::move(record), std::move(key)});
        }
        return true;
    });
}

}  // namespace

bool RefreshChartIndex(MRecordBase& store, const TChartConfiguration& configuration,
                       unsigned threads, const IndexProgress& progress, TIndexReport& report,
                       std::string& message) {
    const auto start = std::chrono::steady_clock::now();
    report = {};
    const std::string settings = FeatureSettingsKey(configuration);
    std::int64_t otherSettings = 0;
    std::int64_t deletedCases = 0;
    if (!store.BeginBatch(MRecordBase::BatchKind::kWrite)) return Failed(store, message);
    if (!store.DropStaleIndexRowsBatch(settings, otherSettings, deletedCases)) {
        store.CancelBatch();
        return Failed(store, message);
    }
    if (!store.EndBatch()) return Failed(store, message);
    report.removed = static_cast<std::size_t>(otherSettings + deletedCases);
    report.rebuilt = otherSettings > 0;

    std::vector<Job> jobs;
    if (!store.BeginBatch(MRecordBase::BatchKind::kRead)) return Failed(store, message);
    const bool read = StaleCases(store, settings, jobs, report);
    store.EndBatch();
    if (!read) return Failed(store, message);

    ParallelCaster caster(configuration, threads);
    std::vector<const TChartRequest*> requests;
    std::vector<TChartFeatures> features;
    std::vector<std::uint8_t> cast;
    std::vector<MRecordBase::TIndexRow> rows;
    for (std::size_t first = 0; first < jobs.size(); first += kChunk) {
        const std::size_t end = std::min(jobs.size(), first + kChunk);
        requests.clear();
        for (std::size_t i = first; i < end; ++i) requests.push_back(&jobs[i].record.request);
        caster.Cast(requests, features, cast);
        rows.clear();
        for (std::size_t i = first; i < end; ++i) {
            const bool made = cast[i - first] != 0;
            rows.push_back({jobs[i].record.id, jobs[i].birthKey,
                            made ? FeatureBytes(features[i - first]) : std::string()});
            if (!made) report.failedIds.push_back(jobs[i].record.id);
        }
        if (!store.BeginBatch(MRecordBase::BatchKind::kWrite)) return Failed(store, message);
        if (!store.WriteIndexRowsBatch(settings, rows)) {
            store.CancelBatch();
            return Failed(store, message);
        }
        if (!store.EndBatch()) return Failed(store, message);
        report.cast += end - first;
        if (progress && !progress(end, jobs.size()) && end < jobs.size()) {
            report.cancelled = true;
            break;
        }
    }
    report.failed = report.failedIds.size();
    report.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return true;
}

bool ReadChartIndex(MRecordBase& store, const TChartConfiguration& configuration,
                    std::vector<TIndexedCase>& cases, std::size_t& missing, std::string& message) {
    const std::string settings = FeatureSettingsKey(configuration);
    cases.clear();
    missing = 0;
    if (!store.BeginBatch(MRecordBase::BatchKind::kRead)) return Failed(store, message);
    const bool read = store.ForEachIndexedCaseBatch(
        settings, [&](std::int32_t id, std::string_view rowKey, std::string_view features,
                      std::string_view name, std::string_view category) {
            if (rowKey.empty()) {
                ++missing;
                return;
            }
            if (features.size() != sizeof(TChartFeatures)) return;
            TIndexedCase& indexed = cases.emplace_back();
            indexed.id = id;
            indexed.name = name;
            indexed.category =
                category.empty() ? std::string(kDefaultCategory) : std::string(category);
            std::memcpy(&indexed.features, features.data(), sizeof indexed.features);
        });
    store.EndBatch();
    return read || Failed(store, message);
}

}  // namespace tavrel
