#include "records/store_lock.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <map>
#include <mutex>
#include <thread>

namespace tavrel {

namespace {

// Byte 0 is the gate: a process that wants the store exclusively closes it first, so that new
// shared holders queue behind it instead of keeping the store busy for ever. Byte 1 is the store.
constexpr off_t kGate = 0;
constexpr off_t kStore = 1;
constexpr auto kPollStep = std::chrono::milliseconds(20);

// Open-file-description locks belong to one opening of the file, not to the process, so two
// openings in one process exclude each other as two processes do; this tally lets this process's
// own connections pass while it holds the store exclusively.
std::mutex tallyMutex;
std::map<std::string, int> exclusiveTally;

std::atomic<int> waitMs{kStoreLockWaitMs};

bool SetLock(int fd, short type, off_t byte) {
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = byte;
    lock.l_len = 1;
    return ::fcntl(fd, F_OFD_SETLK, &lock) == 0;
}

std::string LockPathOf(const std::string& databasePath) {
    std::error_code error;
    const auto absolute = std::filesystem::absolute(databasePath, error);
    const auto canonical = std::filesystem::weakly_canonical(absolute, error);
    return (canonical.empty() ? databasePath : canonical.string()) + ".lock";
}

// The operation an exclusive holder wrote into the lock file.
std::string HolderOf(int fd) {
    char text[256];
    const ssize_t read = ::pread(fd, text, sizeof text, 0);
    return read > 0 ? std::string(text, static_cast<std::size_t>(read)) : std::string();
}

std::string BusyMessage(const std::string& holder) {
    if (holder.empty()) return "案例数据正被另一个程序使用，请稍后再试！";
    return "另一个程序正在" + holder + "，案例数据暂时不能使用，请等它完成后再试！";
}

}  // namespace

void SetStoreLockWaitMs(int milliseconds) {
    waitMs = milliseconds > 0 ? milliseconds : kStoreLockWaitMs;
}

bool StoreLock::TakeShared(const std::string& databasePath, std::string& error, bool make) {
    return Take(databasePath, false, make, {}, error);
}

bool StoreLock::TakeExclusive(const std::string& databasePath, std::string_view operation,
                              std::string& error) {
    return Take(databasePath, true, true, operation, error);
}

bool StoreLock::Take(const std::string& databasePath, bool exclusive, bool make,
                     std::string_view operation, std::string& error) {
    Release();
    key_ = LockPathOf(databasePath);
    if (!exclusive) {
        const std::lock_guard<std::mutex> guard(tallyMutex);
        if (exclusiveTally[key_] > 0) {
            passed_ = true;
            return true;
        }
    }
    fd_ = ::open(key_.c_str(), O_RDWR | O_CLOEXEC | (make ? O_CREAT : 0), 0644);
    if (fd_ < 0) {
        // A folder where no lock file can be made, where nobody can replace a store either; or,
        // for a reader, a store that has none yet: what it reads of a file being replaced is the
        // old file whole.
        passed_ = true;
        return true;
    }
    const short type = exclusive ? F_WRLCK : F_RDLCK;
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs.load());
    bool gate = false;
    bool store = false;
    while (true) {
        gate = gate || SetLock(fd_, type, kGate);
        store = gate && SetLock(fd_, type, kStore);
        if (store || std::chrono::steady_clock::now() >= deadline) break;
        // A shared taker does not keep the gate while it waits, or it would hold up the
        // exclusive taker it waits for.
        if (gate && !exclusive) {
            SetLock(fd_, F_UNLCK, kGate);
            gate = false;
        }
        std::this_thread::sleep_for(kPollStep);
    }
    if (!store) {
        const std::string holder = HolderOf(fd_);
        error = exclusive && holder.empty()
                    ? "案例数据正被另一个程序使用，无法" + std::string(operation) +
                          "，请等它完成或关闭它后再试！"
                    : BusyMessage(holder);
        ::close(fd_);
        fd_ = -1;
        return false;
    }
    exclusive_ = exclusive;
    if (exclusive) {
        if (::ftruncate(fd_, 0) == 0) {
            [[maybe_unused]] const ssize_t written =
                ::pwrite(fd_, operation.data(), operation.size(), 0);
        }
        const std::lock_guard<std::mutex> guard(tallyMutex);
        ++exclusiveTally[key_];
    } else {
        SetLock(fd_, F_UNLCK, kGate);
    }
    return true;
}

void StoreLock::Release() {
    passed_ = false;
    if (fd_ < 0) return;
    if (exclusive_) {
        [[maybe_unused]] const int cleared = ::ftruncate(fd_, 0);
        const std::lock_guard<std::mutex> guard(tallyMutex);
        if (--exclusiveTally[key_] <= 0) exclusiveTally.erase(key_);
    }
    // Closing the file drops every lock of this opening.
    ::close(fd_);
    fd_ = -1;
    exclusive_ = false;
}

}  // namespace tavrel
