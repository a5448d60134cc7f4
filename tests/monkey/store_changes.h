#pragma once

#include <sqlite3.h>
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace tavrel::testing {

// One stored case as the monkey compares it: its category apart, so that a category command can
// be told from one that rewrites a case.
struct StoredRow {
    std::string category;
    std::string commentBase;
    std::string rest;
    bool operator==(const StoredRow&) const = default;
};

// Everything the user keeps, by case: the category list, every case row, every comment file.
struct StoreContent {
    std::vector<std::string> categories;
    std::map<std::int32_t, StoredRow> cases;
    std::map<std::string, std::string> comments;
    bool operator==(const StoreContent&) const = default;
};

// The content is shared between snapshots until a command changes it.
struct StoreSnapshot {
    // False when the store could not be read at this moment (a writer holds it).
    bool read = false;
    std::shared_ptr<const StoreContent> content = std::make_shared<StoreContent>();
};

inline std::string ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = sqlite3_column_text(statement, column);
    return text != nullptr ? reinterpret_cast<const char*>(text) : "∅";
}

// The case rows and categories of the database into `snapshot`; false when it cannot be read at
// this moment (a writer holds it).
inline bool ReadRows(const std::string& database, StoreContent& snapshot) {
    snapshot.categories.clear();
    snapshot.cases.clear();
    sqlite3* db = nullptr;
    bool read = sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK;
    const auto each = [&](const char* sql, auto row) {
        sqlite3_stmt* statement = nullptr;
        if (!read || sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) {
            read = false;
            return;
        }
        int step = SQLITE_ROW;
        while ((step = sqlite3_step(statement)) == SQLITE_ROW) row(statement);
        read = read && step == SQLITE_DONE;
        sqlite3_finalize(statement);
    };
    each("select * from case_extra;", [&](sqlite3_stmt* statement) {
        std::string row;
        for (int i = 0; i < sqlite3_column_count(statement); ++i) {
            row += ColumnText(statement, i) + '|';
        }
        snapshot.categories.push_back(row);
    });
    each("select id, className, remarkFile, * from case_data;", [&](sqlite3_stmt* statement) {
        StoredRow row{ColumnText(statement, 1), ColumnText(statement, 2), {}};
        for (int i = 3; i < sqlite3_column_count(statement); ++i) {
            if (sqlite3_column_name(statement, i) != std::string("className")) {
                row.rest += ColumnText(statement, i) + '|';
            }
        }
        snapshot.cases[sqlite3_column_int(statement, 0)] = row;
    });
    sqlite3_close(db);
    return read;
}

// Reads the store after every command, but the rows again only after a commit changed the
// database file and a comment file only when it was written: reading 3,000 rows and 1,000 files
// each time would leave the monkey little time for commands.
class StoreReader {
  public:
    StoreReader(std::string database, std::string commentFolder)
        : database_(std::move(database)), commentFolder_(std::move(commentFolder)) {}

    StoreSnapshot Read() {
        StoreContent content = *last_.content;
        bool changed = false;
        std::map<std::string, std::string> keys;
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(commentFolder_, error)) {
            const std::string name = entry.path().filename().string();
            keys[name] = KeyOf(entry.path().string());
            if (keys[name] == commentKeys_[name]) continue;
            std::ifstream file(entry.path(), std::ios::binary);
            std::ostringstream bytes;
            bytes << file.rdbuf();
            content.comments[name] = bytes.str();
            changed = true;
        }
        changed = std::erase_if(content.comments,
                                [&](const auto& file) { return !keys.contains(file.first); }) > 0 ||
                  changed;
        const std::string databaseKey = KeyOf(database_);
        if (databaseKey != databaseKey_) {
            changed = true;
            if (databaseKey.empty()) {
                // Deleting all cases removes the file: an empty store until the program makes
                // it again.
                content.categories.clear();
                content.cases.clear();
            } else if (!ReadRows(database_, content)) {
                return {false, last_.content};
            }
        }
        databaseKey_ = databaseKey;
        commentKeys_ = std::move(keys);
        if (changed) last_.content = std::make_shared<const StoreContent>(std::move(content));
        last_.read = true;
        return last_;
    }

  private:
    // The file's identity, size and time of writing, and for the database the header, whose
    // change counter every commit raises; empty when there is no file.
    static std::string KeyOf(const std::string& path) {
        struct stat status {};
        if (::stat(path.c_str(), &status) != 0) return {};
        std::string key = std::to_string(status.st_ino) + ' ' + std::to_string(status.st_size) +
                          ' ' + std::to_string(status.st_mtim.tv_sec) + '.' +
                          std::to_string(status.st_mtim.tv_nsec) + ' ';
        std::ifstream file(path, std::ios::binary);
        char header[100] = {};
        file.read(header, sizeof header);
        return key.append(header, static_cast<std::size_t>(file.gcount()));
    }

    std::string database_;
    std::string commentFolder_;
    std::string databaseKey_;
    std::map<std::string, std::string> commentKeys_;
    StoreSnapshot last_;
};

// What one command may change.
struct Allowance {
    // These cases may change or go, with their comment files (the case on show, the selected).
    std::set<std::int32_t> cases;
    // Cases may come under ids the store did not have, and categories with them.
    bool newCases = false;
    // The category list may change, and the cases of one category may be moved or deleted.
    bool categories = false;
    // The whole store may be replaced.
    bool replaces = false;

    void Add(const Allowance& other) {
        cases.insert(other.cases.begin(), other.cases.end());
        newCases = newCases || other.newCases;
        categories = categories || other.categories;
        replaces = replaces || other.replaces;
    }
};

// The difference between two snapshots, judged against what the command may change.
struct StoreChange {
    bool changed = false;
    std::string summary;
    std::vector<std::string> faults;
    std::set<std::int32_t> touched;
};

inline std::string IdList(const std::set<std::int32_t>& ids) {
    std::string text;
    for (const std::int32_t id : ids) text += (text.empty() ? "" : ",") + std::to_string(id);
    return text;
}

inline StoreChange CompareSnapshots(const StoreSnapshot& first, const StoreSnapshot& second,
                                    const Allowance& allowed) {
    StoreChange change;
    if (first.content == second.content || *first.content == *second.content) return change;
    const StoreContent& before = *first.content;
    const StoreContent& after = *second.content;
    if (before.categories != after.categories) {
        change.changed = true;
        change.summary += "category list";
        for (const auto* list : {&before.categories, &after.categories}) {
            change.summary += list == &before.categories ? " [" : " → [";
            for (const std::string& row : *list) change.summary += row + " ";
            change.summary += "]";
        }
        change.summary += "; ";
        if (!allowed.categories && !allowed.newCases && !allowed.replaces) {
            change.faults.push_back("the category list changed");
        }
    }
    std::set<std::int32_t> ids;
    for (const auto& [id, row] : before.cases) ids.insert(id);
    for (const auto& [id, row] : after.cases) ids.insert(id);
    std::set<std::int32_t> added, removed, rewritten;
    std::set<std::string> categoriesTouched;
    for (const std::int32_t id : ids) {
        const auto was = before.cases.find(id);
        const auto is = after.cases.find(id);
        const bool had = was != before.cases.end();
        const bool has = is != after.cases.end();
        if (had && has && was->second == is->second) continue;
        change.touched.insert(id);
        (had ? (has ? rewritten : removed) : added).insert(id);
        if (allowed.replaces || allowed.cases.contains(id)) continue;
        if (!had && allowed.newCases) continue;
        // A category command moves or deletes cases, and only their category changes.
        if (had && allowed.categories && (!has || was->second.rest == is->second.rest)) {
            categoriesTouched.insert(was->second.category);
            continue;
        }
        change.faults.push_back("case " + std::to_string(id) +
                                (!had   ? " was added"
                                 : !has ? " was deleted"
                                        : " was rewritten"));
    }
    if (categoriesTouched.size() > 1) {
        std::string names;
        for (const std::string& name : categoriesTouched) names += name + " ";
        change.faults.push_back("cases of more than one category changed: " + names);
    }
    if (!added.empty()) change.summary += "added " + IdList(added) + "; ";
    if (!removed.empty()) change.summary += "deleted " + IdList(removed) + "; ";
    if (!rewritten.empty()) change.summary += "rewritten " + IdList(rewritten) + "; ";
    change.changed = change.changed || !change.touched.empty();

    // A comment file belongs to the cases that name it, before or after.
    std::map<std::string, std::set<std::int32_t>> owners;
    for (const StoreContent* snapshot : {&before, &after}) {
        for (const auto& [id, row] : snapshot->cases) owners[row.commentBase + ".rtf"].insert(id);
    }
    std::set<std::string> names;
    for (const auto& [name, bytes] : before.comments) names.insert(name);
    for (const auto& [name, bytes] : after.comments) names.insert(name);
    std::string files;
    for (const std::string& name : names) {
        const auto was = before.comments.find(name);
        const auto is = after.comments.find(name);
        if (was != before.comments.end() && is != after.comments.end() &&
            was->second == is->second) {
            continue;
        }
        change.changed = true;
        files += name + " ";
        // An import writes a new case's comment file before the rows commit.
        bool ok = allowed.replaces || (owners[name].empty() && allowed.newCases);
        for (const std::int32_t id : owners[name]) {
            change.touched.insert(id);
            const bool had = before.cases.contains(id);
            const bool has = after.cases.contains(id);
            ok = ok || allowed.cases.contains(id) || (!had && allowed.newCases) ||
                 (had && !has && allowed.categories);
        }
        if (!ok) {
            change.faults.push_back("comment file " + name + " changed (cases " +
                                    IdList(owners[name]) + ")");
        }
    }
    if (!files.empty()) change.summary += "comment files " + files;
    return change;
}

inline std::string IntegrityOf(const std::string& database) {
    sqlite3* db = nullptr;
    std::string result = "not opened";
    if (sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, "pragma integrity_check;", -1, &statement, nullptr) ==
                SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW) {
            result = ColumnText(statement, 0);
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return result;
}

}  // namespace tavrel::testing
