#include "commands/db_case_commands.h"

#include <filesystem>

#include "birth_options.h"
#include "birth_place.h"
#include "chart/birth_time.h"
#include "commands/db_case_json.h"
#include "commands/db_command.h"
#include "commands/db_store.h"
#include "platform/utf8.h"
#include "records/case_names.h"
#include "records/case_saving.h"
#include "records/comment_files.h"

namespace tavrel::cli {

namespace {

// Reads a case of the store, inside its batch when one is open; false after printing why there is
// none (a failed query or no such id).
bool ReadStoredCase(CommandContext& context, MRecordBase& store, std::int32_t id,
                    TRecordData& record, int& status) {
    // The store's text may still hold the message of a conversion done by Open.
    const std::string before = store.GetLastError();
    if (store.ReadCase(id, record)) return true;
    status =
        Fail(context, store.GetLastError() != before ? store.GetLastError()
                                                     : "no case with id " + std::to_string(id));
    return false;
}

// Opens the store and reads a case of it; false after printing why there is none (no store, a
// failed query or no such id).
bool OpenStoredCase(CommandContext& context, MRecordBase& store, std::int32_t id,
                    TRecordData& record, int& status) {
    return OpenCaseStore(context, store, status) &&
           ReadStoredCase(context, store, id, record, status);
}

Json IdDocument(std::int32_t id) { return Json::MakeObject().Set("id", id); }

// Files a case under a category the list does not have yet, as the window does.
void EnsureCategory(CommandContext& context, MRecordBase& store, const std::string& category) {
    std::vector<std::string> categories;
    if (store.ReadCategories(categories) && !ContainsName(categories, category) &&
        !store.AddCategory(category)) {
        context.err << Shown(store.GetLastError()) << '\n';
    }
}

void WriteComment(CommandContext& context, const std::string& path, const std::string& text) {
    if (!WriteCommentFile(path, text)) {
        context.err << "cannot write the comment file " << path << '\n';
    }
}

// Applies --category (cleaned as every category name is) and --comment (kept as written).
void ApplyCaseOptions(const Arguments& args, TRecordData& record) {
    if (const auto category = args.Value("category")) {
        record.className = *category;
        CleanName(record.className, kNameCharacters);
    }
    if (const auto comment = args.Value("comment")) record.remarkText = *comment;
}

// The options whose text the database keeps. It holds UTF-8 only, and other bytes (a shell in
// another locale) are refused rather than stored altered.
constexpr const char* kStoredTextOptions[] = {"name", "place", "category", "comment"};

bool RefuseTextThatIsNotUtf8(CommandContext& context, int& status) {
    for (const char* option : kStoredTextOptions) {
        const auto value = context.args.Value(option);
        if (value && !IsWellFormedUtf8(*value)) {
            status = UsageError(
                context, DbCommand(),
                "--" + std::string(option) + " is not UTF-8 text; the database holds UTF-8 only");
            return true;
        }
    }
    return false;
}

// A date the calendar does not have would be stored but could never be cast, ordered or
// exported; `problem` receives the calendar's message.
bool DateExists(const TChartRequest& request, std::string& problem) {
    MYiDateEx calendar;
    TDateRec solar{};
    return EnteredSolarDate(request, calendar, solar, problem);
}

// The birth options applied as the cast applies them, the place looked up in the place file, so
// that the stored case casts the chart the same options cast; with `checkDate` the date must
// exist. False with the exit status after printing why.
bool ApplyBirthEntry(CommandContext& context, TChartRequest& request, bool checkDate, int& status) {
    std::string problem;
    if (!ApplyBirthOptions(context.args, request, problem)) {
        status = UsageError(context, DbCommand(), problem);
        return false;
    }
    ShownText placeProblem;
    if (const ExitStatus placed = ResolvePlaceOption(context, request, placeProblem);
        placed != kExitOk) {
        status = Fail(context, placeProblem, placed);
        return false;
    }
    if (checkDate && !DateExists(request, problem)) {
        status = Fail(context, problem);
        return false;
    }
    return true;
}

// Deletes case `id` in the open batch when it exists and, with --name, has that name. The check
// and the delete share one transaction: another process reorganising the store in between would
// otherwise let the id name a different case by the time it is deleted.
bool DeleteCheckedCase(CommandContext& context, MRecordBase& store, std::int32_t id,
                       TRecordData& record, int& status) {
    if (!ReadStoredCase(context, store, id, record, status) ||
        !HasGivenName(context, id, record, "，未删除！", status)) {
        return false;
    }
    if (store.DeleteCaseBatch(id)) return true;
    status = Fail(context, store.GetLastError());
    return false;
}

}  // namespace

int RunDbShow(CommandContext& context) {
    const std::int32_t id = *CaseId(context);
    MRecordBase store;
    TRecordData record;
    int status = kExitOk;
    if (!OpenStoredCase(context, store, id, record, status)) return status;
    return Succeed(context, Json::MakeObject().Set("case", CaseJson(record)), CaseText(record));
}

int RunDbList(CommandContext& context) {
    MRecordBase store;
    int status = kExitOk;
    if (!OpenCaseStore(context, store, status)) return status;
    // Only the form that is printed is built, one case at a time: a document of every case
    // would take hundreds of megabytes over a large store.
    std::string text = context.json ? "{\"cases\": [" : "";
    bool first = true;
    const bool read = store.ForEachCaseBatch([&](const TRecordData& record) {
        if (!context.json) {
            text += CaseLine(record).Str();
            return true;
        }
        if (!first) text += ", ";
        first = false;
        CaseJson(record).DumpTo(text);
        return true;
    });
    if (!read) return Fail(context, store.GetLastError());
    if (context.json) text += "]}\n";
    context.out << text;
    return kExitOk;
}

int RunDbAdd(CommandContext& context) {
    if (!context.args.Has("date")) return UsageError(context, DbCommand(), "db add needs --date");
    TChartRequest request = DefaultBirthRequest();
    int status = kExitOk;
    if (RefuseTextThatIsNotUtf8(context, status)) return status;
    if (!ApplyBirthEntry(context, request, true, status)) return status;
    TRecordData record = CaseOfChartRequest(request, kDefaultCategory, kDefaultRemark, "");
    ApplyCaseOptions(context.args, record);

    MRecordBase store;
    if (!OpenCaseStore(context, store, status)) return status;
    const SavedCase saved = SaveNewCase(store, record, CommentFileBytes(record.remarkText));
    if (saved.id == -1) return Fail(context, saved.error);
    return Succeed(context, IdDocument(saved.id), "added case " + std::to_string(saved.id) + "\n");
}

int RunDbUpdate(CommandContext& context) {
    const std::int32_t id = *CaseId(context);
    MRecordBase store;
    TRecordData record;
    int status = kExitOk;
    if (RefuseTextThatIsNotUtf8(context, status)) return status;
    if (!OpenCaseStore(context, store, status)) return status;
    // The case is read and written back in one transaction, so a change another process makes
    // to its other fields meanwhile is not undone.
    if (!store.BeginBatch(MRecordBase::BatchKind::kWrite)) {
        return Fail(context, store.GetLastError());
    }
    if (!ReadStoredCase(context, store, id, record, status)) {
        store.CancelBatch();
        return status;
    }
    // A stored date is checked when the update changes it; other changes leave it as it was.
    const bool newDate =
        context.args.Has("date") || context.args.Has("lunar") || context.args.Has("leap");
    if (!ApplyBirthEntry(context, record.request, newDate, status)) {
        store.CancelBatch();
        return status;
    }
    ApplyCaseOptions(context.args, record);
    const bool newComment = context.args.Has("comment");
    if (newComment && !IsUsableCommentBase(record.remarkFile)) {
        store.MakeCommentFileName(record, record.remarkFile);
    }
    if (!store.UpdateCaseBatch(id, record)) {
        store.CancelBatch();
        return Fail(context, store.GetLastError());
    }
    if (!store.EndBatch()) return Fail(context, store.GetLastError());
    if (newComment) {
        const auto existing = FindCommentFileIn(store.Comments(), record.remarkFile);
        WriteComment(context,
                     existing ? *existing : CommentFileIn(store.Comments(), record.remarkFile),
                     record.remarkText);
    }
    if (context.args.Has("category")) EnsureCategory(context, store, record.className);
    return Succeed(context, IdDocument(id), "updated case " + std::to_string(id) + "\n");
}

int RunDbDelete(CommandContext& context) {
    const std::int32_t id = *CaseId(context);
    MRecordBase store;
    TRecordData record;
    int status = kExitOk;
    if (RefuseTextThatIsNotUtf8(context, status)) return status;
    if (!OpenCaseStore(context, store, status)) return status;
    if (!store.BeginBatch(MRecordBase::BatchKind::kWrite))
        return Fail(context, store.GetLastError());
    if (!DeleteCheckedCase(context, store, id, record, status)) {
        store.CancelBatch();
        return status;
    }
    if (!store.EndBatch()) return Fail(context, store.GetLastError());
    // The comment file goes with its case, as when a case is deleted in the window, and only once
    // the row is gone for good.
    if (const auto file = FindCommentFileIn(store.Comments(), record.remarkFile)) {
        std::error_code error;
        std::filesystem::remove(*file, error);
    }
    return Succeed(context, IdDocument(id), "deleted case " + std::to_string(id) + "\n");
}

}  // namespace tavrel::cli
