#pragma once

#include <QThread>
#include <memory>
#include <string>
#include <vector>

#include "records/case_tree.h"

namespace tavrel {

// The loading worker of 显示全部命例: its own connection to the case database in batch mode,
// every case from the last id down to 1 prepared and arranged into tree nodes. It never touches
// the chart engine or a widget; what it makes reaches the UI thread by queued signals.
class CaseLoaderThread : public QThread {
    Q_OBJECT

  public:
    CaseLoaderThread(std::string databasePath, std::string programFolder, int view, int order,
                     QObject* parent = nullptr);

    // Asked from the UI thread; the worker ends between two cases.
    void RequestStop() { loader_.RequestStop(); }

  signals:
    // Every 50 cases read.
    void Progress(int done, int total);
    // All cases prepared; `nodes` holds the filled tree.
    void Loaded(std::shared_ptr<std::vector<TreeNode>> nodes);
    // Stopped on request, or the store could not be read (`error` says why).
    void Abandoned(bool stopped, QString error);

  protected:
    void run() override;

  private:
    std::string databasePath_;
    std::string programFolder_;
    int view_;
    int order_;
    CaseLoader loader_;
};

}  // namespace tavrel
