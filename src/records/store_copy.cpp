#include "records/store_copy.h"

#include "records/case_store.h"
#include "records/exchange_steps.h"
#include "records/sqlite_connection.h"
#include "records/store_schema.h"

namespace tavrel {

namespace {

// The columns of the checked store's case_data, quoted for a statement: a store of an older
// version may have fewer than a fresh one.
std::string ColumnList(SqliteConnection& connection) {
    std::string list;
    connection.ForEachRow("select name from pragma_table_info('case_data', 'source');", {},
                          [&](const auto&, const auto& cells) {
                              if (!list.empty()) list += ',';
                              list.append("\"").append(cells[0]).append("\"");
                          });
    return list;
}

// Runs `copy` when the checked store is of a version that has `table`.
bool CopyTableIfKept(SqliteConnection& connection, const std::string& table, const char* copy) {
    TContentValues tables;
    if (!connection.GetTable("select name from source.sqlite_master where type='table' and name=?;",
                             {table}, tables)) {
        return false;
    }
    return tables.empty() || connection.ExecSql(copy);
}

// The zones and the events of the cases copied; rows of no case stay behind.
bool CopyZonesAndEvents(SqliteConnection& connection) {
    return CopyTableIfKept(connection, "case_zone",
                           "insert into main.case_zone select * from source.case_zone where id in "
                           "(select id from main.case_data);") &&
           CopyTableIfKept(connection, "case_event",
                           "insert into main.case_event(id, year, month, day, hour, minute, kind, "
                           "note) select id, year, month, day, hour, minute, kind, note from "
                           "source.case_event where id in (select id from main.case_data) order "
                           "by rowid;");
}

bool CopyRows(const std::string& checkedPath, const std::string& freshPath) {
    SqliteConnection connection;
    if (connection.Open(freshPath) != 0 ||
        !connection.ExecSql("attach database ? as source;", {checkedPath})) {
        return false;
    }
    const std::string columns = ColumnList(connection);
    // The fresh store gets the layout of this program before the rows go in. The transaction
    // takes the write lock of the fresh store only, when it first writes: one that held the
    // checked store's too would commit through a journal of both, beside the fresh store.
    const int version = StoreVersionOf(connection);
    return !columns.empty() && version >= 0 && connection.Begin(false) &&
           RunMigrationSteps(connection, version) &&
           connection.ExecSql("insert into main.case_data(" + columns + ") select " + columns +
                              " from source.case_data order by id;") &&
           CopyZonesAndEvents(connection) &&
           connection.ExecSql(
               "update main.case_extra set primaryId = (select primaryId from "
               "source.case_extra), className = (select className from source.case_extra);") &&
           connection.Commit();
}

}  // namespace

bool CopyIntoFreshStore(const std::string& checkedPath, const std::string& freshPath,
                        const std::string& programFolder, std::int64_t cases) {
    {
        MRecordBase fresh;
        if (fresh.Open(freshPath, programFolder, false) != 0) return false;
    }
    return CopyRows(checkedPath, freshPath) && CheckedCaseCount(freshPath, programFolder) == cases;
}

}  // namespace tavrel
