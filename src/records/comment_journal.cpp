#include "records/comment_journal.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>

#include "platform/file_faults.h"
#include "platform/file_util.h"
#include "platform/string_util.h"
#include "records/comment_files.h"

namespace tavrel {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kPrefix = ".tavrel-comments-";
// A journal is made under this name and takes the journal name only once it is locked and has
// its header: another process opening the store must never find a journal it could take for
// the empty leftover of a run that died.
constexpr std::string_view kStartingPrefix = ".tavrel-journal-starting-";
constexpr std::string_view kHeader = "tavrel comment journal 2\n";
// Journals of earlier versions list files written under their final names before the commit.
constexpr std::string_view kFinalNamesHeader = "tavrel comment journal\n";

// Gives a pending file its name; should a file of that name have appeared meanwhile (written
// again from the store's comment text), the pending one is not needed.
bool PutInPlace(const std::string& folder, std::string_view baseName) {
    const std::string pending = PendingCommentPath(folder, baseName);
    const std::string final = folder + "/" + std::string(baseName) + ".rtf";
    if (RenameNoReplace(pending, final)) return true;
    std::error_code error;
    return fs::exists(final, error) && RemovePath(pending);
}

std::string Canonical(const std::string& path) {
    std::error_code error;
    const fs::path canonical = fs::weakly_canonical(fs::absolute(path, error), error);
    return canonical.empty() ? path : canonical.string();
}

std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        if (end == std::string_view::npos) break;  // a line cut short by a kill is not a name
        lines.push_back(text.substr(0, end));
        text.remove_prefix(end + 1);
    }
    return lines;
}

}  // namespace

CommentJournal::~CommentJournal() { Abandon(); }

bool CommentJournal::Start(const std::string& databasePath, const std::string& commentFolder) {
    Abandon();
    const std::string database = Canonical(databasePath);
    const auto starting = MakeScratchFile(FolderOfFile(database), kStartingPrefix);
    if (!starting) return false;
    const std::string journal = FolderOfFile(database) + "/" + std::string(kPrefix) +
                                starting->substr(starting->size() - kScratchSuffixLength);
    folder_ = commentFolder;
    fd_ = ::open(starting->c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    if (fd_ < 0 || ::flock(fd_, LOCK_EX | LOCK_NB) != 0 ||
        !WriteAll(fd_, std::string(kHeader) + database + "\n" + Canonical(commentFolder) + "\n") ||
        FileStepFails(FileStep::kSync) || ::fsync(fd_) != 0 ||
        !RenameNoReplace(*starting, journal)) {
        Close();
        RemovePath(*starting);
        return false;
    }
    SyncFolder(FolderOfFile(database));
    path_ = journal;
    return true;
}

bool CommentJournal::Write(std::string_view baseName, std::string_view bytes) {
    if (fd_ < 0 || !WriteAll(fd_, std::string(baseName) + "\n") ||
        !WriteNewFile(PendingCommentPath(folder_, baseName), bytes)) {
        return false;
    }
    written_.emplace_back(baseName);
    return true;
}

void CommentJournal::Finish() {
    if (path_.empty()) return;
    bool placed = true;
    for (const std::string& baseName : written_) placed = PutInPlace(folder_, baseName) && placed;
    written_.clear();
    // A file that would not move stays listed for the next Open.
    if (placed) RemovePath(path_);
    Close();
    path_.clear();
}

void CommentJournal::Abandon() {
    if (path_.empty()) return;
    bool removed = true;
    for (const std::string& baseName : written_) {
        removed = RemovePath(PendingCommentPath(folder_, baseName)) && removed;
    }
    written_.clear();
    if (removed) RemovePath(path_);
    Close();
    path_.clear();
}

void CommentJournal::Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

void ReclaimInterruptedComments(const std::string& databasePath, const std::string& commentFolder,
                                const std::function<bool(std::string_view baseName)>& named) {
    const std::string database = Canonical(databasePath);
    const std::string folder = Canonical(commentFolder);
    std::error_code error;
    std::vector<std::string> journals;
    for (fs::directory_iterator it(FolderOfFile(database), error), end; !error && it != end;
         it.increment(error)) {
        if (it->path().filename().string().rfind(kPrefix, 0) == 0) {
            journals.push_back(it->path().string());
        }
    }
    for (const std::string& journal : journals) {
        const int fd = ::open(journal.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) continue;
        // A journal whose run is alive holds its lock.
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            ::close(fd);
            continue;
        }
        const auto bytes = ReadFileBytes(journal);
        const std::vector<std::string_view> lines =
            bytes ? Lines(*bytes) : std::vector<std::string_view>{};
        bool cleared = bytes.has_value();
        const bool pendingNames = lines.size() >= 3 && lines[0] == Trim(kHeader);
        const bool finalNames = lines.size() >= 3 && lines[0] == Trim(kFinalNamesHeader);
        if ((pendingNames || finalNames) && lines[1] == database && lines[2] == folder) {
            for (std::size_t i = 3; i < lines.size(); ++i) {
                if (!IsUsableCommentBase(lines[i])) continue;
                if (pendingNames) {
                    cleared =
                        (named(lines[i]) ? PutInPlace(folder, lines[i])
                                         : RemovePath(PendingCommentPath(folder, lines[i]))) &&
                        cleared;
                } else if (!named(lines[i])) {
                    cleared = RemovePath(folder + "/" + std::string(lines[i]) + ".rtf") && cleared;
                }
            }
        } else if (lines.size() >= 3) {
            cleared = false;  // a journal of another database or program folder
        }
        if (cleared) RemovePath(journal);
        ::close(fd);
    }
}

}  // namespace tavrel
