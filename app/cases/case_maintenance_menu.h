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
// After an import: No keeps the program running with the new cases in the tree.
inline constexpr std::string_view kRestartQuestion = "要现在重新启动软件吗？";
// After the database was replaced: the program cannot go on with it, No only closes.
inline constexpr std::string_view kRestartOrCloseQuestion =
    "要现在重新启动软件吗？选择“否”将关闭软件。";

// The commands of the menu 文件 on the whole case store: restore, backup, delete all,
// reorganise, and the birthday-file and database import and export. Each runs with a progress
// window and ends with its message; those that replace the database end or restart the program.
class CaseMaintenance : public QObject {
    Q_OBJECT

  public:
    // `beforeEnd` runs before the program restarts or ends, told whether the cases on show
    // are still the stored ones (after an import) or were replaced (restore, reorganise).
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
    // After the database was replaced or removed: restart or close.
    void EndProgram(std::string_view message);

    QWidget& window_;
    MRecordBase& store_;
    DataRoot root_;
    std::function<void()> refreshTree_;
    std::function<void(bool casesKept)> beforeEnd_;
    CaseExchange exchange_;
};

}  // namespace tavrel
