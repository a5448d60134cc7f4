#include "records/exchange_steps.h"

#include <filesystem>

#include "platform/file_util.h"

namespace tavrel {

namespace fs = std::filesystem;

Scratch::~Scratch() {
    if (path_.empty()) return;
    RemoveTree(path_);
    // A scratch database whose transaction failed may have left its rollback journal.
    RemovePath(path_ + "-journal");
}

std::string FolderOfFile(const std::string& path) {
    const fs::path folder = fs::path(path).parent_path();
    return folder.empty() ? "." : folder.string();
}

std::string JoinedPath(const std::string& folder, std::string_view name) {
    return (fs::path(folder) / fs::path(std::string(name))).string();
}

std::int64_t CheckedCaseCount(const std::string& databasePath, const std::string& programFolder) {
    MRecordBase probe;
    if (probe.Open(databasePath, programFolder, false) != 0 || !probe.IsBaseType(kBaseType)) {
        return -1;
    }
    std::int64_t count = 0;
    const bool read = probe.ForEachCaseBatch([&](TRecordData&) {
        ++count;
        return true;
    });
    return read ? count : -1;
}

void ProgressMeter::Copied(std::int32_t copied) {
    if (!sink_ || total_ <= 0) return;
    const std::int64_t percent = static_cast<std::int64_t>(copied) * 100 / total_;
    if (percent % 10 != 0 || percent == last_) return;
    last_ = percent;
    sink_(prefix_ + std::to_string(percent) + "％");
}

void ProgressMeter::Done() {
    if (sink_) sink_(prefix_ + "100％");
}

}  // namespace tavrel
