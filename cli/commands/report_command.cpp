/*
 * Builds the printable PDF report of a birth typed on the command line or of a stored case.
 * ReadOptions checks every option and settles the page list before anything is read or cast.
 * RunReport then loads the case's birth and events or resolves the typed place, starts the GUI for
 * font metrics, and casts the natal chart plus the annual chart of any year asked for. It
 * optionally runs the rectification scan, then hands the ReportRequest to BuildReport and
 * SaveReportPdf. The page count and the section keys are reported as the result.
 */
#include "commands/report_command.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "birth_options.h"
#include "birth_place.h"
#include "calendar/display_date.h"
#include "chart/time_grid.h"
#include "chart/zx_china.h"
#include "command_settings.h"
#include "commands/db_store.h"
#include "gui_session.h"
#include "platform/number_text.h"
#include "platform/script_font_metrics.h"
#include "presentation/chart_draw_state.h"
#include "presentation/life_timeline.h"
#include "presentation/report.h"
#include "qt/drawing_output.h"
#include "qt/qt_font_metrics.h"
#include "qt/report_pdf.h"
#include "research/rectification_scan.h"

namespace tavrel::cli {
namespace {

// Filled by ReadOptions; once reading succeeds, sections always begins with the title page.
struct ReportOptions {
    TChartRequest birth;
    // Set by --case; when present, the birth and events come from the store rather than from the
    // options.
    std::optional<std::int32_t> caseId;
    std::optional<int> annualYear;  // calendar year
    std::vector<ReportSection> sections;
    int style = kRoundView;
    std::string out;
};

// The sections after the title page: the list given, else the chart, the analysis and the
// sheet with the annual chart and the timeline when they are asked for.
std::string ReadSections(const Arguments& args, ReportOptions& options) {
    // Read before --pages so that both the default list and the check below can use it.
    const bool timeline = args.Has("timeline");
    std::vector<ReportSection> sections;
    if (const auto list = args.Value("pages")) {
        std::string problem;
        const auto read = ReadReportPageList(*list, problem);
        if (!read) return problem;
        sections = *read;
    } else {
        sections = {ReportSection::kChart, ReportSection::kAnalysis, ReportSection::kPillars};
        if (options.annualYear) sections.push_back(ReportSection::kAnnual);
        if (timeline) sections.push_back(ReportSection::kTimeline);
    }
    const auto has = [&](ReportSection s) {
        return std::find(sections.begin(), sections.end(), s) != sections.end();
    };
    // The annual page and --annual must come together: --pages chart,annual without --annual is
    // refused, and so is --annual YEAR with --pages chart.
    if (has(ReportSection::kAnnual) != options.annualYear.has_value()) {
        return "the annual chart wants --annual YEAR, and --annual wants it among the pages";
    }
    // --timeline with a --pages list that lacks timeline is refused, though the list may name
    // timeline without the flag.
    if (timeline && !has(ReportSection::kTimeline)) return "--pages leaves out the timeline";
    // The title page goes first, then the sections in the order given; the empty return means
    // success.
    options.sections = {ReportSection::kTitle};
    options.sections.insert(options.sections.end(), sections.begin(), sections.end());
    return "";
}

// The options, checked before anything is read or cast; a usage problem's text, or empty.
std::string ReadOptions(const Arguments& args, ReportOptions& options) {
    // Checks run in order and the first problem's text is returned; the sections come last because
    // they depend on --annual.
    if (!args.Positionals().empty()) return "unexpected " + args.Positionals()[0];
    if (std::string problem = ReadCaseOrBirth(args, options.caseId, options.birth);
        !problem.empty()) {
        return problem;
    }
    if (const auto annual = args.Value("annual")) {
        options.annualYear = ReadDisplayYear(*annual);
        if (!options.annualYear) return "--annual wants a year";
    }
    if (const auto style = args.Value("style")) {
        if (*style != "round" && *style != "square") return "--style is round or square";
        options.style = *style == "square" ? kSquareView : kRoundView;
    }
    const std::optional<std::string> out = args.Value("out");
    if (!out || out->empty()) return "give the file with --out";
    // Only PDF is accepted: DrawingFormatOf must give kPdf, so .png and the other picture formats
    // are refused.
    if (DrawingFormatOf(*out) != DrawingFormat::kPdf) return "--out wants a .pdf file";
    options.out = *out;
    return ReadSections(args, options);
}

bool CastAnnual(CZxChina& chart, int year) {
    // Sets the annual moment for the year, then casts the chosen chart; false if either step
    // fails, leaving the reason in lastError.
    return chart.SetAnnualMoment(AnnualMomentOfYear(chart, year)) && chart.CastChosenAnnualChart();
}

Json SectionsJson(const std::vector<ReportSection>& sections) {
    Json list = Json::MakeArray();
    for (ReportSection section : sections) list.Push(std::string(ReportSectionKey(section)));
    return list;
}

int RunReport(CommandContext& context) {
    ReportOptions options;
    if (const std::string problem = ReadOptions(context.args, options); !problem.empty()) {
        return UsageError(context, ReportCommand(), problem);
    }
    int status = kExitOk;
    ReportRequest request;
    // ReadStoredCase fills the birth and the case's events, and on failure sets status to the exit
    // to return.
    if (options.caseId &&
        !ReadStoredCase(context, *options.caseId, options.birth, request.events, status)) {
        return status;
    }
    // Only a typed birth goes through ResolvePlaceOption.
    if (!options.caseId) {
        ShownText problem;
        if (const ExitStatus placed = ResolvePlaceOption(context, options.birth, problem);
            placed != kExitOk) {
            return Fail(context, problem, placed);
        }
    }
    // Star labels laid out as the script draws them.
    StartGui();
    const QtFontMetrics qtMetrics;
    const ScriptTexts texts(CurrentTextScript());
    const ScriptFontMetrics metrics(qtMetrics, texts);
    const TCommandSettings& settings = CommandSettings(context);
    CZxChina chart;
    // A failed natal or annual cast both report the engine's lastError; the annual chart is cast
    // only for --annual.
    if (!chart.Cast(options.birth, settings.configuration) ||
        (options.annualYear && !CastAnnual(chart, *options.annualYear))) {
        return Fail(context, CastRefusal(chart.lastError()));
    }
    request.sections = options.sections;
    // Without --case, request.events stays empty for the scan, since only ReadStoredCase fills it.
    if (std::find(request.sections.begin(), request.sections.end(),
                  ReportSection::kRectification) != request.sections.end()) {
        // The default scan of `rectify`, of the case's events; a scan refused says why on its
        // page.
        request.rectification = DefaultRectification(
            DataPath(context.root, kRectificationRulesFile), settings.configuration, options.birth,
            request.events, request.rectificationProblem);
    }
    request.chartFontSize = settings.chartFontSize;
    // Both the natal and the annual charts are drawn in the one --style.
    request.natalStyle = options.style;
    request.annualStyle = options.style;
    request.made = LocalClockNow();
    const Report report = BuildReport(chart, metrics, request);
    int pages = 0;
    std::string problem;
    // pages receives the count SaveReportPdf wrote, which feeds both the JSON and the line such as
    // "report.pdf  9 页".
    if (!SaveReportPdf(options.out, report, pages, problem)) return Fail(context, problem);
    const Json document = Json::MakeObject()
                              .Set("out", Json::Typed(options.out))
                              .Set("pages", pages)
                              .Set("sections", SectionsJson(options.sections));
    return Succeed(context, document,
                   ShownText::Typed(options.out) + "  " + std::to_string(pages) + " 页\n");
}

std::vector<OptionSpec> ReportOptionSpecs() {
    std::vector<OptionSpec> specs = BirthOptionSpecs();
    // All of these take values; timeline is added after them as the only flag.
    for (const char* name : {"case", "db", "annual", "pages", "style", "out", "settings"}) {
        specs.push_back({name, true});
    }
    specs.push_back({"timeline", false});
    return specs;
}

}  // namespace

Command ReportCommand() {
    // Static so that details.c_str() stays valid inside the returned Command.
    static const std::string details =
        "  --case ID            the birth and events of a stored case (with --db FILE another\n"
        "                       store)\n" +
        std::string(kBirthOptionsHelp) +
        "  --annual YEAR        add the annual chart (流年盘) of that year\n"
        "  --timeline           add the life's timeline (人生时间线), with the case's events\n"
        "  --pages LIST         the pages after the title page, in order, comma separated:\n"
        "                       chart, analysis, pillars, annual, timeline, rectification (by\n"
        "                       default chart, analysis, pillars and the annual chart and\n"
        "                       timeline asked for); rectification ranks candidate birth times\n"
        "                       against the case's events as rectify does by default\n"
        "  --style round|square the view of the charts (round by default)\n"
        "  --out FILE.pdf       the report: A4 pages, fonts embedded, texts selectable\n"
        "  --settings FILE      chart settings to use instead of dat/set.ini\n"
        "  --json prints {\"out\", \"pages\", \"sections\"}\n";
    return {"report",
            "--case ID | --date \"YYYY-MM-DD HH:MM\" [birth options] [--annual YEAR] "
            "[--timeline] [--pages LIST] [--style round|square] --out FILE.pdf",
            "the printable report of a birth or case: title page, chart, analysis, four pillars "
            "with luck cycles, annual chart and timeline on A4 pages of a PDF file",
            ReportOptionSpecs(),
            RunReport,
            details.c_str()};
}

}  // namespace tavrel::cli
