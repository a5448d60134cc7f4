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
    lastError_ = "无法创建数据主表！";
    return false;
}

bool MRecordBase::CreateCaseExtra() {
    if (!connection_.ExecSql(kCreateCaseExtra)) {
        lastError_ = "无法创建额外表！";
        return false;
    }
    if (!connection_.ExecSql(kInsertCaseExtra,
                             {std::int64_t{0}, std::int64_t{1000}, std::int64_t{lastId_},
                              JoinItems(DefaultCategories()), std::string(kBaseType)})) {
        lastError_ = "无法往额外表写入数据！";
        return false;
    }
    return true;
}

bool MRecordBase::OpenConnection() {
    if (!lock_.TakeShared(databasePath_, lastError_)) return false;
    if (connection_.Open(databasePath_) != 0) {
        lastError_ = kOpenFailed;
        lock_.Release();
        return false;
    }
    return true;
}

void MRecordBase::CloseConnection() {
    connection_.Close();
    lock_.Release();
}

bool MRecordBase::BeginWrite(const char* message) {
    idCounter_ = -1;
    if (connection_.Begin(true)) return true;
    KeepWriteFailure(message);
    return false;
}

void MRecordBase::KeepWriteFailure(const char* message) {
    lastError_ = connection_.LastFailureWasBusy() ? kStoreBusy : message;
}

// Creates what a new or incomplete file lacks and brings an older layout up to this version.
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
    const bool complete =
        connection_.TableExists("case_data") && connection_.TableExists("case_extra");
    // Steps that only count the version wait for the first step that changes the layout: a
    // store of the original layout opens without a byte of it changed.
    if (complete && !StepsChangeLayout(version)) return true;
    // SQLite copies no database whose connection is writing, so the copy comes first; should
    // another process upgrade the store meanwhile, the copy is not needed after all.
    std::optional<std::string> copy;
    if (complete && backUpOldLayout_) {
        copy = BackUpBeforeSteps(version);
        if (!copy) return false;
    }
    if (!BeginWrite(kOpenFailed)) return false;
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
        lastError_ = kOpenFailed;
        connection_.Rollback();
        return false;
    }
    if (copy && now != version) {
        RemovePath(*copy);
        copy.reset();
    }
    if (now < kStoreVersion) {
        if (complete && backUpOldLayout_ && StepsChangeLayout(now) && !copy) {
            // The store changed version under us and still needs a copy: the next open makes it.
            lastError_ = kStoreBusy;
            connection_.Rollback();
            return false;
        }
        if (!RunMigrationSteps(connection_, now)) {
            lastError_ = "无法升级案例数据库的格式！";
            connection_.Rollback();
            if (copy) RemovePath(*copy);
            return false;
        }
    }
    if (connection_.Commit()) return true;
    KeepWriteFailure(kOpenFailed);
    // The store is as it was, so its copy would only be clutter.
    if (copy) RemovePath(*copy);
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
    lastError_ = "无法在升级格式之前备份案例数据库：" + path;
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
                      bool convertLegacy) {
    if (batchDepth_ > 0) {
        batchDepth_ = 1;
        EndBatch();
    }
    databasePath_ = databasePath;
    programFolder_ = programFolder;
    lastError_.clear();
    lastId_ = 0;
    fileDevice_ = 0;
    fileInode_ = 0;
    std::error_code error;
    const bool existed = std::filesystem::exists(databasePath_, error);
    if (!OpenConnection()) return -1;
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
    backUpOldLayout_ = false;
    const int opened = Open(databasePath, programFolder, false);
    backUpOldLayout_ = true;
    return opened;
}

void MRecordBase::ReclaimInterruptedImports() {
    // The names of the stored cases' comment files are read only when a journal asks.
    std::optional<std::set<std::string, std::less<>>> names;
    ReclaimInterruptedComments(
        databasePath_, CommentFolder(programFolder_), [&](std::string_view baseName) {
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
    if (!OpenConnection()) return false;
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
    if (!committed) {
        if (!batchFailed_) KeepWriteFailure(writeMessage_);
        connection_.Rollback();
        lastId_ = batchStartId_;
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
