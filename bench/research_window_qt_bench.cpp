#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <filesystem>
#include <string>
#include <vector>

#include "main/main_window.h"
#include "platform/data_root.h"
#include "research/parallel_casts.h"
#include "support/bench_qt.h"
#include "support/sample_cases.h"
#include "tools/case_research_window.h"

namespace {

using namespace tavrel;
using bench::SampleCase;

constexpr int kCases = 100000;

// 100,000 stored cases with current index rows: a thousand real charts repeated, since what the
// window does costs by the number of rows, not by their variety.
void SeedIndexedStore(const DataRoot& root) {
    const std::string settings = DataPath(root, "dat/set.ini");
    MRecordBase store;
    store.Open(DataPath(root, "dat/tavrel.db"), root.folder, false);
    store.AddCategory("科学家");
    store.AddCategory("客户");
    store.BeginBatch(MRecordBase::BatchKind::kWrite);
    for (int i = 0; i < kCases; ++i) {
        TRecordData record = SampleCase(i);
        store.InsertCaseBatch(record);
    }
    store.EndBatch();
    std::vector<TRecordData> births;
    std::vector<const TChartRequest*> requests;
    for (int i = 0; i < 1000; ++i) births.push_back(SampleCase(i));
    for (const TRecordData& birth : births) requests.push_back(&birth.request);
    std::vector<TChartFeatures> features;
    std::vector<std::uint8_t> cast;
    ParallelCaster(LoadSettingsFile(settings), 0).Cast(requests, features, cast);
    std::vector<MRecordBase::TIndexRow> rows;
    store.BeginBatch();
    store.ForEachCaseBatch([&](TRecordData& record) {
        const TChartFeatures& chart = features[static_cast<std::size_t>(record.id % 1000)];
        rows.push_back({record.id, BirthKey(record.request),
                        std::string(reinterpret_cast<const char*>(&chart), sizeof chart)});
        return true;
    });
    store.EndBatch();
    store.BeginBatch(MRecordBase::BatchKind::kWrite);
    store.WriteIndexRowsBatch(FeatureSettingsKey(LoadSettingsFile(settings)), rows);
    store.EndBatch();
}

// The main window on a scratch folder of 100,000 indexed cases with the research window open
// and its index read, made once for every benchmark.
CaseResearchWindow& OpenResearch() {
    static CaseResearchWindow* research = [] {
        bench::EnsureQtApplication();
        const std::filesystem::path folder =
            std::filesystem::temp_directory_path() / "tavrel_research_window_bench";
        std::filesystem::remove_all(folder);
        const DataRoot root{folder.string(), DataRootMode::kOverride};
        PrepareDataRoot(root, TAVREL_SOURCE_DIR "/data");
        auto* window = new MainWindow(root);
        window->show();
        QApplication::processEvents();
        SeedIndexedStore(root);
        window->Menus().research->trigger();
        auto* opened = window->findChild<CaseResearchWindow*>(QStringLiteral("FrmResearch"));
        while (!opened->IndexReady()) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        return opened;
    }();
    return *research;
}

template <typename T>
T& In(CaseResearchWindow& research, const char* name) {
    return *research.findChild<T*>(QString::fromLatin1(name));
}

// A press and everything it shows, on the UI thread.
void Press(CaseResearchWindow& research, const char* button) {
    In<QPushButton>(research, button).click();
    QApplication::processEvents();
}

// 查找 without conditions over every category: all 100,000 cases into the result table.
void BM_SearchEveryCase(benchmark::State& state) {
    CaseResearchWindow& research = OpenResearch();
    In<QTabWidget>(research, "PgcResearch").setCurrentIndex(0);
    In<QComboBox>(research, "CboCategory").setCurrentIndex(0);
    Press(research, "BtnClearConditions");
    if (research.IndexedCases().size() != kCases) state.SkipWithError("the index was not read");
    for (auto _ : state) Press(research, "BtnSearch");
    state.SetItemsProcessed(state.iterations() * kCases);
}
BENCHMARK(BM_SearchEveryCase)->Unit(benchmark::kMillisecond)->UseRealTime();

// 统计 of one feature in the 5,000 科学家 against the other 95,000 cases.
void BM_CountAgainstTheRest(benchmark::State& state) {
    CaseResearchWindow& research = OpenResearch();
    In<QTabWidget>(research, "PgcResearch").setCurrentIndex(1);
    In<QComboBox>(research, "CboCategory").setCurrentText(QStringLiteral("科学家"));
    In<QComboBox>(research, "CboGroup").setCurrentIndex(0);
    In<QComboBox>(research, "CboControl").setCurrentIndex(0);
    Press(research, "BtnClearConditions");
    In<QLineEdit>(research, "EdtCondition").setText(QStringLiteral("太阳 在 命宫"));
    Press(research, "BtnAddTyped");
    for (auto _ : state) Press(research, "BtnCount");
    state.SetItemsProcessed(state.iterations() * kCases);
}
BENCHMARK(BM_CountAgainstTheRest)->Unit(benchmark::kMillisecond)->UseRealTime();

// 生成网格 of stars by mansions for the 科学家 against the rest, with its heat map drawn.
void BM_GridOfMansions(benchmark::State& state) {
    CaseResearchWindow& research = OpenResearch();
    In<QTabWidget>(research, "PgcResearch").setCurrentIndex(1);
    In<QComboBox>(research, "CboCategory").setCurrentText(QStringLiteral("科学家"));
    In<QComboBox>(research, "CboGroup").setCurrentIndex(0);
    In<QComboBox>(research, "CboControl").setCurrentIndex(0);
    In<QComboBox>(research, "CboGrid").setCurrentIndex(1);
    for (auto _ : state) Press(research, "BtnGrid");
    state.SetItemsProcessed(state.iterations() * kCases);
}
BENCHMARK(BM_GridOfMansions)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
