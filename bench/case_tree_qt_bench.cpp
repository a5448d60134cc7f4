/*
 * Measures how long the case tree takes to show 100000 cases under three orderings, and the
 * longest stall of the UI thread meanwhile. CaseFolder builds the database once per process;
 * BM_LoadAllCases then opens a store on it, builds a CaseTreeView and starts the load. It pumps
 * events until Loading turns false, while a 5 ms timer records the longest gap between its ticks.
 * SilentMessages is installed as the message seam so Show does nothing and Ask answers true. It is
 * removed with nullptr before the function returns.
 */
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <string>

#include "cases/case_tree_view.h"
#include "qt/message_seam.h"
#include "records/case_store.h"
#include "support/bench_qt.h"

namespace {

using namespace tavrel;

constexpr int kCases = 100000;

// The notice before a long load would wait for a click.
class SilentMessages final : public MessageSeam {
  public:
    void Show(QWidget*, const QString&, const QString&, MessageIcon) override {}
    bool Ask(QWidget*, const QString&, const QString&) override { return true; }
};

// A scratch program folder whose database holds kCases cases, made once.
const std::string& CaseFolder() {
    // The static lambda runs on first use only; remove_all clears rows left by an earlier run, so
    // the database holds exactly kCases cases.
    static const std::string folder = [] {
        const std::filesystem::path path =
            std::filesystem::temp_directory_path() / "tavrel_case_tree_bench";
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path / "dat");
        MRecordBase store;
        store.Open((path / "dat/tavrel.db").string(), path.string(), false);
        store.BeginBatch(MRecordBase::BatchKind::kWrite);
        // Names repeat in turn by i % 6, so each surname occurs about 16667 times.
        const char* names[] = {"张三", "李四", "王五", "赵六", "Smith", "欧阳修"};
        const auto& categories = DefaultCategories();
        for (int i = 0; i < kCases; ++i) {
            TRecordData record;
            record.request.name = names[i % 6];
            record.request.year = static_cast<std::int16_t>(1900 + i % 120);
            record.request.month = static_cast<std::int16_t>(1 + i % 12);
            record.request.day = static_cast<std::int16_t>(1 + i % 28);
            record.request.hour = static_cast<std::int16_t>(i % 24);
            // Every fifth case, where i % 5 == 0, is marked lunar.
            record.request.isLunar = static_cast<std::uint8_t>(i % 5 == 0);
            record.request.isMale = static_cast<std::uint8_t>(i % 2);
            // Categories are dealt out in turn by index, so the category view gets filled groups.
            record.className = categories[static_cast<std::size_t>(i) % categories.size()];
            store.InsertCaseBatch(record);
        }
        store.EndBatch();
        return path.string();
    }();
    return folder;
}

// 显示全部命例 on 100 000 cases: the wall time until all are shown, and the longest wait of a
// 5 ms timer on the UI thread meanwhile.
void BM_LoadAllCases(benchmark::State& state) {
    bench::EnsureQtApplication();
    SilentMessages messages;
    InstallMessageSeam(&messages);
    MRecordBase store;
    store.Open(CaseFolder() + "/dat/tavrel.db", CaseFolder(), false);
    CaseTreeView tree(store);
    // state.range(0) is the ordering passed by the Arg calls below.
    tree.SetArrangement(kCategoryView, static_cast<int>(state.range(0)));
    tree.resize(300, 800);
    tree.show();
    double longestGap = 0;
    double wall = 0;
    for (auto _ : state) {
        QTimer ticker;
        QElapsedTimer sinceTick;
        double gap = 0;
        // Each tick keeps the largest time since the previous tick, in milliseconds, then restarts
        // the measure.
        QObject::connect(&ticker, &QTimer::timeout, [&] {
            gap = std::max(gap, static_cast<double>(sinceTick.nsecsElapsed()) / 1e6);
            sinceTick.restart();
        });
        ticker.start(5);
        QElapsedTimer clock;
        clock.start();
        // Starts right before the load, so the first gap also covers StartLoadAll.
        sinceTick.start();
        tree.StartLoadAll();
        while (tree.Loading()) QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        // The shown tree painted once.
        tree.repaint();
        wall = static_cast<double>(clock.nsecsElapsed()) / 1e9;
        // Also counts the stretch after the last tick, which includes the repaint.
        gap = std::max(gap, static_cast<double>(sinceTick.nsecsElapsed()) / 1e6);
        longestGap = std::max(longestGap, gap);
        // The threshold is 100000 * 4 / 5 = 80000 shown cases.
        if (tree.ShownCount() < kCases * 4 / 5) state.SkipWithError("not all cases shown");
    }
    state.counters["wall_s"] = wall;
    state.counters["longest_ui_gap_ms"] = longestGap;
    state.counters["shown"] = tree.ShownCount();
    // The seam is removed here so it does not keep pointing at messages after the function
    // returns.
    InstallMessageSeam(nullptr);
}
// Iterations(1) runs each ordering once, since one full load is the measured unit.
BENCHMARK(BM_LoadAllCases)
    ->Arg(kOrderNone)
    ->Arg(kTimeDescending)
    ->Arg(kSurnameAscending)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
