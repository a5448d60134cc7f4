#pragma once

#include <string>
#include <string_view>

namespace tavrel {

// The lock that processes sharing one case store take on a small file beside it
// ("<database>.lock"). Every connection holds it shared; an operation that replaces the database
// file (reorganising, restoring, deleting everything) holds it exclusively for its whole run, so
// no other process writes into a file that is about to be replaced. An exclusive holder names its
// operation in the file, and whoever waits for it in vain names that operation in its message.
//
// Waiting is bounded. Within one process the lock is shared by every thread: while this process
// holds it exclusively, its own connections pass.
class StoreLock {
  public:
    StoreLock() = default;
    ~StoreLock() { Release(); }
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;

    // False (with `error` set) when another process keeps the store past the wait. A folder
    // where no lock file can be made (a read-only medium) is not locked; nor, unless `make`, is a
    // store that has no lock file yet: a reader leaves the folder as it found it, and nobody can
    // be replacing a store that has never had one.
    bool TakeShared(const std::string& databasePath, std::string& error, bool make = true);
    // `operation` is the name of the command, as the user knows it ("整理数据").
    bool TakeExclusive(const std::string& databasePath, std::string_view operation,
                       std::string& error);
    void Release();
    bool Held() const { return fd_ >= 0 || passed_; }

  private:
    bool Take(const std::string& databasePath, bool exclusive, bool make,
              std::string_view operation, std::string& error);

    int fd_ = -1;
    std::string key_;
    bool exclusive_ = false;
    bool passed_ = false;  // this process already holds the lock exclusively
};

// How long a command waits for another process's hold on the store before it gives up.
inline constexpr int kStoreLockWaitMs = 20000;

// Sets this process's wait (tests that must see a wait run out); 0 restores kStoreLockWaitMs.
void SetStoreLockWaitMs(int milliseconds);

}  // namespace tavrel
