#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "records/journal_file.h"

namespace tavrel {

// What a run that copies or replaces a whole store (import, export, backup, restore, reorganise,
// deleting everything) would leave behind should it die: its scratch files and folders, beside
// the store or in a folder the user chose, and for a restore or a deletion, the swap of the
// comment folder and the database file that is halfway done. A journal beside the database (see
// JournalFile) names each scratch before it is made and the swap before its first rename; the next
// Open of the database finds the journals of runs that died, completes a swap whose database step
// was taken and undoes one whose was not, then removes their scratch. The conversion of the old
// case file records the same way where the file waits while its cases are committed.
class RunJournal {
  public:
    RunJournal() = default;
    ~RunJournal() { Finish(); }
    RunJournal(const RunJournal&) = delete;
    RunJournal& operator=(const RunJournal&) = delete;

    // `operation` names the command to another process that waits for a swap to be repaired.
    // False when no journal can be made beside the database (a store on a read-only medium):
    // an operation that only reads the store may go on without, its scratch then unlisted.
    bool Start(const std::string& databasePath, std::string_view operation);

    // A new empty scratch file or folder named `prefix` plus a unique suffix in `folder`: its full
    // path, or nothing when it cannot be made.
    std::optional<std::string> ScratchFile(const std::string& folder, std::string_view prefix);
    std::optional<std::string> ScratchFolder(const std::string& folder, std::string_view prefix);
    // A free scratch name that a rename will take (nothing is made).
    std::optional<std::string> ScratchName(const std::string& folder, std::string_view prefix);

    // The comment folder goes to `aside` (empty when there is none), `staged` takes its place
    // (empty: nothing does, as when everything is deleted), and the database step decides: the
    // rename of `stagedDatabase` over the database, or, when that is empty, its removal.
    struct Swap {
        std::string comments;
        std::string aside;
        std::string staged;
        std::string stagedDatabase;
    };
    // Records the swap on the disk before its first rename; false when it cannot.
    bool BeginSwap(const Swap& swap);
    // The swap is complete, or wholly undone; false when that could not be recorded (the next
    // Open then judges the swap itself, by the database step, and the staged database must stay
    // for it to do so).
    bool EndSwap();
    bool SwapOpen() const { return swapOpen_; }

    // The old case file waits under `aside` while its converted cases are committed; recorded on
    // the disk before the rename. Should the run die before EndSetAside, the next Open gives the
    // file its name back when the store's id counter is still below `counterAfter` (the cases
    // were not committed), else leaves it aside.
    bool SetAside(const std::string& path, const std::string& aside, std::int64_t counterAfter);
    void EndSetAside();

    // The run is over: the journal goes once every scratch it names is gone and no swap is
    // open; otherwise it stays for the next Open to finish.
    void Finish();

  private:
    // Adds an entry when there is a journal.
    bool List(std::string_view line);
    std::optional<std::string> Scratch(const std::string& folder, std::string_view prefix,
                                       bool (*make)(const std::string& path));

    JournalFile file_;
    std::vector<std::string> scratch_;
    bool swapOpen_ = false;
    bool asideOpen_ = false;
};

// Finishes the swaps of the dead runs on this database and removes their scratch.
void ReclaimDeadRuns(const std::string& databasePath);

}  // namespace tavrel
