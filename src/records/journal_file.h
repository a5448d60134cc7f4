#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tavrel {

// A small file a run keeps beside a database while something it does would need finishing or
// undoing should it die: one line per entry, appended as the run goes. The run holds an advisory
// lock (flock) on the file while it lives, so a journal whose lock can be taken belongs to a run
// that died, whoever finds it (another process, or this one at its next opening of the store).
class JournalFile {
  public:
    JournalFile() = default;
    ~JournalFile() { Close(); }
    JournalFile(const JournalFile&) = delete;
    JournalFile& operator=(const JournalFile&) = delete;

    // Makes a new journal "<folder>/<prefix><unique suffix>" holding `header` (whole lines),
    // locked and flushed to the disk; false when it cannot be made.
    bool Create(const std::string& folder, std::string_view prefix, std::string_view header);
    // Appends one line (without its line end); with `sync`, flushed to the disk before returning.
    bool Append(std::string_view line, bool sync = false);
    // The run is done with it: the journal goes, then its lock.
    bool Remove();
    // The run leaves it for the next opening to finish: only the lock goes.
    void Close();

    bool Open() const { return fd_ >= 0; }
    const std::string& Path() const { return path_; }

  private:
    int fd_ = -1;
    std::string path_;
};

// The whole lines of a journal.
using JournalLines = std::vector<std::string_view>;

// Hands the lines of every journal in `folder` named `prefix`… whose run has died to `reclaim`,
// holding the journal's lock meanwhile; `append` adds a line to that journal (a step of the
// reclaim done). The journal is removed when `reclaim` returns true, else it stays for later.
using JournalAppendFn = std::function<bool(std::string_view line)>;
void ReclaimDeadJournals(
    const std::string& folder, std::string_view prefix,
    const std::function<bool(const JournalLines& lines, const JournalAppendFn& append)>& reclaim);

}  // namespace tavrel
