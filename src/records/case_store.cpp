#include <sys/stat.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <set>

#include "platform/file_util.h"
#include "records/case_names.h"
#include "records/case_store_internal.h"
#include "records/comment_files.h"
#include "records/comment_journal.h"
#include "records/run_journal.h"
#include "records/store_schema.h"

namespace tavrel {

namespace {

// Created in the original format, so databases of either program open in the other.
constexpr const char* kInsertCaseExtra =
    "insert into case_extra(PlatformId,verCode,primaryId,className,baseType) values (?, ?, ?, "
    "?, ?);";

}  // namespace

const std::vector<std::string>& DefaultCategories() {
    static const std::vector<std::string> kCategories{
        "家人",     "亲戚朋友", "富商巨贾", "政界名人", "社会名流",
        "影视明星", "命理学者", "IT名人",   "宗教人士", "历史人物",
        "军事家",   "文学家",   "科学家",   "刑事犯罪", "临时保存"};
    return kCategories;
}

bool MRecordBase::CreateCaseData() {
    if (connection_.ExecSql(kCreateCaseData)) return true;
    lastError_ = WithFullDisk("无法创建数据主表！");
    return false;
}

bool MRecordBase::CreateCaseExtra() {
    if (!connection_.ExecSql(kCreateCaseExtra)) {
        lastError_ = WithFullDisk("无法创建额外表！");
        return false;
    }
    if (!connection_.ExecSql(kInsertCaseExtra,
                             {std::int64_t{0}, std::int64_t{1000}, std::int64_t{lastId_},
                              JoinItems(DefaultCategories()), std::string(kBaseType)})) {
        lastError_ = WithFullDisk("无法往额外表写入数据！");
        return false;
    }
    return true;
}

bool MRecordBase::OpenConnection(bool writes) {
    fullDisk_.Restart();
    if (!lock_.TakeShared(databasePath_, lastError_, writes)) return false;
    if (connection_.Open(databasePath_) != 0 || !StandInForLaterTables()) {
        lastError_ = WithFullDisk(kOpenFailed);
        CloseConnection();
        return false;
    }
    return true;
}

void MRecordBase::CloseConnection() {
    connection_.Close();
    lock_.Release();
    olderLayout_ = false;
}

bool MRecordBase::StandInForLaterTables() {
    // A file that is not a database answers nothing here; Open then says so.
    const int version = StoreVersionOf(connection_);
    olderLayout_ = version >= 0 && version < kStoreVersion && connection_.TableExists("case_data");
    // The stand-ins live in memory: not even a temporary file is made for them.
    return !olderLayout_ || (connection_.ExecSql("pragma temp_store = memory;") &&
                             CreateStandIns(connection_, version));
}

bool MRecordBase::BeginWrite(const char* message) {
    idCounter_ = -1;
    std::optional<std::string> copy;
    int version = kStoreVersion;
    if (olderLayout_) {
        // SQLite copies no database whose connection is writing, so the copy comes first.
        version = StoreVersionOf(connection_);
        if (version < 0) {
            lastError_ = WithFullDisk(kOpenFailed);
            return false;
        }
        if (backUpOldLayout_ && StepsChangeLayout(version)) {
            copy = BackUpBeforeSteps(version);
            if (!copy) return false;
        }
        if (!DropStandIns(connection_)) {
            if (copy) RemovePath(*copy);
            lastError_ = WithFullDisk(message);
            return false;
        }
    }
    if (!connection_.Begin(true)) {
        KeepWriteFailure(message);
        if (copy) RemovePath(*copy);
        return false;
    }
    if (olderLayout_ && !UpgradeInTransaction(copy, version)) {
        connection_.Rollback();
        if (copy) RemovePath(*copy);
        return false;
    }
    olderLayout_ = false;
    upgradeCopy_ = std::move(copy);
    return true;
}

// Runs the steps that bring the store up to this program's layout, inside the write transaction
// just begun; `copy` is the store as it was at `copiedVersion`.
bool MRecordBase::UpgradeInTransaction(std::optional<std::string>& copy, int copiedVersion) {
    // Another process may have upgraded the store meanwhile; what is there now counts.
    const int now = StoreVersionOf(connection_);
    if (now < 0) {
        lastError_ = WithFullDisk(kOpenFailed);
        return false;
    }
    if (now > kStoreVersion) {
        lastError_ = NewerStoreMessage(now);
        return false;
    }
    if (copy && now != copiedVersion) {
        RemovePath(*copy);
        copy.reset();
    }
    if (now == kStoreVersion) return true;
    if (backUpOldLayout_ && StepsChangeLayout(now) && !copy) {
        // The store changed version under us and still needs a copy: the next write makes it.
        lastError_ = kStoreBusy;
        return false;
    }
    if (!RunMigrationSteps(connection_, now)) {
        lastError_ = WithFullDisk("无法升级案例数据库的格式！");
        return false;
    }
    return true;
}

void MRecordBase::DropUpgradeCopy() {
    if (upgradeCopy_) RemovePath(*upgradeCopy_);
    upgradeCopy_.reset();
}

void MRecordBase::KeepWriteFailure(const char* message) {
    lastError_ = connection_.LastFailureWasBusy() ? kStoreBusy : WithFullDisk(message);
}

std::string MRecordBase::WithFullDisk(std::string_view message) const {
    if (!fullDisk_.Seen() ||
        message.substr(0, std::string_view(kDiskFullPrefix).size()) == kDiskFullPrefix) {
        return std::string(message);
    }
    return kDiskFullPrefix + std::string(message);
}

// Creates what a new or incomplete file lacks. Opening changes nothing of a whole store: an
// older layout is read through stand-ins and brought up to date by its first write.
bool MRecordBase::PrepareLayout(bool existed) {
    // A file that is not a database, or a damaged one, is left as it is: nothing is written to it.
    TContentValues rows;
    if (!connection_.GetTable("select name from sqlite_master where type='table';", {}, rows)) {
        lastError_ = connection_.LastFailureWasBusy() ? kStoreBusy : kOpenFailed;
        return false;
    }
    const int version = StoreVersionOf(connection_);
    if (version < 0) {
        lastError_ = kOpenFailed;
        return false;
    }
    if (version > kStoreVersion) {
        lastError_ = NewerStoreMessage(version);
        return false;
    }
    if (connection_.TableExists("case_data") && connection_.TableExists("case_extra")) return true;
    if (!DropStandIns(connection_) || !connection_.Begin(true)) {
        KeepWriteFailure(kOpenFailed);
        return false;
    }
    // Another process may have done the same meanwhile; what is there now counts.
    bool made = true;
    if (!connection_.TableExists("case_data")) made = CreateCaseData();
    if (made && !connection_.TableExists("case_extra")) made = CreateCaseExtra();
    if (!made && !existed) {
        connection_.Rollback();
        return false;
    }
    const int now = StoreVersionOf(connection_);
    if (now < 0) {
        lastError_ = WithFullDisk(kOpenFailed);
        connection_.Rollback();
        return false;
    }
    if (now < kStoreVersion && !RunMigrationSteps(connection_, now)) {
        lastError_ = WithFullDisk("无法升级案例数据库的格式！");
        connection_.Rollback();
        return false;
    }
    if (connection_.Commit()) return true;
    KeepWriteFailure(kOpenFailed);
    return false;
}

// A copy of the store as it was, beside it, before its layout is changed; its path.
std::optional<std::string> MRecordBase::BackUpBeforeSteps(int version) {
    const std::string base = databasePath_ + ".v" + std::to_string(version) + ".bak";
    std::string path = base;
    std::error_code error;
    for (int n = 1; std::filesystem::exists(path, error); ++n) {
        path = base + "-" + std::to_string(n);
    }
    if (connection_.CopyInto(path)) return path;
    RemovePath(path);
    lastError_ = WithFullDisk("无法在升级格式之前备份案例数据库：" + path);
    return std::nullopt;
}

void MRecordBase::RememberFile() {
    struct stat status {};
    if (::stat(databasePath_.c_str(), &status) != 0) return;
    fileDevice_ = status.st_dev;
    fileInode_ = status.st_ino;
}

bool MRecordBase::FileReplaced() const {
    if (fileInode_ == 0) return false;
    struct stat status {};
    if (::stat(databasePath_.c_str(), &status) != 0) return true;
    return status.st_dev != fileDevice_ || status.st_ino != fileInode_;
}

int MRecordBase::Open(const std::string& databasePath, const std::string& programFolder,
                      bool convertLegacy, const std::string& commentFolder) {
    if (batchDepth_ > 0) {
        batchDepth_ = 1;
        EndBatch();
    }
    databasePath_ = databasePath;
    programFolder_ = programFolder;
    commentFolder_ = commentFolder.empty() ? CommentFolder(programFolder) : commentFolder;
    backUpOldLayout_ = true;
    lastError_.clear();
    lastId_ = 0;
    fileDevice_ = 0;
    fileInode_ = 0;
    // What runs that died left halfway is put right before anything is read.
    ReclaimDeadRuns(databasePath_);
    std::error_code error;
    const bool existed = std::filesystem::exists(databasePath_, error);
    if (!OpenConnection(!existed)) return -1;
    const bool ready = PrepareLayout(existed);
    if (ready) RememberFile();
    CloseConnection();
    if (!ready) return -1;
    const std::int32_t primaryId = ReadPrimaryId();
    if (primaryId == -1) return -1;
    lastId_ = primaryId;
    ReclaimInterruptedImports();
    return convertLegacy ? ConvertLegacy() : 0;
}

int MRecordBase::OpenCopy(const std::string& databasePath, const std::string& programFolder) {
    const int opened = Open(databasePath, programFolder, false);
    backUpOldLayout_ = false;
    return opened;
}

bool MRecordBase::UpgradeLayout() {
    return Write(false, "无法升级案例数据库的格式！", [] { return true; });
}

void MRecordBase::ReclaimInterruptedImports() {
    // The names of the stored cases' comment files are read only when a journal asks.
    std::optional<std::set<std::string, std::less<>>> names;
    ReclaimInterruptedComments(databasePath_, commentFolder_, [&](std::string_view baseName) {
        if (!names) {
            names.emplace();
            const bool read = Single(false, [&] {
                return connection_.ForEachRow(
                    "select remarkFile from case_data;", {},
                    [&](const auto&, const auto& cells) { names->emplace(cells[0]); });
            });
            // Without the names nothing may be taken for an orphan.
            if (!read) return true;
        }
        return names->count(baseName) > 0;
    });
}

bool MRecordBase::BeginBatch(BatchKind kind) {
    const bool writes = kind == BatchKind::kWrite;
    if (batchDepth_ > 0) {
        if (writes && !batchWrites_) {
            lastError_ = kWriteInReadBatch;
            return false;
        }
        ++batchDepth_;
        return true;
    }
    if (!OpenConnection(kind != BatchKind::kRead)) return false;
    if (writes ? !BeginWrite(writeMessage_) : !connection_.Begin(false)) {
        if (!writes) lastError_ = connection_.LastError();
        CloseConnection();
        return false;
    }
    batchDepth_ = 1;
    batchWrites_ = writes;
    batchFailed_ = false;
    batchStartId_ = lastId_;
    return true;
}

bool MRecordBase::EndBatch() {
    if (batchDepth_ == 0) return true;
    if (--batchDepth_ > 0) return !batchFailed_;
    const bool committed = !batchFailed_ && connection_.Commit();
    if (committed) {
        // The store as it was before its upgrade stays beside it.
        upgradeCopy_.reset();
    } else {
        if (!batchFailed_) KeepWriteFailure(writeMessage_);
        connection_.Rollback();
        lastId_ = batchStartId_;
        DropUpgradeCopy();
    }
    CloseConnection();
    batchFailed_ = false;
    batchWrites_ = false;
    return committed;
}

void MRecordBase::CancelBatch() {
    if (batchDepth_ == 0) return;
    if (--batchDepth_ > 0) {
        batchFailed_ = true;
        return;
    }
    connection_.Rollback();
    CloseConnection();
    DropUpgradeCopy();
    lastId_ = batchStartId_;
    batchFailed_ = false;
    batchWrites_ = false;
}

std::int32_t MRecordBase::ReadPrimaryId() {
    return Single<std::int32_t>(-1, [&]() -> std::int32_t {
        TContentValues rows;
        if (!connection_.GetTable("select primaryId from case_extra", {}, rows)) {
            lastError_ = connection_.LastError();
            return -1;
        }
        std::int32_t id = -1;
        if (!rows.empty()) {
            const std::string& cell = rows.front()["primaryId"];
            char* end = nullptr;
            const long value = std::strtol(cell.c_str(), &end, 10);
            if (!cell.empty() && *end == '\0' && value >= -1 && value <= INT32_MAX) {
                id = static_cast<std::int32_t>(value);
            }
        }
        if (id == -1) lastError_ = "无法读取额外表的主键id！";
        return id;
    });
}

bool MRecordBase::IsBaseType(std::string_view expected) {
    return Single(false, [&] {
        TContentValues rows;
        if (!connection_.GetTable("select baseType from case_extra;", {}, rows)) {
            lastError_ = connection_.LastError();
            return false;
        }
        return !rows.empty() && rows.front()["baseType"] == expected;
    });
}

}  // namespace tavrel
