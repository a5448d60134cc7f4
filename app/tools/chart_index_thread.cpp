/*
 * Refreshes the chart index off the UI thread: on its own store connection it brings the index up
 * to date, reporting each chunk through Progress, then reads the index into members that the
 * window collects only after the thread has finished; any failure leaves succeeded_ false and the
 * reason in message_.
 */
#include "tools/chart_index_thread.h"

namespace tavrel {

ChartIndexThread::ChartIndexThread(std::string databasePath, std::string programFolder,
                                   const TChartConfiguration& settings, QObject* parent)
    : QThread(parent),
      databasePath_(std::move(databasePath)),
      programFolder_(std::move(programFolder)),
      settings_(settings) {}

void ChartIndexThread::run() {
    MRecordBase store;
    if (store.Open(databasePath_, programFolder_, false) == -1) {
        message_ = store.GetLastError();
        return;
    }
    // Returning false once RequestStop has set stop_ is what asks the refresh to stop.
    const auto progress = [this](std::size_t done, std::size_t total) {
        emit Progress(static_cast<int>(done), static_cast<int>(total));
        return !stop_;
    };
    if (!RefreshChartIndex(store, settings_, 0, progress, report_, message_)) return;
    // A cancelled refresh still leaves the rows written so far to search in.
    succeeded_ = ReadChartIndex(store, settings_, index_, message_);
}

}  // namespace tavrel
