/*
 * Moves cases between the store and outside files: birthday text files, with one case per line and
 * one file per category, and whole database files. Each entry point first calls Begin to clear the
 * previous run's error, skip and loss notes, and does its store work inside one batch. Imports
 * write comment files through a CommentJournal that is finished only after the batch ends and
 * abandoned when it is cancelled. Exports write under a scratch name from a RunJournal and then
 * move the file into place. Entry points return a case count, or 0 or -1 on failure, with the
 * message kept in lastError_.
 */
#include "records/case_exchange.h"

#include <cstdio>
#include <filesystem>
#include <map>

#include "astronomy/zone_rules.h"
#include "places/province_names.h"
#include "places/time_zones.h"
#include "platform/file_util.h"
#include "platform/string_util.h"
#include "platform/text_codec.h"
#include "records/birthday_file.h"
#include "records/case_names.h"
#include "records/comment_files.h"
#include "records/comment_journal.h"
#include "records/exchange_messages.h"
#include "records/exchange_steps.h"
#include "records/imported_case.h"
#include "records/run_journal.h"
#include "records/store_check.h"

namespace tavrel {

namespace {

bool Selected(const std::string& category, const std::vector<std::string>& names, bool all) {
    return all || ContainsName(names, category);
}

std::string TimeStamp(const std::tm& now) {
    char text[96];
    // tm_year counts from 1900 and tm_mon from 0, hence the two offsets; the other fields are
    // printed as they are.
    std::snprintf(text, sizeof text, "%d年%d月%d日%d时%d分%d秒", now.tm_year + 1900, now.tm_mon + 1,
                  now.tm_mday, now.tm_hour, now.tm_min, now.tm_sec);
    return text;
}

// The lines of a text whose lines end in CR LF, LF or CR alone (as old Mac editors write).
std::vector<std::string_view> TextLines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        // A CR LF pair is one break; blank lines in the middle give empty views, and a final break
        // adds no empty line: "a\r\n\rb\n" gives "a", "" and "b".
        const std::size_t end = text.find_first_of("\r\n");
        lines.push_back(text.substr(0, end));
        if (end == std::string_view::npos) break;
        const std::size_t next =
            text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? end + 2 : end + 1;
        text.remove_prefix(next);
    }
    return lines;
}

// Adds the category unless the store has it already.
bool EnsureCategory(MRecordBase& store, const std::string& name) {
    std::vector<std::string> categories;
    // False when the categories cannot be read or the new one cannot be added; a name already
    // present adds nothing.
    if (!store.ReadCategories(categories)) return false;
    return ContainsName(categories, name) || store.AddCategory(name);
}

}  // namespace

CaseExchange::CaseExchange(MRecordBase& store, LunarToSolarFn lunarToSolar)
    : store_(store), lunarToSolar_(std::move(lunarToSolar)) {}

void CaseExchange::Keep(std::string message) {
    const std::string_view prefix = kDiskFullPrefix;
    // Once the disk-full watcher has seen a full disk, each kept message gets the disk-full
    // prefix, but only once: a message already starting with it is kept unchanged.
    lastError_ = fullDisk_.Seen() && message.substr(0, prefix.size()) != prefix
                     ? std::string(prefix) + message
                     : std::move(message);
}

bool CaseExchange::Fail(std::string message) {
    Keep(std::move(message));
    return false;
}

int CaseExchange::FailCount(std::string message) {
    Keep(std::move(message));
    return 0;
}

void CaseExchange::Skip(std::string reason, int count) {
    // Notes are merged by reason; a count of zero or less records nothing, so a run with no
    // unconvertible lunar dates shows no such note.
    if (count <= 0) return;
    for (SkipNote& note : skipped_) {
        if (note.reason == reason) {
            note.count += count;
            return;
        }
    }
    skipped_.push_back({std::move(reason), count, {}, {}});
}

void CaseExchange::Lose(std::string_view reason, const TRecordData& record) {
    const auto note = std::find_if(losses_.begin(), losses_.end(),
                                   [&](const LossNote& n) { return n.reason == reason; });
    // Cases are grouped under their reason by id and name, the first case of a reason opening its
    // note.
    LossNote& into =
        note != losses_.end() ? *note : losses_.emplace_back(LossNote{std::string(reason), {}});
    into.cases.emplace_back(record.id, record.request.name);
}

void CaseExchange::SkipLine(std::string_view reason, int line) {
    // Like Skip with a count of one, but also keeping the line number.
    for (SkipNote& note : skipped_) {
        if (note.reason == reason) {
            ++note.count;
            note.lines.push_back(line);
            return;
        }
    }
    skipped_.push_back({std::string(reason), 1, {line}, {}});
}

void CaseExchange::Begin() {
    // Every entry point calls this first, since notes and the error would otherwise carry over
    // from the last run.
    lastError_.clear();
    fullDisk_.Restart();
    skipped_.clear();
    losses_.clear();
    fixedZone_ = 0;
}

int CaseExchange::ImportBirthdayFile(const std::string& path, const PlaceList& places,
                                     const ProgressTextFn& progress) {
    Begin();
    std::optional<std::string> bytes = ReadFileBytes(path);
    if (!bytes) {
        Keep("无法读取生日文件：" + path);
        return -1;
    }
    // The user's file is left as it is; its text is decoded in memory.
    const std::string text = TextFileToUtf8(*bytes);
    // A file name too long for a category returns 0 rather than -1, before anything in the store
    // is touched.
    const std::optional<std::string> category = BirthdayFileCategory(path);
    if (!category) {
        Keep("文件名太长，不能作为类别名，整个文件未导入！");
        return 0;
    }
    // The batch comes first: its hold on the store keeps a restore from swapping the comment
    // folder while the journal and the files are made in it.
    if (!store_.BeginBatch(MRecordBase::BatchKind::kWrite)) {
        Keep(store_.GetLastError());
        return -1;
    }
    const std::string& comments = store_.Comments();
    CommentJournal journal;
    if (!MakeFolders(comments) || !journal.Start(store_.DatabasePath(), comments)) {
        store_.CancelBatch();
        Keep("无法写入评语文件！");
        return -1;
    }
    // Any failure after the batch began cancels it, abandons the comment journal and returns -1.
    const auto abandon = [&](std::string message) {
        store_.CancelBatch();
        journal.Abandon();
        Keep(std::move(message));
        return -1;
    };
    int count = 0;
    const std::vector<std::string_view> lines = TextLines(text);
    ProgressMeter meter(progress, "导入进度：", static_cast<std::int32_t>(lines.size()));
    std::int32_t lineNumber = 0;
    for (const std::string_view raw : lines) {
        // Progress counts every line, blank or skipped ones included.
        meter.Copied(++lineNumber);
        const std::optional<BirthdayLine> line = ParseBirthdayLine(raw);
        if (!line) {
            // Blank lines are passed over silently; other unreadable lines are noted with their
            // 1-based number.
            if (!Trim(raw).empty()) SkipLine(kUnreadableBirthdayLine, lineNumber);
            continue;
        }
        if (const auto problem = BirthdayLineProblem(*line)) {
            SkipLine(*problem, lineNumber);
            continue;
        }
        // The category comes with the first case: a file that gives none adds nothing.
        if (count == 0 && !EnsureCategory(store_, *category)) {
            return abandon(store_.GetLastError());
        }
        TRecordData record = CaseOfBirthdayLine(*line, places, *category);
        // fixedZone_ counts imported cases left without a named zone, so they stay on the fixed
        // zone.
        if (record.request.tz.empty()) ++fixedZone_;
        // Writing the comment file now keeps two equal lines of one file from sharing a name.
        const std::string commentPath = store_.MakeCommentFileName(record, record.remarkFile);
        if (store_.InsertCaseBatch(record) == -1) return abandon(store_.GetLastError());
        if (!journal.Write(record.remarkFile, CommentFileBytes(record.remarkText))) {
            return abandon("无法写入评语文件：" + commentPath);
        }
        ++count;
    }
    if (!store_.EndBatch()) {
        journal.Abandon();
        Keep(store_.GetLastError());
        return -1;
    }
    // The comment journal is finished only once the batch has committed.
    journal.Finish();
    store_.EnsureCommentFiles();
    // With no failure but no case, the message is built from the skip notes.
    if (count == 0) Keep(NoBirthdayCaseMessage(skipped_));
    return count;
}

namespace {

// Whether the case's clock is Beijing time at its birth, as a birthday line is read back: a
// named zone only when its offset then was +8 without summer time (a lunar date is not checked).
bool ReadsAsBeijingTime(const TChartRequest& r) {
    // A case on a fixed zone reads back right only on kBeijingTimeZone; a named zone must fit the
    // clock reading and give an offset of 28800 seconds, +8 hours, at that moment.
    if (r.tz.empty()) return r.zone == kBeijingTimeZone;
    if (r.isLunar != 0) return false;
    const TClockResolution clock =
        ResolveClock(r.tz, {r.year, r.month, r.day, r.hour, r.minute}, r.repeatedHour);
    return clock.fit == ClockFit::kFits && clock.applied.offsetSeconds == 8 * 3600;
}

}  // namespace

int CaseExchange::ExportBirthdayFiles(const std::string& folder,
                                      const std::vector<std::string>& names, bool all) {
    Begin();
    if (!MakeFolders(folder)) {
        Keep("无法创建导出文件夹！");
        return -1;
    }
    // files keeps categories in first-seen order with their text, fileOf maps a category to its
    // index in files, and linesOf counts its lines.
    std::vector<std::pair<std::string, std::string>> files;  // category, content
    std::map<std::string, std::size_t> fileOf;
    std::map<std::string, int> linesOf;
    int noSolarDate = 0;
    // One read transaction, so each case's events are read beside it.
    if (!store_.BeginBatch()) {
        Keep(store_.GetLastError());
        return -1;
    }
    std::vector<TCaseEvent> events;
    bool eventsRead = true;
    const bool read = store_.ForEachCaseBatch([&](TRecordData& record) {
        // Returning true moves on to the next case; returning false stops the walk, which happens
        // only when events could not be read.
        if (!Selected(record.className, names, all)) return true;
        const std::optional<std::string> line = FormatBirthdayLine(record, lunarToSolar_);
        if (!line) {
            ++noSolarDate;
            return true;
        }
        // try_emplace adds a file only for a new category: cases of A, B, A give files A and B,
        // with two lines in A.
        auto [entry, added] = fileOf.try_emplace(record.className, files.size());
        if (added) files.emplace_back(record.className, "");
        files[entry->second].second += *line + "\r\n";
        ++linesOf[record.className];
        // A birthday line has no zone and no coordinates: it reads back on Beijing time, at the
        // place the place file finds for its place name.
        const TChartRequest& r = record.request;
        if (!ReadsAsBeijingTime(r)) Lose(kBirthdayZoneLost, record);
        // A custom-province case is written with no place text, so coordinates other than the
        // defaults cannot come back.
        if (r.provinceIndex == kCustomProvince &&
            (r.longitude != kDefaultLongitude || r.latitude != kDefaultLatitude)) {
            Lose(kBirthdayPlaceLost, record);
        }
        eventsRead = store_.ReadCaseEvents(record.id, events);
        // A birthday line has no room for events, so any event of the case is noted as lost.
        if (!events.empty()) Lose(kBirthdayEventsLost, record);
        return eventsRead;
    });
    store_.EndBatch();
    if (!read || !eventsRead) {
        Keep(store_.GetLastError());
        return -1;
    }
    // Each file is written under a scratch name the run's journal lists, then renamed.
    RunJournal run;
    run.Start(store_.DatabasePath(), "导出生日文件");
    int count = 0;
    for (const auto& [category, content] : files) {
        // A category that cannot be a file name is skipped, with all its lines counted in the
        // note.
        if (!IsUsableCommentBase(category)) {
            Skip("类别名“" + category + "”不能作为文件名", linesOf[category]);
            continue;
        }
        const std::string file = JoinedPath(folder, category + ".txt");
        const auto temp = run.ScratchName(folder, ".tavrel-export-");
        if (!temp || !WriteFileVia(*temp, file, content)) {
            Keep("无法写入生日文件：" + file);
            return -1;
        }
        count += linesOf[category];
    }
    // Adds a note only when some lunar dates did not convert.
    Skip("农历日期无法换算为公历", noSolarDate);
    if (count == 0) Keep("没有可以导出的案例！");
    return count;
}

int CaseExchange::ImportDatabase(const std::string& path, const ProgressTextFn& progress) {
    Begin();
    // Checking a store may checkpoint it and opening one creates missing tables; a copy of this run
    // keeps the user's file as it is.
    RunJournal run;
    if (!run.Start(store_.DatabasePath(), "添加db文件")) {
        return FailCount("无法打开导入的数据库文件！");
    }
    const auto copyPath = run.ScratchFile(FolderOfFile(store_.DatabasePath()), ".tavrel-import-");
    if (!copyPath) return FailCount("无法打开导入的数据库文件！");
    const Scratch copy(*copyPath);
    // The copy's SQLite write-ahead log name is held as a scratch file too, beside the copy.
    const Scratch copyLog(*copyPath + "-wal");
    if (!StageStoreFile(path, copy.Path())) return FailCount("无法打开导入的数据库文件！");
    // A non-empty refusal is the reason the file cannot be imported, kept as the message.
    const std::string refusal = StoreRefusal(copy.Path(), StoreIntake::kImport);
    if (!refusal.empty()) return FailCount(refusal);
    MRecordBase source;
    if (source.OpenCopy(copy.Path(), FolderOfFile(copy.Path())) != 0) {
        return FailCount("无法打开导入的数据库文件！");
    }
    if (!store_.BeginBatch(MRecordBase::BatchKind::kWrite)) return FailCount(store_.GetLastError());
    const std::string& comments = store_.Comments();
    CommentJournal journal;
    if (!MakeFolders(comments) || !journal.Start(store_.DatabasePath(), comments)) {
        store_.CancelBatch();
        return FailCount("无法写入评语文件！");
    }
    // Categories are read once, extended as cases arrive and written back once before the batch
    // ends.
    std::vector<std::string> categories;
    if (!store_.ReadCategories(categories)) {
        store_.CancelBatch();
        return FailCount(store_.GetLastError());
    }
    ProgressMeter meter(progress, "导入进度：", static_cast<std::int32_t>(source.CaseCount()));
    int count = 0;
    std::string failure;
    // One read transaction of the copy, so each case's events are read beside it.
    if (!source.BeginBatch()) {
        store_.CancelBatch();
        journal.Abandon();
        return FailCount("无法读取导入的数据库文件！");
    }
    const bool copied = source.ForEachCaseBatch([&](TRecordData& record) {
        const std::int32_t sourceId = record.id;
        CleanImportedCase(record);
        std::string commentPath = CommentFileIn(store_.Comments(), record.remarkFile);
        // A case keeps its comment file name unless that name cannot be used or is taken here;
        // otherwise a new one is made.
        if (!IsUsableCommentBase(record.remarkFile) || store_.CommentNameTaken(record.remarkFile)) {
            commentPath = store_.MakeCommentFileName(record, record.remarkFile);
        }
        if (store_.InsertCaseBatch(record) == -1) failure = store_.GetLastError();
        // The imported case gets a new id; its events follow it there.
        if (failure.empty()) CopyCaseEvents(source, sourceId, store_, record.id, failure);
        if (failure.empty() &&
            !journal.Write(record.remarkFile, CommentFileBytes(record.remarkText))) {
            failure = "无法写入评语文件：" + commentPath;
        }
        // The first failure stops the walk, with its message kept in failure.
        if (!failure.empty()) return false;
        ++count;
        if (!ContainsName(categories, record.className)) categories.push_back(record.className);
        meter.Copied(count);
        return true;
    });
    source.EndBatch();
    // Checks run in order and only the first failure is reported: a read error, no case at all,
    // writing the categories, then the commit.
    if (!copied && failure.empty()) failure = "无法读取导入的数据库文件！";
    if (failure.empty() && count == 0) failure = "导入的数据库文件中没有案例！";
    if (failure.empty() && !store_.WriteCategories(categories)) failure = store_.GetLastError();
    if (failure.empty() && !store_.EndBatch()) failure = store_.GetLastError();
    if (!failure.empty()) {
        // Also reached when EndBatch failed, so the batch is cancelled and the journal abandoned
        // either way.
        store_.CancelBatch();
        journal.Abandon();
        return FailCount(failure);
    }
    journal.Finish();
    return count;
}

int CaseExchange::ExportDatabase(const std::string& path, const std::vector<std::string>& names,
                                 bool all, const ProgressTextFn& progress) {
    Begin();
    std::error_code error;
    // An existing file at path is refused up front; the error_code form of exists does not throw.
    if (std::filesystem::exists(path, error)) return FailCount(std::string(kExportFileExists));
    RunJournal run;
    run.Start(store_.DatabasePath(), "导出db文件");
    const auto partialPath = run.ScratchFile(FolderOfFile(path), ".tavrel-export-");
    if (!partialPath) return FailCount("无法创建导出数据库！");
    Scratch partial(*partialPath);
    ProgressMeter meter(progress, "导出进度：", static_cast<std::int32_t>(store_.CaseCount()));
    std::string why;
    // WriteCheckedCopy copies the selected cases into the scratch file; a negative count comes
    // with its reason in why.
    const int count = WriteCheckedCopy(
        store_, partial.Path(), FolderOfFile(partial.Path()),
        [&](const TRecordData& record) { return Selected(record.className, names, all); }, meter,
        why);
    if (count < 0) return FailCount(why);
    if (count == 0) return FailCount("没有可以导出的案例！");
    // The rename does not replace, so a file that appeared at path since the first check is
    // reported as existing.
    if (!RenameNoReplace(partial.Path(), path)) {
        return FailCount(std::filesystem::exists(path, error) ? std::string(kExportFileExists)
                                                              : "无法更改文件名！");
    }
    partial.Release();
    if (progress) progress("导出进度：100％");
    return count;
}

std::string ExportDatabaseFileName(const std::string& folder, const std::tm& now) {
    return JoinedPath(folder, "Tavrel_" + TimeStamp(now) + ".db");
}

std::string BackupFolderName(const std::string& folder, const std::tm& now) {
    return JoinedPath(folder, "Tavrel_备份_" + TimeStamp(now)) + "/";
}

// Stores whose last id is under 500 are refused with this text; an empty string lets the
// reorganisation go ahead.
std::string ReorganiseRefusal(std::int32_t lastId) {
    return lastId < 500 ? "案例数据过少，无需整理！" : "";
}

std::string MakeDeleteCode(std::uint32_t randomNumber) {
    char code[8];
    // Four digits, zero-padded: 123457 gives "3457" and 42 gives "0042"; the buffer holds the four
    // digits and the terminator.
    std::snprintf(code, sizeof code, "%04u", randomNumber % 10000);
    return code;
}

std::string DeleteCodeTitle(std::string_view code) { return "删除码：" + std::string(code) + " "; }

}  // namespace tavrel
