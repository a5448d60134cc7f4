#include "commands/db_research_commands.h"

#include <atomic>
#include <cstdio>
#include <unordered_set>

#include "calendar/calendar_names.h"
#include "chart/load_settings.h"
#include "command_settings.h"
#include "commands/db_command.h"
#include "commands/db_store.h"
#include "gui_session.h"
#include "platform/file_util.h"
#include "platform/number_text.h"
#include "qt/heat_map_file.h"
#include "records/case_search.h"
#include "research/case_research.h"
#include "research/parallel_casts.h"

namespace tavrel::cli {

namespace {

constexpr std::size_t kDefaultSamples = 2000;

bool ThreadCount(CommandContext& context, unsigned& threads, int& status) {
    threads = 0;
    const auto given = context.args.Value("threads");
    if (!given) return true;
    const std::optional<int> count = ReadWholeInteger(*given);
    if (!count || *count < 1 || *count > 256) {
        status = DbUsageError(context, "--threads is a whole number 1..256");
        return false;
    }
    threads = static_cast<unsigned>(*count);
    return true;
}

std::string Fixed(double value, int digits) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", digits, value);
    return text;
}

// p-values span many orders of magnitude: three significant digits.
std::string PValueText(double p) {
    char text[64];
    std::snprintf(text, sizeof text, "%.3g", p);
    return text;
}

std::string PillarsText(const TChartFeatures& features) {
    std::string text;
    for (int p = 0; p < 4; ++p) text += (p > 0 ? " " : "") + CycleName(features.pillars[p]);
    return text;
}

// The indexed cases, refreshed first when some stored case has no current row.
bool IndexedCases(CommandContext& context, MRecordBase& store, std::vector<TIndexedCase>& cases,
                  int& status) {
    const TChartConfiguration& settings = CommandSettings(context).configuration;
    std::size_t missing = 0;
    std::string message;
    if (!ReadChartIndex(store, settings, cases, missing, message)) {
        status = Fail(context, message);
        return false;
    }
    if (missing > 0) {
        unsigned threads = 0;
        if (!ThreadCount(context, threads, status)) return false;
        TIndexReport report;
        if (!RefreshChartIndex(store, settings, threads, nullptr, report, message) ||
            !ReadChartIndex(store, settings, cases, missing, message)) {
            status = Fail(context, message);
            return false;
        }
    }
    for (const TIndexedCase& indexed : cases) {
        context.keep.insert(context.keep.end(), {indexed.name, indexed.category});
    }
    return true;
}

// The conditions of `option`; a word not understood is a usage error naming it.
bool Conditions(CommandContext& context, const char* option, const TXiangRelate& aspects,
                std::vector<TFeatureCondition>& conditions, int& status) {
    std::string message;
    if (ParseConditions(context.args.Values(option), aspects, conditions, message)) return true;
    status = DbUsageError(context, "--" + std::string(option) + ": " + message);
    return false;
}

const TXiangRelate& AspectsOf(const CommandContext& context) {
    return CommandSettings(context).configuration.aspects;
}

Json CaseJson(const TIndexedCase& indexed) {
    return Json::MakeObject()
        .Set("id", indexed.id)
        .Set("name", indexed.name)
        .Set("category", indexed.category)
        .Set("sex", indexed.features.male != 0 ? "male" : "female")
        .Set("pillars", PillarsText(indexed.features));
}

struct GridName {
    const char* name;
    GridKind kind;
};
constexpr GridName kGrids[] = {{"palaces", GridKind::kPalaces},
                               {"mansions", GridKind::kMansions},
                               {"signs", GridKind::kSigns}};

// The cases in the category that meet the conditions and, with --find, the keyword search too.
std::vector<std::size_t> CasesOf(const CommandContext& context, MRecordBase& store,
                                 const std::vector<TIndexedCase>& cases,
                                 const std::vector<TFeatureCondition>& conditions) {
    std::vector<std::size_t> found =
        SearchCases(cases, conditions, context.args.Value("category").value_or(""));
    const auto words = context.args.Value("find");
    if (!words) return found;
    const std::vector<std::int32_t> ids = SearchByKeywords(store, SplitKeywords(*words));
    const std::unordered_set<std::int32_t> kept(ids.begin(), ids.end());
    std::erase_if(found, [&](std::size_t i) { return kept.count(cases[i].id) == 0; });
    return found;
}

bool NarrowGroup(const CommandContext& context) {
    return context.args.Has("category") || context.args.Has("group") || context.args.Has("find");
}

// The control charts: random moments on the group's places and years, when asked for or when
// the group is the whole store; else empty, and the rest of the store serves.
bool RandomControl(CommandContext& context, MRecordBase& store,
                   const std::vector<TIndexedCase>& cases, const std::vector<std::size_t>& group,
                   bool& random, std::vector<TChartFeatures>& control, int& status) {
    const std::string kind =
        context.args.Value("control").value_or(NarrowGroup(context) ? "rest" : "random");
    if (kind != "rest" && kind != "random") {
        status = DbUsageError(context, "--control is rest or random");
        return false;
    }
    random = kind == "random";
    if (!random) return true;
    std::size_t samples = kDefaultSamples;
    if (const auto given = context.args.Value("samples")) {
        const std::optional<int> count = ReadWholeInteger(*given);
        if (!count || *count < 1 || *count > 1000000) {
            status = DbUsageError(context, "--samples is a whole number 1..1000000");
            return false;
        }
        samples = static_cast<std::size_t>(*count);
    }
    std::uint32_t seed = 1;
    if (const auto given = context.args.Value("seed")) {
        const std::optional<int> value = ReadWholeInteger(*given);
        if (!value || *value < 0) {
            status = DbUsageError(context, "--seed is a whole number 0 or more");
            return false;
        }
        seed = static_cast<std::uint32_t>(*value);
    }
    unsigned threads = 0;
    if (!ThreadCount(context, threads, status)) return false;
    std::vector<TChartRequest> births;
    store.BeginBatch();
    for (const std::size_t i : group) {
        TRecordData record;
        if (store.ReadCaseBatch(cases[i].id, record)) births.push_back(record.request);
    }
    store.EndBatch();
    std::string message;
    const std::atomic<bool> go{false};
    if (!CastRandomControl(births, samples, seed, CommandSettings(context).configuration, threads,
                           go, control, message)) {
        status = Fail(context, message);
        return false;
    }
    return true;
}

Json ComparisonJson(const TFeatureCounts& counts, const TFeatureComparison& comparison,
                    bool random) {
    return Json::MakeObject()
        .Set("group", Json::MakeObject()
                          .Set("n", static_cast<std::int64_t>(counts.groupSize))
                          .Set("hits", static_cast<std::int64_t>(counts.groupHits))
                          .Set("share", comparison.groupShare))
        .Set("control", Json::MakeObject()
                            .Set("kind", random ? "random" : "rest")
                            .Set("n", static_cast<std::int64_t>(counts.controlSize))
                            .Set("hits", static_cast<std::int64_t>(counts.controlHits))
                            .Set("share", comparison.controlShare))
        .Set("ratio", comparison.ratio)
        .Set("p_value", comparison.pValue)
        .Set("test", TestName(comparison.test));
}

std::string ComparisonText(const TFeatureCounts& counts, const TFeatureComparison& comparison,
                           bool random) {
    return "group     " + std::to_string(counts.groupHits) + " of " +
           std::to_string(counts.groupSize) + " (" + Fixed(comparison.groupShare * 100, 1) +
           " %)\ncontrol   " + std::to_string(counts.controlHits) + " of " +
           std::to_string(counts.controlSize) + " (" + Fixed(comparison.controlShare * 100, 1) +
           " %, " + (random ? "random moments" : "the rest of the store") + ")\nratio     " +
           Fixed(comparison.ratio, 3) + "\np         " + PValueText(comparison.pValue) + " (" +
           std::string(TestName(comparison.test)) + ")\n";
}

// What the picture says it shows: the grid, the group and the control.
std::string GridTitle(const CommandContext& context, const TFeatureGrid& grid, bool random) {
    constexpr const char* kGridTitles[] = {"星曜×宫位", "星曜×星宿", "星曜×宫支"};
    std::string group = context.args.Value("category").value_or("");
    for (const std::string& condition : context.args.Values("group")) {
        group += (group.empty() ? "" : "，") + condition;
    }
    if (group.empty()) group = "全部命例";
    return std::string("命例研究：") + kGridTitles[static_cast<int>(grid.kind)] + "（" + group +
           " 对 " + (random ? "随机时刻" : "其余命例") + "）";
}

int GridStats(CommandContext& context, GridKind kind, const std::vector<TIndexedCase>& cases,
              const std::vector<std::size_t>& group, bool random,
              const std::vector<TChartFeatures>& control) {
    std::vector<const TChartFeatures*> groupCharts;
    std::vector<const TChartFeatures*> controlCharts;
    std::vector<std::uint8_t> inGroup(cases.size(), 0);
    for (const std::size_t i : group) {
        inGroup[i] = 1;
        groupCharts.push_back(&cases[i].features);
    }
    if (random) {
        for (const TChartFeatures& chart : control) controlCharts.push_back(&chart);
    } else {
        for (std::size_t i = 0; i < cases.size(); ++i) {
            if (inGroup[i] == 0) controlCharts.push_back(&cases[i].features);
        }
    }
    const TFeatureGrid grid = BuildFeatureGrid(kind, groupCharts, controlCharts);
    if (const auto csv = context.args.Value("csv")) {
        if (!WriteFileAtomically(*csv, FeatureGridCsv(grid))) {
            return Fail(context, "cannot write " + *csv);
        }
    }
    if (const auto out = context.args.Value("out")) {
        StartGui();
        std::string message;
        if (!WriteHeatMapFile(grid, GridTitle(context, grid, random), *out, message,
                              context.keep)) {
            return Fail(context, message);
        }
    }
    Json cells = Json::MakeArray();
    std::string text;
    for (std::size_t row = 0; row < grid.rows.size(); ++row) {
        for (std::size_t column = 0; column < grid.columns.size(); ++column) {
            const TGridCell& cell = grid.Cell(row, column);
            cells.Push(Json::MakeObject()
                           .Set("star", grid.rows[row])
                           .Set("column", grid.columns[column])
                           .Set("group_hits", static_cast<std::int64_t>(cell.counts.groupHits))
                           .Set("control_hits", static_cast<std::int64_t>(cell.counts.controlHits))
                           .Set("ratio", cell.comparison.ratio)
                           .Set("p_value", cell.comparison.pValue)
                           .Set("test", TestName(cell.comparison.test)));
            if (cell.comparison.pValue < 0.05) {
                text += grid.rows[row] + " " + grid.columns[column] + "  " +
                        std::to_string(cell.counts.groupHits) + "/" +
                        std::to_string(cell.counts.groupSize) + " vs " +
                        std::to_string(cell.counts.controlHits) + "/" +
                        std::to_string(cell.counts.controlSize) + "  ratio " +
                        Fixed(cell.comparison.ratio, 2) + "  p " +
                        PValueText(cell.comparison.pValue) + '\n';
            }
        }
    }
    const std::size_t groupSize = group.size();
    text = "group " + std::to_string(groupSize) + ", control " +
           std::to_string(controlCharts.size()) + (random ? " random moments" : " other cases") +
           "; cells with p < 0.05:\n" + text + std::string(kMultipleComparisonsWarning) + '\n';
    return Succeed(
        context,
        Json::MakeObject()
            .Set("grid", std::string(context.args.Value("grid").value_or("")))
            .Set("group", Json::MakeObject().Set("n", static_cast<std::int64_t>(groupSize)))
            .Set("control", Json::MakeObject()
                                .Set("kind", random ? "random" : "rest")
                                .Set("n", static_cast<std::int64_t>(controlCharts.size())))
            .Set("cells", std::move(cells))
            .Set("warning", std::string(kMultipleComparisonsWarning)),
        text);
}

}  // namespace

int RunDbChartIndex(CommandContext& context) {
    int status = kExitOk;
    unsigned threads = 0;
    if (!ThreadCount(context, threads, status)) return status;
    MRecordBase store;
    if (!OpenCaseStore(context, store, status)) return status;
    TIndexReport report;
    std::string message;
    if (!RefreshChartIndex(store, CommandSettings(context).configuration, threads, nullptr, report,
                           message)) {
        return Fail(context, message);
    }
    Json failedIds = Json::MakeArray();
    std::string failedText;
    for (const std::int32_t id : report.failedIds) {
        failedIds.Push(id);
        failedText += ' ' + std::to_string(id);
    }
    Json document = Json::MakeObject()
                        .Set("cases", static_cast<std::int64_t>(report.cases))
                        .Set("kept", static_cast<std::int64_t>(report.kept))
                        .Set("cast", static_cast<std::int64_t>(report.cast))
                        .Set("removed", static_cast<std::int64_t>(report.removed))
                        .Set("failed", std::move(failedIds))
                        .Set("rebuilt", report.rebuilt)
                        .Set("seconds", report.seconds);
    std::string text = "cases     " + std::to_string(report.cases) + "\nkept      " +
                       std::to_string(report.kept) + "\ncast      " + std::to_string(report.cast) +
                       "\nremoved   " + std::to_string(report.removed) + "\n";
    if (report.rebuilt) text += "rebuilt   the chart settings had changed\n";
    if (!failedText.empty()) text += "not cast " + failedText + "\n";
    text += "seconds   " + Fixed(report.seconds, 2) + "\n";
    return Succeed(context, document, text);
}

int RunDbChartSearch(CommandContext& context) {
    int status = kExitOk;
    if (!context.args.Has("where")) return DbUsageError(context, "db chart-search needs --where");
    std::vector<TFeatureCondition> conditions;
    if (!Conditions(context, "where", AspectsOf(context), conditions, status)) return status;
    MRecordBase store;
    if (!OpenCaseStore(context, store, status)) return status;
    std::vector<TIndexedCase> cases;
    if (!IndexedCases(context, store, cases, status)) return status;
    const std::vector<std::size_t> found = CasesOf(context, store, cases, conditions);
    Json list = Json::MakeArray();
    std::string text;
    for (const std::size_t i : found) {
        list.Push(CaseJson(cases[i]));
        text += std::to_string(cases[i].id) + "  " + cases[i].name + "  " + cases[i].category +
                "  " + PillarsText(cases[i].features) + '\n';
    }
    text += std::to_string(found.size()) + " of " + std::to_string(cases.size()) + " cases\n";
    return Succeed(context,
                   Json::MakeObject()
                       .Set("count", static_cast<std::int64_t>(found.size()))
                       .Set("cases", std::move(list)),
                   text);
}

int RunDbChartStats(CommandContext& context) {
    int status = kExitOk;
    const auto gridName = context.args.Value("grid");
    if (gridName.has_value() == context.args.Has("where")) {
        return DbUsageError(context, "db chart-stats takes either --where or --grid");
    }
    if (!gridName && (context.args.Has("csv") || context.args.Has("out"))) {
        return DbUsageError(context, "--csv and --out go with --grid");
    }
    GridKind kind = GridKind::kPalaces;
    if (gridName) {
        bool known = false;
        for (const GridName& grid : kGrids) {
            if (*gridName == grid.name) {
                kind = grid.kind;
                known = true;
            }
        }
        if (!known) return DbUsageError(context, "--grid is palaces, mansions or signs");
    }
    const TXiangRelate& aspects = AspectsOf(context);
    std::vector<TFeatureCondition> feature;
    std::vector<TFeatureCondition> groupConditions;
    if (!Conditions(context, "where", aspects, feature, status) ||
        !Conditions(context, "group", aspects, groupConditions, status)) {
        return status;
    }
    MRecordBase store;
    if (!OpenCaseStore(context, store, status)) return status;
    std::vector<TIndexedCase> cases;
    if (!IndexedCases(context, store, cases, status)) return status;
    const std::vector<std::size_t> group = CasesOf(context, store, cases, groupConditions);
    if (group.empty()) return Fail(context, "no indexed case is in the group");
    bool random = false;
    std::vector<TChartFeatures> control;
    if (!RandomControl(context, store, cases, group, random, control, status)) return status;
    if (gridName) return GridStats(context, kind, cases, group, random, control);
    const TFeatureCounts counts = random ? CountAgainstCharts(cases, group, control, feature)
                                         : CountAgainstRest(cases, group, feature);
    if (counts.controlSize == 0) {
        return Fail(context, "the group is the whole store: choose --control random");
    }
    const TFeatureComparison comparison = CompareCounts(counts);
    return Succeed(context, ComparisonJson(counts, comparison, random),
                   ComparisonText(counts, comparison, random));
}

}  // namespace tavrel::cli
