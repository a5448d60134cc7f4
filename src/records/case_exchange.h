#pragma once

#include <cstdint>
#include <ctime>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "places/place_file.h"
#include "records/case_store.h"
#include "records/lunar_conversion.h"

namespace tavrel {

class RunJournal;
class Scratch;

// Receives the progress text of a long database operation ("导入进度：40％").
using ProgressTextFn = std::function<void(const std::string& text)>;

// What an operation that succeeded left out: how many lines or cases, and why. Lines of a file
// are also listed by number (from 1); `file` names their file when one report covers several.
struct SkipNote {
    std::string reason;
    int count = 0;
    std::vector<int> lines;
    std::string file;
};

// Cases an export wrote although its format could not hold all of them: why, and which cases.
struct LossNote {
    std::string reason;
    std::vector<std::pair<std::int32_t, std::string>> cases;  // id, name
};

// Import, export and maintenance of the whole case store of the application. Every operation
// either completes or leaves the current data as it was; GetLastError then says why. Nothing the
// user named is removed or overwritten: new states are built and checked beside the old one
// under scratch names of their own, then put in place with one rename.
class CaseExchange {
  public:
    CaseExchange(MRecordBase& store, LunarToSolarFn lunarToSolar);

    // Cases added from a birthday file (one case per line; UTF-8, UTF-16 with its byte-order mark
    // or GBK) into the category its file name gives, which is added with the first case. Lines
    // that give no case are skipped by number. 0 when the file gives no case, -1 when it cannot
    // be read or the cases cannot be stored; then none is added and GetLastError says why.
    // Progress counts the lines read.
    int ImportBirthdayFile(const std::string& path, const PlaceList& places,
                           const ProgressTextFn& progress = nullptr);
    // Lines written, one file per category into `folder` (created when missing); -1 when the
    // folder or a file cannot be written, 0 when there was nothing to export. `all` exports every
    // case, else those whose category is one of `names` (letter case ignored).
    int ExportBirthdayFiles(const std::string& folder, const std::vector<std::string>& names,
                            bool all);
    // Cases added from another case database; 0 on failure, when none is added. The source file
    // is not changed.
    int ImportDatabase(const std::string& path, const ProgressTextFn& progress);
    // Cases written into a new database file; 0 on failure. An existing file is refused; the
    // file appears only once it is complete.
    int ExportDatabase(const std::string& path, const std::vector<std::string>& names, bool all,
                       const ProgressTextFn& progress);
    // The database and the comment files of its cases into `folder`, as they stand at one
    // moment; a failed backup leaves nothing there.
    bool BackupTo(const std::string& folder);
    // Replaces the current data by the backup in `folder`: the backup is copied aside and checked
    // first; its cases go into a new store, which takes the place of the current data only when
    // it holds them all.
    bool RestoreFrom(const std::string& folder);
    // Deletes the database file and every comment file (other files of the comment folder stay).
    bool DeleteAllData();
    // Copies the cases into a new database with ids 1, 2, 3 … and only the categories in use,
    // then puts it in place of the database; cases kept, 0 on failure.
    int Reorganise(const ProgressTextFn& progress);

    const std::string& GetLastError() const { return lastError_; }
    // What the last operation left out although it succeeded.
    const std::vector<SkipNote>& Skipped() const { return skipped_; }
    // The cases the last birthday import read on the fixed zone UTC+8, their place giving none.
    int FixedZoneCases() const { return fixedZone_; }
    // What the last export could not write of the cases it wrote.
    const std::vector<LossNote>& Losses() const { return losses_; }

  private:
    // The message of a failure, saying so when a file step of the operation met a full disk.
    void Keep(std::string message);
    bool Fail(std::string message);
    int FailCount(std::string message);
    void Skip(std::string reason, int count);
    void SkipLine(std::string_view reason, int line);
    void Lose(std::string_view reason, const TRecordData& record);
    void Begin();
    bool SwapCommentFolder(RunJournal& run, Scratch& staged, Scratch& databaseStaged);
    bool BackupInto(RunJournal& run, const std::string& folder);
    bool FillBackup(const std::string& folder);

    MRecordBase& store_;
    LunarToSolarFn lunarToSolar_;
    std::string lastError_;
    FullDiskWatch fullDisk_;
    std::vector<SkipNote> skipped_;
    std::vector<LossNote> losses_;
    int fixedZone_ = 0;
};

// "%sTavrel_%d年%d月%d日%d时%d分%d秒.db" in `folder`, from the local time `now`.
std::string ExportDatabaseFileName(const std::string& folder, const std::tm& now);
// "Tavrel_备份_%d年%d月%d日%d时%d分%d秒/" in `folder`.
std::string BackupFolderName(const std::string& folder, const std::tm& now);

// The refusal of 整理数据 for a small database, "" when it may run.
std::string ReorganiseRefusal(std::int32_t lastId);

// 删除案例数据 asks for a code of four random digits before deleting everything.
std::string MakeDeleteCode(std::uint32_t randomNumber);
std::string DeleteCodeTitle(std::string_view code);
inline constexpr std::string_view kDeleteCodePrompt = "请输入删除码：";
inline constexpr std::string_view kWrongDeleteCode = "删除码错误，无法删除！";
inline constexpr std::string_view kDeleteAllQuestion = "确定要删除所有案例吗？";
inline constexpr std::string_view kDeleteAllDone = "成功删除所有记录，请重新打开软件！";

}  // namespace tavrel
