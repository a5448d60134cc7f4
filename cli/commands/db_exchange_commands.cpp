/*
 * Runs the db commands that move cases between the store and files: birthday-file import and
 * export, database import and export, backup, restore and reorganisation. Each command checks the
 * paths it needs on disk, opens the store with OpenCaseStore, and hands the work to a CaseExchange
 * built on that store, reading GetLastError when a count or flag shows failure. Results go through
 * Succeed or Fail as a JSON document plus a text form, and the items the exchange skipped or lost
 * are added to both. LocalNow supplies the time used in export file and backup folder names.
 */
#include "commands/db_exchange_commands.h"

#include <ctime>
#include <filesystem>

#include "commands/db_store.h"
#include "places/place_file.h"
#include "records/case_exchange.h"
#include "records/case_names.h"
#include "records/exchange_messages.h"

namespace tavrel::cli {

namespace {

Json CountDocument(int count) { return Json::MakeObject().Set("count", count); }

// What was left out, for the JSON document: reason and count, with the file and its line
// numbers when the note has them.
Json SkippedDocument(const std::vector<SkipNote>& notes) {
    Json skipped = Json::MakeArray();
    for (const SkipNote& note : notes) {
        Json item = Json::MakeObject();
        if (!note.file.empty()) item.Set("file", Json::Typed(note.file));
        item.Set("reason", note.reason).Set("count", note.count);
        if (!note.lines.empty()) {
            Json lines = Json::MakeArray();
            for (const int line : note.lines) lines.Push(line);
            item.Set("lines", std::move(lines));
        }
        skipped.Push(std::move(item));
    }
    return skipped;
}

// The result of an operation that succeeded, with what it left out and why: a line per reason
// after the text, and "skipped" in the JSON document when anything was left out.
int SucceedWithSkips(CommandContext& context, Json document, ShownText text,
                     const std::vector<SkipNote>& notes) {
    // Each note adds one text line with its count and reason; the note's file appears only in
    // JSON.
    for (const SkipNote& note : notes) {
        text += "跳过 " + std::to_string(note.count) + " 项：" + note.reason + "\n";
    }
    if (!notes.empty()) document.Set("skipped", SkippedDocument(notes));
    return Succeed(context, document, text);
}

// One entry per loss reason, each listing the id and name of every case it affected.
Json LossesDocument(const std::vector<LossNote>& losses) {
    Json list = Json::MakeArray();
    for (const LossNote& note : losses) {
        Json cases = Json::MakeArray();
        for (const auto& [id, name] : note.cases) {
            cases.Push(Json::MakeObject().Set("id", id).Set("name", Json::Typed(name)));
        }
        list.Push(Json::MakeObject().Set("reason", note.reason).Set("cases", std::move(cases)));
    }
    return list;
}

std::string ImportedText(int count) { return "共导入 " + std::to_string(count) + " 个案例！\n"; }

// --category "家人 朋友" names the categories to export (names hold no spaces); none = all.
std::vector<std::string> ChosenCategories(const CommandContext& context) {
    // SplitItems separates the names; an empty result makes callers pass names.empty() as true,
    // meaning every category.
    const auto given = context.args.Value("category");
    return given ? SplitItems(*given) : std::vector<std::string>{};
}

std::tm LocalNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // localtime_r fills this local struct rather than shared static storage.
    localtime_r(&now, &local);
    return local;
}

const std::string& Word(const CommandContext& context, std::size_t index) {
    // Precondition: the positional list has more than `index` words.
    return context.args.Positionals()[index];
}

}  // namespace

int RunDbImportBirthdays(CommandContext& context) {
    const auto& words = context.args.Positionals();
    // Every file is looked for before the first is imported, so a typo adds nothing.
    for (std::size_t i = 1; i < words.size(); ++i) {
        std::error_code error;
        // The error_code overload does not throw; a missing path, a folder or an entry that cannot
        // be inspected all count as no file.
        if (!std::filesystem::is_regular_file(words[i], error)) {
            return Fail(context, "不存在的文件，无法导入：" + ShownText::Typed(words[i]));
        }
    }
    MRecordBase store;
    int status = kExitOk;
    // The store is opened only after every file has been found.
    if (!OpenCaseStore(context, store, status)) return status;
    // The place list is read once and shared by every file's import.
    const IniFile placeFile(DataPath(context.root, kPlaceFilePath));
    const PlaceList places = ReadPlaceList(placeFile);
    CaseExchange exchange(store, CliLunarToSolar());
    int count = 0;
    int fixedZone = 0;
    std::vector<SkipNote> skipped;
    // Files are imported in command-line order; an earlier file stays imported when a later one
    // fails.
    for (std::size_t i = 1; i < words.size(); ++i) {
        const int added = exchange.ImportBirthdayFile(words[i], places);
        // A file that gives no case fails like one that cannot be read.
        if (added <= 0) {
            ShownText message =
                exchange.GetLastError() + "（" + ShownText::Typed(words[i]) + " 未导入";
            // Example: if the first file added 4 cases and the second fails, the message names the
            // second file and says 4 were already imported.
            if (count > 0) message += "；之前的文件已经导入 " + std::to_string(count) + " 个案例";
            return Fail(context, message + "）");
        }
        count += added;
        // FixedZoneCases and Skipped describe the latest import, so they are gathered right after
        // each file.
        fixedZone += exchange.FixedZoneCases();
        for (SkipNote note : exchange.Skipped()) {
            // Notes are tagged with their file so the JSON and the summary can say where each skip
            // came from.
            note.file = words[i];
            skipped.push_back(std::move(note));
        }
    }
    Json document = CountDocument(count);
    // fixed_zone appears in JSON only when it is non-zero.
    if (fixedZone > 0) document.Set("fixed_zone", fixedZone);
    if (!skipped.empty()) document.Set("skipped", SkippedDocument(skipped));
    return Succeed(context, document, BirthdayImportSummary(count, skipped, fixedZone) + "！\n");
}

int RunDbExportBirthdays(CommandContext& context) {
    MRecordBase store;
    int status = kExitOk;
    if (!OpenCaseStore(context, store, status)) return status;
    const std::vector<std::string> names = ChosenCategories(context);
    CaseExchange exchange(store, CliLunarToSolar());
    const int count = exchange.ExportBirthdayFiles(Word(context, 1), names, names.empty());
    if (count <= 0) {
        // find returns npos when the marker text is absent, and substr then keeps the whole
        // message.
        std::string message(
            kBirthdayExportFailed.substr(0, kBirthdayExportFailed.find("，请重启")));
        message +=
            "！" + (exchange.GetLastError().empty() ? "" : "（" + exchange.GetLastError() + "）");
        return Fail(context, message);
    }
    Json document = CountDocument(count);
    // lost appears in JSON only when the export reported losses; LossSummary gives the text form.
    if (!exchange.Losses().empty()) document.Set("lost", LossesDocument(exchange.Losses()));
    return SucceedWithSkips(context, std::move(document),
                            std::to_string(count) + " 个案例生日文件已经导出到：" +
                                ShownText::Typed(Word(context, 1)) + "\n" +
                                LossSummary(exchange.Losses()),
                            exchange.Skipped());
}

int RunDbImportDb(CommandContext& context) {
    std::error_code error;
    // Checked before the store is opened, so a wrong path changes nothing.
    if (!std::filesystem::is_regular_file(Word(context, 1), error)) {
        return Fail(context, kNoImportDatabase);
    }
    MRecordBase store;
    int status = kExitOk;
    if (!OpenCaseStore(context, store, status)) return status;
    CaseExchange exchange(store, CliLunarToSolar());
    const int count = exchange.ImportDatabase(Word(context, 1), nullptr);
    // A count of zero or less is a failure, including an import that added nothing.
    if (count <= 0) return Fail(context, exchange.GetLastError());
    return SucceedWithSkips(context, CountDocument(count), ImportedText(count), exchange.Skipped());
}

int RunDbExportDb(CommandContext& context) {
    MRecordBase store;
    int status = kExitOk;
    if (!OpenCaseStore(context, store, status)) return status;
    const std::vector<std::string> names = ChosenCategories(context);
    // The file name is derived from the given name and the local time; the result reports this
    // derived name.
    const std::string file = ExportDatabaseFileName(Word(context, 1), LocalNow());
    CaseExchange exchange(store, CliLunarToSolar());
    const int count = exchange.ExportDatabase(file, names, names.empty(), nullptr);
    if (count <= 0) return Fail(context, exchange.GetLastError());
    return SucceedWithSkips(
        context, CountDocument(count).Set("file", Json::Typed(file)),
        std::to_string(count) + " 个案例已经保存到：" + ShownText::Typed(file) + "\n",
        exchange.Skipped());
}

int RunDbBackup(CommandContext& context) {
    MRecordBase store;
    int status = kExitOk;
    if (!OpenCaseStore(context, store, status)) return status;
    const std::string folder = BackupFolderName(Word(context, 1), LocalNow());
    std::error_code error;
    // An existing folder is refused before BackupTo is called, so the backup does not write into
    // it.
    if (std::filesystem::exists(folder, error)) {
        return Fail(context, kBackupFolderExists);
    }
    CaseExchange exchange(store, CliLunarToSolar());
    if (!exchange.BackupTo(folder)) return Fail(context, exchange.GetLastError());
    return Succeed(context, Json::MakeObject().Set("folder", Json::Typed(folder)),
                   BackupDoneMessage(folder) + "\n");
}

int RunDbRestore(CommandContext& context) {
    const std::filesystem::path folder(Word(context, 1));
    std::error_code error;
    // A restore folder needs both the tavrel.db file and the tavrel_f folder, checked before the
    // store is opened.
    if (!std::filesystem::is_regular_file(folder / "tavrel.db", error)) {
        return Fail(context, kNoRestoreDatabase);
    }
    if (!std::filesystem::is_directory(folder / "tavrel_f", error)) {
        return Fail(context, kNoRestoreComments);
    }
    MRecordBase store;
    int status = kExitOk;
    if (!OpenCaseStore(context, store, status)) return status;
    CaseExchange exchange(store, CliLunarToSolar());
    if (!exchange.RestoreFrom(folder.string())) return Fail(context, exchange.GetLastError());
    return Succeed(context, Json::MakeObject().Set("folder", Json::Typed(folder.string())),
                   "成功还原\n");
}

int RunDbReorganise(CommandContext& context) {
    MRecordBase store;
    int status = kExitOk;
    if (!OpenCaseStore(context, store, status)) return status;
    // A non-empty refusal based on the last id stops the command before the exchange runs.
    const std::string refusal = ReorganiseRefusal(store.GetLastId());
    if (!refusal.empty()) return Fail(context, refusal);
    CaseExchange exchange(store, CliLunarToSolar());
    const int count = exchange.Reorganise(nullptr);
    // No case left is a result; a message says the reorganisation failed.
    if (count < 0 || (count == 0 && !exchange.GetLastError().empty())) {
        return Fail(context, exchange.GetLastError());
    }
    return Succeed(context, CountDocument(count), ReorganisedMessage(count) + "\n");
}

}  // namespace tavrel::cli
