/*
 * Dispatches the db command to its sub-commands. The first positional word picks a row of
 * kSubCommands, and RunDb checks that row's rules before calling its run function. Every option
 * belongs to an option group: GroupsGiven collects the groups on the command line, and any group
 * outside the row's mask is a usage error. So is a word count outside the row's range, or a case
 * id that CaseId rejects. DbOptions registers every option of any sub-command, and Self builds the
 * one Command, with the help text of Details, that DbCommand and DbUsageError hand to the
 * sub-command files.
 */
#include "commands/db_command.h"

#include <string>

#include "birth_options.h"
#include "commands/db_case_commands.h"
#include "commands/db_event_commands.h"
#include "commands/db_exchange_commands.h"
#include "commands/db_research_commands.h"
#include "commands/db_search_commands.h"
#include "commands/db_store.h"
#include "records/comment_files.h"

namespace tavrel::cli {

namespace {

// The categories come out in the store's order, as strings in the JSON array and one per line in
// the text.
int RunDbCategories(CommandContext& context) {
    MRecordBase store;
    int status = kExitOk;
    if (!OpenCaseStore(context, store, status)) return status;
    std::vector<std::string> categories;
    if (!store.ReadCategories(categories)) return Fail(context, store.GetLastError());
    Json list = Json::MakeArray();
    ShownText text;
    for (const std::string& name : categories) {
        list.Push(Json::Typed(name));
        text += ShownText::Typed(name) + "\n";
    }
    return Succeed(context, Json::MakeObject().Set("categories", std::move(list)), text);
}

int RunDbInfo(CommandContext& context) {
    MRecordBase store;
    int status = kExitOk;
    if (!OpenCaseStore(context, store, status)) return status;
    std::vector<std::string> categories;
    // A failed category read is not treated as an error here: the list stays empty and the count
    // shows 0. Only a negative case count fails the command.
    store.ReadCategories(categories);
    const std::int64_t cases = store.CaseCount();
    if (cases < 0) return Fail(context, store.GetLastError());
    const std::string& comments = store.Comments();
    Json document = Json::MakeObject();
    // base_type holds kBaseType when the store is of that type, and is empty otherwise. The text
    // form below leaves it out.
    document.Set("database", Json::Typed(store.DatabasePath()))
        .Set("comments", Json::Typed(comments))
        .Set("base_type", store.IsBaseType(kBaseType) ? kBaseType : "")
        .Set("last_id", store.GetLastId())
        .Set("cases", cases)
        .Set("categories", static_cast<int>(categories.size()));
    const ShownText text = "database    " + ShownText::Typed(store.DatabasePath()) +
                           "\ncomments    " + ShownText::Typed(comments) + "\ncases       " +
                           std::to_string(cases) + "\nlast id     " +
                           std::to_string(store.GetLastId()) + "\ncategories  " +
                           std::to_string(categories.size()) + "\n";
    return Succeed(context, document, text);
}

// Option groups a sub-command accepts.
enum OptionGroup : unsigned {
    // Each group is its own bit, so a sub-command's accepted groups combine with | and the groups
    // on a command line can be tested against them with one mask.
    kBirthGroup = 1,      // the birth options
    kCategoryGroup = 2,   // --category
    kCommentGroup = 4,    // --comment
    kSearchGroup = 8,     // --whole-name, --whole-category, --sex, --years, --province
    kTreeGroup = 16,      // --order, --view
    kNameGroup = 32,      // --name: the case's name, or the name searched for
    kResearchGroup = 64,  // --where, --group, --find, --threads, --settings, --grid, --csv,
                          // --out, --control, --samples, --seed, --permutations, --rule
    kDateGroup = 128,     // --date: a birth's moment, or an event's day
    kEventGroup = 256,    // --time, --kind, --note
};

// GroupsGiven and DbOptions both walk this list, so a name added here is registered with the
// command and also counted in the research group.
constexpr const char* kResearchOptions[] = {"where", "group",        "find", "threads", "settings",
                                            "grid",  "csv",          "out",  "control", "samples",
                                            "seed",  "permutations", "rule"};

// One row of the dispatch table: the word that names the sub-command, its word-count range, the
// option groups it accepts, the hint for a wrong count and the function that runs it.
struct SubCommand {
    const char* name;
    // For example, "db show 7" has the words {show, 7}, so show's minimum and maximum are both 2.
    std::size_t minWords;  // words including the sub-command's name
    std::size_t maxWords;  // 0: no limit
    unsigned groups;
    const char* wordsHint;  // what the words are, for the usage error
    int (*run)(CommandContext& context);
    bool takesCaseId = false;  // the word after the name is a case id, checked before `run`
};

// Walked by GroupsGiven and DbOptions in the same way as kResearchOptions.
constexpr const char* kEventOptions[] = {"time", "kind", "note"};

// The groups a case may be given when it is added or updated: the birth options, --date, --name,
// --category and --comment.
constexpr unsigned kCaseGroups =
    kBirthGroup | kDateGroup | kNameGroup | kCategoryGroup | kCommentGroup;

// The names are distinct, so the first match in RunDb is the only match. A maxWords of 0 lets
// import-birthdays and find take any number of words from 2 on. event takes exactly 3 words
// (event, its action and the case id), and the action word is left to RunDbEvent.
constexpr SubCommand kSubCommands[] = {
    {"info", 1, 1, 0, "no words", RunDbInfo},
    {"list", 1, 1, 0, "no words", RunDbList},
    {"show", 2, 2, 0, "one case id", RunDbShow, true},
    {"add", 1, 1, kCaseGroups, "no words", RunDbAdd},
    {"update", 2, 2, kCaseGroups, "one case id", RunDbUpdate, true},
    {"delete", 2, 2, kNameGroup, "one case id", RunDbDelete, true},
    {"event", 3, 3, kDateGroup | kEventGroup | kNameGroup, "add, list or delete and one case id",
     RunDbEvent},
    {"categories", 1, 1, 0, "no words", RunDbCategories},
    {"import-birthdays", 2, 0, 0, "one or more birthday files", RunDbImportBirthdays},
    {"export-birthdays", 2, 2, kCategoryGroup, "one folder", RunDbExportBirthdays},
    {"import-db", 2, 2, 0, "one database file", RunDbImportDb},
    {"export-db", 2, 2, kCategoryGroup, "one folder", RunDbExportDb},
    {"backup", 2, 2, 0, "one folder", RunDbBackup},
    {"restore", 2, 2, 0, "one backup folder", RunDbRestore},
    {"reorganise", 1, 1, 0, "no words", RunDbReorganise},
    {"search", 1, 1, kNameGroup | kCategoryGroup | kCommentGroup | kSearchGroup, "no words",
     RunDbSearch},
    {"find", 2, 0, 0, "one or more keywords", RunDbFind},
    {"tree", 1, 1, kTreeGroup, "no words", RunDbTree},
    {"chart-index", 1, 1, kResearchGroup, "no words", RunDbChartIndex},
    {"chart-search", 1, 1, kResearchGroup | kCategoryGroup, "no words", RunDbChartSearch},
    {"chart-stats", 1, 1, kResearchGroup | kCategoryGroup, "no words", RunDbChartStats},
};

// Declared ahead because RunDb uses the command before its definition below.
const Command& Self();

// The option groups present on the command line.
unsigned GroupsGiven(const Arguments& args) {
    // Birth options map to three groups: --name to the name group, --date to the date group and
    // any other birth option to the birth group. For example, --date alone gives 128, and with
    // another birth option it gives 129. An option in no group, such as --db, adds nothing and is
    // therefore accepted by every sub-command.
    unsigned groups = 0;
    for (const OptionSpec& option : BirthOptionSpecs()) {
        if (!args.Has(option.name)) continue;
        const std::string_view name = option.name;
        groups |= name == "name" ? kNameGroup : name == "date" ? kDateGroup : kBirthGroup;
    }
    if (args.Has("category")) groups |= kCategoryGroup;
    if (args.Has("comment")) groups |= kCommentGroup;
    // Any one of these sets the search group. --name is counted in the name group even when it
    // names what is searched for.
    for (const char* name : {"whole-name", "whole-category", "sex", "years", "province"}) {
        if (args.Has(name)) groups |= kSearchGroup;
    }
    if (args.Has("order") || args.Has("view")) groups |= kTreeGroup;
    for (const char* name : kResearchOptions) {
        if (args.Has(name)) groups |= kResearchGroup;
    }
    for (const char* name : kEventOptions) {
        if (args.Has(name)) groups |= kEventGroup;
    }
    return groups;
}

int RunDb(CommandContext& context) {
    const auto& words = context.args.Positionals();
    if (words.empty()) return UsageError(context, Self(), "which db sub-command?");
    for (const SubCommand& sub : kSubCommands) {
        if (words.front() != sub.name) continue;
        // A bit that is set in the given groups but missing from the row's mask is an option the
        // sub-command does not take. For example, "db list --category X" gives 2 & ~0 = 2, which
        // is a usage error.
        if ((GroupsGiven(context.args) & ~sub.groups) != 0) {
            return UsageError(context, Self(),
                              "an option given is not one of db " + std::string(sub.name));
        }
        // A maxWords of 0 means no upper limit, so "find a b" (three words) passes find's minimum
        // of 2.
        if (words.size() < sub.minWords || (sub.maxWords != 0 && words.size() > sub.maxWords)) {
            return UsageError(context, Self(),
                              "db " + std::string(sub.name) + " takes " + sub.wordsHint);
        }
        // The id is checked before the run function, so RunDbShow, RunDbUpdate and RunDbDelete
        // dereference CaseId without checking it again.
        if (sub.takesCaseId && !CaseId(context)) {
            return UsageError(context, Self(), "a case id is a positive whole number");
        }
        return sub.run(context);
    }
    // Only reached when no row's name matches the first word.
    return UsageError(context, Self(), "unknown db sub-command '" + words.front() + "'");
}

// Every option of any sub-command is registered once on the db command; which sub-command may use
// which option is decided by the group check in RunDb. Only --whole-name and --whole-category are
// registered with false, and they are tested with Has.
std::vector<OptionSpec> DbOptions() {
    std::vector<OptionSpec> options = BirthOptionSpecs();
    options.push_back({"db", true});
    options.push_back({"category", true});
    options.push_back({"comment", true});
    for (const char* name : {"sex", "years", "province", "order", "view"}) {
        options.push_back({name, true});
    }
    for (const char* name : kResearchOptions) options.push_back({name, true});
    for (const char* name : kEventOptions) options.push_back({name, true});
    options.push_back({"whole-name", false});
    options.push_back({"whole-category", false});
    return options;
}

// Joins the default event kinds with single spaces for the help text; an empty list gives an empty
// string.
std::string DefaultKindsText() {
    std::string text;
    for (const std::string_view kind : kDefaultEventKinds) {
        text.append(text.empty() ? "" : " ").append(kind);
    }
    return text;
}

// The string is built on the first call and kept as a static, so the c_str() that Self passes
// stays valid for the whole run. The birth options' help is appended at the end.
const std::string& Details() {
    static const std::string kDetails =
        std::string(
            "sub-commands:\n"
            "  info                 the database file, its number of cases and categories\n"
            "  list                 every case, oldest first\n"
            "  show ID              one case\n"
            "  add --date … [birth options] [--category NAME] [--comment TEXT]\n"
            "                       store a new case; prints its id\n"
            "  update ID [birth options] [--category NAME] [--comment TEXT]\n"
            "                       change only the fields given\n"
            "  delete ID [--name NAME]  delete a case and its comment file; with --name only\n"
            "                       when the case still has that name\n"
            "  event add ID --date Y-M-D [--time HH:MM] --kind K [--note TEXT] [--name NAME]\n"
            "                       keep an event of the case's life; any kind is taken, the\n"
            "                       window offers " +
            DefaultKindsText() +
            "\n"
            "  event list ID [--name NAME]  the case's events in date order\n"
            "  event delete ID --date Y-M-D [--kind K] [--name NAME]\n"
            "                       delete the case's events of that day (of that kind only);\n"
            "                       fails when none matched\n"
            "  event … --name NAME  each event command acts only when the case still has that\n"
            "                       name\n"
            "  categories           the category list in its order\n"
            "  import-birthdays FILE…  add the cases of birthday files (UTF-8, UTF-16 with its\n"
            "                       mark or GBK, one case a line; the file name is the category;\n"
            "                       lines whose date does not exist are skipped)\n"
            "  export-birthdays DIR [--category \"C …\"]  one birthday file per category\n"
            "  import-db FILE       add the cases of another case database\n"
            "  export-db DIR [--category \"C …\"]  the cases into a new database in DIR\n"
            "  backup DIR           the database and the comment files into a new folder in DIR\n"
            "  restore DIR          replace the data by the backup in DIR\n"
            "  reorganise           renumber the cases 1, 2, 3 … and drop unused categories\n"
            "  search [--name T [--whole-name]] [--category T [--whole-category]] [--comment T]\n"
            "         [--sex male|female] [--years A..B] [--province N|NAME]\n"
            "                       the cases meeting every condition given\n"
            "  find WORD…           the cases where every word is found (name, sex, place,\n"
            "                       category, 1980年, 5月, 6日, 午时, comment)\n"
            "  tree [--order time-desc|time-asc|surname-asc|surname-desc|none]\n"
            "       [--view category|list]\n"
            "                       every case as the case tree shows it\n"
            "  chart-index [--threads N]  bring the chart index up to date: cast every case\n"
            "                       without a current row under the chart settings (all cores)\n"
            "  chart-search --where COND [--where COND…] [--category C] [--find \"WORD …\"]\n"
            "                       the cases whose natal chart meets every condition; cases\n"
            "                       without a row are indexed first (edits made by other\n"
            "                       programs are found by chart-index); stored cases that\n"
            "                       cannot be cast are listed with the reason\n"
            "  chart-stats --where COND… [--category C] [--group COND…] [--find \"WORD …\"]\n"
            "              [--control shuffle|same-year|rest|even] [--samples N] [--seed S]\n"
            "              [--permutations N]\n"
            "                       how often the feature occurs in the group (the cases of\n"
            "                       the category, --group and the keywords of --find, as db\n"
            "                       find takes them; every case when none) against a control:\n"
            "                       shuffle (the default for the whole store): N moments\n"
            "                       recombining the group's own dates, clock times and places;\n"
            "                       same-year: each birth on a random day and time of its own\n"
            "                       year; rest (the default for a narrower group): the other\n"
            "                       cases; even: moments spread evenly over the years, which\n"
            "                       makes the slow stars differ by itself. N 1..10000000\n"
            "                       (default 2000), seed 0..2147483647 (default 1). Shares,\n"
            "                       the ratio with its 95 % interval, Fisher's exact test (chi-\n"
            "                       square for large tables) and a permutation test of N\n"
            "                       shuffles of the labels (default 10000, 0 for none)\n"
            "  chart-stats --grid palaces|mansions|signs [--rule bonferroni|fdr] [--csv FILE]\n"
            "              [--out PICTURE] …\n"
            "                       every star against every palace, mansion or sign: per cell\n"
            "                       the p-value, the Benjamini–Hochberg q-value and the\n"
            "                       Bonferroni decision; the rule (default bonferroni) marks the\n"
            "                       cells that stand out; the table as CSV, the heat map as\n"
            "                       PNG, SVG or PDF\n"
            "conditions (COND): 太阳 在 命宫 | 月亮 在 角宿 | 土星 在 寅 | 命度 在 井宿 | 命宫 在 "
            "寅\n"
            "  | 年柱 = 甲子 | 日干 = 甲 | 时支 = 子 | 太阳 对 月亮 (aspect names of the "
            "settings)\n"
            "  | 水星 逆 | 土星 庙 (垣 殿 庙 旺 喜 乐)\n"
            "options:\n"
            "  --db FILE            another case database (default dat/tavrel.db under the data\n"
            "                       root); its comment files are kept in tavrel_f/ beside it,\n"
            "                       or in NAME_f/ for a file NAME.db in the data root itself\n"
            "  --category NAME      the case's category (default 临时保存); a new one joins the\n"
            "                       list\n"
            "  --comment TEXT       the comment, kept in the database and in the case's RTF "
            "file\n"
            "  --settings FILE      chart settings to use instead of dat/set.ini (chart-…); a\n"
            "                       search under settings other than the store's index is cast\n"
            "                       in memory and leaves the index as it is\n"
            "  --threads N          worker threads of chart-… (default every core)\n") +
        kBirthOptionsHelp;
    return kDetails;
}

// The command is built once, on first use. RunDb and DbUsageError refer to this instance, while
// DbCommand hands out copies.
const Command& Self() {
    static const Command kCommand{
        "db",
        "info|list|show ID|add …|update ID …|delete ID [--name N]|event (add|list|delete) ID … "
        "[--name N]|"
        "categories|import-birthdays "
        "FILE…|"
        "export-birthdays DIR|import-db FILE|export-db DIR|backup DIR|restore DIR|reorganise|"
        "search …|find WORD…|tree|chart-index|chart-search --where C…|chart-stats … [--db FILE]",
        "the case database: list, show, add, change and delete cases, list the categories",
        DbOptions(),
        RunDb,
        Details().c_str()};
    return kCommand;
}

}  // namespace

// Returns a copy of the command that Self built.
Command DbCommand() { return Self(); }

// Lets the sub-command files report a usage error through UsageError with the db command.
int DbUsageError(CommandContext& context, std::string_view problem) {
    return UsageError(context, Self(), problem);
}

}  // namespace tavrel::cli
