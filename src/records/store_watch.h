#pragma once

#include <cstdint>
#include <string>

struct sqlite3;

namespace tavrel {

// Notices that the case database changed: a commit made through any other connection (another
// process such as tavrel-cli, the case-loading worker, or this process's own store operations,
// which open connections of their own), or the file replaced, removed or made anew. Commits are
// told by SQLite's data_version on a read-only connection of the watch's own, a replaced file by
// its identity. Between looks the watch holds no lock and no transaction, so it never keeps
// another connection from writing or from replacing the file, and it never creates a file.
class StoreWatch {
  public:
    explicit StoreWatch(std::string databasePath);
    ~StoreWatch();
    StoreWatch(const StoreWatch&) = delete;
    StoreWatch& operator=(const StoreWatch&) = delete;

    // True when the database changed since the previous look; the first look only starts
    // watching. While the file cannot be read (a writer holds it) a look says false, and the
    // first look that reads it again says true: what happened meanwhile is not known.
    bool Changed();

  private:
    struct Identity {
        std::uint64_t device = 0;
        std::uint64_t inode = 0;
        bool operator==(const Identity&) const = default;
    };
    // data_version of the watch's connection, or -1 when it cannot be read now.
    std::int64_t ReadVersion();
    void Close();

    std::string databasePath_;
    sqlite3* db_ = nullptr;
    bool started_ = false;
    Identity identity_;  // of the file at the last look; zero while there is none
    std::int64_t version_ = -1;
};

}  // namespace tavrel
