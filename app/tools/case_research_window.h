#pragma once

#include <QWidget>
#include <cstddef>
#include <string>
#include <vector>

#include "chart/load_settings.h"
#include "research/case_research.h"
#include "research/feature_conditions.h"
#include "research/feature_stats.h"
#include "research/saved_searches.h"
#include "tools/research_statistics_page.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QTableView;

namespace tavrel {

class ChartIndexThread;
class MUiFont;
class ResearchResultModel;
class Workbench;

inline constexpr std::string_view kResearchTitle = "命例研究";
inline constexpr std::string_view kAllCategories = "全部类别";
inline constexpr std::string_view kNoConditions = "请先添加条件。";
inline constexpr std::string_view kNoResults = "没有查找结果。";

// FrmResearch: the case research, a tool window beside the main window. Conditions picked from
// lists or typed find the stored cases whose charts meet them all; a feature is counted in a
// group of cases against the other cases or moments made from the group, and whole grids of star
// features at once. It works on the chart index, which a worker thread brings up to date when the
// window opens; until then nothing can be searched.
class CaseResearchWindow : public QWidget, private StatisticsSource {
    Q_OBJECT

  public:
    CaseResearchWindow(Workbench& bench, MUiFont& fonts, QWidget* parent = nullptr);
    ~CaseResearchWindow() override;

    bool IndexReady() const override { return indexReady_; }
    const std::vector<TIndexedCase>& IndexedCases() const override { return cases_; }
    const TFeatureGrid& Grid() const { return statistics_->Grid(); }

    // 更新索引: the worker refreshes the index and reads it again.
    void RefreshIndex();

  signals:
    // The index was read (or could not be); the window shows what it holds.
    void IndexFinished();
    // Counting against control moments has ended and the figures are on show.
    void CountFinished();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void BuildControls();
    QWidget* BuildConditionBox();
    QWidget* BuildResultsPage();
    QWidget* BuildIndexLine();
    void FillSubjects();
    void SubjectChosen();
    void RelationChosen();
    void FillCategories();
    void FillSavedSearches();

    // The condition parsed and added to the list, or its message shown.
    bool AddCondition(const std::string& text);
    void AddConditionItem(const std::string& text);
    std::vector<std::string> ConditionTexts() const;
    // The listed conditions parsed; false after showing the message.
    bool ReadConditions(std::vector<TFeatureCondition>& conditions);
    std::string ChosenCategory() const override;
    const std::vector<std::size_t>& FoundCases() const override { return found_; }
    bool ReadFeature(std::vector<TFeatureCondition>& feature) override;
    const TChartConfiguration& IndexSettings() const override { return settings_; }
    const std::vector<TNotCast>& NotCastCases() const override { return notCast_; }

    void IndexDone();
    // The commands open while the index is ready and no worker holds it.
    void UpdateCommands();
    void Search();
    void OpenResult(int row);
    void SendToTree();
    void ExportResults();

    void SaveSearch();
    void LoadSearch(int index);
    void DeleteSearch();

    Workbench& bench_;
    TChartConfiguration settings_;
    TConditionWords words_;
    std::vector<TSavedSearch> saved_;

    ChartIndexThread* indexer_ = nullptr;
    bool indexReady_ = false;
    std::vector<TIndexedCase> cases_;
    std::vector<TNotCast> notCast_;
    std::vector<std::size_t> found_;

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
    ResearchStatisticsPage* statistics_;
    QLabel* labIndex_;
    QProgressBar* prgIndex_;
    QPushButton* btnCancelIndex_;
    QPushButton* btnRefreshIndex_;
};

}  // namespace tavrel
