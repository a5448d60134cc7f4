/*
 * Keeps small append-only journal files, each held under an exclusive flock for as long as its run
 * lives, and recovers those left by dead runs. Create makes a uniquely named file, locks it and
 * durably writes a header; Append adds newline-ended lines; Remove or Close ends the journal.
 * ReclaimDeadJournals scans a folder for the prefix and skips any file whose lock is still held.
 * It passes the whole lines of each remaining file to a callback, which decides whether that
 * journal may be deleted.
 */
#include "records/journal_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "platform/file_faults.h"
#include "platform/file_util.h"
#include "platform/full_disk.h"

namespace tavrel {

namespace fs = std::filesystem;

namespace {

bool Flush(int fd) {
    if (FileStepFails(FileStep::kSync)) return false;
    if (::fsync(fd) == 0) return true;
    // A failed fsync records errno through NoteFailedStep and counts as a failed write.
    NoteFailedStep(errno);
    return false;
}

// Locked by this opening, and still the file of its name (not removed by whoever held it before).
bool LockedAndLinked(int fd) {
    struct stat status {};
    // An st_nlink of zero means the file was unlinked after this descriptor opened it, so holding
    // its lock says nothing about the name.
    return ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &status) == 0 && status.st_nlink > 0;
}

std::string ReadAll(int fd) {
    std::string bytes;
    char buffer[4096];
    // pread at an explicit offset reads from the start, whatever the position of the O_APPEND
    // descriptor. EINTR retries; any other error or end of file returns what has been gathered.
    for (off_t offset = 0;;) {
        const ssize_t got = ::pread(fd, buffer, sizeof buffer, offset);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return bytes;
        bytes.append(buffer, static_cast<std::size_t>(got));
        offset += got;
    }
}

// Only text followed by a newline counts as a line: "a\nb\nc" yields a and b.
JournalLines WholeLines(std::string_view text) {
    JournalLines lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        if (end == std::string_view::npos) break;  // a line cut short by a kill is no entry
        lines.push_back(text.substr(0, end));
        text.remove_prefix(end + 1);
    }
    return lines;
}

}  // namespace

bool JournalFile::Create(const std::string& folder, std::string_view prefix,
                         std::string_view header) {
    Close();
    // Up to 16 names are tried. A name that already exists, or a file that another process locked
    // first, moves on to a fresh suffix.
    for (int attempt = 0; attempt < 16; ++attempt) {
        if (FileStepFails(FileStep::kOpen)) return false;
        std::string path = folder + "/" + std::string(prefix) + UniqueSuffix();
        const int fd = ::open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            NoteFailedStep(errno);
            return false;
        }
        // Another process may have taken the empty file for a dead run's leftover between its
        // making and its locking: then it is that process's to remove, and another name is tried.
        if (!LockedAndLinked(fd)) {
            ::close(fd);
            continue;
        }
        fd_ = fd;
        path_ = std::move(path);
        // A header that cannot be written and synced leaves no journal, because Remove deletes the
        // file.
        if (!WriteAll(fd_, header) || !Flush(fd_)) {
            Remove();
            return false;
        }
        // Syncing the folder makes the new name itself durable, not just the file's contents.
        SyncFolder(folder);
        return true;
    }
    return false;
}

bool JournalFile::Append(std::string_view line, bool sync) {
    // Without sync, a line may be written but not yet on disk when a crash comes.
    return fd_ >= 0 && WriteAll(fd_, std::string(line) + "\n") && (!sync || Flush(fd_));
}

bool JournalFile::Remove() {
    // With no open journal there is nothing to delete, and that counts as success.
    if (fd_ < 0) return true;
    const bool removed = RemovePath(path_);
    Close();
    return removed;
}

void JournalFile::Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    path_.clear();
}

void ReclaimDeadJournals(
    const std::string& folder, std::string_view prefix,
    const std::function<bool(const JournalLines& lines, const JournalAppendFn& append)>& reclaim) {
    std::vector<std::string> journals;
    std::error_code error;
    // Names are gathered first, so the folder is not walked while journals are being removed. An
    // iteration error ends the scan with the names found so far.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (it->path().filename().string().rfind(prefix, 0) == 0) {
            journals.push_back(it->path().string());
        }
    }
    for (const std::string& journal : journals) {
        int fd = ::open(journal.c_str(), O_RDWR | O_APPEND | O_CLOEXEC);
        // A journal that cannot be opened for writing is still read and reclaimed; writes through
        // its append would then fail.
        if (fd < 0) fd = ::open(journal.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) continue;
        // A journal whose run is alive holds its lock.
        if (!LockedAndLinked(fd)) {
            ::close(fd);
            continue;
        }
        const std::string bytes = ReadAll(fd);
        // The append function writes through the same locked descriptor and syncs each line.
        const JournalAppendFn append = [fd](std::string_view line) {
            return WriteAll(fd, std::string(line) + "\n") && Flush(fd);
        };
        // The journal is deleted only when the callback reports that everything was handled;
        // otherwise it stays for a later reclaim.
        if (reclaim(WholeLines(bytes), append)) RemovePath(journal);
        ::close(fd);
    }
}

}  // namespace tavrel
