#pragma once

#include <QAbstractTableModel>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "research/chart_index.h"

namespace tavrel {

class MRecordBase;

// The found cases as the result table shows them: positions in the window's indexed cases, so a
// search of any length is shown at once. The birth dates are read from the store a block of rows
// at a time, when the view first shows a row of the block.
class ResearchResultModel final : public QAbstractTableModel {
  public:
    ResearchResultModel(const std::vector<TIndexedCase>& cases, MRecordBase& store,
                        QObject* parent);

    void SetRows(std::vector<std::size_t> positions);
    std::size_t Size() const { return positions_.size(); }
    const TIndexedCase& Case(std::size_t row) const { return cases_[positions_[row]]; }
    std::vector<std::int32_t> Ids() const;
    std::string Birth(std::size_t row) const;

    int rowCount(const QModelIndex& parent) const override;
    int columnCount(const QModelIndex& parent) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  private:
    static constexpr std::size_t kBlock = 100;

    void ReadBirths(std::size_t first) const;

    const std::vector<TIndexedCase>& cases_;
    MRecordBase& store_;
    std::vector<std::size_t> positions_;
    mutable std::vector<std::optional<std::string>> births_;
};

}  // namespace tavrel
