#include <cstdint>
#include <filesystem>

#include "platform/file_util.h"
#include "records/case_exchange.h"
#include "records/case_names.h"
#include "records/comment_files.h"
#include "records/exchange_messages.h"
#include "records/exchange_steps.h"
#include "records/run_journal.h"
#include "records/store_check.h"
#include "records/store_copy.h"
#include "records/store_lock.h"

namespace tavrel {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kBackupBase = "tavrel";

bool IsFolder(const std::string& path) {
    std::error_code error;
    return fs::is_directory(path, error);
}

bool IsFile(const std::string& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

bool IsLink(const std::string& path) {
    std::error_code error;
    return fs::is_symlink(path, error);
}

std::string FileName(const std::string& path) { return fs::path(path).filename().string(); }

// What of a backup's files a restore must not take: a link (its target, anywhere, would be
// copied in) or a special file. "" when there is none.
std::string HostileBackupEntry(const std::string& database, const std::string& comments) {
    for (const std::string& path : {database, comments}) {
        if (IsLink(path)) return "备份中的 " + FileName(path) + " 是符号链接，无法还原！";
    }
    std::error_code error;
    for (fs::directory_iterator it(comments, error), end; !error && it != end;
         it.increment(error)) {
        const fs::file_status status = it->symlink_status(error);
        const std::string name = it->path().filename().string();
        if (fs::is_symlink(status))
            return "备份的评语文件夹中的 " + name + " 是符号链接，无法还原！";
        if (!fs::is_regular_file(status) && !fs::is_directory(status)) {
            return "备份的评语文件夹中的 " + name + " 不是普通文件，无法还原！";
        }
    }
    return "";
}

// The folder a path names, without a trailing separator.
std::string WithoutTrailingSlash(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

}  // namespace

bool CaseExchange::BackupTo(const std::string& folder) {
    Begin();
    RunJournal run;
    run.Start(store_.DatabasePath(), "备份案例数据");
    const std::string target = WithoutTrailingSlash(folder);
    if (IsFolder(target)) return BackupInto(run, target);
    // A new backup folder is made whole under a scratch name beside it and takes its name last:
    // a backup that dies halfway leaves no folder of that name, and its scratch is named in the
    // run's journal for the next opening of the store to remove.
    const std::string parent = FolderOfFile(target);
    if (!MakeFolders(parent)) return Fail("无法复制db文件！");
    const auto stagingPath = run.ScratchFolder(parent, ".tavrel-backup-");
    if (!stagingPath) return Fail("无法复制db文件！");
    Scratch staging(*stagingPath);
    if (!FillBackup(staging.Path())) return false;
    if (!RenameNoReplace(staging.Path(), target)) {
        return Fail(IsFolder(target) ? std::string(kBackupFolderExists) : "无法复制db文件！");
    }
    staging.Release();
    SyncFolder(parent);
    return true;
}

// Into a folder that exists: the backup is made in a scratch folder inside it, then its two parts
// take their names.
bool CaseExchange::BackupInto(RunJournal& run, const std::string& folder) {
    const auto stagingPath = run.ScratchFolder(folder, ".tavrel-backup-");
    if (!stagingPath) return Fail("无法复制db文件！");
    const Scratch staging(*stagingPath);
    if (!FillBackup(staging.Path())) return false;
    const std::string comments = JoinedPath(staging.Path(), std::string(kBackupBase) + "_f");
    const std::string finalComments = JoinedPath(folder, std::string(kBackupBase) + "_f");
    if (IsFolder(finalComments) && !RemoveTree(finalComments)) return Fail("无法复制评语文件！");
    if (!RenamePath(comments, finalComments)) return Fail("无法复制评语文件！");
    if (!RenamePath(JoinedPath(staging.Path(), std::string(kBackupBase) + ".db"),
                    JoinedPath(folder, std::string(kBackupBase) + ".db"))) {
        RemoveTree(finalComments);
        return Fail("无法复制db文件！");
    }
    SyncFolder(folder);
    return true;
}

// Writes the database and the comment files of its cases into `folder`, as they stand at one
// moment; the marker file comes last, so a folder with it holds a whole backup.
bool CaseExchange::FillBackup(const std::string& folder) {
    const std::string database = JoinedPath(folder, std::string(kBackupBase) + ".db");
    const std::string comments = JoinedPath(folder, std::string(kBackupBase) + "_f");
    if (!MakeFolders(comments)) return Fail("无法创建目的评语文件夹！");
    // One read transaction: the database as it stands at its start, and the comment files of
    // exactly its cases (not those of another process's import that is not committed yet). It
    // holds the store as a write would, so that no restore swaps the comment folder meanwhile.
    if (!store_.BeginBatch(MRecordBase::BatchKind::kSnapshot)) return Fail(store_.GetLastError());
    std::int64_t cases = 0;
    int files = 0;
    bool filesCopied = true;
    const bool read = store_.ForEachCaseBatch([&](TRecordData& record) {
        ++cases;
        // A case whose file is missing gets it again from its comment text when restored.
        const auto file = IsUsableCommentBase(record.remarkFile)
                              ? FindCommentFileIn(store_.Comments(), record.remarkFile)
                              : std::nullopt;
        if (!file) return true;
        filesCopied = CopyFileReplacing(*file, JoinedPath(comments, FileName(*file)));
        ++files;
        return filesCopied;
    });
    const bool copied = read && store_.CopyDatabaseInto(database);
    store_.EndBatch();
    if (!filesCopied) return Fail("无法复制评语文件！");
    if (!copied || CheckedCaseCount(database, folder) != cases) return Fail("无法复制db文件！");
    if (files == 0) return Fail("找不到评语文件！");
    if (!WriteFileAtomically(JoinedPath(comments, "save.txt"), "save\r\n")) {
        return Fail("无法复制评语文件！");
    }
    return true;
}

bool CaseExchange::RestoreFrom(const std::string& folder) {
    Begin();
    StoreLock hold;
    if (!hold.TakeExclusive(store_.DatabasePath(), "还原案例数据", lastError_)) return false;
    const std::string sourceDb = JoinedPath(folder, std::string(kBackupBase) + ".db");
    const std::string sourceComments = JoinedPath(folder, std::string(kBackupBase) + "_f");
    if (!IsFile(sourceDb)) return Fail("没有源db文件！");
    if (!IsFolder(sourceComments)) return Fail("没有源评语文件夹！");
    const std::string hostile = HostileBackupEntry(sourceDb, sourceComments);
    if (!hostile.empty()) return Fail(hostile);
    const std::vector<std::string> rtf = FilesWithExtension(sourceComments, ".rtf");
    if (rtf.empty()) return Fail("找不到源评语文件！");
    const std::string live = store_.DatabasePath();
    if (fs::exists(live) && !IsWritableFile(live)) return Fail("数据库文件是只读的，无法还原！");

    RunJournal run;
    if (!run.Start(live, "还原案例数据")) return Fail("无法复制db文件！");
    // The backup is copied beside the current data and checked there first.
    const auto stagedDbPath = run.ScratchFile(FolderOfFile(live), ".tavrel-restore-");
    if (!stagedDbPath) return Fail("无法复制db文件！");
    const Scratch stagedDb(*stagedDbPath);
    const Scratch stagedLog(*stagedDbPath + "-wal");
    if (!StageStoreFile(sourceDb, stagedDb.Path())) return Fail("无法复制db文件！");
    const std::string refusal = StoreRefusal(stagedDb.Path(), StoreIntake::kRestore);
    if (!refusal.empty()) return Fail(refusal);
    const std::int64_t cases = CheckedCaseCount(stagedDb.Path(), store_.ProgramFolder());
    if (cases < 0) return Fail("备份的db文件已经损坏，无法还原！");
    // Not even a checked file takes the place of the store: its cases go into one made here.
    const auto freshDbPath = run.ScratchFile(FolderOfFile(live), ".tavrel-restore-");
    if (!freshDbPath) return Fail("无法复制db文件！");
    Scratch freshDb(*freshDbPath);
    if (!CopyIntoFreshStore(stagedDb.Path(), freshDb.Path(), store_.ProgramFolder(), cases)) {
        return Fail("无法复制db文件！");
    }
    const std::string& comments = store_.Comments();
    const auto stagedCommentsPath = run.ScratchFolder(FolderOfFile(comments), ".tavrel_f-restore-");
    if (!stagedCommentsPath) return Fail("无法复制评语文件！");
    Scratch stagedComments(*stagedCommentsPath);
    for (const std::string& file : rtf) {
        if (!CopyFileReplacing(file, JoinedPath(stagedComments.Path(), FileName(file)))) {
            return Fail("无法复制评语文件！");
        }
    }
    // Files of the comment folder that are not comments are the user's: they stay.
    for (const std::string& file : NonCommentFiles(comments)) {
        if (!CopyFileReplacing(file, JoinedPath(stagedComments.Path(), FileName(file)))) {
            return Fail("无法复制评语文件！");
        }
    }
    // A case whose file the backup lacks gets it from its comment text now, so that the comment
    // folder put in place is whole.
    {
        MRecordBase fresh;
        if (fresh.Open(freshDb.Path(), store_.ProgramFolder(), false, comments) != 0 ||
            fresh.EnsureCommentFilesIn(stagedComments.Path()) != 1) {
            return Fail("无法复制评语文件！");
        }
    }
    const bool swapped = SwapCommentFolder(run, stagedComments, freshDb);
    // A swap left open is the next opening's to finish, and what is staged tells it how far the
    // swap went: it stays.
    if (run.SwapOpen()) {
        freshDb.Release();
        stagedComments.Release();
    }
    if (!swapped) return false;
    if (store_.Open(live, store_.ProgramFolder(), false, store_.Comments()) != 0) {
        return Fail(store_.GetLastError());
    }
    return true;
}

// Puts the staged comment folder and then the staged database in place, each with one rename;
// the rename of the database decides. Should a rename fail, the renames before it are undone;
// should the run die, the journal has the next opening of the store finish or undo the swap.
bool CaseExchange::SwapCommentFolder(RunJournal& run, Scratch& staged, Scratch& databaseStaged) {
    const std::string live = store_.DatabasePath();
    const std::string comments = AbsolutePath(store_.Comments());
    std::string aside;
    if (IsFolder(comments)) {
        const auto asidePath = run.ScratchName(FolderOfFile(comments), ".tavrel_f-old-");
        if (!asidePath) return Fail("无法复制评语文件！");
        aside = *asidePath;
    }
    CopyFileMode(live, databaseStaged.Path());
    if (!run.BeginSwap({comments, aside, staged.Path(), databaseStaged.Path()})) {
        return Fail("无法复制评语文件！");
    }
    if (!aside.empty() && !RenameNoReplace(comments, aside)) {
        run.EndSwap();
        return Fail("无法复制评语文件！");
    }
    if (!RenamePath(staged.Path(), comments)) {
        if (aside.empty() || RenamePath(aside, comments)) run.EndSwap();
        return Fail("无法复制评语文件！");
    }
    if (!RenamePath(databaseStaged.Path(), live)) {
        if (RenamePath(comments, staged.Path()) && (aside.empty() || RenamePath(aside, comments))) {
            run.EndSwap();
        }
        return Fail("无法复制db文件！");
    }
    staged.Release();
    databaseStaged.Release();
    run.EndSwap();
    SyncFolder(FolderOfFile(live));
    SyncFolder(FolderOfFile(comments));
    if (!aside.empty()) RemoveTree(aside);
    return true;
}

bool CaseExchange::DeleteAllData() {
    Begin();
    StoreLock hold;
    if (!hold.TakeExclusive(store_.DatabasePath(), "删除案例数据", lastError_)) return false;
    const std::string live = store_.DatabasePath();
    const std::string comments = AbsolutePath(store_.Comments());
    if (fs::exists(live) && !IsWritableFile(live)) return Fail("数据库文件是只读的，无法删除！");
    RunJournal run;
    if (!run.Start(live, "删除案例数据")) return Fail("无法删除案例数据！");
    // The comment files leave with their folder in one rename, so a failure on the way keeps all;
    // the removal of the database decides.
    std::string aside;
    if (IsFolder(comments)) {
        const auto asidePath = run.ScratchName(FolderOfFile(comments), ".tavrel_f-deleted-");
        if (!asidePath) return Fail("无法删除案例数据！");
        aside = *asidePath;
    }
    if (!run.BeginSwap({comments, aside, "", ""})) return Fail("无法删除案例数据！");
    if (!aside.empty() && !RenameNoReplace(comments, aside)) {
        run.EndSwap();
        return Fail("无法删除案例数据！");
    }
    if (!RemovePath(live)) {
        if (aside.empty() || RenamePath(aside, comments)) run.EndSwap();
        return Fail("无法删除案例数据！");
    }
    if (aside.empty()) {
        run.EndSwap();
        return true;
    }
    // Other files of the folder are the user's: they come back.
    bool kept = MakeFolders(comments);
    for (const std::string& file : NonCommentFiles(aside)) {
        kept = kept && RenamePath(file, JoinedPath(comments, FileName(file)));
    }
    if (kept && run.EndSwap()) RemoveTree(aside);
    return true;
}

int CaseExchange::Reorganise(const ProgressTextFn& progress) {
    Begin();
    // No other process may write into the file while its copy is made and put in its place.
    StoreLock hold;
    if (!hold.TakeExclusive(store_.DatabasePath(), "整理数据", lastError_)) return 0;
    const std::string live = store_.DatabasePath();
    if (!IsWritableFile(live)) return FailCount("数据库文件是只读的，无法整理！");
    // The copy has this program's layout: a store of an older one is first brought up to date as
    // any write does, so that a copy of it as it was stays beside it.
    if (!store_.UpgradeLayout()) return FailCount(store_.GetLastError());
    RunJournal run;
    if (!run.Start(live, "整理数据")) return FailCount("无法创建整理用的数据库文件！");
    const auto targetPath = run.ScratchFile(FolderOfFile(live), ".tavrel-reorganise-");
    if (!targetPath) return FailCount("无法创建整理用的数据库文件！");
    Scratch target(*targetPath);
    // The new database replaces the old one only when it holds every case.
    ProgressMeter meter(progress, "整理进度：", static_cast<std::int32_t>(store_.CaseCount()));
    std::string why;
    const int count = WriteCheckedCopy(
        store_, target.Path(), store_.ProgramFolder(), [](const TRecordData&) { return true; },
        meter, why);
    if (count < 0) return FailCount(why);
    CopyFileMode(live, target.Path());
    if (!RenamePath(target.Path(), live)) return FailCount("无法更改文件名！");
    target.Release();
    SyncFolder(FolderOfFile(live));
    store_.Open(live, store_.ProgramFolder(), false, store_.Comments());
    if (progress) progress("整理进度：100％");
    return count;
}

}  // namespace tavrel
