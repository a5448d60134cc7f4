/*
 * Implements three db sub-commands over the case store: a field search built from dialog-like
 * options, a keyword search over the positional words, and a listing of all cases as a tree. Each
 * command checks its options first and fails with a message before any store is opened, then opens
 * the store through OpenCaseStore and hands it to a search or a loader. The two searches share
 * SucceedWithIds, which prints the matching ids as a JSON list and, for each case it can read, a
 * text result line. The tree command turns FillTree's nodes into nested JSON through NodeJson and
 * prints at most two levels of indented text.
 */
#include "commands/db_search_commands.h"

#include <charconv>

#include "commands/db_store.h"
#include "places/province_names.h"
#include "records/case_search.h"
#include "records/case_tree.h"

namespace tavrel::cli {

namespace {

// The ids as JSON and as result lines.
int SucceedWithIds(CommandContext& context, MRecordBase& store,
                   const std::vector<std::int32_t>& ids) {
    Json list = Json::MakeArray();
    ShownText text;
    // The reads run inside one batch, which EndBatch closes once every id has been read.
    store.BeginBatch();
    for (const std::int32_t id : ids) {
        list.Push(id);
        TRecordData record;
        // An id whose case cannot be read stays in the JSON list but gets no text line.
        if (store.ReadCaseBatch(id, record)) {
            text += std::to_string(id) + "  " + ShownText::Typed(ResultLine(record)) + "\n";
        }
    }
    store.EndBatch();
    return Succeed(context, Json::MakeObject().Set("ids", std::move(list)), text);
}

// The province entry of the dialog: 0 for any, else the index + 1 of a number or a name.
bool ProvinceEntry(std::string_view word, int& entry) {
    int index = -1;
    // The number counts only if from_chars consumes the whole word, so "12a" falls through to the
    // name lookup; "3" gives index 3 and entry 4.
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), index);
    if (error != std::errc() || end != word.data() + word.size()) {
        index = -1;
        for (int i = 0; i < kProvinceCount; ++i) {
            // There is no break, so the last matching name in the table wins.
            if (PROVINCE_NAME[static_cast<std::size_t>(i)] == word) index = i;
        }
    }
    // A number below zero or past the table, or a name that matched nothing (index still -1), is
    // rejected.
    if (index < 0 || index >= kProvinceCount) return false;
    entry = index + 1;
    return true;
}

struct OrderName {
    const char* name;
    int order;
};
// Maps each --order word to the store's order constant; RunDbTree scans it linearly.
constexpr OrderName kOrders[] = {{"none", kOrderNone},
                                 {"time-desc", kTimeDescending},
                                 {"time-asc", kTimeAscending},
                                 {"surname-asc", kSurnameAscending},
                                 {"surname-desc", kSurnameDescending}};

Json NodeJson(const TreeNode& node) {
    Json json = Json::MakeObject().Set("text", Json::Typed(node.text));
    // An id of -1 marks a category node, whose text is repeated under "category"; every other node
    // carries its case id.
    if (node.id == -1) {
        json.Set("category", Json::Typed(node.text));
    } else {
        json.Set("id", node.id);
    }
    Json children = Json::MakeArray();
    for (const TreeNode& child : node.children) children.Push(NodeJson(child));
    return json.Set("children", std::move(children));
}

}  // namespace

int RunDbSearch(CommandContext& context) {
    const Arguments& args = context.args;
    SearchDialogFields fields;
    fields.name = args.Value("name").value_or("");
    fields.nameWhole = args.Has("whole-name");
    fields.category = args.Value("category").value_or("");
    fields.categoryWhole = args.Has("whole-category");
    fields.comment = args.Value("comment").value_or("");
    if (const auto sex = args.Value("sex")) {
        if (*sex != "male" && *sex != "female") return Fail(context, "--sex is male or female");
        // sexEntry is left at its default when --sex is absent.
        fields.sexEntry = *sex == "male" ? 1 : 2;
    }
    if (const auto years = args.Value("years")) {
        // Splits at the first "..": "1950..1960" gives "1950" and "1960"; the halves stay text and
        // ConditionsOfDialog judges them.
        const std::size_t dots = years->find("..");
        if (dots == std::string::npos) return Fail(context, "--years is FROM..TO");
        fields.yearFrom = years->substr(0, dots);
        fields.yearTo = years->substr(dots + 2);
    }
    if (const auto province = args.Value("province")) {
        if (!ProvinceEntry(*province, fields.provinceEntry)) {
            return Fail(context, "unknown province '" + *province + "'");
        }
    }
    SearchConditions conditions;
    std::string message;
    // Conditions are checked before the store is opened, so bad input never touches the database.
    if (!ConditionsOfDialog(fields, conditions, message)) return Fail(context, message);
    MRecordBase store;
    int status = kExitOk;
    if (!OpenCaseStore(context, store, status)) return status;
    // An empty store fails with kNothingToSearch instead of answering with an empty id list.
    if (store.CaseCount() == 0) return Fail(context, kNothingToSearch);
    return SucceedWithIds(context, store, SearchByConditions(store, conditions));
}

int RunDbFind(CommandContext& context) {
    const auto& words = context.args.Positionals();
    std::vector<std::string> keywords;
    // Starts at 1 to skip the sub-command word; each later word may split into several keywords.
    for (std::size_t i = 1; i < words.size(); ++i) {
        for (std::string& keyword : SplitKeywords(words[i])) keywords.push_back(std::move(keyword));
    }
    if (keywords.empty()) return Fail(context, kNoKeywords);
    MRecordBase store;
    int status = kExitOk;
    if (!OpenCaseStore(context, store, status)) return status;
    return SucceedWithIds(context, store, SearchByKeywords(store, keywords));
}

int RunDbTree(CommandContext& context) {
    int order = kOrderNone;
    if (const auto given = context.args.Value("order")) {
        // -1 marks "no name matched" until the scan finds one.
        order = -1;
        for (const OrderName& entry : kOrders) {
            if (*given == entry.name) order = entry.order;
        }
        if (order == -1)
            return Fail(context,
                        "--order is time-desc, time-asc, surname-asc, surname-desc or none");
    }
    int view = kCategoryView;
    if (const auto given = context.args.Value("view")) {
        if (*given != "category" && *given != "list")
            return Fail(context, "--view is category or list");
        view = *given == "list" ? kListView : kCategoryView;
    }
    MRecordBase store;
    int status = kExitOk;
    if (!OpenCaseStore(context, store, status)) return status;
    CaseLoader loader;
    PreparedTree prepared;
    std::string error;
    // Lunar cases are converted with the shared calendar so that they can be placed in the chosen
    // order.
    if (!loader.LoadAll(store, order, CliLunarToSolar(), prepared, error, nullptr)) {
        return Fail(context, error);
    }
    Json nodes = Json::MakeArray();
    ShownText text;
    for (const TreeNode& node : FillTree(prepared, view)) {
        nodes.Push(NodeJson(node));
        text += ShownText::Typed(node.text) + "\n";
        for (const TreeNode& child : node.children) {
            text += "  " + ShownText::Typed(child.text) + "\n";
        }
    }
    return Succeed(context, Json::MakeObject().Set("nodes", std::move(nodes)), text);
}

}  // namespace tavrel::cli
