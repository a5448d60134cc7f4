#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <string>
#include <vector>

#include "platform/data_root.h"
#include "records/case_exchange.h"
#include "records/case_store.h"

class QWidget;

namespace tavrel {

inline constexpr std::string_view kRestartTitle = "重新启动";
// After an import, a restore, a reorganisation or deleting everything: No keeps the program
// running, on the store as the command left it.
inline constexpr std::string_view kRestartQuestion = "要现在重新启动软件吗？";

// The commands of the menu 文件 on the whole case store: restore, backup, delete all,
// reorganise, and the birthday-file and database import and export. Each runs with a progress
// window and ends with its message; those that change the stored cases offer a restart.
class CaseMaintenance : public QObject {
    Q_OBJECT

  public:
    // `refreshTree` runs when the user goes on without a restart: the tree reads the store
    // again, opening it anew when its file was replaced. `beforeEnd` runs before the program
    // restarts, told whether the cases on show are still the stored ones (after an import) or
    // were replaced (restore, reorganise).
    CaseMaintenance(QWidget& window, MRecordBase& store, DataRoot root,
                    std::function<void()> refreshTree,
                    std::function<void(bool casesKept)> beforeEnd = {});

    void RestoreCases();
    void BackupCases();
    void DeleteCases();
    void CompactCases();
    void AddBirthdayFile();
    void AddBirthdayFiles();
    void AddDbFile();
    // Both open the category choice; the export runs when it is confirmed.
    void ExportBirthdayFile();
    void ExportDbFile();

  signals:
    // Each value the progress window showed.
    void ProgressShown(int percent, const QString& text);

  private:
    // Opens TFrmExportClass; `run` gets the chosen names and the all flag once confirmed.
    void ChooseExportCategories(
        std::function<void(const std::vector<std::string>& names, bool all)> run);
    void RunBirthdayExport(const std::vector<std::string>& names, bool all);
    void RunDatabaseExport(const std::vector<std::string>& names, bool all);
    // Imports the files one after another; the number of cases added.
    void ImportBirthdayFiles(const std::vector<std::string>& paths);
    // After cases were added: restart, or go on with the tree rebuilt.
    void OfferRestart();
    // After the database was replaced or removed: the message, then a restart or, on No, the
    // program goes on with the new file.
    void StoreReplaced(std::string_view message);

    QWidget& window_;
    MRecordBase& store_;
    DataRoot root_;
    std::function<void()> refreshTree_;
    std::function<void(bool casesKept)> beforeEnd_;
    CaseExchange exchange_;
};

}  // namespace tavrel
