#pragma once

#include <QThread>
#include <atomic>
#include <string>
#include <vector>

#include "research/chart_index.h"

namespace tavrel {

// The worker of the case research: on its own connection to the case database it brings the
// chart index up to date and reads it. It touches no widget; the window takes what it made once
// it has finished.
class ChartIndexThread : public QThread {
    Q_OBJECT

  public:
    ChartIndexThread(std::string databasePath, std::string programFolder,
                     const TChartConfiguration& settings, QObject* parent = nullptr);

    // Asked from the UI thread; the refresh stops after the chunk it is writing.
    void RequestStop() { stop_ = true; }

    // Read once the thread has finished.
    bool Succeeded() const { return succeeded_; }
    const TIndexReport& Report() const { return report_; }
    const std::string& Message() const { return message_; }
    TChartIndex& Index() { return index_; }

  signals:
    // After every chunk written.
    void Progress(int done, int total);

  protected:
    void run() override;

  private:
    std::string databasePath_;
    std::string programFolder_;
    TChartConfiguration settings_;
    std::atomic<bool> stop_{false};
    bool succeeded_ = false;
    TIndexReport report_;
    std::string message_;
    TChartIndex index_;
};

}  // namespace tavrel
