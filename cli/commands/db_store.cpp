/*
 * Shared helpers for the db sub-commands: opening the case store with its comment folder, the
 * lunar conversion the loaders use, and reading the case id, the chart subject, the name guard and
 * a stored case. OpenCaseStore chooses between the program's own database and a --db file, and
 * keeps each one's comment files apart. The other helpers that touch the store open it through
 * OpenCaseStore. Failures put Fail's exit code into status and return false, so callers simply
 * return status.
 */
#include "commands/db_store.h"


#include <filesystem>
#include <memory>

#include "birth_options.h"
#include "calendar/lunar_calendar.h"
#include "platform/file_util.h"
#include "platform/number_text.h"
#include "records/case_names.h"
#include "records/comment_files.h"

namespace tavrel::cli {

bool OpenCaseStore(CommandContext& context, MRecordBase& store, int& status) {
    const std::string own = DataPath(context.root, "dat/tavrel.db");
    const auto given = context.args.Value("db");
    // --db naming the program's own database is that database, with its own comment folder.
    const bool other = given && AbsolutePath(*given) != AbsolutePath(own);
    const std::string path = other ? *given : own;
    // A --db file keeps its comments beside itself; the own database uses the program folder.
    const std::string folder = other ? FolderOfFile(path) : context.root.folder;
    std::string comments = CommentFolder(folder);
    // Another database keeps its comments in tavrel_f beside itself, unless that is the program's
    // own comment folder (the file sits in the program folder): then in a folder named after the
    // file, so that nothing done through it reaches the comment files of the program's cases.
    const std::string ownComments = AbsolutePath(CommentFolder(context.root.folder));
    if (other && AbsolutePath(comments) == ownComments) {
        comments =
            (std::filesystem::path(folder) / (std::filesystem::path(path).stem().string() + "_f"))
                .string();
        // A file with the stem tavrel in the program folder gives tavrel_f again, the program's
        // own folder, so it is refused rather than shared.
        if (AbsolutePath(comments) == ownComments) {
            status =
                Fail(context, "数据库文件 " + path +
                                  " 在程序文件夹中，又与本程序的数据库同名，它的评语会和本程序"
                                  "案例的评语混在一起，没有打开。请把它改名或移到另一个文件夹。");
            return false;
        }
    }
    // Only the program's own database gets its parent folder created; a --db file's folder must
    // already exist.
    if (!other) {
        std::error_code error;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
    }
    const int result = store.Open(path, folder, !other, comments);
    // -1 is failure; 1 means the store opened with a warning, which is printed to err before going
    // on.
    if (result == -1) {
        status = Fail(context, store.GetLastError());
        return false;
    }
    if (result == 1) context.err << Shown(store.GetLastError()) << '\n';
    return true;
}

LunarToSolarFn CliLunarToSolar() {
    // The calendar is held by shared_ptr, so every copy of the returned function uses the same
    // calendar object and keeps it alive.
    auto calendar = std::make_shared<MYiDateEx>();
    return [calendar](const TDateRec& lunar, bool leap, TDateRec& solar) {
        return calendar->LunarToSolar(lunar, leap, solar);
    };
}

std::optional<std::int32_t> CaseId(const CommandContext& context) {
    const auto& words = context.args.Positionals();
    // Exactly two positionals: the sub-command word and the id; "0" or "-3" is rejected below.
    if (words.size() != 2) return std::nullopt;
    const std::optional<int> id = ReadWholeInteger(words[1]);
    if (!id || *id <= 0) return std::nullopt;
    return *id;
}

std::string ReadCaseOrBirth(const Arguments& args, std::optional<std::int32_t>& caseId,
                            TChartRequest& birth) {
    const bool fromStore = args.Has("case");
    // Both --case and --date, or neither, give the same usage message.
    if (fromStore == args.Has("date")) return "give the case with --case or the birth with --date";
    if (fromStore) {
        const std::optional<int> id = ReadWholeInteger(args.Value("case").value_or(""));
        if (!id || *id <= 0) return "--case wants a case id";
        if (HasBirthOption(args)) return "--case takes no birth options";
        caseId = *id;
        return "";
    }
    birth = DefaultBirthRequest();
    std::string problem;
    if (!ApplyBirthOptions(args, birth, problem)) return problem;
    return "";
}

bool HasGivenName(CommandContext& context, std::int32_t id, const TRecordData& record,
                  std::string_view outcome, int& status) {
    auto expected = context.args.Value("name");
    if (!expected) return true;
    // The expected name is cleaned as stored names are, so the comparison uses the same rules on
    // both sides.
    CleanName(*expected, kNameCharacters);
    if (record.request.name == *expected) return true;
    status = Fail(context, "案例 " + std::to_string(id) + " 的名字不是“" +
                               ShownText::Typed(*expected) + "”" + std::string(outcome));
    return false;
}

bool ReadStoredCase(CommandContext& context, std::int32_t id, TChartRequest& birth,
                    std::vector<TCaseEvent>& events, int& status) {
    MRecordBase store;
    if (!OpenCaseStore(context, store, status)) return false;
    TRecordData record;
    if (!store.ReadCase(id, record)) {
        // A failed read with no store error means there is no such case; otherwise the store's own
        // message is shown.
        status =
            Fail(context, store.GetLastError().empty() ? "no case with id " + std::to_string(id)
                                                       : store.GetLastError());
        return false;
    }
    birth = record.request;
    if (!store.ReadCaseEvents(id, events)) {
        status = Fail(context, store.GetLastError());
        return false;
    }
    return true;
}

}  // namespace tavrel::cli
