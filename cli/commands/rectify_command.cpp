/*
 * Implements the rectify command, which ranks candidate birth times by how well each explains a
 * list of life events. ReadRequest turns the options into a RectifyRequest. RunRectify then takes
 * the birth and events from a stored case or from the options, resolves the place of a typed
 * birth, loads the rules file, and casts the given birth once, both to check it and to build the
 * scan window. Rectify scores the candidates, and its report feeds a JSON document, a Chinese text
 * summary and, with --out, a plot saved through the GUI drawing output.
 */
#include "commands/rectify_command.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "birth_options.h"
#include "birth_place.h"
#include "calendar/display_date.h"
#include "chart/time_grid.h"
#include "chart/zx_china.h"
#include "command_settings.h"
#include "commands/db_store.h"
#include "gui_session.h"
#include "platform/script_font_metrics.h"
#include "presentation/rectification_plot.h"
#include "presentation/rectification_text.h"
#include "qt/drawing_output.h"
#include "records/case_event_text.h"
#include "research/rectification_scan.h"

namespace tavrel::cli {
namespace {

// The defaults match the help: a ±2h window and 200 shuffles. kMostShuffles bounds --shuffles, and
// kIntervalsShown caps the intervals in the text, never in the JSON.
constexpr int kDefaultWindowMinutes = 120;
constexpr int kDefaultShuffles = 200;
constexpr int kMostShuffles = 100000;
constexpr std::size_t kIntervalsShown = 5;

// Holds the options as read, before any stored case is merged; around and step are in minutes, and
// the defaults hold whenever an option is absent.
struct RectifyRequest {
    TChartRequest birth;
    std::optional<std::int32_t> caseId;
    std::vector<TCaseEvent> events;
    ScanWindowKind window = ScanWindowKind::kAround;
    int around = kDefaultWindowMinutes;
    int step = 1;
    std::optional<std::string> rules;
    int shuffles = kDefaultShuffles;
    std::uint64_t seed = 1;
    std::optional<std::string> out;
    DrawingFormat format = DrawingFormat::kPng;
};

// "2h", "90m", "1h30m", "45s", "1.5h", a bare number of minutes: seconds, or nothing when the
// text is not a duration.
std::optional<double> ReadDuration(std::string_view text) {
    if (text.empty()) return std::nullopt;
    double seconds = 0;
    // Each pass reads a number and its unit letter and adds them up: "1h30m" gives 3600 then 1800,
    // 5400 seconds in all. A number that ends the text counts as minutes, so "90" and "1h30" also
    // give 5400.
    while (!text.empty()) {
        double amount = 0;
        const auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), amount);
        // Rejects a missing number ("h", or the "x" left of "2hx") and a negative one.
        if (problem != std::errc() || amount < 0) return std::nullopt;
        if (end == text.data() + text.size()) return seconds + amount * 60;
        const char unit = *end;
        // Drops the number and its unit letter; a letter other than h, m or s rejects the whole
        // text.
        text.remove_prefix(static_cast<std::size_t>(end - text.data()) + 1);
        if (unit == 'h') {
            seconds += amount * 3600;
        } else if (unit == 'm') {
            seconds += amount * 60;
        } else if (unit == 's') {
            seconds += amount;
        } else {
            return std::nullopt;
        }
    }
    return seconds;
}

// A duration in whole minutes; the problem's text otherwise.
std::string ReadMinutes(const Arguments& args, const char* name, int& minutes) {
    const std::optional<std::string> text = args.Value(name);
    // An absent option leaves minutes at the caller's default.
    if (!text) return "";
    const std::string flag = std::string("--") + name;
    const std::optional<double> seconds = ReadDuration(*text);
    if (!seconds) return flag + " wants a duration such as 2h, 90m or 1h30m";
    if (*seconds == 0) return flag + " must be above 0";
    if (*seconds < 1) return flag + " must be at least one second";
    // The seconds must make whole minutes: "90s" leaves a remainder of 30 and is refused, while
    // "1.5h" gives 5400 s, or 90 minutes.
    if (std::fmod(*seconds, 60) != 0) {
        return flag + " must be whole minutes: a birth entry keeps hours and minutes";
    }
    minutes = static_cast<int>(*seconds / 60);
    return "";
}

std::string ReadCount(const Arguments& args, const char* name, std::uint64_t highest,
                      std::uint64_t& value) {
    const std::optional<std::string> text = args.Value(name);
    if (!text) return "";
    std::uint64_t read = 0;
    const auto [end, problem] = std::from_chars(text->data(), text->data() + text->size(), read);
    // The whole text must be digits of an unsigned value. A sign, trailing text or a value above
    // highest is refused, and value is then left unchanged.
    if (problem != std::errc() || end != text->data() + text->size() || read > highest) {
        return std::string("--") + name + " wants a whole number from 0 to " +
               std::to_string(highest);
    }
    value = read;
    return "";
}

// --event Y-M-D:kind, repeatable.
std::string ReadEvents(const Arguments& args, std::vector<TCaseEvent>& events) {
    for (const std::string& text : args.Values("event")) {
        // Splits at the first colon: "2008-05-01:婚姻" gives the date text "2008-05-01" and the kind
        // "婚姻". Any non-empty kind is accepted here.
        const std::size_t colon = text.find(':');
        TCaseEvent event;
        if (colon == std::string::npos || colon + 1 == text.size() ||
            !ReadEventDate(text.substr(0, colon), event)) {
            return "--event wants Y-M-D:kind, e.g. 2008-05-01:婚姻";
        }
        event.kind = text.substr(colon + 1);
        events.push_back(event);
    }
    return "";
}

// The checks run in the order below and the first problem found is returned, leaving the request
// partly filled.
std::string ReadRequest(const Arguments& args, RectifyRequest& request) {
    if (!args.Positionals().empty()) return "unexpected " + args.Positionals()[0];
    if (std::string problem = ReadCaseOrBirth(args, request.caseId, request.birth);
        !problem.empty()) {
        return problem;
    }
    if (std::string problem = ReadEvents(args, request.events); !problem.empty()) return problem;
    // Booleans add as 0 or 1, so windows counts how many of the three window options were given.
    const int windows = args.Has("window") + args.Has("shichen") + args.Has("day");
    if (windows > 1) return "give one of --window, --shichen and --day";
    if (args.Has("shichen")) request.window = ScanWindowKind::kShichen;
    if (args.Has("day")) request.window = ScanWindowKind::kDay;
    if (std::string problem = ReadMinutes(args, "window", request.around); !problem.empty())
        return problem;
    // The window reaches around minutes on each side, so its width is twice that. The check uses
    // the value read or the 120-minute default.
    if (request.around * 2 > kLongestScanMinutes) {
        return "--window spans over 24 hours (±" + *args.Value("window") +
               "); --day scans a whole day";
    }
    if (std::string problem = ReadMinutes(args, "step", request.step); !problem.empty())
        return problem;
    // Read into a 64-bit value capped at kMostShuffles, so the cast to int below cannot overflow.
    std::uint64_t shuffles = kDefaultShuffles;
    if (std::string problem = ReadCount(args, "shuffles", kMostShuffles, shuffles);
        !problem.empty()) {
        return problem;
    }
    request.shuffles = static_cast<int>(shuffles);
    // Capped at INT64_MAX so the JSON's later cast of the seed to std::int64_t keeps its value.
    if (std::string problem = ReadCount(args, "seed", INT64_MAX, request.seed); !problem.empty())
        return problem;
    request.rules = args.Value("rules");
    if (const auto out = args.Value("out")) {
        // The format comes from the file name; an empty name or an unknown format is refused
        // before any work is done.
        const std::optional<DrawingFormat> format = DrawingFormatOf(*out);
        if (out->empty() || !format) return "--out wants a .png, .bmp, .jpg, .svg or .pdf file";
        request.out = *out;
        request.format = *format;
    }
    // A stored case may bring its own events, so only a request with neither a case nor --event is
    // refused.
    if (!request.caseId && request.events.empty()) {
        return "give the events with --event Y-M-D:kind, or --case ID";
    }
    return "";
}

std::string ClockText(const TDateRec& clock) { return FormatDisplayMinute(clock); }

Json ArrayOf(const std::vector<std::string>& texts) {
    Json array = Json::MakeArray();
    for (const std::string& text : texts) array.Push(text);
    return array;
}

Json IntervalJson(const TRectificationReport& report, const TCandidateInterval& interval) {
    // The interval's ends are indexes into the report's candidate list.
    const TCandidateChart& first = report.charts.Candidates()[interval.first];
    const TCandidateChart& last = report.charts.Candidates()[interval.last];
    const TIntervalCharts charts = IntervalChartsOf(report, interval);
    Json hits = Json::MakeArray();
    for (const TTimingHit& hit : interval.hits) {
        // Hits are worded with the first candidate's sex flag.
        hits.Push(Json::Typed(HitText(hit, report.events, first.male).Str()));
    }
    return Json::MakeObject()
        .Set("start", ClockText(first.clock))
        .Set("end", ClockText(last.clock))
        .Set("score", interval.score)
        .Set("standing", interval.standing)
        .Set("life_palaces", ArrayOf(charts.lifePalaces))
        .Set("hour_pillars", ArrayOf(charts.hourPillars))
        .Set("hits", std::move(hits));
}

int RunRectify(CommandContext& context) {
    RectifyRequest request;
    if (const std::string problem = ReadRequest(context.args, request); !problem.empty()) {
        return UsageError(context, RectifyCommand(), problem);
    }
    int status = kExitOk;
    std::vector<TCaseEvent> events;
    // On failure, the status ReadStoredCase set becomes the exit code.
    if (request.caseId &&
        !ReadStoredCase(context, *request.caseId, request.birth, events, status)) {
        return status;
    }
    // The options' events follow the stored case's, so with --case both count.
    events.insert(events.end(), request.events.begin(), request.events.end());
    // Only a birth typed on the command line has its place resolved here; a stored case's birth is
    // used as read.
    if (!request.caseId) {
        ShownText placeProblem;
        if (const ExitStatus placed = ResolvePlaceOption(context, request.birth, placeProblem);
            placed != kExitOk) {
            return Fail(context, placeProblem, placed);
        }
    }
    std::string problem;
    TRectificationInput input;
    const std::string rulesPath =
        request.rules.value_or(DataPath(context.root, kRectificationRulesFile));
    // A rules file that fails to load ends with a usage exit carrying the loader's problem text.
    if (!LoadRectificationRules(rulesPath, input.rules, problem)) {
        return Fail(context, problem, kExitUsage);
    }
    input.configuration = CommandSettings(context).configuration;
    CZxChina given;
    // The given birth is cast once before the scan. A refusal stops the command here, and the cast
    // chart is handed to ScanWindowOf together with the window kind, width and step.
    if (!given.Cast(request.birth, input.configuration)) {
        return Fail(context, CastRefusal(given.lastError()));
    }
    input.birth = request.birth;
    input.events = std::move(events);
    input.window = ScanWindowOf(request.window, request.around, request.step, given);
    input.shuffles = request.shuffles;
    input.seed = request.seed;
    // The report depends on today's local date, passed as a Julian day.
    input.todayJd = JdOfDate(LocalClockNow());
    TRectificationReport report;
    ShownText refusal;
    if (!Rectify(input, report, refusal)) {
        // A refused cast is the engine's message alone, with no user text in it.
        return report.inputRefused ? Fail(context, refusal, kExitUsage)
                                   : Fail(context, CastRefusal(refusal.Plain()));
    }
    const TRectificationRanking& ranking = report.ranking;
    const std::vector<TCandidateChart>& candidates = report.charts.Candidates();
    Json intervals = Json::MakeArray();
    for (const TCandidateInterval& interval : ranking.intervals) {
        intervals.Push(IntervalJson(report, interval));
    }
    Json scores = Json::MakeArray();
    // A negative score is written as JSON null, a non-negative one as a number.
    for (std::size_t c = 0; c < candidates.size(); ++c) {
        scores.Push(Json::MakeObject()
                        .Set("time", ClockText(candidates[c].clock))
                        .Set("score", ranking.scores[c] < 0 ? Json() : Json(ranking.scores[c])));
    }
    Json warnings = Json::MakeArray();
    for (const ShownText& warning : report.warnings) warnings.Push(Json::Typed(warning.Str()));
    // The from and to times are the first and last candidates. The seed is cast back to a signed
    // value, which the cap in ReadRequest keeps exact.
    Json document = Json::MakeObject()
                        .Set("from", ClockText(candidates.front().clock))
                        .Set("to", ClockText(candidates.back().clock))
                        .Set("step_minutes", input.window.step)
                        .Set("intervals", std::move(intervals))
                        .Set("gap", ranking.gap)
                        .Set("same_timing", ranking.sameTiming)
                        .Set("luck", Json::MakeObject()
                                         .Set("shuffles", report.shuffles)
                                         .Set("seed", static_cast<std::int64_t>(input.seed))
                                         .Set("lucky", report.lucky)
                                         .Set("share", LuckShare(report)))
                        .Set("caveat", std::string(kRectificationCaveat))
                        .Set("warnings", std::move(warnings))
                        .Set("candidates", std::move(scores));

    ShownText text = "候选时间 " + ClockText(candidates.front().clock) + " — " +
                     ClockText(candidates.back().clock) + "，每 " +
                     std::to_string(input.window.step) + " 分钟一个，共 " +
                     std::to_string(candidates.size()) + " 个\n";
    for (const ShownText& warning : report.warnings) text += "注意：" + warning + "\n";
    // The text shows at most kIntervalsShown intervals; the JSON shows all of them.
    for (std::size_t i = 0; i < ranking.intervals.size() && i < kIntervalsShown; ++i) {
        text += IntervalText(report, i);
    }
    // The gap between intervals is only written when there are at least two.
    if (ranking.intervals.size() > 1) text += GapText(ranking) + "\n";
    // With --shuffles 0, the text says that no shuffle test was made instead of giving a luck
    // figure.
    text += (report.shuffles == 0 ? "未做打乱检验（--shuffles 0）" : LuckText(report)) + "\n" +
            std::string(kRectificationCaveat) + "\n";
    if (request.out) {
        // Drawing needs the GUI started first. The plot goes to the --out file, in the format read
        // from its name, at the plot's fixed size.
        StartGui();
        const TRectificationPlot plot = RectificationPlotOf(report.charts, ranking);
        if (!SaveDrawing(
                *request.out, request.format, kRectificationPlotWidth, kRectificationPlotHeight,
                [&](Canvas& canvas) { DrawRectificationPlot(canvas, plot); }, problem)) {
            // problem has been unused since the rules loaded; it now carries the drawing's
            // failure.
            return Fail(context, problem);
        }
        document.Set("out", Json::Typed(*request.out));
        text += ShownText::Typed(*request.out) + "\n";
    }
    return Succeed(context, document, text);
}

// The birth options plus the value options, then --shichen and --day, which take no value.
std::vector<OptionSpec> RectifyOptions() {
    std::vector<OptionSpec> options = BirthOptionSpecs();
    for (const char* name : {"case", "db", "event", "window", "step", "rules", "shuffles", "seed",
                             "out", "settings"}) {
        options.push_back({name, true});
    }
    options.push_back({"shichen", false});
    options.push_back({"day", false});
    return options;
}

}  // namespace

Command RectifyCommand() {
    // Static, so the c_str pointer handed to the Command stays valid after this function returns.
    static const std::string details =
        "  --case ID            the birth and events of a stored case (with --db FILE another\n"
        "                       store)\n" +
        std::string(kBirthOptionsHelp) +
        "  --event Y-M-D:KIND   an event of the life (repeatable): 婚姻 子女 事业 财务 健康 迁居\n"
        "                       学业 亲人 其他; with --case, added to the case's events\n"
        "  --window D           candidates from D before to D after the given time (2h by\n"
        "                       default; whole minutes, at most 12h)\n"
        "  --shichen            candidates over the whole double hour (时辰) of the given time\n"
        "  --day                candidates over the whole day of the given date\n"
        "  --step D             between candidates (1m by default; whole minutes)\n"
        "  --rules FILE         rules instead of dat/rectification.txt\n"
        "  --shuffles N         shuffles of the event dates for the luck figure (200 by default)\n"
        "  --seed S             the shuffles' seed (1 by default)\n"
        "  --out FILE           also plot score against candidate time, with the double hours\n"
        "                       (时辰) and the life palace (命宫) marked: .png, .bmp, .jpg, .svg\n"
        "                       or .pdf\n"
        "  --settings FILE      chart settings to use instead of dat/set.ini\n"
        "  Each candidate is cast in full and scored by the rules: the running limit, the small\n"
        "  limit, the luck pillar and the annual chart of each event; neighbouring candidates\n"
        "  with the same hits form an interval, each hit listed in words, ranked by its standing:\n"
        "  the score plus the binary logarithm of its width in minutes. The luck figure is the\n"
        "  share of shuffles whose best score reaches the real best. This ranks candidates and\n"
        "  proves none. When the best two lie in different life palaces (命宫) with the same\n"
        "  hits of the limits, the small limit and the luck pillars, it says that the events do\n"
        "  not tell the life palace apart.\n"
        "  --json prints {\"from\", \"to\", \"step_minutes\", \"intervals\", \"gap\",\n"
        "  \"same_timing\", \"luck\", \"caveat\", \"warnings\", \"candidates\"}\n";
    return {"rectify",
            "--case ID | --date \"YYYY-MM-DD HH:MM\" [birth options] --event Y-M-D:KIND ... "
            "[--window D | --shichen | --day] [--step D] [--rules FILE] [--shuffles N] "
            "[--seed S] [--out FILE]",
            "birth-time rectification: candidate times ranked by how the limits, luck pillars "
            "and annual charts place the life's events",
            RectifyOptions(),
            RunRectify,
            details.c_str()};
}

}  // namespace tavrel::cli
