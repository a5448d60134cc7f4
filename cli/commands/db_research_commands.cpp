/*
 * Runs the statistical db commands over the chart index: chart-index refreshes the stored index,
 * chart-search lists the indexed cases that meet --where conditions, and chart-stats compares how
 * often a feature occurs in a chosen group against a control, either for one --where feature or
 * across a grid of cells. Each command reads and checks its options into StudyOptions and parsed
 * conditions before opening the store. It then gets the index through IndexedCases and picks the
 * group with CasesOf; for a control that casts moments it draws control charts from the group's
 * births. Counts go through CompareCounts or BuildFeatureGrid and are reported as JSON and aligned
 * text, together with each stored case that could not be cast.
 */
#include "commands/db_research_commands.h"

#include <atomic>
#include <cmath>
#include <cstdio>
#include <limits>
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

// Study defaults used when the matching option is not given; the kMost values are the upper bounds
// WholeOption accepts.
constexpr std::size_t kDefaultSamples = 2000;
constexpr int kMostSamples = 10000000;
constexpr std::size_t kDefaultPermutations = 10000;
constexpr int kMostPermutations = 10000000;

// What a study is asked to do, read and checked before the store is opened: a mistyped option
// writes nothing, not even an index refresh.
struct StudyOptions {
    unsigned threads = 0;  // every core
    // Replaced by ReadStudyOptions, which picks rest or shuffle depending on whether the group is
    // narrowed.
    ControlKind control = ControlKind::kRest;
    std::size_t samples = kDefaultSamples;
    std::uint32_t seed = kDefaultControlSeed;
    std::size_t permutations = kDefaultPermutations;
    // Correction rule for grid cells; only the chart-stats --grid path reads it.
    GridRule rule = GridRule::kBonferroni;
};

// A whole number from `low` to `high` given as --`option`, or `fallback` when it is not given;
// false after the usage error.
bool WholeOption(CommandContext& context, const char* option, int low, int high, int fallback,
                 int& value, int& status) {
    // The fallback is stored first, so an absent option returns true with it.
    value = fallback;
    const auto given = context.args.Value(option);
    if (!given) return true;
    const std::optional<int> number = ReadWholeInteger(*given);
    // Example: --threads 0 fails the 1..256 range, so 0 (every core) is reached only by leaving
    // --threads out.
    if (!number || *number < low || *number > high) {
        status = DbUsageError(context, "--" + std::string(option) + " is a whole number " +
                                           std::to_string(low) + ".." + std::to_string(high));
        return false;
    }
    value = *number;
    return true;
}

bool NarrowGroup(const CommandContext& context) {
    // Any of these options narrows the group; the answer chooses the default control.
    return context.args.Has("category") || context.args.Has("group") || context.args.Has("find");
}

bool ReadStudyOptions(CommandContext& context, StudyOptions& options, int& status) {
    int threads = 0;
    int samples = 0;
    int seed = 0;
    int permutations = 0;
    // The checks stop at the first bad option, and status holds that option's usage error.
    if (!WholeOption(context, "threads", 1, 256, 0, threads, status) ||
        !WholeOption(context, "samples", 1, kMostSamples, static_cast<int>(kDefaultSamples),
                     samples, status) ||
        !WholeOption(context, "seed", 0, std::numeric_limits<int>::max(),
                     static_cast<int>(kDefaultControlSeed), seed, status) ||
        !WholeOption(context, "permutations", 0, kMostPermutations,
                     static_cast<int>(kDefaultPermutations), permutations, status)) {
        return false;
    }
    options.threads = static_cast<unsigned>(threads);
    options.samples = static_cast<std::size_t>(samples);
    // The seed was read as a non-negative int, so this conversion keeps its value.
    options.seed = static_cast<std::uint32_t>(seed);
    options.permutations = static_cast<std::size_t>(permutations);
    // "random" was the name of the random control before there were several.
    std::string control = context.args.Value("control").value_or(std::string(
        ControlNameOf(NarrowGroup(context) ? ControlKind::kRest : ControlKind::kShuffle).name));
    if (control == "random") control = "shuffle";
    const std::optional<ControlKind> kind = ControlKindNamed(control);
    if (!kind) {
        status = DbUsageError(context, "--control is shuffle, same-year, rest or even");
        return false;
    }
    options.control = *kind;
    // --rule must name one of the two rules exactly; when it is absent the Bonferroni default
    // stays.
    if (const auto rule = context.args.Value("rule")) {
        if (*rule != RuleName(GridRule::kBonferroni) &&
            *rule != RuleName(GridRule::kFalseDiscovery)) {
            status = DbUsageError(context, "--rule is bonferroni or fdr");
            return false;
        }
        options.rule = *rule == RuleName(GridRule::kBonferroni) ? GridRule::kBonferroni
                                                                : GridRule::kFalseDiscovery;
    }
    return true;
}

std::string Fixed(double value, int digits) {
    char text[64];
    // Example: Fixed(12.345, 1) gives 12.3.
    std::snprintf(text, sizeof text, "%.*f", digits, value);
    return text;
}

// p-values span many orders of magnitude: three significant digits.
std::string PValueText(double p) {
    char text[64];
    // Example: 0.000123456 prints as 0.000123 and 1.2e-7 as 1.2e-07.
    std::snprintf(text, sizeof text, "%.3g", p);
    return text;
}

std::string RatioText(double ratio, int digits) {
    // An infinite ratio prints as Inf rather than going through the fixed format.
    return std::isinf(ratio) ? "Inf" : Fixed(ratio, digits);
}

std::string PillarsText(const TChartFeatures& features) {
    std::string text;
    // Joins the four pillar names with single spaces.
    for (int p = 0; p < 4; ++p) text += (p > 0 ? " " : "") + CycleName(features.pillars[p]);
    return text;
}

// Settings given for this command only, while the store's index is kept under others: the study
// casts in memory rather than replace the store's rows.
bool SettingsVariant(CommandContext& context, MRecordBase& store, bool& variant, int& status) {
    variant = false;
    if (!context.args.Has("settings")) return true;
    // The key identifies the --settings configuration; the store compares it with the settings its
    // index was kept under.
    const std::string key = FeatureSettingsKey(CommandSettings(context).configuration);
    // variant becomes true when the index was kept under other settings; the batch is ended on
    // both paths.
    if (store.BeginBatch() && store.IndexHasOtherSettingsBatch(key, variant)) {
        store.EndBatch();
        return true;
    }
    store.EndBatch();
    status = Fail(context, store.GetLastError());
    return false;
}

// The indexed cases, refreshed first when some stored case has no current row.
bool IndexedCases(CommandContext& context, MRecordBase& store, const StudyOptions& options,
                  TChartIndex& index, int& status) {
    const TChartConfiguration& settings = CommandSettings(context).configuration;
    bool variant = false;
    if (!SettingsVariant(context, store, variant, status)) return false;
    std::string message;
    TIndexReport report;
    // For a variant the stored index is left alone and the charts are cast in memory with no
    // report; otherwise LoadChartIndex may refresh stored rows first.
    const bool read =
        variant ? CastIndexInMemory(store, settings, options.threads, nullptr, index, message)
                : LoadChartIndex(store, settings, options.threads, nullptr, report, index, message);
    if (!read) {
        status = Fail(context, message);
        return false;
    }
    return true;
}

Json NotCastJson(const TChartIndex& index) {
    Json list = Json::MakeArray();
    // Each entry pairs a stored case id with the reason it was not cast.
    for (const TNotCast& left : index.notCast) {
        list.Push(Json::MakeObject().Set("id", left.id).Set("reason", left.reason));
    }
    return list;
}

// One line per stored case left out, so a count never silently falls short of the store.
std::string NotCastText(const TChartIndex& index) {
    if (index.notCast.empty()) return "";
    std::string text =
        "left out " + std::to_string(index.notCast.size()) + " stored cases that cannot be cast:\n";
    for (const TNotCast& left : index.notCast) {
        text += "  " + std::to_string(left.id) + "  " + left.reason + '\n';
    }
    return text;
}

// The conditions of `option`; a word not understood is a usage error naming it.
bool Conditions(CommandContext& context, const char* option, const TXiangRelate& aspects,
                std::vector<TFeatureCondition>& conditions, int& status) {
    std::string message;
    // Values gives every occurrence of the option, so repeated --where or --group conditions are
    // parsed together.
    if (ParseConditions(context.args.Values(option), aspects, conditions, message)) return true;
    status = DbUsageError(context, "--" + std::string(option) + ": " + message);
    return false;
}

const TXiangRelate& AspectsOf(const CommandContext& context) {
    return CommandSettings(context).configuration.aspects;
}

Json CaseJson(const TIndexedCase& indexed) {
    // sex is male for any non-zero male flag and female otherwise.
    return Json::MakeObject()
        .Set("id", indexed.id)
        .Set("name", Json::Typed(indexed.name))
        .Set("category", Json::Typed(indexed.category))
        .Set("sex", indexed.features.male != 0 ? "male" : "female")
        .Set("pillars", PillarsText(indexed.features));
}

struct GridName {
    const char* name;
    GridKind kind;
};
// The names --grid accepts and the grid kind each one selects.
constexpr GridName kGrids[] = {{"palaces", GridKind::kPalaces},
                               {"mansions", GridKind::kMansions},
                               {"signs", GridKind::kSigns}};

// The cases in the category that meet the conditions and, with --find, the keyword search too.
std::vector<std::size_t> CasesOf(const CommandContext& context, MRecordBase& store,
                                 const std::vector<TIndexedCase>& cases,
                                 const std::vector<TFeatureCondition>& conditions) {
    // The result holds positions in `cases`, not case ids.
    std::vector<std::size_t> found =
        SearchCases(cases, conditions, context.args.Value("category").value_or(""));
    const auto words = context.args.Value("find");
    if (!words) return found;
    // The keyword search returns store ids; a hash set of them filters the found positions while
    // keeping their order.
    const std::vector<std::int32_t> ids = SearchByKeywords(store, SplitKeywords(*words));
    const std::unordered_set<std::int32_t> kept(ids.begin(), ids.end());
    std::erase_if(found, [&](std::size_t i) { return kept.count(cases[i].id) == 0; });
    return found;
}

// The control charts of a control that casts moments, made from the group's own births.
bool CastControl(CommandContext& context, MRecordBase& store, const StudyOptions& options,
                 const std::vector<TIndexedCase>& cases, const std::vector<std::size_t>& group,
                 std::vector<TChartFeatures>& control, int& status) {
    std::vector<TChartRequest> births;
    // One read batch covers the records of the whole group.
    store.BeginBatch();
    for (const std::size_t i : group) {
        TRecordData record;
        // A case whose record cannot be read adds no birth, so births can be shorter than the
        // group.
        if (store.ReadCaseBatch(cases[i].id, record)) births.push_back(record.request);
    }
    store.EndBatch();
    std::string message;
    const std::atomic<bool> go{false};
    // Casts the control from these births with the chosen kind, options.samples and options.seed;
    // a failure message becomes the command's failure.
    if (!CastRandomControl(options.control, births, options.samples, options.seed,
                           CommandSettings(context).configuration, options.threads, go, control,
                           message)) {
        status = Fail(context, message);
        return false;
    }
    return true;
}

// What the control is and keeps, with the seed of one that is drawn.
Json ControlJson(const StudyOptions& options, std::size_t size) {
    const TControlName& name = ControlNameOf(options.control);
    // n is the control size the caller passes, the count of control charts actually compared.
    Json control = Json::MakeObject()
                       .Set("kind", std::string(name.name))
                       .Set("keeps", std::string(name.keeps))
                       .Set("n", static_cast<std::int64_t>(size));
    // Only controls that cast moments use the seed, so the others report none.
    if (CastsMoments(options.control)) control.Set("seed", static_cast<std::int64_t>(options.seed));
    return control;
}

std::string ControlText(const StudyOptions& options) {
    const TControlName& name = ControlNameOf(options.control);
    std::string text = "control   " + std::string(name.name);
    if (CastsMoments(options.control)) text += ", seed " + std::to_string(options.seed);
    return text + ": " + std::string(name.keeps) + '\n';
}

Json ComparisonJson(const TFeatureCounts& counts, const TFeatureComparison& comparison,
                    const StudyOptions& options, double permutationP) {
    Json document =
        Json::MakeObject()
            .Set("group", Json::MakeObject()
                              .Set("n", static_cast<std::int64_t>(counts.groupSize))
                              .Set("hits", static_cast<std::int64_t>(counts.groupHits))
                              .Set("share", comparison.groupShare))
            .Set("control", ControlJson(options, counts.controlSize)
                                .Set("hits", static_cast<std::int64_t>(counts.controlHits))
                                .Set("share", comparison.controlShare))
            .Set("ratio", comparison.ratio)
            .Set("ratio_ci95",
                 Json::MakeArray().Push(comparison.ratioLow).Push(comparison.ratioHigh))
            .Set("p_value", comparison.pValue)
            .Set("test", TestName(comparison.test));
    // The permutation block appears only when permutations were asked for; otherwise permutationP
    // is not reported.
    if (options.permutations > 0) {
        document.Set("permutation", Json::MakeObject()
                                        .Set("p_value", permutationP)
                                        .Set("n", static_cast<std::int64_t>(options.permutations))
                                        .Set("seed", static_cast<std::int64_t>(options.seed)));
    }
    return document;
}

std::string ComparisonText(const TFeatureCounts& counts, const TFeatureComparison& comparison,
                           const StudyOptions& options, double permutationP) {
    // Shares print as percentages with one decimal, so a share of 0.1234 shows as 12.3 %; ratios
    // and their interval use three decimals.
    std::string text =
        "group     " + std::to_string(counts.groupHits) + " of " +
        std::to_string(counts.groupSize) + " (" + Fixed(comparison.groupShare * 100, 1) +
        " %)\ncontrol   " + std::to_string(counts.controlHits) + " of " +
        std::to_string(counts.controlSize) + " (" + Fixed(comparison.controlShare * 100, 1) +
        " %)\n" + ControlText(options) + "ratio     " + RatioText(comparison.ratio, 3) +
        " (95 % CI " + RatioText(comparison.ratioLow, 3) + " to " +
        RatioText(comparison.ratioHigh, 3) + ")\np         " + PValueText(comparison.pValue) +
        " (" + std::string(TestName(comparison.test)) + ")\n";
    if (options.permutations > 0) {
        text += "p         " + PValueText(permutationP) + " (" +
                std::to_string(options.permutations) + " permutations, seed " +
                std::to_string(options.seed) + ")\n";
    }
    return text;
}

// What the picture says it shows: the grid, the group and the control.
// What the grid's title quotes of the command line: the category and the group's conditions,
// drawn as typed inside the title's words.
std::vector<std::string> GroupTexts(const CommandContext& context) {
    // Each --group condition as typed, then the category last when it is given.
    std::vector<std::string> typed = context.args.Values("group");
    if (const auto category = context.args.Value("category")) typed.push_back(*category);
    return typed;
}

std::string GridTitle(const CommandContext& context, const TFeatureGrid& grid,
                      const StudyOptions& options) {
    // Indexed by the grid kind's underlying value, so these titles must follow the order of
    // GridKind's values: palaces, mansions, signs.
    constexpr const char* kGridTitles[] = {"星曜×宫位", "星曜×星宿", "星曜×宫支"};
    std::string group = context.args.Value("category").value_or("");
    // Example: --category A with --group x and --group y gives A, x and y joined by the full-width
    // comma.
    for (const std::string& condition : context.args.Values("group")) {
        group += (group.empty() ? "" : "，") + condition;
    }
    // With neither a category nor group conditions the title uses a fixed all-cases label.
    if (group.empty()) group = "全部命例";
    return std::string("命例研究：") + kGridTitles[static_cast<int>(grid.kind)] + "（" + group +
           " 对 " + std::string(ControlNameOf(options.control).title) + "）";
}

int GridStats(CommandContext& context, GridKind kind, const StudyOptions& options,
              const TChartIndex& index, const std::vector<std::size_t>& group,
              const std::vector<TChartFeatures>& control) {
    const std::vector<TIndexedCase>& cases = index.cases;
    std::vector<const TChartFeatures*> groupCharts;
    std::vector<const TChartFeatures*> controlCharts;
    // Marks group members by their position in the index, so the rest control is collected in one
    // pass.
    std::vector<std::uint8_t> inGroup(cases.size(), 0);
    for (const std::size_t i : group) {
        inGroup[i] = 1;
        groupCharts.push_back(&cases[i].features);
    }
    // A moment-casting control uses the cast charts; otherwise the control is every indexed case
    // outside the group.
    if (CastsMoments(options.control)) {
        for (const TChartFeatures& chart : control) controlCharts.push_back(&chart);
    } else {
        for (std::size_t i = 0; i < cases.size(); ++i) {
            if (inGroup[i] == 0) controlCharts.push_back(&cases[i].features);
        }
    }
    // With a non-casting control this means the group holds every indexed case.
    if (controlCharts.empty()) {
        return Fail(context, "the group is the whole store: choose --control shuffle");
    }
    TFeatureGrid grid = BuildFeatureGrid(kind, groupCharts, controlCharts);
    grid.rule = options.rule;
    // A CSV write failure ends the command before any heat map is written.
    if (const auto csv = context.args.Value("csv")) {
        if (!WriteFileAtomically(*csv, FeatureGridCsv(grid))) {
            return Fail(context, "cannot write " + *csv);
        }
    }
    if (const auto out = context.args.Value("out")) {
        // With --out, StartGui runs before WriteHeatMapFile, and the title and the typed group
        // texts go into the picture.
        StartGui();
        std::string message;
        if (!WriteHeatMapFile(grid, GridTitle(context, grid, options), *out, message,
                              GroupTexts(context))) {
            return Fail(context, message);
        }
    }
    Json cells = Json::MakeArray();
    std::string text;
    std::size_t below = 0;
    std::size_t marked = 0;
    // Every cell goes into JSON, but only cells with p below 0.05 get a text line; among those, a
    // * marks cells that pass the chosen rule.
    for (std::size_t row = 0; row < grid.rows.size(); ++row) {
        for (std::size_t column = 0; column < grid.columns.size(); ++column) {
            const TGridCell& cell = grid.Cell(row, column);
            cells.Push(Json::MakeObject()
                           .Set("star", grid.rows[row])
                           .Set("column", grid.columns[column])
                           .Set("group_hits", static_cast<std::int64_t>(cell.counts.groupHits))
                           .Set("control_hits", static_cast<std::int64_t>(cell.counts.controlHits))
                           .Set("ratio", cell.comparison.ratio)
                           .Set("ratio_ci95", Json::MakeArray()
                                                  .Push(cell.comparison.ratioLow)
                                                  .Push(cell.comparison.ratioHigh))
                           .Set("p_value", cell.comparison.pValue)
                           .Set("q_value", cell.qValue)
                           .Set("bonferroni", cell.bonferroni)
                           .Set("marked", Marked(cell, options.rule))
                           .Set("test", TestName(cell.comparison.test)));
            if (cell.comparison.pValue >= 0.05) continue;
            ++below;
            marked += Marked(cell, options.rule) ? 1 : 0;
            text += (Marked(cell, options.rule) ? "* " : "  ") + grid.rows[row] + " " +
                    grid.columns[column] + "  " + std::to_string(cell.counts.groupHits) + "/" +
                    std::to_string(cell.counts.groupSize) + " vs " +
                    std::to_string(cell.counts.controlHits) + "/" +
                    std::to_string(cell.counts.controlSize) + "  ratio " +
                    RatioText(cell.comparison.ratio, 2) + " (" +
                    RatioText(cell.comparison.ratioLow, 2) + "–" +
                    RatioText(cell.comparison.ratioHigh, 2) + ")  p " +
                    PValueText(cell.comparison.pValue) + "  q " + PValueText(cell.qValue) + '\n';
        }
    }
    // The header is built after the loop because it quotes the below and marked counts; the cell
    // lines follow it. Example: 5 low cells out of 300 with 1 marked gives 5 of 300 cells with p <
    // 0.05, 1 marked * by the rule.
    text = "group " + std::to_string(group.size()) + ", control " +
           std::to_string(controlCharts.size()) + "\n" + ControlText(options) + "rule      " +
           std::string(RuleName(options.rule)) + ": " + std::string(RuleTitle(options.rule)) +
           "\n" + NotCastText(index) + std::to_string(below) + " of " +
           std::to_string(grid.cells.size()) + " cells with p < 0.05, " + std::to_string(marked) +
           " marked * by the rule:\n" + text + std::string(kMultipleComparisonsWarning) + '\n';
    // grid echoes the --grid name, which is always present on this path.
    return Succeed(
        context,
        Json::MakeObject()
            .Set("grid", std::string(context.args.Value("grid").value_or("")))
            .Set("group", Json::MakeObject().Set("n", static_cast<std::int64_t>(group.size())))
            .Set("control", ControlJson(options, controlCharts.size()))
            .Set("rule", std::string(RuleName(options.rule)))
            .Set("cells", std::move(cells))
            .Set("not_cast", NotCastJson(index))
            .Set("warning", std::string(kMultipleComparisonsWarning)),
        text);
}

}  // namespace

int RunDbChartIndex(CommandContext& context) {
    int status = kExitOk;
    StudyOptions options;
    // Only the thread count is used here, but every study option is checked, so a mistyped option
    // stops before the store is opened.
    if (!ReadStudyOptions(context, options, status)) return status;
    MRecordBase store;
    if (!OpenCaseStore(context, store, status)) return status;
    TIndexReport report;
    std::string message;
    // RefreshChartIndex fills report with the case counts and the cases it could not cast.
    if (!RefreshChartIndex(store, CommandSettings(context).configuration, options.threads, nullptr,
                           report, message)) {
        return Fail(context, message);
    }
    Json failedIds = Json::MakeArray();
    Json notCast = Json::MakeArray();
    std::string failedText;
    // Each uncast case appears three times: its id in failed, its id and reason in not_cast, and a
    // text line.
    for (const TNotCast& left : report.notCast) {
        failedIds.Push(left.id);
        notCast.Push(Json::MakeObject().Set("id", left.id).Set("reason", left.reason));
        failedText += "  " + std::to_string(left.id) + "  " + left.reason + '\n';
    }
    Json document = Json::MakeObject()
                        .Set("cases", static_cast<std::int64_t>(report.cases))
                        .Set("kept", static_cast<std::int64_t>(report.kept))
                        .Set("cast", static_cast<std::int64_t>(report.cast))
                        .Set("removed", static_cast<std::int64_t>(report.removed))
                        .Set("failed", std::move(failedIds))
                        .Set("not_cast", std::move(notCast))
                        .Set("rebuilt", report.rebuilt)
                        .Set("seconds", report.seconds);
    std::string text = "cases     " + std::to_string(report.cases) + "\nkept      " +
                       std::to_string(report.kept) + "\ncast      " + std::to_string(report.cast) +
                       "\nremoved   " + std::to_string(report.removed) + "\n";
    // The text mentions rebuilt only when it is set; JSON always carries it.
    if (report.rebuilt) text += "rebuilt   the chart settings had changed\n";
    if (!failedText.empty())
        text += "not cast  " + std::to_string(report.notCast.size()) + "\n" + failedText;
    text += "seconds   " + Fixed(report.seconds, 2) + "\n";
    return Succeed(context, document, text);
}

int RunDbChartSearch(CommandContext& context) {
    int status = kExitOk;
    // --where is required here and is checked before any other option.
    if (!context.args.Has("where")) return DbUsageError(context, "db chart-search needs --where");
    StudyOptions options;
    if (!ReadStudyOptions(context, options, status)) return status;
    std::vector<TFeatureCondition> conditions;
    // Conditions are parsed against the configured aspects before the store is opened, so a bad
    // word writes nothing.
    if (!Conditions(context, "where", AspectsOf(context), conditions, status)) return status;
    MRecordBase store;
    if (!OpenCaseStore(context, store, status)) return status;
    TChartIndex index;
    if (!IndexedCases(context, store, options, index, status)) return status;
    // found holds positions into index.cases, in the order CasesOf returned them.
    const std::vector<std::size_t> found = CasesOf(context, store, index.cases, conditions);
    Json list = Json::MakeArray();
    ShownText text;
    for (const std::size_t i : found) {
        const TIndexedCase& indexed = index.cases[i];
        list.Push(CaseJson(indexed));
        text += std::to_string(indexed.id) + "  " + ShownText::Typed(indexed.name) + "  " +
                ShownText::Typed(indexed.category) + "  " + PillarsText(indexed.features) + "\n";
    }
    // The total counts indexed cases only; NotCastText lists the stored cases outside it.
    text += std::to_string(found.size()) + " of " + std::to_string(index.cases.size()) +
            " cases\n" + NotCastText(index);
    return Succeed(context,
                   Json::MakeObject()
                       .Set("count", static_cast<std::int64_t>(found.size()))
                       .Set("cases", std::move(list))
                       .Set("not_cast", NotCastJson(index)),
                   text);
}

int RunDbChartStats(CommandContext& context) {
    int status = kExitOk;
    const auto gridName = context.args.Value("grid");
    // Exactly one of --where and --grid: with both or neither, has_value and Has are equal and the
    // call is a usage error.
    if (gridName.has_value() == context.args.Has("where")) {
        return DbUsageError(context, "db chart-stats takes either --where or --grid");
    }
    // Grid-only options are refused without --grid, and --permutations is refused with it, before
    // anything else is read.
    if (!gridName &&
        (context.args.Has("csv") || context.args.Has("out") || context.args.Has("rule"))) {
        return DbUsageError(context, "--csv, --out and --rule go with --grid");
    }
    if (gridName && context.args.Has("permutations")) {
        return DbUsageError(context, "--permutations goes with --where");
    }
    GridKind kind = GridKind::kPalaces;
    if (gridName) {
        bool known = false;
        // Finds the kind by exact name; an unknown name leaves known false.
        for (const GridName& grid : kGrids) {
            if (*gridName == grid.name) {
                kind = grid.kind;
                known = true;
            }
        }
        if (!known) return DbUsageError(context, "--grid is palaces, mansions or signs");
    }
    StudyOptions options;
    if (!ReadStudyOptions(context, options, status)) return status;
    const TXiangRelate& aspects = AspectsOf(context);
    std::vector<TFeatureCondition> feature;
    std::vector<TFeatureCondition> groupConditions;
    // --group conditions choose the group; --where conditions name the feature counted in group
    // and control.
    if (!Conditions(context, "where", aspects, feature, status) ||
        !Conditions(context, "group", aspects, groupConditions, status)) {
        return status;
    }
    MRecordBase store;
    if (!OpenCaseStore(context, store, status)) return status;
    TChartIndex index;
    if (!IndexedCases(context, store, options, index, status)) return status;
    const std::vector<std::size_t> group = CasesOf(context, store, index.cases, groupConditions);
    // An empty group fails before any control is cast.
    if (group.empty()) return Fail(context, "no indexed case is in the group");
    std::vector<TChartFeatures> control;
    // Only a moment-casting control needs charts cast now; the rest control comes from the index
    // itself.
    if (CastsMoments(options.control) &&
        !CastControl(context, store, options, index.cases, group, control, status)) {
        return status;
    }
    // The grid path takes over here; feature is empty because --where is absent with --grid.
    if (gridName) return GridStats(context, kind, options, index, group, control);
    // Counts come from the cast charts or from every indexed case outside the group, following the
    // control kind.
    const TFeatureCounts counts = CastsMoments(options.control)
                                      ? CountAgainstCharts(index.cases, group, control, feature)
                                      : CountAgainstRest(index.cases, group, feature);
    // A zero control size gets the same advice as in GridStats.
    if (counts.controlSize == 0) {
        return Fail(context, "the group is the whole store: choose --control shuffle");
    }
    const TFeatureComparison comparison = CompareCounts(counts);
    // With --permutations 0 no permutation test runs, and ComparisonJson and ComparisonText then
    // leave permutationP out.
    const double permutationP = options.permutations > 0
                                    ? PermutationPValue(counts, options.permutations, options.seed)
                                    : 1;
    return Succeed(context,
                   ComparisonJson(counts, comparison, options, permutationP)
                       .Set("not_cast", NotCastJson(index)),
                   ComparisonText(counts, comparison, options, permutationP) + NotCastText(index));
}

}  // namespace tavrel::cli
