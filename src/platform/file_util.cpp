#include "platform/file_util.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <thread>

#include "platform/file_faults.h"
#include "platform/full_disk.h"

namespace tavrel {

namespace fs = std::filesystem;

namespace {

// A system call of a file step failed: counted when the disk is full, then reported as false.
bool Failed(int error = errno) {
    NoteFailedStep(error);
    return false;
}

bool Sync(int fd) {
    if (FileStepFails(FileStep::kSync)) return false;
    return ::fsync(fd) == 0 || Failed();
}

struct FileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    std::chrono::nanoseconds modified{0};
    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

std::optional<FileStamp> StampOf(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return std::nullopt;
    return FileStamp{
        info.st_dev, info.st_ino, info.st_size,
        std::chrono::seconds(info.st_mtim.tv_sec) + std::chrono::nanoseconds(info.st_mtim.tv_nsec)};
}

}  // namespace

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        if (FileStepFails(FileStep::kWrite)) return false;
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return Failed();
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

std::string FolderOfFile(const std::string& path) {
    const fs::path folder = fs::path(path).parent_path();
    return folder.empty() ? "." : folder.string();
}

std::string AbsolutePath(const std::string& path) {
    std::error_code error;
    const fs::path canonical = fs::weakly_canonical(fs::absolute(path, error), error);
    return canonical.empty() ? path : canonical.string();
}

bool PathTaken(const std::string& path) {
    std::error_code error;
    return fs::exists(fs::symlink_status(path, error));
}

std::optional<std::string> ReadFileBytes(const std::string& path) {
    if (FileStepFails(FileStep::kOpen)) return std::nullopt;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::string bytes;
    char buffer[65536];
    for (;;) {
        ssize_t got = -1;
        if (!FileStepFails(FileStep::kRead)) {
            got = ::read(fd, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR) continue;
        }
        if (got <= 0) {
            ::close(fd);
            if (got < 0) return std::nullopt;  // a folder, or a read error
            return bytes;
        }
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
}

std::optional<std::string> ReadSettledFileBytes(const std::string& path) {
    // A file unchanged this long is taken as saved. A younger one is taken once every read over a
    // steady spell as long has found the same bytes under the same stamp: a writer truncating and
    // then writing would have to stall between the two for the whole spell, which a busy machine
    // does for tens of milliseconds but hardly for a tenth of a second. A file rewritten too
    // often ever to stand still that long is taken, after a while, when two reads a pause apart
    // agree; past the last attempt the latest read is taken as it is.
    constexpr auto kQuiet = std::chrono::milliseconds(100);
    constexpr auto kSteady = kQuiet;
    constexpr auto kPause = std::chrono::milliseconds(5);
    constexpr int kSteadyAttempts = 200;
    constexpr int kAttempts = 400;
    std::optional<std::string> previous;
    std::optional<FileStamp> previousStamp;
    auto steadySince = std::chrono::steady_clock::now();
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const std::optional<FileStamp> before = StampOf(path);
        std::optional<std::string> bytes = ReadFileBytes(path);
        const std::optional<FileStamp> after = StampOf(path);
        if (!before && !after && !bytes) return std::nullopt;
        const bool whole =
            before && before == after && bytes && static_cast<off_t>(bytes->size()) == after->size;
        if (whole) {
            const auto now = std::chrono::system_clock::now().time_since_epoch();
            if (now - after->modified >= kQuiet) return bytes;
            if (previous == bytes && previousStamp == after) {
                const bool steady = std::chrono::steady_clock::now() - steadySince >= kSteady;
                if (steady || attempt >= kSteadyAttempts) return bytes;
            } else {
                previous = std::move(bytes);
                previousStamp = after;
                steadySince = std::chrono::steady_clock::now();
            }
        } else {
            previous.reset();
            previousStamp.reset();
        }
        std::this_thread::sleep_for(kPause);
    }
    return ReadFileBytes(path);
}

namespace {

// Writes the bytes into the open temporary file, flushes it and renames it over `path`; the
// temporary file is gone afterwards whatever happened.
bool PutInPlace(int fd, const std::string& temp, const std::string& path, std::string_view bytes) {
    // Keep the mode of the file it replaces, else rw-r--r--.
    struct stat existing {};
    ::fchmod(fd, ::stat(path.c_str(), &existing) == 0 ? existing.st_mode & 07777 : 0644);
    const bool ok = WriteAll(fd, bytes) && Sync(fd);
    if (::close(fd) != 0 || !ok || !RenamePath(temp, path)) {
        std::remove(temp.c_str());
        return false;
    }
    SyncFolder(FolderOfFile(path));
    return true;
}

}  // namespace

bool WriteFileAtomically(const std::string& path, std::string_view bytes) {
    const std::string folder = FolderOfFile(path);
    if (!MakeFolders(folder)) return false;
    std::string temp = folder + "/." + fs::path(path).filename().string() + ".XXXXXX";
    if (FileStepFails(FileStep::kOpen)) return false;
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) return Failed();
    return PutInPlace(fd, temp, path, bytes);
}

bool WriteFileVia(const std::string& temp, const std::string& path, std::string_view bytes) {
    if (FileStepFails(FileStep::kOpen)) return false;
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return Failed();
    return PutInPlace(fd, temp, path, bytes);
}

bool WriteNewFile(const std::string& path, std::string_view bytes) {
    if (FileStepFails(FileStep::kOpen)) return false;
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return Failed();
    const bool ok = WriteAll(fd, bytes);
    if (::close(fd) != 0 || !ok) {
        std::remove(path.c_str());
        return false;
    }
    return true;
}

bool CopyFileReplacing(const std::string& from, const std::string& to) {
    if (FileStepFails(FileStep::kCopy)) return false;
    std::error_code error;
    if (!fs::copy_file(from, to, fs::copy_options::overwrite_existing, error) || error) {
        return Failed(error.value());
    }
    const int fd = ::open(to.c_str(), O_WRONLY | O_CLOEXEC);
    const bool synced = fd >= 0 && Sync(fd);
    if (fd >= 0) ::close(fd);
    return synced;
}

bool RenamePath(const std::string& from, const std::string& to) {
    if (FileStepFails(FileStep::kRename)) return false;
    return std::rename(from.c_str(), to.c_str()) == 0 || Failed();
}

bool RenameNoReplace(const std::string& from, const std::string& to) {
    if (FileStepFails(FileStep::kRename)) return false;
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return true;
    }
    if (errno != EINVAL && errno != ENOSYS) return Failed();
    // A file system without the flag: a hard link fails on an existing name just the same.
    if (::link(from.c_str(), to.c_str()) != 0) return Failed();
    ::unlink(from.c_str());
    return true;
}

bool RemovePath(const std::string& path) {
    if (FileStepFails(FileStep::kRemove)) return false;
    std::error_code error;
    fs::remove(path, error);
    return !error;
}

bool RemoveTree(const std::string& path) {
    if (FileStepFails(FileStep::kRemove)) return false;
    std::error_code error;
    fs::remove_all(path, error);
    return !error;
}

bool MakeFolders(const std::string& path) {
    std::error_code error;
    if (fs::is_directory(path, error)) return true;
    if (FileStepFails(FileStep::kMakeFolder)) return false;
    fs::create_directories(path, error);
    if (error) return Failed(error.value());
    return fs::is_directory(path, error);
}

std::string UniqueSuffix() {
    static constexpr std::string_view kSigns =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    unsigned char bytes[kScratchSuffixLength];
    // Drawn afresh each time: a forked process must not repeat its parent's names.
    if (::getrandom(bytes, sizeof bytes, 0) != static_cast<ssize_t>(sizeof bytes)) {
        std::random_device device;
        for (unsigned char& byte : bytes) byte = static_cast<unsigned char>(device());
    }
    std::string suffix;
    for (const unsigned char byte : bytes) suffix += kSigns[byte % kSigns.size()];
    return suffix;
}

bool MakeNewFolder(const std::string& path) {
    if (FileStepFails(FileStep::kMakeFolder)) return false;
    return ::mkdir(path.c_str(), 0755) == 0 || Failed();
}

void CopyFileMode(const std::string& model, const std::string& path) {
    struct stat status {};
    if (::stat(model.c_str(), &status) == 0) ::chmod(path.c_str(), status.st_mode & 07777);
}

bool IsWritableFile(const std::string& path) {
    // The permission bits too: a file its owner made read-only stays so even for root.
    struct stat status {};
    return ::access(path.c_str(), W_OK) == 0 && ::stat(path.c_str(), &status) == 0 &&
           (status.st_mode & 0222) != 0;
}

void SyncFolder(const std::string& folder) {
    if (FileStepFails(FileStep::kSync)) return;
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

std::vector<std::string> FilesWithExtension(const std::string& folder, std::string_view extension) {
    std::vector<std::string> files;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (it->path().extension() == extension && it->is_regular_file(error)) {
            files.push_back(it->path().string());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace tavrel
