/*
 * Stores each case as a case_data row plus an optional case_zone row, and keeps chart_index and
 * case_event in step when a case changes or goes. The public calls ReadCase, InsertCase,
 * UpdateCase and DeleteCase run directly inside an open batch through their Batch variants;
 * otherwise they take the connection through Single or open their own write transaction through
 * Write. The Batch variants demand an open write batch with a live transaction. New ids come from
 * idCounter_, which is read once from the database and then moved on after each insert.
 * ForEachCaseBatch hands every case, in id order, to a visitor that may stop early.
 */
#include <algorithm>
#include <cstdlib>

#include "records/case_columns.h"
#include "records/case_store_internal.h"

namespace tavrel {

namespace {

// A case is its case_data row with the zone of its case_zone row, when it has one.
constexpr const char* kSelectCase =
    "select * from case_data left join case_zone using (id) where case_data.id=?;";
constexpr const char* kSelectCases =
    "select * from case_data left join case_zone using (id) order by case_data.id;";
constexpr const char* kWriteZone = "insert or replace into case_zone values (?, ?, ?);";
constexpr const char* kDeleteZone = "delete from case_zone where id = ?;";
constexpr const char* kInsertCase =
    "insert into case_data values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?);";
constexpr const char* kUpdatePrimaryId = "update case_extra set primaryId=?;";
constexpr const char* kUpdateCase =
    "update case_data set name=?, sex=?, className=?, dateY=?, dateNum=?, dateStyle=?, "
    "addrInd=?, addrName=?, addrNum=?, remarkFile=?, tag1=?, tag2=?, remarkText=? where id=?;";
constexpr const char* kDeleteCase = "delete from case_data where id = ?;";
// A changed or deleted case loses its index row at once, so no search finds it by an old chart.
constexpr const char* kDeleteIndexRow = "delete from chart_index where id = ?;";
constexpr const char* kDeleteEvents = "delete from case_event where id = ?;";

}  // namespace

// The zone row follows the case row inside the caller's write transaction.
bool MRecordBase::WriteZoneRow(std::int32_t id, const TRecordData& record) {
    // An empty result deletes any zone row the case had, so an update that drops the zone leaves
    // no stale row behind.
    const std::optional<std::vector<SqlValue>> zone = ZoneColumnValues(id, record);
    return zone ? connection_.ExecSql(kWriteZone, *zone)
                : connection_.ExecSql(kDeleteZone, {std::int64_t{id}});
}

bool MRecordBase::InsertCaseRows(std::int32_t id, const TRecordData& record) {
    std::vector<SqlValue> values = CaseColumnValues(record);
    // The id goes first and the 13 case columns follow, filling the 14 placeholders of
    // kInsertCase.
    values.insert(values.begin(), std::int64_t{id});
    // A failed case insert skips the zone write; undoing a half-done insert is left to the
    // caller's transaction.
    return connection_.ExecSql(kInsertCase, values) && WriteZoneRow(id, record);
}

bool MRecordBase::UpdateCaseRows(std::int32_t id, const TRecordData& record) {
    std::vector<SqlValue> values = CaseColumnValues(record);
    // The id goes last here because it binds the where clause after the 13 set columns.
    values.push_back(std::int64_t{id});
    return connection_.ExecSql(kUpdateCase, values) && WriteZoneRow(id, record) &&
           connection_.ExecSql(kDeleteIndexRow, {std::int64_t{id}});
}

bool MRecordBase::DeleteCaseRows(std::int32_t id) {
    // The chain stops at the first failed statement and returns false, leaving the earlier deletes
    // for the caller's transaction to roll back.
    return connection_.ExecSql(kDeleteCase, {std::int64_t{id}}) &&
           connection_.ExecSql(kDeleteZone, {std::int64_t{id}}) &&
           connection_.ExecSql(kDeleteIndexRow, {std::int64_t{id}}) &&
           connection_.ExecSql(kDeleteEvents, {std::int64_t{id}});
}

// Uses the connection as it is, so the caller must already hold it through Single or a batch. It
// returns false both on a query error, which sets lastError_, and when no row matches, which
// leaves lastError_ untouched.
bool MRecordBase::ReadCaseBatch(std::int32_t id, TRecordData& record) {
    bool found = false;
    const bool ok = connection_.ForEachRow(kSelectCase, {std::int64_t{id}},
                                           [&](const auto& names, const auto& cells) {
                                               // The lookup is by id, so at most one row is
                                               // expected; the guard keeps the first row in any
                                               // case.
                                               if (found) return;
                                               record = CaseOfCells(CaseCellsOfRow(names, cells));
                                               found = true;
                                           });
    if (!ok) {
        lastError_ = connection_.LastError();
        return false;
    }
    return found;
}

// Wrapped in Single, so it works both inside and outside a batch. It returns false when the
// visitor stops early or the query fails, but only a query failure sets lastError_.
bool MRecordBase::ForEachCaseBatch(const std::function<bool(TRecordData& record)>& visit) {
    return Single(false, [&] {
        bool going = true;
        const bool ok =
            connection_.ForEachRow(kSelectCases, {}, [&](const auto& names, const auto& cells) {
                // Once the visitor has asked to stop, the remaining rows still arrive here but are
                // skipped.
                if (!going) return;
                TRecordData record = CaseOfCells(CaseCellsOfRow(names, cells));
                going = visit(record);
            });
        if (!ok) lastError_ = connection_.LastError();
        return ok && going;
    });
}

bool MRecordBase::CopyDatabaseInto(const std::string& path) {
    return Single(false, [&] {
        if (connection_.CopyInto(path)) return true;
        lastError_ = connection_.LastError();
        return false;
    });
}

bool MRecordBase::ReadCase(std::int32_t id, TRecordData& record) {
    return Single(false, [&] { return ReadCaseBatch(id, record); });
}

// The highest id the store has handed out: its counter, or a larger id should another tool have
// added a row without moving the counter on.
constexpr const char* kSelectIdCounter =
    "select max(coalesce((select cast(primaryId as integer) from case_extra), 0), "
    "coalesce((select max(id) from case_data), 0));";

// Inserts the row and moves primaryId on, inside the write transaction the caller has begun.
std::int32_t MRecordBase::InsertRow(TRecordData& record) {
    // A negative counter means it has not been read yet. The query yields a single row with a
    // single cell: for example, primaryId 40 and a highest id of 42 give a counter of 42 and a new
    // id of 43.
    if (idCounter_ < 0) {
        TContentValues rows;
        if (!connection_.GetTable(kSelectIdCounter, {}, rows) || rows.empty()) {
            lastError_ = "无法读取额外表的主键id！";
            return -1;
        }
        // A cell that is not a number parses as 0.
        idCounter_ = std::strtoll(rows.front().begin()->second.c_str(), nullptr, 10);
    }
    // The check keeps the new id, idCounter_ + 1, no larger than kMaxCaseId.
    if (idCounter_ >= kMaxCaseId) {
        lastError_ = kIdsExhausted;
        return -1;
    }
    const auto id = static_cast<std::int32_t>(idCounter_ + 1);
    if (!InsertCaseRows(id, record)) {
        lastError_ = WithFullDisk("无法保存案例！");
        return -1;
    }
    if (!connection_.ExecSql(kUpdatePrimaryId, {std::int64_t{id}})) {
        lastError_ = WithFullDisk("无法更新主键id！");
        return -1;
    }
    // The record and the counters change only after both statements have succeeded, so a failed
    // insert leaves idCounter_ as it was.
    record.id = id;
    idCounter_ = id;
    lastId_ = std::max(lastId_, id);
    return id;
}

std::int32_t MRecordBase::InsertCaseBatch(TRecordData& record) {
    // Rejects a call outside a write batch that has an open transaction, reporting it with the
    // same save message.
    if (batchDepth_ == 0 || !batchWrites_ || !connection_.InTransaction()) {
        lastError_ = WithFullDisk("无法保存案例！");
        return -1;
    }
    return InsertRow(record);
}

std::int32_t MRecordBase::InsertCase(TRecordData& record) {
    if (batchDepth_ > 0) return InsertCaseBatch(record);
    // The row and the new primaryId reach the file together or not at all, so an id is never
    // handed out twice.
    const std::int32_t id =
        Write<std::int32_t>(-1, "无法保存案例！", [&] { return InsertRow(record); });
    // Write also returns -1 when the commit fails after InsertRow has already set record.id, so
    // the id is cleared here.
    if (id == -1) record.id = 0;
    return id;
}

// Outside a write batch, or when any row statement fails, it reports the update message and
// returns false.
bool MRecordBase::UpdateCaseBatch(std::int32_t id, const TRecordData& record) {
    if (batchDepth_ == 0 || !batchWrites_ || !connection_.InTransaction() ||
        !UpdateCaseRows(id, record)) {
        lastError_ = WithFullDisk("无法修改案例！");
        return false;
    }
    return true;
}

bool MRecordBase::UpdateCase(std::int32_t id, const TRecordData& record) {
    if (batchDepth_ > 0) return UpdateCaseBatch(id, record);
    return Write(false, "无法修改案例！", [&] {
        if (UpdateCaseRows(id, record)) return true;
        lastError_ = WithFullDisk("无法修改案例！");
        return false;
    });
}

// Follows the same rule as UpdateCaseBatch, but with the delete message.
bool MRecordBase::DeleteCaseBatch(std::int32_t id) {
    if (batchDepth_ == 0 || !batchWrites_ || !connection_.InTransaction() || !DeleteCaseRows(id)) {
        lastError_ = WithFullDisk("无法删除案例！");
        return false;
    }
    return true;
}

bool MRecordBase::DeleteCase(std::int32_t id) {
    if (batchDepth_ > 0) return DeleteCaseBatch(id);
    return Write(false, "无法删除案例！", [&] {
        if (DeleteCaseRows(id)) return true;
        lastError_ = WithFullDisk("无法删除案例！");
        return false;
    });
}

}  // namespace tavrel
