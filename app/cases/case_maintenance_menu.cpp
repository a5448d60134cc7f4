/*
 * Runs whole-store commands on behalf of a window. Each command asks its questions and choices
 * first, then runs one CaseExchange operation inside a scoped OperationProgress, and ends with a
 * notice or an error. Operations that report percentages connect the progress window's Shown
 * signal to ProgressShown for as long as that block lasts. Commands that add cases end in
 * OfferRestart, and those that replace or empty the store end in StoreReplaced; both call
 * beforeEnd_ before restarting and refreshTree_ when the user declines. Exports first open the
 * category dialog and run only once it is accepted.
 */
#include "cases/case_maintenance_menu.h"
#include "qt/interface_script.h"
#include "qt/qt_text.h"

#include <QDir>
#include <QRandomGenerator>
#include <QWidget>
#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>

#include "calendar/lunar_calendar.h"
#include "cases/export_class_dialog.h"
#include "cases/operation_progress.h"
#include "places/place_file.h"
#include "platform/ini_file.h"
#include "qt/after_accept.h"
#include "qt/dialog_seam.h"
#include "qt/message_seam.h"
#include "qt/program_shell.h"
#include "records/exchange_messages.h"

namespace tavrel {
namespace {

namespace fs = std::filesystem;

// The returned function shares ownership of the calendar, so the calendar lives as long as any
// copy of the function.
LunarToSolarFn CalendarLunarToSolar() {
    auto calendar = std::make_shared<MYiDateEx>();
    return [calendar](const TDateRec& lunar, bool leap, TDateRec& solar) {
        return calendar->LunarToSolar(lunar, leap, solar);
    };
}

std::tm LocalNow() {
    // The local time returned here stamps the backup folder name and the export file name.
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

std::optional<std::string> ChosenFolder(QWidget* parent, std::string_view title) {
    // A cancelled choice gives nullopt, which each caller treats as the user going back.
    const std::optional<QString> folder = Dialogs().ChooseFolder(parent, Q(title));
    if (!folder) return std::nullopt;
    return folder->toStdString();
}

std::optional<std::string> ChosenFile(QWidget* parent, const QString& filter) {
    const std::optional<FileChoice> file = Dialogs().OpenFile(parent, {filter});
    if (!file) return std::nullopt;
    return file->path.toStdString();
}

bool Exists(const fs::path& path) {
    std::error_code error;
    // Uses the error_code overload, so a path that cannot be checked counts as absent instead of
    // throwing.
    return fs::exists(path, error);
}

// The "*.txt" files of a folder, in name order.
std::vector<std::string> TextFilesIn(const std::string& folder) {
    std::vector<std::string> files;
    for (const QString& name :
         QDir(Q(folder)).entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name)) {
        // Each name is joined to its folder, so the import receives full paths.
        files.push_back((fs::path(folder) / name.toStdString()).string());
    }
    return files;
}

}  // namespace

CaseMaintenance::CaseMaintenance(QWidget& window, MRecordBase& store, DataRoot root,
                                 std::function<void()> refreshTree,
                                 std::function<void(bool casesKept)> beforeEnd)
    : QObject(&window),
      window_(window),
      store_(store),
      root_(std::move(root)),
      refreshTree_(std::move(refreshTree)),
      beforeEnd_(std::move(beforeEnd)),
      exchange_(store, CalendarLunarToSolar()) {}

void CaseMaintenance::RestoreCases() {
    if (!AskYesNo(&window_, kRestoreQuestionTitle, kRestoreQuestion)) return;
    const std::optional<std::string> folder = ChosenFolder(&window_, kChooseRestorePlace);
    if (!folder) return;
    // Both the database file and the tavrel_f entry must exist in the chosen folder; if either is
    // missing, the command stops before anything changes.
    if (!Exists(fs::path(*folder) / "tavrel.db")) return ShowNotice(&window_, kNoRestoreDatabase);
    if (!Exists(fs::path(*folder) / "tavrel_f")) return ShowNotice(&window_, kNoRestoreComments);
    bool restored = false;
    {
        // The inner braces close the progress window before any message appears.
        OperationProgress progress(&window_, QStringLiteral("正在还原案例数据……"), true);
        restored = exchange_.RestoreFrom(*folder);
    }
    if (!restored) return ShowError(&window_, exchange_.GetLastError());
    StoreReplaced(kRestoreDone);
}

void CaseMaintenance::BackupCases() {
    const std::optional<std::string> chosen = ChosenFolder(&window_, kChooseBackupPlace);
    if (!chosen) return;
    // The folder name comes from the chosen place and the current local time; if that folder
    // already exists, the backup stops.
    const std::string folder = BackupFolderName(*chosen, LocalNow());
    if (Exists(folder)) return ShowNotice(&window_, kBackupFolderExists);
    bool saved = false;
    {
        OperationProgress progress(&window_, QStringLiteral("正在备份案例数据……"), true);
        saved = exchange_.BackupTo(folder);
    }
    if (!saved) return ShowError(&window_, exchange_.GetLastError());
    ShowNotice(&window_, BackupDoneMessage(folder));
}

void CaseMaintenance::DeleteCases() {
    if (!AskYesNo(&window_, kDeleteAllTitle, kDeleteAllQuestion)) return;
    // The user must type back a random code; cancelling or a mismatch deletes nothing.
    const std::string code = MakeDeleteCode(QRandomGenerator::global()->generate());
    const std::optional<QString> typed = Dialogs().InputText(&window_, Ui(Q(DeleteCodeTitle(code))),
                                                             Ui(Q(kDeleteCodePrompt)), QString());
    if (!typed) return;
    if (typed->toStdString() != code) return ShowNotice(&window_, kWrongDeleteCode);
    if (!exchange_.DeleteAllData()) return ShowError(&window_, exchange_.GetLastError());
    StoreReplaced(kDeleteAllDone);
}

void CaseMaintenance::CompactCases() {
    // The last id as the store holds it now: another process may have added cases since the
    // window opened the store.
    const std::int32_t lastId = store_.ReadPrimaryId();
    // A negative id means the read failed.
    if (lastId < 0) return ShowError(&window_, store_.GetLastError());
    const std::string refusal = ReorganiseRefusal(lastId);
    // A non-empty refusal for this lastId stops the command before the question is asked.
    if (!refusal.empty()) return ShowNotice(&window_, refusal);
    if (!AskYesNo(&window_, kReorganiseTitle, kReorganiseQuestion)) return;
    int count = 0;
    {
        OperationProgress progress(&window_, QStringLiteral("整理进度：0％"), false);
        connect(&progress, &OperationProgress::Shown, this, &CaseMaintenance::ProgressShown);
        // While progress lives, each value it shows during Reorganise is passed on as
        // ProgressShown.
        count = exchange_.Reorganise(progress.Sink());
    }
    // A store without a case reorganises into an empty one; only a message tells a failure.
    if (count < 0 || (count == 0 && !exchange_.GetLastError().empty())) {
        return ShowError(&window_, exchange_.GetLastError());
    }
    StoreReplaced(ReorganisedMessage(count));
}

void CaseMaintenance::AddBirthdayFile() {
    const std::optional<std::string> file = ChosenFile(&window_, QStringLiteral("all.txt (*.txt)"));
    if (!file) return;
    ImportBirthdayFiles({*file});
}

void CaseMaintenance::AddBirthdayFiles() {
    const std::optional<std::string> folder = ChosenFolder(&window_, kChooseImportFolder);
    if (!folder) return;
    if (!Exists(*folder)) return ShowNotice(&window_, kNoImportFolder);
    const std::vector<std::string> files = TextFilesIn(*folder);
    if (files.empty()) return;
    ImportBirthdayFiles(files);
}

void CaseMaintenance::ImportBirthdayFiles(const std::vector<std::string>& paths) {
    // The place list is read once and used for every file of the import.
    const PlaceList places = ReadPlaceList(IniFile(DataPath(root_, kPlaceFilePath)));
    int count = 0;
    int fixedZone = 0;
    std::string failure;
    std::vector<SkipNote> skipped;
    {
        OperationProgress progress(&window_, QStringLiteral("导入进度：0％"), false);
        connect(&progress, &OperationProgress::Shown, this, &CaseMaintenance::ProgressShown);
        for (const std::string& path : paths) {
            const int added = exchange_.ImportBirthdayFile(path, places, progress.Sink());
            // A file that gives no case stops the import as one that cannot be read does.
            if (added <= 0) {
                // The files before this one stay imported; the message says how far it came.
                failure = exchange_.GetLastError() + "（" + path + " 未导入";
                // For example, files adding 40, 25 and then 0 cases stop at the third with count
                // 65, and the message says that 65 earlier cases are imported.
                if (count > 0)
                    failure += "；之前的文件已经导入 " + std::to_string(count) + " 个案例";
                failure += "）";
                break;
            }
            count += added;
            // FixedZoneCases and Skipped describe the file just imported, so they are collected
            // after each call.
            fixedZone += exchange_.FixedZoneCases();
            for (SkipNote note : exchange_.Skipped()) {
                // The skipped lines of several files are told by file.
                if (paths.size() > 1) note.file = std::filesystem::path(path).filename().string();
                skipped.push_back(std::move(note));
            }
        }
    }
    if (!failure.empty()) ShowError(&window_, failure);
    // A failure after some files still shows the summary and offers the restart, because those
    // cases are stored.
    if (!failure.empty() && count == 0) return;
    ShowNotice(&window_, BirthdaysImportedMessage(count, skipped, fixedZone));
    if (count > 0) OfferRestart();
}

void CaseMaintenance::AddDbFile() {
    const std::optional<std::string> file = ChosenFile(&window_, QStringLiteral("all.db (*.db)"));
    if (!file) return;
    if (!Exists(*file)) return ShowNotice(&window_, kNoImportDatabase);
    int count = 0;
    {
        OperationProgress progress(&window_, QStringLiteral("导入进度：0％"), false);
        connect(&progress, &OperationProgress::Shown, this, &CaseMaintenance::ProgressShown);
        count = exchange_.ImportDatabase(*file, progress.Sink());
    }
    // Zero imported cases is treated as a failure as well.
    if (count <= 0) return ShowError(&window_, exchange_.GetLastError());
    ShowNotice(&window_, ImportedMessage(count));
    OfferRestart();
}

void CaseMaintenance::ExportBirthdayFile() {
    ChooseExportCategories(
        [this](const std::vector<std::string>& names, bool all) { RunBirthdayExport(names, all); });
}

void CaseMaintenance::ExportDbFile() {
    ChooseExportCategories(
        [this](const std::vector<std::string>& names, bool all) { RunDatabaseExport(names, all); });
}

void CaseMaintenance::ChooseExportCategories(
    std::function<void(const std::vector<std::string>& names, bool all)> run) {
    std::vector<std::string> categories;
    if (!store_.ReadCategories(categories)) return ShowError(&window_, store_.GetLastError());
    auto* dialog = new ExportClassDialog(categories, &window_);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The outer function copies the dialog's names and all flag into the inner one, so running the
    // export no longer needs the dialog.
    RunWhenAccepted(dialog, this, [dialog, run = std::move(run)] {
        return [run, names = dialog->Names(), all = dialog->All()] { run(names, all); };
    });
    // open does not block, so the command returns at once and the export runs later on acceptance.
    dialog->open();
}

void CaseMaintenance::RunBirthdayExport(const std::vector<std::string>& names, bool all) {
    const std::optional<std::string> folder = ChosenFolder(&window_, kChooseExportFolder);
    if (!folder) return;
    int count = 0;
    {
        OperationProgress progress(&window_, QStringLiteral("正在导出生日文件……"), true);
        count = exchange_.ExportBirthdayFiles(*folder, names, all);
    }
    if (count <= 0) return ShowNotice(&window_, kBirthdayExportFailed);
    // Any losses are put in front of the question whether to open the folder.
    const std::string losses = LossSummary(exchange_.Losses());
    if (AskYesNo(
            &window_, kOpenFolderTitle,
            (losses.empty() ? "" : losses + "\n") + BirthdaysExportedQuestion(count, *folder))) {
        Shell().OpenFolder(Q(*folder));
    }
}

void CaseMaintenance::RunDatabaseExport(const std::vector<std::string>& names, bool all) {
    const std::optional<std::string> folder = ChosenFolder(&window_, kChooseDatabasePlace);
    if (!folder) return;
    // Like the backup folder, the file name is derived from the chosen folder and the local time.
    const std::string file = ExportDatabaseFileName(*folder, LocalNow());
    if (Exists(file)) return ShowNotice(&window_, kExportFileExists);
    int count = 0;
    {
        OperationProgress progress(&window_, QStringLiteral("导出进度：0％"), false);
        connect(&progress, &OperationProgress::Shown, this, &CaseMaintenance::ProgressShown);
        count = exchange_.ExportDatabase(file, names, all, progress.Sink());
    }
    if (count <= 0) return ShowNotice(&window_, kDatabaseExportFailed);
    if (AskYesNo(&window_, kOpenFolderTitle, DatabaseExportedQuestion(count, file))) {
        // Opens the folder that holds the exported file.
        Shell().OpenFolder(Q(fs::path(file).parent_path().string()));
    }
}

void CaseMaintenance::OfferRestart() {
    if (AskYesNo(&window_, kRestartTitle, kRestartQuestion)) {
        // true tells beforeEnd_ that the cases on show are still the stored ones.
        if (beforeEnd_) beforeEnd_(true);
        return Shell().Restart();
    }
    if (refreshTree_) refreshTree_();
}

void CaseMaintenance::StoreReplaced(std::string_view message) {
    ShowNotice(&window_, message);
    if (AskYesNo(&window_, kRestartTitle, kRestartQuestion)) {
        // false tells beforeEnd_ that the cases on show were replaced.
        if (beforeEnd_) beforeEnd_(false);
        return Shell().Restart();
    }
    // No: the program goes on, on the new file, as after another program replaced it.
    if (refreshTree_) refreshTree_();
}

}  // namespace tavrel
