/*
 * Decides on each call to Changed whether the database file was committed to or replaced since the
 * previous call. It compares the file's device and inode with the last ones seen, and SQLite's
 * data_version with the last value read on its own read-only connection. A new identity closes
 * that connection, so the next read opens the new file and only starts a fresh count.
 */
#include "records/store_watch.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include "records/sqlite_vfs.h"

namespace tavrel {

StoreWatch::StoreWatch(std::string databasePath) : databasePath_(std::move(databasePath)) {}

StoreWatch::~StoreWatch() { Close(); }

void StoreWatch::Close() {
    sqlite3_close(db_);
    db_ = nullptr;
    version_ = -1;
}

std::int64_t StoreWatch::ReadVersion() {
    if (db_ == nullptr && sqlite3_open_v2(databasePath_.c_str(), &db_, SQLITE_OPEN_READONLY,
                                          CaseStoreVfsName()) != SQLITE_OK) {
        Close();
        return -1;
    }
    sqlite3_stmt* statement = nullptr;
    std::int64_t version = -1;
    if (sqlite3_prepare_v2(db_, "pragma data_version;", -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
        version = sqlite3_column_int64(statement, 0);
    }
    sqlite3_finalize(statement);
    return version;
}

bool StoreWatch::Changed() {
    struct stat status {};
    Identity identity;
    if (::stat(databasePath_.c_str(), &status) == 0) identity = {status.st_dev, status.st_ino};
    const bool firstLook = !started_;
    started_ = true;
    // Another file in its place: the connection would go on reading the old one.
    bool changed = identity != identity_ && !firstLook;
    if (identity != identity_) Close();
    identity_ = identity;
    // With no file there, nothing is opened, so the watch never creates one.
    if (identity == Identity{}) return changed;
    const bool counted = version_ >= 0;
    const std::int64_t version = ReadVersion();
    if (version < 0) return changed;
    // A connection's first value only starts its count.
    changed = changed || (counted ? version != version_ : !firstLook);
    version_ = version;
    return changed;
}

}  // namespace tavrel
