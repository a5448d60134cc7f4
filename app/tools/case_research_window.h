#pragma once

#include <QWidget>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "chart/load_settings.h"
#include "research/case_research.h"
#include "research/feature_conditions.h"
#include "research/feature_stats.h"
#include "research/saved_searches.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTableView;
class QTableWidget;
class QThread;

namespace tavrel {

class ChartIndexThread;
class MUiFont;
class ResearchResultModel;
class Workbench;

inline constexpr std::string_view kResearchTitle = "命例研究";
inline constexpr std::string_view kAllCategories = "全部类别";
inline constexpr std::string_view kNoConditions = "请先添加条件。";
inline constexpr std::string_view kNoGroupCategory =
    "请先选一个类别作为研究的组，或以查找结果为组。";
inline constexpr std::string_view kEmptyGroup = "组中没有命例。";
inline constexpr std::string_view kEmptyControl = "对照中没有命例。";
inline constexpr std::string_view kNoResults = "没有查找结果。";
// The seed of the random moments: the same group and count give the same control again.
inline constexpr std::uint32_t kRandomControlSeed = 20240611;

// FrmResearch: the case research, a tool window beside the main window. Conditions picked from
// lists or typed find the stored cases whose charts meet them all; a feature is counted in a
// group of cases against the other cases or random moments, and whole grids of star features at
// once. It works on the chart index, which a worker thread brings up to date when the window
// opens; until then nothing can be searched.
class CaseResearchWindow : public QWidget {
    Q_OBJECT

  public:
    CaseResearchWindow(Workbench& bench, MUiFont& fonts, QWidget* parent = nullptr);
    ~CaseResearchWindow() override;

    bool IndexReady() const { return indexReady_; }
    const std::vector<TIndexedCase>& IndexedCases() const { return cases_; }
    const TFeatureGrid& Grid() const { return grid_; }

    // 更新索引: the worker refreshes the index and reads it again.
    void RefreshIndex();

  signals:
    // The index was read (or could not be); the window shows what it holds.
    void IndexFinished();
    // Counting against random moments has ended and the figures are on show.
    void CountFinished();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void BuildControls();
    QWidget* BuildConditionBox();
    QWidget* BuildResultsPage();
    QWidget* BuildStatisticsPage();
    QWidget* BuildIndexLine();
    void FillSubjects();
    void SubjectChosen();
    void RelationChosen();
    void FillCategories();
    void FillSavedSearches();

    // The condition parsed and added to the list, or its message shown.
    bool AddCondition(const std::string& text);
    std::vector<std::string> ConditionTexts() const;
    // The listed conditions parsed; false after showing the message.
    bool ReadConditions(std::vector<TFeatureCondition>& conditions);
    std::string ChosenCategory() const;

    void IndexDone();
    // The commands open while the index is ready and no worker holds it.
    void UpdateCommands();
    void Search();
    void OpenResult(int row);
    void SendToTree();
    void ExportResults();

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

    void SaveSearch();
    void LoadSearch(int index);
    void DeleteSearch();

    Workbench& bench_;
    TChartConfiguration settings_;
    TConditionWords words_;
    std::vector<TSavedSearch> saved_;

    ChartIndexThread* indexer_ = nullptr;
    QThread* counter_ = nullptr;
    std::shared_ptr<std::atomic<bool>> counterStop_;
    bool indexReady_ = false;
    std::vector<TIndexedCase> cases_;
    std::vector<std::size_t> found_;
    TFeatureGrid grid_;
    std::string gridTitle_;

    QComboBox* cboSubject_;
    QComboBox* cboRelation_;
    QComboBox* cboValue_;
    QLineEdit* edtCondition_;
    QListWidget* lstConditions_;
    QComboBox* cboCategory_;
    QComboBox* cboSaved_;
    QPushButton* btnSearch_;
    QLabel* labFound_;
    QTableView* grdResults_;
    ResearchResultModel* results_;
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
    QLabel* labIndex_;
    QProgressBar* prgIndex_;
    QPushButton* btnCancelIndex_;
    QPushButton* btnRefreshIndex_;
};

}  // namespace tavrel
