#include <cstdint>
#include <filesystem>

#include "platform/file_util.h"
#include "records/case_exchange.h"
#include "records/case_names.h"
#include "records/comment_files.h"
#include "records/exchange_steps.h"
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

// The files of a folder that are not comment files (the user's own, save.txt).
std::vector<std::string> OtherFiles(const std::string& folder) {
    std::vector<std::string> files;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (it->path().extension() != ".rtf" && it->is_regular_file(error)) {
            files.push_back(it->path().string());
        }
    }
    return files;
}

std::string FileName(const std::string& path) { return fs::path(path).filename().string(); }

}  // namespace

bool CaseExchange::BackupTo(const std::string& folder) {
    Begin();
    const bool folderExisted = IsFolder(folder);
    if (!MakeFolders(folder)) return Fail("无法复制db文件！");
    const bool done = WriteBackup(folder);
    // A backup that failed leaves nothing behind, not even the folder made for it.
    if (!done && !folderExisted) RemovePath(folder);
    return done;
}

// The backup is made under a scratch name inside `folder` and put in place only when whole.
bool CaseExchange::WriteBackup(const std::string& folder) {
    const auto stagingPath = MakeScratchFolder(folder, ".tavrel-backup-");
    if (!stagingPath) return Fail("无法复制db文件！");
    const Scratch staging(*stagingPath);
    const std::string database = JoinedPath(staging.Path(), std::string(kBackupBase) + ".db");
    const std::string comments = JoinedPath(staging.Path(), std::string(kBackupBase) + "_f");
    if (!MakeFolders(comments)) return Fail("无法创建目的评语文件夹！");
    // One read transaction: the database as it stands at its start, and the comment files of
    // exactly its cases (not those of another process's import that is not committed yet).
    if (!store_.BeginBatch()) return Fail(store_.GetLastError());
    std::int64_t cases = 0;
    int files = 0;
    bool filesCopied = true;
    const bool read = store_.ForEachCaseBatch([&](TRecordData& record) {
        ++cases;
        // A case whose file is missing gets it again from its comment text when restored.
        const auto file = IsUsableCommentBase(record.remarkFile)
                              ? FindCommentFile(store_.ProgramFolder(), record.remarkFile)
                              : std::nullopt;
        if (!file) return true;
        filesCopied = CopyFileReplacing(*file, JoinedPath(comments, FileName(*file)));
        ++files;
        return filesCopied;
    });
    const bool copied = read && store_.CopyDatabaseInto(database);
    store_.EndBatch();
    if (!filesCopied) return Fail("无法复制评语文件！");
    if (!copied || CheckedCaseCount(database, staging.Path()) != cases) {
        return Fail("无法复制db文件！");
    }
    if (files == 0) return Fail("找不到评语文件！");
    // Written last: a folder with the marker holds a whole backup.
    if (!WriteFileAtomically(JoinedPath(comments, "save.txt"), "save\r\n")) {
        return Fail("无法复制评语文件！");
    }
    const std::string finalComments = JoinedPath(folder, std::string(kBackupBase) + "_f");
    if (IsFolder(finalComments) && !RemoveTree(finalComments)) return Fail("无法复制评语文件！");
    if (!RenamePath(comments, finalComments)) return Fail("无法复制评语文件！");
    if (!RenamePath(database, JoinedPath(folder, std::string(kBackupBase) + ".db"))) {
        RemoveTree(finalComments);
        return Fail("无法复制db文件！");
    }
    SyncFolder(folder);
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
    const std::vector<std::string> rtf = FilesWithExtension(sourceComments, ".rtf");
    if (rtf.empty()) return Fail("找不到源评语文件！");
    const std::string live = store_.DatabasePath();
    if (fs::exists(live) && !IsWritableFile(live)) return Fail("数据库文件是只读的，无法还原！");

    // The backup is copied beside the current data and checked there first.
    const auto stagedDbPath = MakeScratchFile(FolderOfFile(live), ".tavrel-restore-");
    if (!stagedDbPath) return Fail("无法复制db文件！");
    const Scratch stagedDb(*stagedDbPath);
    const Scratch stagedLog(*stagedDbPath + "-wal");
    if (!StageStoreFile(sourceDb, stagedDb.Path())) return Fail("无法复制db文件！");
    const std::string refusal = StoreRefusal(stagedDb.Path(), StoreIntake::kRestore);
    if (!refusal.empty()) return Fail(refusal);
    const std::int64_t cases = CheckedCaseCount(stagedDb.Path(), store_.ProgramFolder());
    if (cases < 0) return Fail("备份的db文件已经损坏，无法还原！");
    // Not even a checked file takes the place of the store: its cases go into one made here.
    const auto freshDbPath = MakeScratchFile(FolderOfFile(live), ".tavrel-restore-");
    if (!freshDbPath) return Fail("无法复制db文件！");
    Scratch freshDb(*freshDbPath);
    if (!CopyIntoFreshStore(stagedDb.Path(), freshDb.Path(), store_.ProgramFolder(), cases)) {
        return Fail("无法复制db文件！");
    }
    const std::string comments = CommentFolder(store_.ProgramFolder());
    const auto stagedCommentsPath = MakeScratchFolder(store_.ProgramFolder(), ".tavrel_f-restore-");
    if (!stagedCommentsPath) return Fail("无法复制评语文件！");
    Scratch stagedComments(*stagedCommentsPath);
    for (const std::string& file : rtf) {
        if (!CopyFileReplacing(file, JoinedPath(stagedComments.Path(), FileName(file)))) {
            return Fail("无法复制评语文件！");
        }
    }
    // Files of the comment folder that are not comments are the user's: they stay.
    for (const std::string& file : OtherFiles(comments)) {
        if (!CopyFileReplacing(file, JoinedPath(stagedComments.Path(), FileName(file)))) {
            return Fail("无法复制评语文件！");
        }
    }
    if (!SwapCommentFolder(stagedComments.Path(), freshDb.Path())) return false;
    stagedComments.Release();
    freshDb.Release();
    if (store_.Open(live, store_.ProgramFolder(), false) != 0) return Fail(store_.GetLastError());
    store_.EnsureCommentFiles();
    return true;
}

// Puts the staged comment folder and then the staged database in place, each with one rename;
// should a rename fail, the renames before it are undone.
bool CaseExchange::SwapCommentFolder(const std::string& staged, const std::string& databaseStaged) {
    const std::string live = store_.DatabasePath();
    const std::string comments = CommentFolder(store_.ProgramFolder());
    std::string aside;
    if (IsFolder(comments)) {
        // An empty folder of this run that the rename replaces.
        const auto asidePath = MakeScratchFolder(store_.ProgramFolder(), ".tavrel_f-old-");
        if (!asidePath || !RenamePath(comments, *asidePath)) {
            if (asidePath) RemovePath(*asidePath);
            return Fail("无法复制评语文件！");
        }
        aside = *asidePath;
    }
    if (!RenamePath(staged, comments)) {
        if (!aside.empty()) RenamePath(aside, comments);
        return Fail("无法复制评语文件！");
    }
    CopyFileMode(live, databaseStaged);
    if (!RenamePath(databaseStaged, live)) {
        RenamePath(comments, staged);
        if (!aside.empty()) RenamePath(aside, comments);
        return Fail("无法复制db文件！");
    }
    SyncFolder(FolderOfFile(live));
    SyncFolder(store_.ProgramFolder());
    if (!aside.empty()) RemoveTree(aside);
    return true;
}

bool CaseExchange::DeleteAllData() {
    Begin();
    StoreLock hold;
    if (!hold.TakeExclusive(store_.DatabasePath(), "删除案例数据", lastError_)) return false;
    const std::string live = store_.DatabasePath();
    const std::string comments = CommentFolder(store_.ProgramFolder());
    if (fs::exists(live) && !IsWritableFile(live)) return Fail("数据库文件是只读的，无法删除！");
    // The comment files leave with their folder in one rename, so a failure on the way keeps all.
    std::string aside;
    if (IsFolder(comments)) {
        const auto asidePath = MakeScratchFolder(store_.ProgramFolder(), ".tavrel_f-deleted-");
        if (!asidePath || !RenamePath(comments, *asidePath)) {
            if (asidePath) RemovePath(*asidePath);
            return Fail("无法删除案例数据！");
        }
        aside = *asidePath;
    }
    if (!RemovePath(live)) {
        if (!aside.empty()) RenamePath(aside, comments);
        return Fail("无法删除案例数据！");
    }
    if (aside.empty()) return true;
    // Other files of the folder are the user's: they come back.
    bool kept = MakeFolders(comments);
    for (const std::string& file : OtherFiles(aside)) {
        kept = kept && RenamePath(file, JoinedPath(comments, FileName(file)));
    }
    if (kept) RemoveTree(aside);
    return true;
}

int CaseExchange::Reorganise(const ProgressTextFn& progress) {
    Begin();
    // No other process may write into the file while its copy is made and put in its place.
    StoreLock hold;
    if (!hold.TakeExclusive(store_.DatabasePath(), "整理数据", lastError_)) return 0;
    const std::string live = store_.DatabasePath();
    if (!IsWritableFile(live)) return FailCount("数据库文件是只读的，无法整理！");
    const auto targetPath = MakeScratchFile(FolderOfFile(live), ".tavrel-reorganise-");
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
    store_.Open(live, store_.ProgramFolder(), false);
    if (progress) progress("整理进度：100％");
    return count;
}

}  // namespace tavrel
