/*
 * Backs the result table with positions into the shared list of indexed cases, so setting new rows
 * copies only indices. Id, name and category come straight from the indexed case. The birth column
 * is read from the store lazily: the first request for a row with no cached text reads its whole
 * block of kBlock rows inside one batch and caches each as a string. SetRows clears that cache
 * along with the positions, so a birth text never belongs to an earlier search.
 */
#include "tools/research_result_model.h"

#include <algorithm>
#include <cstdio>

#include "calendar/display_year.h"
#include "qt/interface_script.h"
#include "qt/qt_text.h"
#include "records/case_store.h"

namespace tavrel {

ResearchResultModel::ResearchResultModel(const std::vector<TIndexedCase>& cases, MRecordBase& store,
                                         QObject* parent)
    : QAbstractTableModel(parent), cases_(cases), store_(store) {}

void ResearchResultModel::SetRows(std::vector<std::size_t> positions) {
    beginResetModel();
    positions_ = std::move(positions);
    // Every row starts unread. A later empty string means read but unavailable, so only nullopt
    // triggers a store read.
    births_.assign(positions_.size(), std::nullopt);
    endResetModel();
}

std::vector<std::int32_t> ResearchResultModel::Ids() const {
    std::vector<std::int32_t> ids;
    for (const std::size_t at : positions_) ids.push_back(cases_[at].id);
    return ids;
}

std::string ResearchResultModel::Birth(std::size_t row) const {
    // Rounds down to the block start: with blocks of 100, row 234 reads rows 200 to 299 in one
    // batch.
    if (!births_[row]) ReadBirths(row - row % kBlock);
    return births_[row].value_or(std::string());
}

int ResearchResultModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(positions_.size());
}

int ResearchResultModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 4;
}

QVariant ResearchResultModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid()) return {};
    const auto row = static_cast<std::size_t>(index.row());
    switch (index.column()) {
        case 0:
            return Case(row).id;
        case 1:
            return Q(Case(row).name);
        case 2:
            return Q(Case(row).category);
        default:
            return Ui(Q(Birth(row)));
    }
}

QVariant ResearchResultModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    static const char* const kHeaders[] = {"编号", "姓名", "类别", "出生时间"};
    return Ui(kHeaders[section]);
}

void ResearchResultModel::ReadBirths(std::size_t first) const {
    const std::size_t end = std::min(first + kBlock, positions_.size());
    const bool batch = store_.BeginBatch();
    for (std::size_t row = first; row < end; ++row) {
        TRecordData record;
        births_[row] = std::string();
        // A case the store cannot read keeps the empty text set above, so repainting it does not
        // read it again.
        if (!store_.ReadCaseBatch(Case(row).id, record)) continue;
        const TChartRequest& r = record.request;
        char text[64];
        std::snprintf(text, sizeof text, "%d-%d-%d %d:%02d%s", DisplayYearOf(r.year), r.month,
                      r.day, r.hour, r.minute, r.isLunar != 0 ? "（农历）" : "");
        births_[row] = text;
    }
    if (batch) store_.EndBatch();
}

}  // namespace tavrel
