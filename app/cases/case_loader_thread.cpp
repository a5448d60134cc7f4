/*
 * run opens its own batch connection to the database and loads every case through loader_, sending
 * Progress from the worker thread. A failed open, or a load that fails or is stopped, ends in
 * Abandoned, with the stopped flag read from loader_. Success ends in Loaded, carrying the tree
 * filled for view_.
 */
#include "cases/case_loader_thread.h"

#include "records/lunar_conversion.h"

namespace tavrel {

CaseLoaderThread::CaseLoaderThread(std::string databasePath, std::string programFolder, int view,
                                   int order, QObject* parent)
    : QThread(parent),
      databasePath_(std::move(databasePath)),
      programFolder_(std::move(programFolder)),
      view_(view),
      order_(order) {}

void CaseLoaderThread::run() {
    MRecordBase store;
    if (store.Open(databasePath_, programFolder_, false) == -1) {
        emit Abandoned(false, QString::fromStdString(store.GetLastError()));
        return;
    }
    const LunarToSolarFn lunarToSolar = LunarToSolarByMonth();
    PreparedTree prepared;
    std::string error;
    const bool loaded =
        loader_.LoadAll(store, order_, lunarToSolar, prepared, error,
                        [this](int done, int total) { emit Progress(done, total); });
    if (!loaded) {
        emit Abandoned(loader_.StopRequested(), QString::fromStdString(error));
        return;
    }
    emit Loaded(std::make_shared<std::vector<TreeNode>>(FillTree(prepared, view_)));
}

}  // namespace tavrel
