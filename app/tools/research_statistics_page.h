#pragma once

#include <QWidget>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "chart/load_settings.h"
#include "research/case_research.h"
#include "research/feature_conditions.h"
#include "research/feature_stats.h"

class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTableWidget;
class QThread;

namespace tavrel {

class MRecordBase;

inline constexpr std::string_view kNoGroupCategory =
    "请先选一个类别作为研究的组，或以查找结果为组。";
inline constexpr std::string_view kEmptyGroup = "组中没有命例。";
inline constexpr std::string_view kEmptyControl = "对照中没有命例。";
// The seed of the random moments: the same group and count give the same control again.
inline constexpr std::uint32_t kRandomControlSeed = 20240611;

// What the statistics count in, as the research window holds it at a press.
class StatisticsSource {
  public:
    virtual bool IndexReady() const = 0;
    virtual const std::vector<TIndexedCase>& IndexedCases() const = 0;
    // Positions in the indexed cases of the last search.
    virtual const std::vector<std::size_t>& FoundCases() const = 0;
    // The category chosen for the search; empty for every category.
    virtual std::string ChosenCategory() const = 0;
    // The listed conditions as the feature to count; false after a message when none is listed
    // or one cannot be read.
    virtual bool ReadFeature(std::vector<TFeatureCondition>& feature) = 0;
    // The settings the index was cast under; the random moments are cast under them too.
    virtual const TChartConfiguration& IndexSettings() const = 0;

  protected:
    ~StatisticsSource() = default;
};

// The page 统计 of the case research: a feature counted in a group of cases against the other
// cases or random moments, and whole grids of star features as a heat map and a table, both to
// export. Random moments are cast on a worker, which the index must not be replaced under.
class ResearchStatisticsPage : public QWidget {
    Q_OBJECT

  public:
    // `store` is the case store the index was read from; the worker opens its file again.
    ResearchStatisticsPage(StatisticsSource& source, MRecordBase& store, QWidget* parent);
    ~ResearchStatisticsPage() override;

    bool Counting() const { return counter_ != nullptr; }
    // 统计 and 生成网格.
    void EnableCounts(bool enabled);
    const TFeatureGrid& Grid() const { return grid_; }

  signals:
    // A worker started or ended.
    void CountingChanged();
    // Counting against random moments has ended and the figures are on show.
    void CountFinished();

  private:
    // What a press of 统计 or 生成网格 counts.
    struct CountRequest {
        bool grid = false;
        bool random = false;
        GridKind gridKind = GridKind::kPalaces;
        std::string gridName;
        std::string groupName;
        std::vector<std::size_t> group;
        std::vector<TFeatureCondition> feature;
    };
    // The group the statistics count in, with its name, or nothing after a message.
    bool StatisticsGroup(std::vector<std::size_t>& group, std::string& name);
    // 统计 (feature counts) and 生成网格 (the whole grid): against the other cases at once,
    // against random moments on a worker.
    void StartCount(bool grid);
    void FinishCount(const CountRequest& request, const std::vector<TChartFeatures>& randomControl);
    void ShowCounts(const TFeatureCounts& counts, const std::string& controlName);
    void ShowGrid();
    void ExportGrid();
    void SaveGridPicture();

    StatisticsSource& source_;
    MRecordBase& store_;
    QThread* counter_ = nullptr;
    std::shared_ptr<std::atomic<bool>> counterStop_;
    TFeatureGrid grid_;
    std::string gridTitle_;

    QComboBox* cboGroup_;
    QComboBox* cboControl_;
    QSpinBox* spnSamples_;
    QPushButton* btnCount_;
    QLabel* labStats_;
    QComboBox* cboGrid_;
    QPushButton* btnGrid_;
    QLabel* labWarning_;
    QLabel* imgHeatMap_;
    QTableWidget* grdFeatures_;
};

}  // namespace tavrel
