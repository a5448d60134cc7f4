/*
 * Builds a checked copy of case data. WriteCheckedCopy copies the accepted cases and their events
 * into a fresh scratch database inside one write batch, then reopens the file and confirms the
 * case count before it is used. Scratch removes a run's file or folder and the database's side
 * files when it is destroyed, unless Release was called after the file was put in place.
 * ProgressMeter turns running copy counts into percentage texts for a sink the caller supplies.
 */
#include "records/exchange_steps.h"

#include <filesystem>

#include "platform/file_util.h"
#include "records/case_names.h"

namespace tavrel {

namespace fs = std::filesystem;

Scratch::~Scratch() {
    // An empty path means there is nothing to remove, which is also the state after Release.
    if (path_.empty()) return;
    RemoveTree(path_);
    // A scratch database whose transaction failed may have left its rollback journal; every
    // database opened leaves its lock file.
    RemovePath(path_ + "-journal");
    RemovePath(path_ + ".lock");
}

void Scratch::Release() {
    // The lock file keeps the scratch name, so it is removed here even though the database itself
    // is kept.
    RemovePath(path_ + ".lock");
    path_.clear();
}

std::string JoinedPath(const std::string& folder, std::string_view name) {
    return (fs::path(folder) / fs::path(std::string(name))).string();
}

std::int64_t CheckedCaseCount(const std::string& databasePath, const std::string& programFolder) {
    MRecordBase probe;
    // A failed opening or a database of another base type gives -1 before any case is read.
    if (probe.OpenCopy(databasePath, programFolder) != 0 || !probe.IsBaseType(kBaseType)) {
        return -1;
    }
    std::int64_t count = 0;
    const bool read = probe.ForEachCaseBatch([&](TRecordData&) {
        ++count;
        return true;
    });
    // A read that fails partway gives -1, so a partial count is never returned.
    return read ? count : -1;
}

void ProgressMeter::Copied(std::int32_t copied) {
    if (!sink_ || total_ <= 0) return;
    // Example: copying 4 of 37 gives 400 / 37 = 10, so "…10％" is sent. last_ stops a repeat when
    // several counts land on the same multiple, e.g. copies 1 and 2 of 300 both give 0.
    const std::int64_t percent = static_cast<std::int64_t>(copied) * 100 / total_;
    if (percent % 10 != 0 || percent == last_) return;
    last_ = percent;
    sink_(prefix_ + std::to_string(percent) + "％");
}

void ProgressMeter::Done() {
    // Sends 100％ whatever Copied last sent, so it can repeat the final value Copied already sent.
    if (sink_) sink_(prefix_ + "100％");
}

bool CopyCaseEvents(MRecordBase& source, std::int32_t from, MRecordBase& target, std::int32_t to,
                    std::string& error) {
    std::vector<TCaseEvent> events;
    if (!source.ReadCaseEvents(from, events)) {
        error = source.GetLastError();
        return false;
    }
    for (TCaseEvent& event : events) {
        // Each event is pointed at the new id before it is added. The first failed add stops the
        // loop, and the events added so far remain in the target's batch.
        event.caseId = to;
        if (!target.AddCaseEvent(event)) {
            error = target.GetLastError();
            return false;
        }
    }
    return true;
}

int WriteCheckedCopy(MRecordBase& source, const std::string& scratchPath,
                     const std::string& programFolder,
                     const std::function<bool(const TRecordData& record)>& take,
                     ProgressMeter& meter, std::string& error) {
    int count = 0;
    {
        MRecordBase copy;
        if (copy.Open(scratchPath, programFolder, false) != 0 ||
            !copy.BeginBatch(MRecordBase::BatchKind::kWrite)) {
            error = copy.GetLastError();
            return -1;
        }
        // One read transaction of the source: each case's events as they stand with the case.
        if (!source.BeginBatch()) {
            copy.CancelBatch();
            error = source.GetLastError();
            return -1;
        }
        std::vector<std::string> categories;
        std::string failure;
        const bool read = source.ForEachCaseBatch([&](TRecordData& record) {
            // A case that take rejects returns true, so the walk goes on to the next case.
            if (!take(record)) return true;
            // The source id is kept because InsertCaseBatch gives the record its id in the copy,
            // which then serves as the target id.
            const std::int32_t sourceId = record.id;
            if (copy.InsertCaseBatch(record) == -1) {
                failure = copy.GetLastError();
                return false;
            }
            if (!CopyCaseEvents(source, sourceId, copy, record.id, failure)) return false;
            ++count;
            // Categories are collected once each, in order of first use, for WriteCategories.
            if (!ContainsName(categories, record.className)) {
                categories.push_back(record.className);
            }
            meter.Copied(count);
            return true;
        });
        // The source's read batch is closed whether or not the copy succeeded.
        source.EndBatch();
        if (!read || !copy.WriteCategories(categories) || !copy.EndBatch()) {
            copy.CancelBatch();
            // The error prefers a failure recorded inside the callback, then the source's read
            // error, then the copy's error. A generic message covers an empty one.
            error = !failure.empty() ? failure
                    : !read          ? source.GetLastError()
                                     : copy.GetLastError();
            if (error.empty()) error = "无法保存案例！";
            return -1;
        }
    }
    // Reading the file back through a fresh opening proves every written case can be read. A
    // mismatch, or -1, fails the whole copy.
    if (CheckedCaseCount(scratchPath, programFolder) != count) {
        error = "无法保存案例！";
        return -1;
    }
    return count;
}

}  // namespace tavrel
