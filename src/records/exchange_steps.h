#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "records/case_exchange.h"
#include "records/case_store.h"

namespace tavrel {

// A scratch file or folder of one run, removed when the run leaves it behind.
class Scratch {
  public:
    explicit Scratch(std::string path = {}) : path_(std::move(path)) {}
    ~Scratch();
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;

    const std::string& Path() const { return path_; }
    // The scratch has been put in place under another name: nothing to remove.
    void Release();

  private:
    std::string path_;
};

std::string JoinedPath(const std::string& folder, std::string_view name);

// Opens a database file that is not the store's own and reads every case of it: how a copy is
// checked before it takes the place of the user's data. The number of cases, or -1 when the file
// is damaged, of another type, or cannot be read.
std::int64_t CheckedCaseCount(const std::string& databasePath, const std::string& programFolder);

// Writes "<prefix>N％" each time the share of copied cases reaches a new multiple of ten.
class ProgressMeter {
  public:
    ProgressMeter(const ProgressTextFn& sink, std::string_view prefix, std::int32_t total)
        : sink_(sink), prefix_(prefix), total_(total) {}

    void Copied(std::int32_t copied);
    void Done();

  private:
    const ProgressTextFn& sink_;
    std::string prefix_;
    std::int32_t total_;
    std::int64_t last_ = -1;
};

// Adds the events of case `from` of `source` to case `to` of `target` (both inside their
// batches): how a case's events follow it to a new id. False with `error` saying why.
bool CopyCaseEvents(MRecordBase& source, std::int32_t from, MRecordBase& target, std::int32_t to,
                    std::string& error);

// Fills the new database at `scratchPath` (a scratch file of this run) with the cases of `source`
// that `take` accepts, in id order, as ids 1, 2, 3 …, with their events and the categories they
// use; then reads every case back from the file. The number of cases, or -1 with `error` saying
// why.
int WriteCheckedCopy(MRecordBase& source, const std::string& scratchPath,
                     const std::string& programFolder,
                     const std::function<bool(const TRecordData& record)>& take,
                     ProgressMeter& meter, std::string& error);

}  // namespace tavrel
