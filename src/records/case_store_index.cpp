/*
 * Maintains chart_index, which holds a birthKey and a features blob for each case, computed under
 * a settings string. ForEachIndexedCaseBatch visits every case along with its index cells for the
 * given settings. WriteIndexRowsBatch replaces rows. DropStaleIndexRowsBatch removes rows made
 * under other settings and rows of deleted cases, and counts each kind. Every method works on the
 * connection already open, and the two writers refuse anything but a write batch.
 */
#include "records/case_store_internal.h"

namespace tavrel {

namespace {

// The settings test sits in the join condition, not in a where clause, so a case with no index row
// under these settings still appears, with empty index cells.
constexpr const char* kSelectIndexed =
    "select case_data.id, chart_index.birthKey, chart_index.features, case_data.name, "
    "case_data.className from case_data left join chart_index on chart_index.id = case_data.id "
    "and chart_index.settings = ? order by case_data.id;";
constexpr const char* kWriteIndexRow = "insert or replace into chart_index values (?, ?, ?, ?);";
constexpr const char* kDropOtherSettings = "delete from chart_index where settings <> ?;";
constexpr const char* kDropDeletedCases =
    "delete from chart_index where id not in (select id from case_data);";
constexpr const char* kOtherSettings =
    "select exists(select 1 from chart_index where settings <> ?);";

}  // namespace

bool MRecordBase::ForEachIndexedCaseBatch(const std::string& settings, const IndexVisit& visit) {
    const bool ok = connection_.ForEachRow(
        kSelectIndexed, {settings}, [&](const auto&, const std::vector<std::string_view>& cells) {
            std::int32_t id = 0;
            // The id arrives as decimal text and is parsed digit by digit.
            for (const char c : cells[0]) id = id * 10 + (c - '0');
            visit(id, cells[1], cells[2], cells[3], cells[4]);
        });
    if (!ok) lastError_ = connection_.LastError();
    return ok;
}

bool MRecordBase::WriteIndexRowsBatch(const std::string& settings,
                                      const std::vector<TIndexRow>& rows) {
    if (batchDepth_ == 0 || !batchWrites_) {
        lastError_ = kWriteInReadBatch;
        return false;
    }
    // Stops at the first failing row; rows written before it stay in the transaction until the
    // caller cancels it.
    for (const TIndexRow& row : rows) {
        if (!connection_.ExecSql(kWriteIndexRow, {std::int64_t{row.id}, settings, row.birthKey,
                                                  SqlValue::Blob(row.features)})) {
            lastError_ = connection_.LastError();
            return false;
        }
    }
    return true;
}

bool MRecordBase::DropStaleIndexRowsBatch(const std::string& settings, std::int64_t& otherSettings,
                                          std::int64_t& deletedCases) {
    if (batchDepth_ == 0 || !batchWrites_) {
        lastError_ = kWriteInReadBatch;
        return false;
    }
    const auto changes = [&](std::int64_t& count) {
        TContentValues rows;
        if (!connection_.GetTable(kSelectChanges, {}, rows) || rows.empty()) return false;
        count = std::stoll(rows.front().begin()->second);
        return true;
    };
    // Each count is read straight after its own delete. For example, three rows under old settings
    // and one orphan under the current settings give otherSettings 3 and deletedCases 1; an orphan
    // under old settings would be counted in the first number instead.
    if (connection_.ExecSql(kDropOtherSettings, {settings}) && changes(otherSettings) &&
        connection_.ExecSql(kDropDeletedCases) && changes(deletedCases)) {
        return true;
    }
    lastError_ = connection_.LastError();
    return false;
}

bool MRecordBase::IndexHasOtherSettingsBatch(const std::string& settings, bool& other) {
    TContentValues rows;
    if (!connection_.GetTable(kOtherSettings, {settings}, rows) || rows.empty()) {
        lastError_ = connection_.LastError();
        return false;
    }
    // exists() yields 0 or 1, so only "1" means other settings are present.
    other = rows.front().begin()->second == "1";
    return true;
}

}  // namespace tavrel
