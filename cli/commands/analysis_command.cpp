/*
 * Writes the analysis of a natal, annual, moving or pair chart as plain text, RTF or HTML, printed
 * or written to --out. RunAnalysis reads and checks the options (ReadRequest), reads the second
 * person for a pair chart and looks up the birth place. WriteAnalysis then casts the chart with
 * the command's settings and writes the page into a rich-text sink, which Formatted turns into the
 * chosen format. The same page is always given to the JSON document as plain lines.
 */
#include "commands/analysis_command.h"

#include <optional>
#include <string>

#include "birth_options.h"
#include "birth_place.h"
#include "calendar/display_date.h"
#include "chart/zx_china.h"
#include "command_settings.h"
#include "commands/second_person.h"
#include "platform/file_util.h"
#include "platform/html_writer.h"
#include "platform/rich_text_sink.h"
#include "platform/rtf_writer.h"
#include "platform/script_rich_text_sink.h"
#include "presentation/analysis.h"
#include "presentation/chart_draw_state.h"

namespace tavrel::cli {

namespace {

// ReadRequest fills all but second, which ReadSecondPerson fills for a pair chart only.
struct AnalysisRequest {
    TChartRequest birth;
    ChartKind kind = ChartKind::kNatal;
    std::optional<TypedMoment> annual;
    TChartRequest second;  // of a pair chart
    std::string format = "txt";
};

// The name the JSON document gives; kNatal falls through to "natal".
const char* KindName(ChartKind kind) {
    switch (kind) {
        case ChartKind::kAnnual:
            return "annual";
        case ChartKind::kMoving:
            return "moving";
        case ChartKind::kPair:
            return "pair";
        case ChartKind::kNatal:
            break;
    }
    return "natal";
}

// Reads the options; false with the usage problem.
bool ReadRequest(const Arguments& args, AnalysisRequest& request, std::string& problem) {
    // The birth date is required, and no positional word is allowed.
    if (!args.Has("date") || !args.Positionals().empty()) {
        problem = "give the birth with --date";
        return false;
    }
    request.birth = DefaultBirthRequest();
    if (!ApplyBirthOptions(args, request.birth, problem)) return false;
    const auto annual = args.Value("annual");
    if (annual) {
        request.annual = ReadDisplayMoment(*annual);
        // A readable moment whose day does not exist is refused as well.
        if (!request.annual || !DayExists(*request.annual)) {
            problem = "--annual wants \"YYYY-MM-DD HH:MM\"";
            return false;
        }
    }
    // Without --kind the presence of --annual picks the default, so --annual alone makes an annual
    // chart and passes the checks below.
    const std::string kind = args.Value("kind").value_or(annual ? "annual" : "natal");
    if (kind == "annual") {
        request.kind = ChartKind::kAnnual;
    } else if (kind == "moving") {
        request.kind = ChartKind::kMoving;
    } else if (kind == "pair") {
        request.kind = ChartKind::kPair;
    } else if (kind != "natal") {
        problem = "--kind is natal, annual, moving or pair";
        return false;
    }
    // Refuses both mismatches: a pair without the second person, and second-person options with
    // any other kind.
    if ((request.kind == ChartKind::kPair) != HasSecondPerson(args)) {
        problem = "the pair chart wants the second person, and only it takes one";
        return false;
    }
    if ((request.kind == ChartKind::kAnnual) != annual.has_value()) {
        problem = "the annual chart wants --annual, and --annual only goes with --kind annual";
        return false;
    }
    request.format = args.Value("format").value_or("txt");
    if (request.format != "txt" && request.format != "rtf" && request.format != "html") {
        problem = "--format is txt, rtf or html";
        return false;
    }
    return true;
}

// Casts the chart, shows the kind asked for and writes its analysis in the output's script;
// false with the engine's message.
bool WriteAnalysis(const CommandContext& context, const AnalysisRequest& request,
                   RichTextDocumentSink& sink, std::string& error) {
    // Settings come from the context's cache, so one file read serves the whole command.
    const TCommandSettings& settings = CommandSettings(context);
    const ScriptTexts texts(TextKind::kProse, CurrentTextScript());
    CZxChina chart;
    // The annual moment is cast onto the natal chart already made. A refusal of either gives the
    // engine's last error, with the --dst hint for a repeated clock reading.
    if (!chart.Cast(request.birth, settings.configuration) ||
        (request.annual && !chart.CastAnnualChart(EngineJdOf(*request.annual)))) {
        error = CastRefusal(chart.lastError());
        return false;
    }
    // The second person is cast against the chart of the first.
    if (request.kind == ChartKind::kPair && !CastPairFor(request.second, chart, error)) {
        return false;
    }
    ChartDrawState state;
    // The draw state is reset from the chart and then set to the kind asked for before anything is
    // written.
    ResetDrawState(state, chart);
    ShowDrawKind(state, chart, request.kind);
    ScriptRichTextSink page(sink, texts);
    if (request.kind == ChartKind::kNatal) {
        WriteNatalAnalysis(page, chart, state, kDefaultPageFontSize);
    } else if (request.kind == ChartKind::kPair) {
        WritePairAnalysis(page, chart, state, kDefaultPageFontSize);
    } else {
        WriteAspectAnalysis(page, chart, state, kDefaultPageFontSize);
    }
    return true;
}

// The lines of the page, each ended by a line break as a text file keeps them.
std::string PlainLines(const RichTextDocument& document) {
    std::string text;
    for (const RichTextParagraph& paragraph : document.paragraphs) {
        // Runs are joined as they are, so all formatting is dropped.
        for (const RichTextRun& run : paragraph.runs) text += run.text;
        text += '\n';
    }
    return text;
}

std::string Formatted(const RichTextDocument& document, const std::string& format) {
    if (format == "rtf") return WriteRtf(document);
    // HTML gets a title in the output's script, along with the script itself; txt, the only other
    // format left after ReadRequest, falls to plain lines.
    if (format == "html") return WriteHtml(document, Shown("星命分析"), CurrentTextScript());
    return PlainLines(document);
}

int RunAnalysis(CommandContext& context) {
    AnalysisRequest request;
    std::string problem;
    if (!ReadRequest(context.args, request, problem)) {
        return UsageError(context, AnalysisCommand(), problem);
    }
    if (request.kind == ChartKind::kPair) {
        // A status from ReadSecondPerson ends the command with it.
        if (const auto status = ReadSecondPerson(context, AnalysisCommand(), request.second)) {
            return *status;
        }
    }
    ShownText placeProblem;
    // The place is looked up after the options, so a found place's coordinates and zone replace
    // those the options left.
    if (const ExitStatus placed = ResolvePlaceOption(context, request.birth, placeProblem);
        placed != kExitOk) {
        return Fail(context, placeProblem, placed);
    }
    RichTextDocumentSink sink;
    if (!WriteAnalysis(context, request, sink, problem)) return Fail(context, problem);
    const std::string formatted = Formatted(sink.Document(), request.format);
    const auto out = context.args.Value("out");
    // With --out the formatted text goes to the file and the printed text is empty; --json still
    // prints the document, which then names the file.
    if (out && !WriteFileAtomically(*out, formatted)) {
        return Fail(context, "cannot write " + ShownText::Typed(*out));
    }
    Json document =
        Json::MakeObject().Set("kind", KindName(request.kind)).Set("format", request.format);
    if (out) document.Set("out", Json::Typed(*out));
    // The JSON text is the plain lines, whatever --format asked for.
    document.Set("text", Json::Typed(PlainLines(sink.Document())));
    return Succeed(context, document, out ? ShownText() : ShownText::Typed(formatted));
}

std::vector<OptionSpec> AnalysisOptions() {
    std::vector<OptionSpec> options = BirthOptionSpecs();
    options.push_back({"settings", true});
    options.push_back({"kind", true});
    options.push_back({"annual", true});
    options.push_back({"format", true});
    options.push_back({"out", true});
    for (const OptionSpec& option : SecondPersonOptionSpecs()) options.push_back(option);
    return options;
}

}  // namespace

Command AnalysisCommand() {
    // Static, so the details pointer in the returned Command stays valid after this returns.
    static const std::string details =
        std::string(kBirthOptionsHelp) +
        "  --kind natal|annual|moving|pair  the chart whose analysis is written (default natal,\n"
        "                       or annual when --annual is given); pair adds the aspects across\n"
        "                       the two persons' charts\n"
        "  --annual \"YYYY-MM-DD HH:MM\"  the moment of the annual chart (the birth's zone)\n"
        "  --format txt|rtf|html  plain text (default), RTF, or an HTML page\n"
        "  --out FILE           write the analysis into FILE instead of printing it\n"
        "  --settings FILE      chart settings to use instead of dat/set.ini\n"
        "  --json prints {\"kind\", \"format\", \"out\", \"text\"} with the plain text\n" +
        std::string(kSecondPersonHelp);
    return {"analysis",
            "--date \"YYYY-MM-DD HH:MM\" [birth options] [--kind natal|annual|moving|pair] "
            "[--with-date \"…\" [with- birth options] | --with-case ID [--db FILE]] "
            "[--annual \"YYYY-MM-DD HH:MM\"] [--format txt|rtf|html] [--out FILE] "
            "[--settings FILE]",
            "the written analysis of the natal, annual, moving or pair chart: text, RTF or HTML",
            AnalysisOptions(),
            RunAnalysis,
            details.c_str()};
}

}  // namespace tavrel::cli
