/*
 * Wraps one SQLite connection. Open picks the case-store VFS and applies the process-wide lock
 * wait. Prepared compiles each SQL text once and caches it, and Bind attaches positional values.
 * ExecSql, ForEachRow and GetTable then step the statement and record failures through
 * KeepSqliteMessage. The transaction calls track their state in two flags, and ExecSql sets
 * transactionLost_ when SQLite abandons a transaction on its own. CopyInto snapshots the database
 * into another file through the backup API.
 */
#include "records/sqlite_connection.h"

#include <sqlite3.h>

#include <atomic>

#include "records/sqlite_vfs.h"

namespace tavrel {

namespace {

// Long enough for another process's import of many thousand cases.
std::atomic<int> lockWaitMs{20000};

}  // namespace

// Atomic, so any thread may set it; Open reads it when it sets the busy timeout.
void SetLockWaitMs(int ms) { lockWaitMs = ms; }

SqliteConnection::~SqliteConnection() { Close(); }

int SqliteConnection::Open(const std::string& pathUtf8) {
    // Reopening first rolls back the old transaction and finalizes every cached statement.
    Close();
    const int rc = sqlite3_open_v2(pathUtf8.c_str(), &db_,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, CaseStoreVfsName());
    if (rc != SQLITE_OK) {
        KeepSqliteMessage();
        // A failed open can still hand back a handle, which must be closed; its message is read
        // before closing.
        sqlite3_close(db_);
        db_ = nullptr;
        return rc;
    }
    sqlite3_busy_timeout(db_, lockWaitMs);
    return SQLITE_OK;
}

void SqliteConnection::Close() {
    if (db_ == nullptr) return;
    if (inTransaction_) Rollback();
    // Clearing the lost flag here is what lets Begin work again after a reopen.
    transactionLost_ = false;
    // Every statement is finalized before sqlite3_close, which refuses to close a connection with
    // live statements.
    for (auto& entry : statements_) sqlite3_finalize(entry.second);
    statements_.clear();
    sqlite3_close(db_);
    db_ = nullptr;
}

void SqliteConnection::KeepSqliteMessage() {
    lastError_ = db_ != nullptr ? sqlite3_errmsg(db_) : "out of memory";
    // The mask keeps the primary code, so SQLITE_BUSY_SNAPSHOT (517) reads as SQLITE_BUSY (5).
    const int code = db_ != nullptr ? sqlite3_errcode(db_) & 0xff : SQLITE_NOMEM;
    lastBusy_ = code == SQLITE_BUSY || code == SQLITE_LOCKED;
}

bool SqliteConnection::CopyInto(const std::string& targetPathUtf8) {
    sqlite3* target = nullptr;
    if (sqlite3_open_v2(targetPathUtf8.c_str(), &target, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        CaseStoreVfsName()) != SQLITE_OK) {
        lastError_ = target != nullptr ? sqlite3_errmsg(target) : "out of memory";
        sqlite3_close(target);
        return false;
    }
    // Copies this connection's main database over the target's main database.
    sqlite3_backup* backup = sqlite3_backup_init(target, "main", db_, "main");
    bool copied = backup != nullptr;
    if (copied) {
        // One step copies every page under one read lock: a snapshot.
        copied = sqlite3_backup_step(backup, -1) == SQLITE_DONE;
        copied = sqlite3_backup_finish(backup) == SQLITE_OK && copied;
    }
    // Backup failures are reported on the target handle.
    if (!copied) lastError_ = sqlite3_errmsg(target);
    // A failed close also fails the copy.
    return sqlite3_close(target) == SQLITE_OK && copied;
}

sqlite3_stmt* SqliteConnection::Prepared(std::string_view sql) {
    if (db_ == nullptr) {
        lastError_ = "no open database";
        return nullptr;
    }
    // The transparent comparator finds the text without building a std::string.
    const auto found = statements_.find(sql);
    if (found != statements_.end()) {
        // Reset and cleared bindings keep one run's state and values out of the next.
        sqlite3_reset(found->second);
        sqlite3_clear_bindings(found->second);
        return found->second;
    }
    sqlite3_stmt* statement = nullptr;
    // The length is given, so the text need not end in NUL; a text with no statement gives a null
    // statement, which counts as a failure.
    if (sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &statement, nullptr) !=
            SQLITE_OK ||
        statement == nullptr) {
        KeepSqliteMessage();
        sqlite3_finalize(statement);
        return nullptr;
    }
    statements_.emplace(std::string(sql), statement);
    return statement;
}

bool SqliteConnection::Bind(sqlite3_stmt* statement, const std::vector<SqlValue>& values) {
    for (std::size_t i = 0; i < values.size(); ++i) {
        // SQLite numbers parameters from 1, so values[0] binds the first "?".
        const int index = static_cast<int>(i) + 1;
        const SqlValue& value = values[i];
        int rc = SQLITE_OK;
        switch (value.kind) {
            case SqlValue::Kind::kInteger:
                rc = sqlite3_bind_int64(statement, index, value.integer);
                break;
            case SqlValue::Kind::kReal:
                rc = sqlite3_bind_double(statement, index, value.real);
                break;
            case SqlValue::Kind::kText:
                // The length is given, so a NUL inside the text is kept rather than ending it.
                rc = sqlite3_bind_text64(statement, index, value.text.data(), value.text.size(),
                                         SQLITE_TRANSIENT, SQLITE_UTF8);
                break;
            case SqlValue::Kind::kBlob:
                // SQLITE_TRANSIENT makes SQLite copy the bytes, so `values` may go once binding is
                // done.
                rc = sqlite3_bind_blob64(statement, index, value.text.data(), value.text.size(),
                                         SQLITE_TRANSIENT);
                break;
        }
        if (rc != SQLITE_OK) {
            KeepSqliteMessage();
            return false;
        }
    }
    return true;
}

bool SqliteConnection::ExecSql(std::string_view sql, const std::vector<SqlValue>& values) {
    sqlite3_stmt* statement = Prepared(sql);
    if (statement == nullptr || !Bind(statement, values)) return false;
    int rc = sqlite3_step(statement);
    while (rc == SQLITE_ROW) rc = sqlite3_step(statement);
    if (rc != SQLITE_DONE) {
        KeepSqliteMessage();
        // Autocommit back on after a failure means SQLite rolled the transaction back itself.
        if (inTransaction_ && sqlite3_get_autocommit(db_) != 0) {
            inTransaction_ = false;
            transactionLost_ = true;
        }
    }
    // The reset releases the statement's read state and locks until its next use.
    sqlite3_reset(statement);
    return rc == SQLITE_DONE;
}

bool SqliteConnection::ForEachRow(
    std::string_view sql, const std::vector<SqlValue>& values,
    const std::function<void(const std::vector<std::string_view>& names,
                             const std::vector<std::string_view>& cells)>& row) {
    sqlite3_stmt* statement = Prepared(sql);
    if (statement == nullptr || !Bind(statement, values)) return false;
    int columns = 0;
    std::vector<std::string_view> names;
    std::vector<std::string_view> cells;
    int rc = sqlite3_step(statement);
    while (rc == SQLITE_ROW) {
        // Columns are taken after the first step: a step may prepare the statement anew (after
        // a change of the schema), which frees the names taken before it.
        if (names.empty()) {
            columns = sqlite3_column_count(statement);
            for (int c = 0; c < columns; ++c) names.emplace_back(sqlite3_column_name(statement, c));
            // Sized once; each row overwrites the views in place.
            cells.resize(names.size());
        }
        for (int c = 0; c < columns; ++c) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, c));
            // The length is read after the text, so it is the length of the text form.
            const int length = sqlite3_column_bytes(statement, c);
            cells[static_cast<std::size_t>(c)] =
                text != nullptr ? std::string_view(text, static_cast<std::size_t>(length))
                                : std::string_view();
        }
        // The views point into SQLite's memory and are invalid after the next step, so `row` must
        // copy anything it keeps.
        row(names, cells);
        rc = sqlite3_step(statement);
    }
    if (rc != SQLITE_DONE) KeepSqliteMessage();
    sqlite3_reset(statement);
    return rc == SQLITE_DONE;
}

bool SqliteConnection::GetTable(std::string_view sql, const std::vector<SqlValue>& values,
                                TContentValues& rows) {
    rows.clear();
    const bool ok = ForEachRow(sql, values, [&](const auto& names, const auto& cells) {
        TMapValue map;
        // Two columns with the same name end up as one entry, and the later one wins.
        for (std::size_t c = 0; c < names.size(); ++c) map[std::string(names[c])] = cells[c];
        rows.push_back(std::move(map));
    });
    // No partial result is left behind on failure.
    if (!ok) rows.clear();
    return ok;
}

bool SqliteConnection::TableExists(std::string_view table) {
    TContentValues rows;
    return GetTable("select name from sqlite_master where type='table' and name=?;",
                    {std::string(table)}, rows) &&
           !rows.empty() && !rows.front().empty();
}

bool SqliteConnection::Begin(bool immediate) {
    // A nested Begin joins the open transaction rather than starting another.
    if (inTransaction_) return true;
    if (transactionLost_) return false;
    inTransaction_ = ExecSql(immediate ? "begin immediate;" : "begin;");
    return inTransaction_;
}

bool SqliteConnection::Commit() {
    if (transactionLost_) return false;
    if (!inTransaction_) return true;
    if (ExecSql("commit;")) {
        inTransaction_ = false;
        return true;
    }
    // The caller sees the commit's own message, not anything from the rollback.
    const std::string message = lastError_;
    Rollback();
    lastError_ = message;
    return false;
}

void SqliteConnection::Rollback() {
    if (!inTransaction_) return;
    // The flag is cleared even when there is no handle; the rollback's result is ignored.
    inTransaction_ = false;
    if (db_ != nullptr) sqlite3_exec(db_, "rollback;", nullptr, nullptr, nullptr);
}

}  // namespace tavrel
