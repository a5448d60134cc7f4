#include "records/run_journal.h"

#include <cerrno>
#include <charconv>
#include <filesystem>
#include <set>

#include "platform/file_util.h"
#include "records/comment_files.h"
#include "records/sqlite_connection.h"
#include "records/store_lock.h"

namespace tavrel {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kPrefix = ".tavrel-run-";
constexpr std::string_view kHeader = "tavrel run journal 1";

// Entries: a scratch path, listed before it is made; a listed name another run had taken first;
// the parts of a swap, its start (written to the disk before the first rename) and its end.
constexpr std::string_view kScratch = "scratch ";
constexpr std::string_view kDropped = "drop ";
constexpr std::string_view kSwapComments = "swap-comments ";
constexpr std::string_view kSwapAside = "swap-aside ";
constexpr std::string_view kSwapStaged = "swap-staged ";
constexpr std::string_view kSwapDatabase = "swap-database ";
constexpr std::string_view kSwapBegun = "swap";
constexpr std::string_view kSwapEnded = "swap-end";
constexpr std::string_view kAsidePath = "aside-path ";
constexpr std::string_view kAsideName = "aside-name ";
constexpr std::string_view kAsideCounter = "aside-counter ";
constexpr std::string_view kAsideBegun = "aside";
constexpr std::string_view kAsideEnded = "aside-end";

// A scratch database leaves its companions beside it.
constexpr const char* kCompanions[] = {"", "-journal", "-wal", "-shm", ".lock"};

bool ScratchLeft(const std::string& path) {
    for (const char* companion : kCompanions) {
        if (PathTaken(path + companion)) return true;
    }
    return false;
}

bool RemoveScratch(const std::string& path) {
    bool removed = true;
    for (const char* companion : kCompanions) {
        const std::string item = path + companion;
        if (PathTaken(item)) removed = RemoveTree(item) && removed;
    }
    return removed;
}

bool MakeEmptyFile(const std::string& path) { return WriteNewFile(path, ""); }

// Puts a swap of a dead run right: completed when its database step was taken, else undone.
bool RepairSwap(const std::string& database, const RunJournal::Swap& swap) {
    const bool committed =
        swap.stagedDatabase.empty() ? !PathTaken(database) : !PathTaken(swap.stagedDatabase);
    if (committed) {
        if (!swap.staged.empty() || swap.aside.empty() || !PathTaken(swap.aside)) return true;
        // Everything was deleted: the comment files go with the folder set aside, the user's
        // other files come back.
        if (!MakeFolders(swap.comments)) return false;
        bool back = true;
        for (const std::string& file : NonCommentFiles(swap.aside)) {
            const std::string to = swap.comments + "/" + fs::path(file).filename().string();
            back = (RenameNoReplace(file, to) || PathTaken(to)) && back;
        }
        return back;
    }
    if (!swap.staged.empty() && PathTaken(swap.comments) && !PathTaken(swap.staged) &&
        !RenamePath(swap.comments, swap.staged)) {
        return false;
    }
    if (swap.aside.empty() || !PathTaken(swap.aside)) return true;
    // A comment folder made meanwhile (another process that wrote a comment file after the run
    // died) joins the one set aside rather than replacing it.
    if (PathTaken(swap.comments)) {
        std::error_code error;
        for (fs::directory_iterator it(swap.comments, error), end; !error && it != end;
             it.increment(error)) {
            RenameNoReplace(it->path().string(), swap.aside + "/" + it->path().filename().string());
        }
        if (!RemovePath(swap.comments)) return false;
    }
    return RenamePath(swap.aside, swap.comments);
}

// The store's id counter, or -1 when it cannot be read.
std::int64_t IdCounter(const std::string& database) {
    SqliteConnection connection;
    TContentValues rows;
    if (!PathTaken(database) || connection.Open(database) != 0 ||
        !connection.GetTable("select cast(primaryId as integer) as counter from case_extra;", {},
                             rows) ||
        rows.empty()) {
        return -1;
    }
    std::int64_t counter = -1;
    const std::string& cell = rows.front()["counter"];
    std::from_chars(cell.data(), cell.data() + cell.size(), counter);
    return counter;
}

// Gives an old case file set aside by a dead conversion its name back, unless its cases were
// committed: then it stays aside (never removed here, as a counter moved by another process
// could be taken for the commit).
bool PutBackUnlessCommitted(const std::string& database, const std::string& path,
                            const std::string& aside, std::int64_t counterAfter) {
    if (!PathTaken(aside) || PathTaken(path)) return true;
    const std::int64_t counter = IdCounter(database);
    if (counter < 0) return false;
    return counter >= counterAfter || RenameNoReplace(aside, path);
}

std::optional<std::string> Value(std::string_view line, std::string_view key) {
    if (line.substr(0, key.size()) != key) return std::nullopt;
    return std::string(line.substr(key.size()));
}

}  // namespace

bool RunJournal::Start(const std::string& databasePath, std::string_view operation) {
    Finish();
    const std::string database = AbsolutePath(databasePath);
    return file_.Create(
        FolderOfFile(database), kPrefix,
        std::string(kHeader) + "\n" + database + "\n" + std::string(operation) + "\n");
}

std::optional<std::string> RunJournal::Scratch(const std::string& folder, std::string_view prefix,
                                               bool (*make)(const std::string& path)) {
    const std::string base = AbsolutePath(folder);
    for (int attempt = 0; attempt < 16; ++attempt) {
        std::string path = base + "/" + std::string(prefix) + UniqueSuffix();
        if (!List(std::string(kScratch) + path)) return std::nullopt;
        if (make(path)) {
            scratch_.push_back(path);
            return path;
        }
        // Listed before it was made, so that no kill can leave it unnamed; a name another run
        // had made first is taken off the list again.
        if (errno != EEXIST || !List(std::string(kDropped) + path)) return std::nullopt;
    }
    return std::nullopt;
}

bool RunJournal::List(std::string_view line) { return !file_.Open() || file_.Append(line); }

std::optional<std::string> RunJournal::ScratchFile(const std::string& folder,
                                                   std::string_view prefix) {
    return Scratch(folder, prefix, MakeEmptyFile);
}

std::optional<std::string> RunJournal::ScratchFolder(const std::string& folder,
                                                     std::string_view prefix) {
    return Scratch(folder, prefix, MakeNewFolder);
}

std::optional<std::string> RunJournal::ScratchName(const std::string& folder,
                                                   std::string_view prefix) {
    const std::string base = AbsolutePath(folder);
    for (int attempt = 0; attempt < 16; ++attempt) {
        std::string path = base + "/" + std::string(prefix) + UniqueSuffix();
        if (PathTaken(path)) continue;
        if (!List(std::string(kScratch) + path)) return std::nullopt;
        scratch_.push_back(path);
        return path;
    }
    return std::nullopt;
}

bool RunJournal::BeginSwap(const Swap& swap) {
    bool written = file_.Open() && file_.Append(std::string(kSwapComments) + swap.comments);
    if (!swap.aside.empty())
        written = written && file_.Append(std::string(kSwapAside) + swap.aside);
    if (!swap.staged.empty()) {
        written = written && file_.Append(std::string(kSwapStaged) + swap.staged);
    }
    if (!swap.stagedDatabase.empty()) {
        written = written && file_.Append(std::string(kSwapDatabase) + swap.stagedDatabase);
    }
    swapOpen_ = written && file_.Append(kSwapBegun, true);
    return swapOpen_;
}

bool RunJournal::EndSwap() {
    // An end that is not written leaves the swap to the next Open, which finds it complete or
    // undone just the same.
    if (swapOpen_ && file_.Append(kSwapEnded)) swapOpen_ = false;
    return !swapOpen_;
}

bool RunJournal::SetAside(const std::string& path, const std::string& aside,
                          std::int64_t counterAfter) {
    asideOpen_ = file_.Open() && file_.Append(std::string(kAsidePath) + AbsolutePath(path)) &&
                 file_.Append(std::string(kAsideName) + AbsolutePath(aside)) &&
                 file_.Append(std::string(kAsideCounter) + std::to_string(counterAfter)) &&
                 file_.Append(kAsideBegun, true);
    return asideOpen_;
}

void RunJournal::EndSetAside() {
    if (asideOpen_ && file_.Append(kAsideEnded)) asideOpen_ = false;
}

void RunJournal::Finish() {
    if (!file_.Open()) return;
    bool over = !swapOpen_ && !asideOpen_;
    for (const std::string& path : scratch_) over = over && !ScratchLeft(path);
    if (over) {
        file_.Remove();
    } else {
        file_.Close();
    }
    scratch_.clear();
    swapOpen_ = false;
    asideOpen_ = false;
}

void ReclaimDeadRuns(const std::string& databasePath) {
    const std::string database = AbsolutePath(databasePath);
    ReclaimDeadJournals(
        FolderOfFile(database), kPrefix,
        [&](const JournalLines& lines, const JournalAppendFn& append) {
            // A run that died before its header was whole had made nothing yet.
            if (lines.size() < 3) return true;
            if (lines[0] != kHeader || lines[1] != database) return false;
            std::vector<std::string> scratch;
            std::set<std::string, std::less<>> dropped;
            RunJournal::Swap swap;
            bool begun = false;
            bool ended = false;
            std::string asidePath;
            std::string asideName;
            std::int64_t asideCounter = 0;
            bool asideBegun = false;
            bool asideEnded = false;
            for (std::size_t i = 3; i < lines.size(); ++i) {
                const std::string_view line = lines[i];
                if (auto path = Value(line, kScratch)) {
                    scratch.push_back(std::move(*path));
                } else if (auto other = Value(line, kDropped)) {
                    dropped.insert(std::move(*other));
                } else if (auto comments = Value(line, kSwapComments)) {
                    swap.comments = std::move(*comments);
                } else if (auto aside = Value(line, kSwapAside)) {
                    swap.aside = std::move(*aside);
                } else if (auto staged = Value(line, kSwapStaged)) {
                    swap.staged = std::move(*staged);
                } else if (auto stagedDatabase = Value(line, kSwapDatabase)) {
                    swap.stagedDatabase = std::move(*stagedDatabase);
                } else if (auto from = Value(line, kAsidePath)) {
                    asidePath = std::move(*from);
                } else if (auto to = Value(line, kAsideName)) {
                    asideName = std::move(*to);
                } else if (auto counter = Value(line, kAsideCounter)) {
                    std::from_chars(counter->data(), counter->data() + counter->size(),
                                    asideCounter);
                } else if (line == kSwapBegun) {
                    begun = true;
                } else if (line == kSwapEnded) {
                    ended = true;
                } else if (line == kAsideBegun) {
                    asideBegun = true;
                } else if (line == kAsideEnded) {
                    asideEnded = true;
                }
            }
            if (asideBegun && !asideEnded &&
                (!PutBackUnlessCommitted(database, asidePath, asideName, asideCounter) ||
                 !append(kAsideEnded))) {
                return false;
            }
            if (begun && !ended) {
                // No other process uses the store while its files are put right.
                StoreLock hold;
                std::string busy;
                if (!hold.TakeExclusive(database, lines[2], busy) || !RepairSwap(database, swap) ||
                    !append(kSwapEnded)) {
                    return false;
                }
            }
            bool cleared = true;
            for (const std::string& path : scratch) {
                if (dropped.count(path) == 0) cleared = RemoveScratch(path) && cleared;
            }
            return cleared;
        });
}

}  // namespace tavrel
