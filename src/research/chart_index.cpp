/*
 * Keeps a table of chart features per settings key in the case store in step with the stored
 * cases, and reads it back as a TChartIndex. RefreshChartIndex drops rows of other settings and of
 * deleted cases in one write transaction, collects the stale cases in a read transaction, then
 * casts them in chunks on a ParallelCaster and writes each chunk in its own write transaction
 * after rechecking every case. Cases rewritten while cast are cast again, for at most
 * kRecastRounds rounds. ReadChartIndex decodes the current rows, and LoadChartIndex refreshes only
 * when some case lacks one; CastIndexInMemory ignores the stored rows.
 */
#include "research/chart_index.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <unordered_map>

#include "research/parallel_casts.h"

namespace tavrel {

namespace {

// Cases cast between two commits: small enough that progress moves and a cancel keeps most of
// the work, large enough that the commits cost little.
constexpr std::size_t kChunk = 1024;
// Rounds of casting again the cases changed while they were cast: another process rewriting
// the same case faster than it can be cast leaves it without a row for the next refresh.
constexpr int kRecastRounds = 4;

// The raw bytes of the struct, which is fixed size and without pointers; ReadChartIndex copies
// them back with memcpy.
std::string FeatureBytes(const TChartFeatures& features) {
    return std::string(reinterpret_cast<const char*>(&features), sizeof features);
}

// A row holds a chart's bytes, or none for a case that cannot be cast; anything else was damaged.
bool WellFormed(std::string_view features) {
    // For example a 0-byte row is a case that failed to cast, and a row of exactly
    // sizeof(TChartFeatures) bytes is a chart; a row of any other length is counted as missing and
    // its case is cast again.
    return features.empty() || features.size() == sizeof(TChartFeatures);
}

// A case to cast, with the birth key computed when it was read; that key is written with its row,
// so a later edit makes the row stale.
struct Job {
    TRecordData record;
    std::string birthKey;
};

// Copies the store's last error into `message` and returns false, so callers can write `return
// Failed(...)`.
bool Failed(MRecordBase& store, std::string& message) {
    message = store.GetLastError();
    return false;
}

// The stored cases whose row is missing, damaged or made from another birth entry.
bool StaleCases(MRecordBase& store, const std::string& settings, std::vector<Job>& jobs,
                TIndexReport& report) {
    // Case id to the birth key of its row; rows with an empty key or malformed bytes stay out, so
    // their cases become jobs.
    std::unordered_map<std::int32_t, std::string> rowKeys;
    if (!store.ForEachIndexedCaseBatch(
            settings, [&](std::int32_t id, std::string_view rowKey, std::string_view features,
                          std::string_view, std::string_view) {
                if (!rowKey.empty() && WellFormed(features)) rowKeys.emplace(id, rowKey);
            })) {
        return false;
    }
    return store.ForEachCaseBatch([&](TRecordData& record) {
        ++report.cases;
        std::string key = BirthKey(record.request);
        const auto row = rowKeys.find(record.id);
        // A row is kept only if its key equals the key of the birth stored now: a case whose birth
        // hour was edited gets a new key and is cast again.
        if (row != rowKeys.end() && row->second == key) {
            ++report.kept;
        } else {
            // The record is moved into the job, since the walk does not use it afterwards.
            jobs.push_back({std::move(record), std::move(key)});
        }
        return true;
    });
}

// The rows of `jobs` whose case holds, now, the birth that was cast; a case changed since goes
// to `changed` with its new birth, a deleted one is dropped.
bool CurrentRows(MRecordBase& store, std::vector<MRecordBase::TIndexRow>& rows,
                 std::vector<Job>& changed) {
    // Runs inside the caller's write transaction. A case that cannot be read is dropped with
    // neither row nor job; the function returns true in every case.
    std::vector<MRecordBase::TIndexRow> current;
    for (MRecordBase::TIndexRow& row : rows) {
        TRecordData record;
        if (!store.ReadCaseBatch(row.id, record)) continue;
        std::string key = BirthKey(record.request);
        if (key == row.birthKey) {
            current.push_back(std::move(row));
        } else {
            changed.push_back({std::move(record), std::move(key)});
        }
    }
    rows = std::move(current);
    return true;
}

// Pointers into `jobs`, valid while `jobs` is left unchanged, which holds because CastAndWrite
// takes it const.
std::vector<const TChartRequest*> RequestsOf(const std::vector<Job>& jobs, std::size_t first,
                                             std::size_t end) {
    std::vector<const TChartRequest*> requests;
    for (std::size_t i = first; i < end; ++i) requests.push_back(&jobs[i].record.request);
    return requests;
}

// Casts `jobs` in chunks and writes each chunk's rows in a transaction of its own; `changed`
// gets the cases rewritten while they were cast.
bool CastAndWrite(MRecordBase& store, const std::string& settings, ParallelCaster& caster,
                  const std::vector<Job>& jobs, const IndexProgress& progress,
                  std::vector<Job>& changed, TIndexReport& report, std::string& message) {
    // Buffers reused across chunks; Cast fills them from index 0 for each chunk, hence `i - first`
    // below.
    std::vector<TChartFeatures> features;
    std::vector<std::uint8_t> cast;
    std::vector<std::string> reasons;
    std::vector<MRecordBase::TIndexRow> rows;
    for (std::size_t first = 0; first < jobs.size(); first += kChunk) {
        // For example 2500 jobs give the chunks [0,1024), [1024,2048) and [2048,2500).
        const std::size_t end = std::min(jobs.size(), first + kChunk);
        caster.Cast(RequestsOf(jobs, first, end), features, cast, &reasons);
        rows.clear();
        for (std::size_t i = first; i < end; ++i) {
            const bool made = cast[i - first] != 0;
            // A failed cast still gets a row, with empty features, so the case is not picked up
            // again as stale.
            rows.push_back({jobs[i].record.id, jobs[i].birthKey,
                            made ? FeatureBytes(features[i - first]) : std::string()});
        }
        if (!store.BeginBatch(MRecordBase::BatchKind::kWrite)) return Failed(store, message);
        // Where this chunk's changed cases begin, so that the search below looks only at them.
        const std::size_t before = changed.size();
        // The recheck and the write share one transaction, so each row is checked against the
        // birth stored when it is written.
        if (!CurrentRows(store, rows, changed) || !store.WriteIndexRowsBatch(settings, rows)) {
            store.CancelBatch();
            return Failed(store, message);
        }
        if (!store.EndBatch()) return Failed(store, message);
        for (std::size_t i = first; i < end; ++i) {
            if (cast[i - first] != 0) continue;
            const std::int32_t id = jobs[i].record.id;
            const bool rewritten =
                std::any_of(changed.begin() + static_cast<std::ptrdiff_t>(before), changed.end(),
                            [&](const Job& job) { return job.record.id == id; });
            // A failed case that was rewritten meanwhile is not reported, because the next round
            // casts its new birth.
            if (!rewritten) report.notCast.push_back({id, reasons[i - first]});
        }
        // Counts the rows actually written, after CurrentRows has removed the changed and deleted
        // cases.
        report.cast += rows.size();
        // Stopping counts only while chunks remain; the chunks already committed stay in the
        // store.
        if (progress && !progress(end, jobs.size()) && end < jobs.size()) {
            report.cancelled = true;
            return true;
        }
    }
    return true;
}

void AddIndexedCase(std::int32_t id, std::string_view name, std::string_view category,
                    const TChartFeatures& features, TChartIndex& index) {
    TIndexedCase& indexed = index.cases.emplace_back();
    indexed.id = id;
    indexed.name = name;
    // An empty category is shown under kDefaultCategory.
    indexed.category = category.empty() ? std::string(kDefaultCategory) : std::string(category);
    indexed.features = features;
}

// Why each case of `ids` cannot be cast: its birth cast once more for the engine's reason.
void ExplainNotCast(MRecordBase& store, const TChartConfiguration& configuration,
                    const std::vector<std::int32_t>& ids, std::vector<TNotCast>& notCast) {
    if (ids.empty()) return;
    std::vector<TRecordData> records;
    std::vector<const TChartRequest*> requests;
    for (const std::int32_t id : ids) {
        TRecordData record;
        if (store.ReadCaseBatch(id, record)) {
            records.push_back(std::move(record));
        } else {
            // A case that cannot be read is reported with the store's error text instead of a cast
            // reason.
            notCast.push_back({id, "读取命例失败：" + store.GetLastError()});
        }
    }
    for (const TRecordData& record : records) requests.push_back(&record.request);
    std::vector<TChartFeatures> features;
    std::vector<std::uint8_t> cast;
    std::vector<std::string> reasons;
    // A single-thread caster is enough, since only the failed cases are cast here.
    ParallelCaster(configuration, 1).Cast(requests, features, cast, &reasons);
    for (std::size_t i = 0; i < records.size(); ++i) {
        // A case whose stored row says it failed but which now casts is reported with a fixed text
        // saying the index records it as uncastable.
        notCast.push_back({records[i].id, cast[i] != 0 ? "索引中记为无法排盘" : reasons[i]});
    }
}

}  // namespace

bool RefreshChartIndex(MRecordBase& store, const TChartConfiguration& configuration,
                       unsigned threads, const IndexProgress& progress, TIndexReport& report,
                       std::string& message) {
    const auto start = std::chrono::steady_clock::now();
    // The report is reset, so its counts cover this refresh only.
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
    // Both kinds of dropped rows are counted together; `rebuilt` is set when any row belonged to
    // other settings.
    report.removed = static_cast<std::size_t>(otherSettings + deletedCases);
    report.rebuilt = otherSettings > 0;

    std::vector<Job> jobs;
    if (!store.BeginBatch(MRecordBase::BatchKind::kRead)) return Failed(store, message);
    const bool read = StaleCases(store, settings, jobs, report);
    // The read transaction is closed whether or not the walk succeeded.
    store.EndBatch();
    if (!read) return Failed(store, message);

    ParallelCaster caster(configuration, threads);
    // Each round casts only the cases changed in the previous one: if round 0 finds 3 cases
    // rewritten, round 1 casts those 3. Cases still changing after the last round keep no current
    // row until a later refresh.
    for (int round = 0; round < kRecastRounds && !jobs.empty() && !report.cancelled; ++round) {
        std::vector<Job> changed;
        if (!CastAndWrite(store, settings, caster, jobs, progress, changed, report, message)) {
            return false;
        }
        jobs = std::move(changed);
    }
    // Only failures among the cases cast in this refresh are counted, not older failed rows.
    report.failed = report.notCast.size();
    report.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return true;
}

bool ReadChartIndex(MRecordBase& store, const TChartConfiguration& configuration,
                    TChartIndex& index, std::string& message) {
    const std::string settings = FeatureSettingsKey(configuration);
    index = {};
    std::vector<std::int32_t> failed;
    if (!store.BeginBatch(MRecordBase::BatchKind::kRead)) return Failed(store, message);
    bool read = store.ForEachIndexedCaseBatch(
        settings, [&](std::int32_t id, std::string_view rowKey, std::string_view features,
                      std::string_view name, std::string_view category) {
            // A case with an empty row key or malformed bytes counts as missing and goes into
            // neither list.
            if (rowKey.empty() || !WellFormed(features)) {
                ++index.missing;
            } else if (features.empty()) {
                failed.push_back(id);
            } else {
                TChartFeatures chart;
                // Copied into an aligned local, since the row's bytes carry no alignment for
                // TChartFeatures.
                std::memcpy(&chart, features.data(), sizeof chart);
                AddIndexedCase(id, name, category, chart, index);
            }
        });
    // The failed cases are cast again inside the same read transaction.
    if (read) ExplainNotCast(store, configuration, failed, index.notCast);
    store.EndBatch();
    // True on success; otherwise the store's error is copied into `message`.
    return read || Failed(store, message);
}

bool LoadChartIndex(MRecordBase& store, const TChartConfiguration& configuration, unsigned threads,
                    const IndexProgress& progress, TIndexReport& report, TChartIndex& index,
                    std::string& message) {
    report = {};
    if (!ReadChartIndex(store, configuration, index, message)) return false;
    // The index is refreshed and read again only when some case has no current row; a cancelled
    // refresh still returns true and leaves `missing` above zero.
    if (index.missing == 0) return true;
    return RefreshChartIndex(store, configuration, threads, progress, report, message) &&
           ReadChartIndex(store, configuration, index, message);
}

bool CastIndexInMemory(MRecordBase& store, const TChartConfiguration& configuration,
                       unsigned threads, const IndexProgress& progress, TChartIndex& index,
                       std::string& message) {
    index = {};
    std::vector<TRecordData> records;
    if (!store.BeginBatch(MRecordBase::BatchKind::kRead)) return Failed(store, message);
    // Every stored case is held in memory, so the read transaction is closed before any casting.
    const bool read = store.ForEachCaseBatch([&](TRecordData& record) {
        records.push_back(std::move(record));
        return true;
    });
    store.EndBatch();
    if (!read) return Failed(store, message);
    ParallelCaster caster(configuration, threads);
    std::vector<TChartFeatures> features;
    std::vector<std::uint8_t> cast;
    std::vector<std::string> reasons;
    for (std::size_t first = 0; first < records.size(); first += kChunk) {
        const std::size_t end = std::min(records.size(), first + kChunk);
        std::vector<const TChartRequest*> requests;
        for (std::size_t i = first; i < end; ++i) requests.push_back(&records[i].request);
        caster.Cast(requests, features, cast, &reasons);
        for (std::size_t i = first; i < end; ++i) {
            const TRecordData& record = records[i];
            if (cast[i - first] != 0) {
                // The name comes from the birth entry and the category from the record's
                // className.
                AddIndexedCase(record.id, record.request.name, record.className,
                               features[i - first], index);
            } else {
                index.notCast.push_back({record.id, reasons[i - first]});
            }
        }
        // Stopping returns false with a stop message, and `index` keeps only the chunks cast so
        // far.
        if (progress && !progress(end, records.size()) && end < records.size()) {
            message = "已停止。";
            return false;
        }
    }
    return true;
}

}  // namespace tavrel
