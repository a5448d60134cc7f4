#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <filesystem>
#include <string>

#include "main/main_window.h"
#include "platform/data_root.h"
#include "support/bench_qt.h"

namespace {

using namespace tavrel;

// A scratch program folder with the shipped place file, as a first start makes it.
DataRoot ScratchRoot() {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / "tavrel_main_window_bench";
    std::filesystem::remove_all(folder);
    const DataRoot root{folder.string(), DataRootMode::kOverride};
    PrepareDataRoot(root, TAVREL_SOURCE_DIR "/data");
    return root;
}

// Waits for the first paint of a widget.
class FirstPaint : public QObject {
  public:
    bool painted = false;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) painted = true;
        return QObject::eventFilter(watched, event);
    }
};

// 本命盘 pressed on a filled panel: the checks, the natal and annual casts, the chart image at
// the screen's density with the analysis page, and the four-pillars sheet.
void BM_CastCommand(benchmark::State& state) {
    bench::EnsureQtApplication();
    MainWindow window(ScratchRoot());
    window.show();
    QApplication::processEvents();
    window.findChild<QLineEdit*>(QStringLiteral("EdtYear"))->setText(QStringLiteral("1984"));
    window.findChild<QComboBox*>(QStringLiteral("cbom"))->setCurrentIndex(1);
    window.findChild<QComboBox*>(QStringLiteral("cbod"))->setCurrentIndex(9);
    window.findChild<QLineEdit*>(QStringLiteral("ledtjing"))->setText(QStringLiteral("120:10"));
    window.findChild<QLineEdit*>(QStringLiteral("ledtwei"))->setText(QStringLiteral("30:15"));
    for (auto _ : state) {
        window.CastCommand();
        if (!window.ChartValid()) state.SkipWithError("the cast failed");
    }
}
BENCHMARK(BM_CastCommand)->Unit(benchmark::kMillisecond);

// The window built, its settings read, shown and painted for the first time.
void BM_StartToFirstPaint(benchmark::State& state) {
    bench::EnsureQtApplication();
    const DataRoot root = ScratchRoot();
    for (auto _ : state) {
        MainWindow window(root);
        FirstPaint paint;
        window.installEventFilter(&paint);
        window.show();
        while (!paint.painted) QApplication::processEvents();
        window.removeEventFilter(&paint);
    }
}
BENCHMARK(BM_StartToFirstPaint)->Unit(benchmark::kMillisecond);

}  // namespace
