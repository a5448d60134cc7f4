#include "records/store_schema.h"

#include <algorithm>
#include <charconv>
#include <string_view>
#include <vector>

namespace tavrel {

namespace {

// Step n brings a store from version n - 1 to version n. Steps are only ever appended.
const std::vector<std::vector<const char*>>& Steps() {
    static const std::vector<std::vector<const char*>> kSteps{
        // 1: the version is counted from here on; the tables stay as the first program has them.
        {},
        // 2: the IANA zone of a case that has one and its choice for a repeated clock hour (0 none,
        // 1 summer time, 2 standard time). A table of its own: the Windows program inserts whole
        // case_data rows by position and must keep doing so.
        {"create table case_zone(id integer primary key, tz text not null, repeatedHour integer "
         "not null default 0);"},
        // 3: the chart index, what research searches read instead of casting every case: one row
        // per case, made under the chart settings named by `settings` from the birth entry named
        // by `birthKey`; `features` is empty for a case whose chart cannot be cast.
        {"create table chart_index(id integer primary key, settings text not null, birthKey text "
         "not null, features blob not null);"},
        // 4: what happened in the life of a case, several rows per case; an undated time of day
        // is hour -1.
        {"create table case_event(id integer not null, year integer not null, month integer not "
         "null, day integer not null, hour integer not null default -1, minute integer not null "
         "default 0, kind text not null, note text not null);",
         "create index case_event_id on case_event(id);"},
    };
    return kSteps;
}

constexpr std::string_view kCreateTable = "create table ";

// The table a step's statement creates, or "" for another statement (an index).
std::string_view TableCreated(std::string_view statement) {
    if (statement.substr(0, kCreateTable.size()) != kCreateTable) return {};
    statement.remove_prefix(kCreateTable.size());
    return statement.substr(0, statement.find('('));
}

}  // namespace

int StoreVersionOf(SqliteConnection& connection) {
    TContentValues rows;
    if (!connection.GetTable("pragma user_version;", {}, rows) || rows.empty()) return -1;
    const std::string& cell = rows.front().begin()->second;
    int version = -1;
    const auto [end, error] = std::from_chars(cell.data(), cell.data() + cell.size(), version);
    return error == std::errc() && end == cell.data() + cell.size() ? version : -1;
}

bool StepsChangeLayout(int from) {
    for (int version = from + 1; version <= kStoreVersion; ++version) {
        if (!Steps()[static_cast<std::size_t>(version - 1)].empty()) return true;
    }
    return false;
}

bool RunMigrationSteps(SqliteConnection& connection, int from) {
    for (int version = from + 1; version <= kStoreVersion; ++version) {
        for (const char* statement : Steps()[static_cast<std::size_t>(version - 1)]) {
            if (!connection.ExecSql(statement)) return false;
        }
    }
    // A pragma takes no bound value; the number is ours.
    return connection.ExecSql("pragma user_version = " + std::to_string(kStoreVersion) + ";");
}

bool CreateStandIns(SqliteConnection& connection, int from) {
    for (int version = std::max(from, 0) + 1; version <= kStoreVersion; ++version) {
        for (const char* statement : Steps()[static_cast<std::size_t>(version - 1)]) {
            const std::string_view table = TableCreated(statement);
            if (table.empty() || connection.TableExists(table)) continue;
            const std::string_view rest = std::string_view(statement).substr(kCreateTable.size());
            if (!connection.ExecSql("create temp table " + std::string(rest))) return false;
        }
    }
    return true;
}

bool DropStandIns(SqliteConnection& connection) {
    for (const auto& step : Steps()) {
        for (const char* statement : step) {
            const std::string_view table = TableCreated(statement);
            if (!table.empty() &&
                !connection.ExecSql("drop table if exists temp." + std::string(table) + ";")) {
                return false;
            }
        }
    }
    return true;
}

bool CreateLayoutOfVersion(SqliteConnection& connection, int version) {
    if (!connection.ExecSql(kCreateCaseData) || !connection.ExecSql(kCreateCaseExtra)) {
        return false;
    }
    for (int step = 1; step <= version && step <= kStoreVersion; ++step) {
        for (const char* statement : Steps()[static_cast<std::size_t>(step - 1)]) {
            if (!connection.ExecSql(statement)) return false;
        }
    }
    return connection.ExecSql("pragma user_version = " + std::to_string(version) + ";");
}

std::string NewerStoreMessage(int version) {
    return "这个案例数据库由更新版本的程序建立（格式 " + std::to_string(version) +
           "，本程序只认识到格式 " + std::to_string(kStoreVersion) +
           "），为了不损坏它，没有打开。请使用新版程序。";
}

}  // namespace tavrel
