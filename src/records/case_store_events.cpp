/*
 * Keeps dated events for each case in case_event. ReadCaseEvents lists a case's events in time
 * order. AddCaseEvent first checks that the case exists and then inserts the event in the same
 * write transaction. DeleteCaseEvents removes one day's events, optionally only those of one kind,
 * and reports how many rows went, using changes() on the same connection straight after the
 * delete. Each call goes through Single or Write, so it works inside or outside a batch.
 */
#include <charconv>

#include "records/case_store_internal.h"

namespace tavrel {

namespace {

// Within a day an unknown time (hour -1) comes first; rowid keeps the order of adding.
constexpr const char* kSelectEvents =
    "select year, month, day, hour, minute, kind, note from case_event where id = ? order by "
    "year, month, day, hour, minute, rowid;";
constexpr const char* kCaseStored = "select 1 from case_data where id = ?;";
constexpr const char* kInsertEvent = "insert into case_event values (?, ?, ?, ?, ?, ?, ?, ?);";
constexpr const char* kDeleteDay =
    "delete from case_event where id = ? and year = ? and month = ? and day = ?;";
constexpr const char* kDeleteDayOfKind =
    "delete from case_event where id = ? and year = ? and month = ? and day = ? and kind = ?;";
constexpr const char* kNoSuchCase = "找不到这个案例，无法保存事件！";
constexpr const char* kEventsNotSaved = "无法保存事件！";
constexpr const char* kEventsNotDeleted = "无法删除事件！";

// An empty or non-numeric cell gives 0, and so does a value outside the int16 range, because
// from_chars leaves value unchanged on failure. A cell of "-1" parses to -1.
std::int16_t SmallOf(std::string_view cell) {
    std::int16_t value = 0;
    std::from_chars(cell.data(), cell.data() + cell.size(), value);
    return value;
}

}  // namespace

bool MRecordBase::ReadCaseEvents(std::int32_t id, std::vector<TCaseEvent>& events) {
    // Cleared before the query, and again on failure, so the caller never sees partial results.
    events.clear();
    return Single(false, [&] {
        const bool ok = connection_.ForEachRow(
            kSelectEvents, {std::int64_t{id}}, [&](const auto&, const auto& cells) {
                // The cells arrive in the order of kSelectEvents: year, month, day, hour, minute,
                // kind, note.
                events.push_back({id, SmallOf(cells[0]), SmallOf(cells[1]), SmallOf(cells[2]),
                                  SmallOf(cells[3]), SmallOf(cells[4]), std::string(cells[5]),
                                  std::string(cells[6])});
            });
        if (!ok) {
            lastError_ = connection_.LastError();
            events.clear();
        }
        return ok;
    });
}

bool MRecordBase::AddCaseEvent(const TCaseEvent& event) {
    return Write(false, kEventsNotSaved, [&] {
        TContentValues rows;
        // The existence check runs inside the same write transaction as the insert that follows
        // it.
        if (!connection_.GetTable(kCaseStored, {std::int64_t{event.caseId}}, rows)) {
            lastError_ = connection_.LastError();
            return false;
        }
        if (rows.empty()) {
            lastError_ = kNoSuchCase;
            return false;
        }
        if (!connection_.ExecSql(
                kInsertEvent,
                {std::int64_t{event.caseId}, std::int64_t{event.year}, std::int64_t{event.month},
                 std::int64_t{event.day}, std::int64_t{event.hour}, std::int64_t{event.minute},
                 event.kind, event.note})) {
            lastError_ = WithFullDisk(kEventsNotSaved);
            return false;
        }
        return true;
    });
}

// Returns the number of events deleted, which is 0 when none match, or -1 on failure. For example,
// two events on a day with one of kind X give 1 for kind X and 2 with no kind.
std::int64_t MRecordBase::DeleteCaseEvents(std::int32_t id, std::int16_t year, std::int16_t month,
                                           std::int16_t day, std::optional<std::string_view> kind) {
    return Write<std::int64_t>(-1, kEventsNotDeleted, [&]() -> std::int64_t {
        std::vector<SqlValue> values{std::int64_t{id}, std::int64_t{year}, std::int64_t{month},
                                     std::int64_t{day}};
        // The kind becomes the fifth bound value, matching the extra condition in
        // kDeleteDayOfKind.
        if (kind) values.emplace_back(std::string(*kind));
        TContentValues rows;
        // changes() must run right after the delete, because it counts only the rows of the last
        // statement.
        if (!connection_.ExecSql(kind ? kDeleteDayOfKind : kDeleteDay, values) ||
            !connection_.GetTable(kSelectChanges, {}, rows) || rows.empty()) {
            lastError_ = WithFullDisk(kEventsNotDeleted);
            return -1;
        }
        return std::stoll(rows.front().begin()->second);
    });
}

}  // namespace tavrel
