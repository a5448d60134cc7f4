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
// Shuffles of the labels in the permutation check of a count.
inline constexpr std::size_t kPermutations = 10000;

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
    // The settings the index was cast under; the control moments are cast under them too.
    virtual const TChartConfiguration& IndexSettings() const = 0;
    // The stored cases the index has no chart of, with the reason.
    virtual const std::vector<TNotCast>& NotCastCases() const = 0;

  protected:
    ~StatisticsSource() = default;
};

// The page 统计 of the case research: a feature counted in a group of cases against a control
// (the other cases, or moments made from the group's births with the seed shown), and whole grids
// of star features as a heat map and a table, both to export. Control moments are cast on a
// worker, which the index must not be replaced under.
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
    // Counting against control moments has ended and the figures are on show.
    void CountFinished();

  private:
    // What a press of 统计 or 生成网格 counts.
    struct CountRequest {
        bool grid = false;
        ControlKind control = ControlKind::kRest;
        std::uint32_t seed = kDefaultControlSeed;
        GridKind gridKind = GridKind::kPalaces;
        GridRule rule = GridRule::kBonferroni;
        std::string gridName;
        std::string groupName;
        std::vector<std::size_t> group;
        std::vector<TFeatureCondition> feature;
    };
    // The group the statistics count in, with its name, or nothing after a message.
    bool StatisticsGroup(std::vector<std::size_t>& group, std::string& name);
    // 统计 (feature counts) and 生成网格 (the whole grid): against the other cases at once,
    // against control moments on a worker.
    void StartCount(bool grid);
    void FinishCount(const CountRequest& request, const std::vector<TChartFeatures>& randomControl);
    void ShowCounts(const TFeatureCounts& counts, const CountRequest& request);
    // What the chosen control keeps of the group, and which of seed and samples apply to it.
    void ShowControlChoice();
    // Said under every result: the stored cases it could not count.
    std::string LeftOutText() const;
    void ShowGrid();
    void ExportGrid();
    void SaveGridPicture();

    StatisticsSource& source_;
    MRecordBase& store_;
    QThread* counter_ = nullptr;
    std::shared_ptr<std::atomic<bool>> counterStop_;
    TFeatureGrid grid_;
    std::string gridTitle_;
    std::string groupName_;  // the user's category the title names

    QComboBox* cboGroup_;
    QComboBox* cboControl_;
    QSpinBox* spnSamples_;
    QSpinBox* spnSeed_;
    QLabel* labKeeps_;
    QComboBox* cboRule_;
    QPushButton* btnCount_;
    QLabel* labStats_;
    QComboBox* cboGrid_;
    QPushButton* btnGrid_;
    QLabel* labWarning_;
    QLabel* imgHeatMap_;
    QTableWidget* grdFeatures_;
};

}  // namespace tavrel
