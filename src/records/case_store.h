#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/full_disk.h"
#include "records/case_events.h"
#include "records/record_data.h"
#include "records/sqlite_connection.h"
#include "records/store_lock.h"

namespace tavrel {

// The case store: the case database (tables case_data and case_extra), the comment files in its
// comment folder (<program folder>/tavrel_f unless another is named) and the one-time
// conversion of the old case file. Single operations
// open and close their own connection; between BeginBatch and EndBatch the batch variants share
// one connection and one transaction: what they write reaches the file at EndBatch or not at all,
// and a batch that only reads takes the file's shared lock once. A single operation called
// during a batch runs inside it; a batch begun inside a batch joins it.
//
// Several processes may use one store at once (the window, tavrel-cli). Every write is a
// transaction that takes the write lock at its start, waiting a bounded time for another
// writer; the next id is read from the store inside that transaction. Every connection holds the
// store's lock file shared (StoreLock), so an operation that replaces the file waits for them;
// the lock file is made by the first write, so that reading leaves the store's folder as it is.
// One object serves one thread at a time; another thread (the case-loading worker) opens its own
// object on the same file.
//
// Reading changes nothing: a store of an older layout (the Windows program's among them) is read
// as it is, with empty stand-ins for the tables it lacks, and is brought up to this program's
// layout by its first write, after a copy of it as it was is made beside it.
class MRecordBase {
  public:
    // 0 ready; -1 failed (GetLastError says why); 1 ready and old cases converted (GetLastError
    // holds the conversion message). Runs of other processes on this store that died are finished
    // or undone first (see RunJournal, CommentJournal).
    int Open(const std::string& databasePath, const std::string& programFolder, bool convertLegacy,
             const std::string& commentFolder = {});
    // Opens a scratch copy made by this program (an import's or a restore's): should it be
    // written, an older layout is brought up to date without the backup a user's store gets.
    int OpenCopy(const std::string& databasePath, const std::string& programFolder);
    // Brings an older layout up to date now, as the first write would; true when it is.
    bool UpgradeLayout();

    std::int32_t GetLastId() const { return lastId_; }
    const std::string& GetLastError() const { return lastError_; }
    const std::string& DatabasePath() const { return databasePath_; }
    const std::string& ProgramFolder() const { return programFolder_; }
    // Where the comment files of the cases are.
    const std::string& Comments() const { return commentFolder_; }

    // A batch that writes takes the write lock at its start: a transaction that read first could
    // not always get it later without giving up what it read. A snapshot only reads, but holds the
    // store's lock file as a write does: what it copies beside the database (comment files) must
    // not be swapped by a restore meanwhile.
    enum class BatchKind { kRead, kWrite, kSnapshot };
    bool BeginBatch(BatchKind kind = BatchKind::kRead);
    // Commits what the batch wrote; false (nothing of it kept) when the commit fails or a joined
    // batch was cancelled. An inner EndBatch only leaves the joined batch.
    bool EndBatch();
    // Drops what the batch wrote and ends it (an inner one marks the whole batch as failed).
    void CancelBatch();

    // True when the file at the store's path is no longer the one this object opened (another
    // process reorganised, restored or deleted it): whatever was read from it is stale.
    bool FileReplaced() const;

    bool ReadCase(std::int32_t id, TRecordData& record);
    bool ReadCaseBatch(std::int32_t id, TRecordData& record);
    // The new id (also written into record.id), or -1.
    std::int32_t InsertCase(TRecordData& record);
    std::int32_t InsertCaseBatch(TRecordData& record);
    bool UpdateCase(std::int32_t id, const TRecordData& record);
    bool UpdateCaseBatch(std::int32_t id, const TRecordData& record);
    // The comment file is left to the caller.
    bool DeleteCase(std::int32_t id);
    bool DeleteCaseBatch(std::int32_t id);
    // Hands every stored case to `visit` in the order of their ids, until `visit`
    // returns false. False when a row could not be read (GetLastError says why) or `visit`
    // stopped: copies of a whole database tell a missing case from a failed read by this.
    bool ForEachCaseBatch(const std::function<bool(TRecordData& record)>& visit);
    // Copies the database into a new file: inside a batch, as the batch's transaction sees it.
    bool CopyDatabaseInto(const std::string& path);
    // Ids of the stored cases, largest (newest) first; only the newest `newestCount` of them
    // unless it is 0. Deleted ids are never reused, so these are not simply 1..GetLastId().
    // False when the query failed (GetLastError says why).
    bool CaseIds(std::vector<std::int32_t>& ids, std::size_t newestCount = 0);
    // The number of stored cases, or -1 when it cannot be read (GetLastError says why).
    std::int64_t CaseCount();

    // The chart index: rows of one settings key, made from a birth entry's key. Batch variants
    // only: a refresh reads and writes it in chunks of its own.
    struct TIndexRow {
        std::int32_t id;
        std::string birthKey;
        std::string features;  // bytes; empty when the case cannot be cast
    };
    // Every stored case with its index row under `settings`, if it has one: `rowKey` empty when
    // not. Views valid during the call.
    using IndexVisit =
        std::function<void(std::int32_t id, std::string_view rowKey, std::string_view features,
                           std::string_view name, std::string_view category)>;
    bool ForEachIndexedCaseBatch(const std::string& settings, const IndexVisit& visit);
    bool WriteIndexRowsBatch(const std::string& settings, const std::vector<TIndexRow>& rows);
    // Drops the rows made under other settings and those of cases no longer stored, counting
    // each kind.
    bool DropStaleIndexRowsBatch(const std::string& settings, std::int64_t& otherSettings,
                                 std::int64_t& deletedCases);
    // Whether some row was made under settings other than `settings`.
    bool IndexHasOtherSettingsBatch(const std::string& settings, bool& other);

    // The events of a case, in date order (undated times first within a day); deleted with it.
    bool ReadCaseEvents(std::int32_t id, std::vector<TCaseEvent>& events);
    // False (GetLastError says why) when the case is not stored.
    bool AddCaseEvent(const TCaseEvent& event);
    // Deletes the case's events of that day (of that kind only, when given); how many, or -1.
    std::int64_t DeleteCaseEvents(std::int32_t id, std::int16_t year, std::int16_t month,
                                  std::int16_t day, std::optional<std::string_view> kind);

    bool ReadCategories(std::vector<std::string>& categories);
    bool WriteCategories(const std::vector<std::string>& categories);
    bool AddCategory(const std::string& name);

    // primaryId of case_extra, or -1.
    std::int32_t ReadPrimaryId();
    bool IsBaseType(std::string_view expected);

    // Writes the comment file of every stored case that has none, from its comment text.
    // 1, or 0 when the primary id cannot be read.
    int EnsureCommentFiles();
    // The same into another comment folder (one made to take the place of the store's).
    int EnsureCommentFilesIn(const std::string& commentFolder);
    // Full path of a comment file that does not exist yet for the record; baseName gets its base
    // name: name_YYYYMMDDHHMM, then with _0, _1, ... appended.
    std::string MakeCommentFileName(const TRecordData& record, std::string& baseName) const;
    // True when a comment file of that base name exists or waits for its case's commit.
    bool CommentNameTaken(std::string_view baseName) const;

  private:
    // Runs `operation` on the batch connection, or on a connection of its own opened for it.
    template <typename Result, typename Operation>
    Result Single(Result failure, Operation operation);
    // The same for an operation that writes: outside a batch it runs in a transaction of its own
    // that holds the write lock from the start.
    // `message` names the failure of its commit.
    template <typename Result, typename Operation>
    Result Write(Result failure, const char* message, Operation operation);

    // `writes`: the connection may write, and makes the store's lock file when there is none.
    bool OpenConnection(bool writes);
    void CloseConnection();
    // Empty temporary tables in place of those an older layout lacks, for this connection.
    bool StandInForLaterTables();
    // Begins the write transaction, bringing an older layout up to date inside it.
    bool BeginWrite(const char* message);
    bool UpgradeInTransaction(std::optional<std::string>& copy, int copiedVersion);
    // The message of a failed write: the lock of another process, else `message`, saying so when
    // the disk is full.
    void KeepWriteFailure(const char* message);
    std::string WithFullDisk(std::string_view message) const;
    bool PrepareLayout(bool existed);
    std::optional<std::string> BackUpBeforeSteps(int version);
    void DropUpgradeCopy();
    bool WriteZoneRow(std::int32_t id, const TRecordData& record);
    bool InsertCaseRows(std::int32_t id, const TRecordData& record);
    bool UpdateCaseRows(std::int32_t id, const TRecordData& record);
    bool DeleteCaseRows(std::int32_t id);
    void RememberFile();

    bool CreateCaseData();
    bool CreateCaseExtra();
    int ConvertLegacy();
    std::int32_t InsertRow(TRecordData& record);
    void ReclaimInterruptedImports();

    std::string databasePath_;
    bool backUpOldLayout_ = true;
    std::string programFolder_;
    std::string commentFolder_;
    std::int32_t lastId_ = 0;
    std::int32_t batchStartId_ = 0;
    int batchDepth_ = 0;
    bool batchWrites_ = false;
    bool batchFailed_ = false;
    // What a failed start or commit of a write transaction is reported as.
    const char* writeMessage_ = "无法保存案例！";
    // The highest id in the store, read once per write transaction (-1: not read yet).
    std::int64_t idCounter_ = -1;
    // The connection reads an older layout through stand-ins; its first write upgrades it.
    bool olderLayout_ = false;
    // The copy made before the upgrade of the open write transaction: kept when it commits.
    std::optional<std::string> upgradeCopy_;
    // Sees a full disk during the current operation.
    FullDiskWatch fullDisk_;
    // The file opened: device and inode.
    std::uint64_t fileDevice_ = 0;
    std::uint64_t fileInode_ = 0;
    StoreLock lock_;
    SqliteConnection connection_;
    std::string lastError_;
};

// The category list of a new database, in this order.
const std::vector<std::string>& DefaultCategories();

inline constexpr const char* kBaseType = "birthData";

// The highest id a case can have: an add beyond it is refused rather than wrapping round.
inline constexpr std::int32_t kMaxCaseId = INT32_MAX;
inline constexpr const char* kIdsExhausted = "案例编号已经用完，无法再保存案例！请先整理数据。";
inline constexpr const char* kStoreBusy = "案例数据库正被另一个程序写入，请稍后再试！";
// Begins the message of an operation that failed for want of disk space:
// "磁盘已满，无法保存案例！".
inline constexpr const char* kDiskFullPrefix = "磁盘已满，";

}  // namespace tavrel
