/*
 * Lists case ids from newest to oldest, optionally capped at a count, and counts all cases. Both
 * run through Single, so they work inside or outside a batch. On a query failure each sets
 * lastError_ and returns false or -1, and CaseIds also leaves the list empty.
 */
#include <charconv>

#include "records/case_store_internal.h"

namespace tavrel {

namespace {

// SQLite hands integer cells over as their decimal text.
std::int64_t IntegerOfCell(std::string_view cell) {
    // An empty or non-numeric cell gives 0.
    std::int64_t value = 0;
    std::from_chars(cell.data(), cell.data() + cell.size(), value);
    return value;
}

}  // namespace

bool MRecordBase::CaseIds(std::vector<std::int32_t>& ids, std::size_t newestCount) {
    return Single(false, [&] {
        ids.clear();
        // A negative limit is no limit to SQLite.
        const std::int64_t limit = newestCount == 0 ? -1 : static_cast<std::int64_t>(newestCount);
        const bool ok = connection_.ForEachRow(
            "select id from case_data order by id desc limit ?;", {limit},
            [&](const auto&, const auto& cells) {
                ids.push_back(static_cast<std::int32_t>(IntegerOfCell(cells.at(0))));
            });
        if (!ok) {
            lastError_ = connection_.LastError();
            ids.clear();
        }
        return ok;
    });
}

std::int64_t MRecordBase::CaseCount() {
    return Single<std::int64_t>(-1, [&]() -> std::int64_t {
        // Stays -1 if the query returns no row.
        std::int64_t count = -1;
        const bool ok = connection_.ForEachRow(
            "select count(*) from case_data;", {},
            [&](const auto&, const auto& cells) { count = IntegerOfCell(cells.at(0)); });
        if (ok) return count;
        lastError_ = connection_.LastError();
        return -1;
    });
}

}  // namespace tavrel
