/*
 * Four picture commands (render, hint, sheet and angles) share one flow. Each reads and checks its
 * options into a PictureRequest, builds a CommandChart (which starts the GUI), casts through
 * CastFor, then draws through Save into the file whose extension picks the format; hint prints
 * text instead of drawing. Every usage check runs before the CommandChart exists, so a bad option
 * returns without starting Qt or casting. render and hint replay the options on a ChartView
 * through SetUpView in a fixed order, while sheet and angles draw straight from the cast chart.
 * Each command's details text is a function-local static, so its c_str() stays valid inside the
 * returned Command.
 */
#include "commands/render_command.h"

#include "command_settings.h"
#include "commands/second_person.h"
#include "gui_session.h"

#include <array>
#include <optional>
#include <string>

#include "birth_options.h"
#include "birth_place.h"
#include "calendar/calendar_names.h"
#include "calendar/display_date.h"
#include "chart/star_list.h"
#include "chart/time_grid.h"
#include "chart/zx_china.h"
#include "platform/number_text.h"
#include "platform/script_font_metrics.h"
#include "presentation/analysis.h"
#include "presentation/angle_table.h"
#include "presentation/chart_view.h"
#include "presentation/pillar_sheet.h"
#include "qt/drawing_output.h"
#include "qt/qt_font_metrics.h"

namespace tavrel::cli {
namespace {

// The index of a name is what PictureRequest::kind stores and what PictureJson looks up here
// again, so this order ties each word to its kind; natal, at index 0, is the default.
constexpr std::array<const char*, 4> kKindNames = {"natal", "annual", "moving", "pair"};
// The chosen index becomes the view style in PictureRequest::style, and RunRender looks its name
// up here again for the JSON.
constexpr std::array<const char*, 2> kStyleNames = {"round", "square"};

// Linear search that returns the position of the first name equal to word, so "annual" in
// kKindNames gives 1; a word not in the list gives nullopt.
std::optional<int> IndexOf(const auto& names, const std::string& word) {
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (word == names[i]) return static_cast<int>(i);
    }
    return std::nullopt;
}

// A branch as its name (子) or its number (0 亥 … 11 戌).
std::optional<int> ReadBranch(const std::string& text) {
    // The name is tried first; only text that is not a branch name is read as a number, and that
    // number must fall in 0 … 11.
    if (const auto index = IndexOf(BRANCH_NAME, text)) return index;
    const std::optional<int> number = ReadWholeInteger(text);
    if (number && *number >= 0 && *number < 12) return static_cast<int>(*number);
    return std::nullopt;
}

// Unlike ReadBranch, a cell has no name form: only a whole number 0 … 11 passes, so "12" or "-1"
// gives nullopt.
std::optional<int> ReadCell(const std::string& text) {
    const std::optional<int> number = ReadWholeInteger(text);
    if (number && *number >= 0 && *number < 12) return static_cast<int>(*number);
    return std::nullopt;
}

// What the options ask to see, checked before anything is cast.
// The engine of one run with the metrics its picture is measured with, as it is drawn, in the
// script.
struct CommandChart {
    // metrics measures with both qtMetrics and texts, so both are declared, and therefore built,
    // before it; texts follows the current script.
    CommandChart() : texts(CurrentTextScript()), metrics(qtMetrics, texts) {}
    // Measured and drawn with the fonts of Qt's GUI, started first.
    struct GuiStarted {
        // Declared first because members are initialised in declaration order, so StartGui runs
        // before qtMetrics and the rest are built.
        GuiStarted() { StartGui(); }
    } gui;
    QtFontMetrics qtMetrics;
    ScriptTexts texts;
    ScriptFontMetrics metrics;
    // The engine that CastFor casts and that the view, the pillar sheet or the angle table then
    // reads.
    CZxChina chart;
};

// Everything the picture commands read from the options. A field keeps its default when its option
// is absent, so kind stays natal and style stays kRoundView unless given.
struct PictureRequest {
    TChartRequest birth;
    std::optional<TChartRequest> second;  // of a pair chart
    std::string out;
    DrawingFormat format = DrawingFormat::kPng;
    // Index into kKindNames; it is compared with the ChartKind values to decide what CastFor casts
    // and what SetUpView shows.
    int kind = 0;
    int style = kRoundView;
    std::optional<TypedMoment> annual;
    bool arrows = false;
    // Branch index from ReadBranch; SetUpView applies it before the cell and the clicks.
    std::optional<int> sector;
    std::optional<int> cell;
    // Image points in the order given; SetUpView presses them in that same order.
    std::vector<std::pair<int, int>> clicks;
    std::optional<int> aspects;
};

// "X,Y": a point of the image.
std::optional<std::pair<int, int>> ReadPoint(const std::string& text) {
    // Splits at the first comma: "120,45" gives (120, 45). x is the text before the comma and y
    // all the text after it; text with no comma, or a side that is not a whole number, gives
    // nullopt.
    const std::size_t comma = text.find(',');
    if (comma == std::string::npos) return std::nullopt;
    const std::optional<int> x = ReadWholeInteger(text.substr(0, comma));
    const std::optional<int> y = ReadWholeInteger(text.substr(comma + 1));
    if (!x || !y) return std::nullopt;
    return std::pair{*x, *y};
}

// The options every picture command shares; on a problem the usage error is returned.
// The birth entry of the options (--date is required).
std::optional<int> ReadBirth(CommandContext& context, const Command& command,
                             PictureRequest& request) {
    // --date is checked by name before ApplyBirthOptions, so a missing birth gets its own message.
    if (!context.args.Has("date"))
        return UsageError(context, command, "give the birth with --date");
    // Starts from the defaults so that birth options not given keep them; ApplyBirthOptions
    // overwrites what was given and fills problem on a bad value.
    request.birth = DefaultBirthRequest();
    std::string problem;
    if (!ApplyBirthOptions(context.args, request.birth, problem)) {
        return UsageError(context, command, problem);
    }
    return std::nullopt;
}

// The file of a picture command, which takes no other words.
std::optional<int> ReadOut(CommandContext& context, const Command& command,
                           PictureRequest& request) {
    // Picture commands take no positional words, so the first one found is reported.
    if (!context.args.Positionals().empty()) {
        return UsageError(context, command, "unexpected " + context.args.Positionals()[0]);
    }
    const std::optional<std::string> out = context.args.Value("out");
    if (!out || out->empty()) return UsageError(context, command, "give the file with --out");
    // The extension alone picks the format, and an unknown extension is refused here, before
    // anything is cast.
    const std::optional<DrawingFormat> format = DrawingFormatOf(*out);
    if (!format) {
        return UsageError(context, command, "--out wants a .png, .bmp, .jpg, .svg or .pdf file");
    }
    request.out = *out;
    request.format = *format;
    return std::nullopt;
}

std::optional<int> ReadChartOptions(CommandContext& context, const Command& command,
                                    PictureRequest& request) {
    // kind is read first because whether a second person is wanted depends on it.
    if (const auto kind = context.args.Value("kind")) {
        const auto index = IndexOf(kKindNames, *kind);
        if (!index) return UsageError(context, command, "--kind is natal, annual, moving or pair");
        request.kind = *index;
    }
    // A pair kind requires the second person's options. Second-person options given with any other
    // kind are a usage error rather than being ignored.
    if (request.kind == static_cast<int>(ChartKind::kPair)) {
        TChartRequest second;
        if (const auto problem = ReadSecondPerson(context, command, second)) return problem;
        request.second = second;
    } else if (HasSecondPerson(context.args)) {
        return UsageError(context, command, "the second person goes with --kind pair");
    }
    if (const auto style = context.args.Value("style")) {
        const auto index = IndexOf(kStyleNames, *style);
        if (!index) return UsageError(context, command, "--style is round or square");
        request.style = *index;
    }
    if (const auto annual = context.args.Value("annual")) {
        // Parsed into a moment, then DayExists refuses a day the calendar lacks; both failures
        // share one message.
        request.annual = ReadDisplayMoment(*annual);
        if (!request.annual || !DayExists(*request.annual)) {
            return UsageError(context, command, "--annual wants \"YYYY-MM-DD HH:MM\"");
        }
    }
    // A flag: only its presence counts, and it takes no value.
    request.arrows = context.args.Has("arrows");
    if (const auto sector = context.args.Value("select-sector")) {
        request.sector = ReadBranch(*sector);
        if (!request.sector) {
            return UsageError(context, command,
                              "--select-sector wants a branch: 子 … 亥 or 0 … 11");
        }
    }
    if (const auto cell = context.args.Value("select-cell")) {
        request.cell = ReadCell(*cell);
        if (!request.cell) return UsageError(context, command, "--select-cell wants 0 … 11");
    }
    // Every --click is kept, in order, and a single bad point refuses the whole command.
    for (const std::string& click : context.args.Values("click")) {
        const auto point = ReadPoint(click);
        if (!point) return UsageError(context, command, "--click wants X,Y");
        request.clicks.push_back(*point);
    }
    if (const auto aspects = context.args.Value("aspects")) {
        request.aspects = ReadWholeInteger(*aspects);
        // Valid items run from 0 to twice kStarCount less one; per the help text, the first half
        // are natal stars and the second half those of the annual or moving chart.
        if (!request.aspects || *request.aspects < 0 || *request.aspects >= 2 * kStarCount) {
            return UsageError(context, command, "--aspects wants a star list item 0 … 27");
        }
    }
    return std::nullopt;
}

// The chart of the request on show as the options set it up, the presses applied in order.
void SetUpView(const PictureRequest& request, ChartView& view) {
    // The natal chart is always put on the view first. The annual one is added only for the annual
    // kind, before ChooseKind switches to the requested kind and style.
    view.NatalCast();
    if (request.kind == static_cast<int>(ChartKind::kAnnual)) view.AnnualCast();
    if (request.arrows) view.ToggleArrows(request.style);
    view.ChooseKind(request.kind, request.style);
    if (request.sector) view.SelectSector(*request.sector);
    if (request.cell) view.SelectCell(*request.cell);
    // Clicks come after the selections, as the help text states, so each press acts on the view
    // those selections set up.
    for (const auto& [x, y] : request.clicks) view.ClickRoundChart(x, y);
    bool redraw = false;
    if (request.aspects) view.SelectStarAspects(*request.aspects, redraw);
}

// Casts the birth and, for an annual picture, the annual chart of the moment asked for or of
// the default moment the window would show; for a pair picture the second person on it. The
// exit status of a failure: kExitUsage for a place that cannot be looked up as given.
ExitStatus CastFor(const CommandContext& context, PictureRequest& request, CommandChart& run,
                   ShownText& problem) {
    CZxChina& chart = run.chart;
    // The place is resolved first; a failing status such as kExitUsage is passed back unchanged,
    // with problem filled.
    if (const ExitStatus placed = ResolvePlaceOption(context, request.birth, problem);
        placed != kExitOk) {
        return placed;
    }
    // The natal cast uses the configuration of the command's settings; on refusal, the engine's
    // lastError becomes problem.
    if (!chart.Cast(request.birth, CommandSettings(context).configuration)) {
        problem = CastRefusal(chart.lastError());
        return kExitFailed;
    }
    std::string error;
    // A second person means a pair request: the pair is cast on the natal chart and the function
    // returns at once, so no annual chart is cast with it. problem takes error whether or not the
    // cast succeeded.
    if (request.second) {
        const bool paired = CastPairFor(*request.second, chart, error);
        problem = error;
        return paired ? kExitOk : kExitFailed;
    }
    // Any kind other than annual stops here with the natal cast alone.
    if (request.kind != static_cast<int>(ChartKind::kAnnual)) return kExitOk;
    // With --annual, the given moment is converted by EngineJdOf and cast. Without it, the engine
    // takes its default moment for the local clock now and casts that; if no default can be set,
    // the && skips the cast.
    const bool cast = request.annual ? chart.CastAnnualChart(EngineJdOf(*request.annual))
                                     : chart.DefaultAnnualMoment(LocalClockNow()) &&
                                           chart.CastChosenAnnualChart();
    if (!cast) problem = CastRefusal(chart.lastError());
    return cast ? kExitOk : kExitFailed;
}

// style comes in as text rather than from request.style, so the sheet can report "sheet". The
// geometry adds the disk radius, centre and font size measured for the drawing.
Json PictureJson(const PictureRequest& request, const DiskGeometry& g, int width, int height,
                 const char* style) {
    return Json::MakeObject()
        .Set("out", Json::Typed(request.out))
        .Set("width", width)
        .Set("height", height)
        .Set("kind", kKindNames[static_cast<std::size_t>(request.kind)])
        .Set("style", style)
        .Set("radius", g.diskRadius)
        .Set("centre", Json::MakeArray().Push(g.centreX).Push(g.centreY))
        .Set("font_size", g.fontSize);
}

// SaveDrawing calls draw on a canvas of width × height and writes request.out in request.format.
// On failure its error becomes the command's failure; on success Succeed gets the document and a
// line such as "chart.png  900 × 700".
int Save(CommandContext& context, const PictureRequest& request, int width, int height,
         const Json& document, const DrawingFunction& draw) {
    std::string error;
    if (!SaveDrawing(request.out, request.format, width, height, draw, error)) {
        return Fail(context, error);
    }
    return Succeed(context, document,
                   ShownText::Typed(request.out) + "  " + std::to_string(width) + " × " +
                       std::to_string(height) + "\n");
}

// What the view holds after the presses, before the drawing shows (and empties) the caption.
Json ViewJson(Json document, const ChartDrawState& state) {
    // The selected cell is kept per chart kind, so the entry for the state's current chartKind is
    // reported.
    document.Set("caption", state.aspectCaption)
        .Set("selected_sector", state.selectedSector)
        .Set("selected_cell", state.selectedCell[static_cast<std::size_t>(state.chartKind)])
        .Set("selected_star", state.selectedStar)
        .Set("selected_layer", state.selectedLayer);
    return document;
}

// The second person's stars of a pair chart, as its outer ring places them.
Json OuterStarsJson(const TPositionSheet& sheet) {
    Json stars = Json::MakeArray();
    // One entry per star index 0 … kStarCount-1, named from STAR_NAME and placed by the same index
    // in the pair sheet.
    for (int star = 0; star < kStarCount; ++star) {
        stars.Push(Json::MakeObject()
                       .Set("name", std::string(STAR_NAME[static_cast<std::size_t>(star)]))
                       .Set("longitude", sheet.points[star].longitude));
    }
    return stars;
}

int RunRender(CommandContext& context) {
    // The usage checks run in this order, all before the CommandChart below, so a bad option
    // returns without starting the GUI or casting.
    PictureRequest request;
    if (const auto usage = ReadBirth(context, RenderCommand(), request)) return *usage;
    if (const auto usage = ReadOut(context, RenderCommand(), request)) return *usage;
    if (const auto usage = ReadChartOptions(context, RenderCommand(), request)) return *usage;
    CommandChart run;
    CZxChina& chart = run.chart;
    ShownText problem;
    if (const ExitStatus cast = CastFor(context, request, run, problem); cast != kExitOk) {
        return Fail(context, problem, cast);
    }

    // The view reads the cast chart, so it is built only after CastFor succeeds.
    ChartView view(chart, run.metrics, CommandSettings(context).chartFontSize);
    SetUpView(request, view);
    // Read after SetUpView, so the image size and disk reflect the view as the presses left it.
    const DiskGeometry& g = view.State().geometry;
    const char* style = kStyleNames[static_cast<std::size_t>(request.style)];
    // The document is built before Save runs the drawing, because drawing empties the caption that
    // ViewJson reports.
    Json document =
        ViewJson(PictureJson(request, g, g.imageWidth, g.imageHeight, style), view.State());
    // Only a pair request has a second person, so outer_stars appears only for --kind pair.
    if (request.second) document.Set("outer_stars", OuterStarsJson(chart.PairSheet()));
    RichTextDocumentSink page;
    // The lambda holds view and page by reference; Save calls it before returning, while both are
    // still alive.
    return Save(context, request, g.imageWidth, g.imageHeight, document,
                [&](Canvas& canvas) { view.Draw(canvas, page, kDefaultPageFontSize); });
}

int RunSheet(CommandContext& context) {
    // Reads no chart options: kind stays natal and there is no second person, so CastFor casts the
    // birth alone.
    PictureRequest request;
    if (const auto usage = ReadBirth(context, SheetCommand(), request)) return *usage;
    if (const auto usage = ReadOut(context, SheetCommand(), request)) return *usage;
    CommandChart run;
    const CZxChina& chart = run.chart;
    ShownText problem;
    if (const ExitStatus cast = CastFor(context, request, run, problem); cast != kExitOk) {
        return Fail(context, problem, cast);
    }
    // The disk is measured only for the radius, centre and font size reported in the JSON; the
    // sheet itself has the fixed pillar-sheet size.
    const DiskGeometry disk = MeasuredDisk(CommandSettings(context).chartFontSize, run.metrics);
    return Save(context, request, kPillarSheetWidth, kPillarSheetHeight,
                PictureJson(request, disk, kPillarSheetWidth, kPillarSheetHeight, "sheet"),
                [&](Canvas& canvas) { DrawPillarSheet(canvas, chart); });
}

int RunHint(CommandContext& context) {
    // Takes exactly two positional words, X and Y. ReadOut is not called because it would refuse
    // them, and no file is written.
    const std::vector<std::string>& words = context.args.Positionals();
    const std::optional<int> x = words.size() == 2 ? ReadWholeInteger(words[0]) : std::nullopt;
    const std::optional<int> y = words.size() == 2 ? ReadWholeInteger(words[1]) : std::nullopt;
    if (!x || !y) return UsageError(context, HintCommand(), "give the point as X Y");
    PictureRequest request;
    if (const auto usage = ReadBirth(context, HintCommand(), request)) return *usage;
    if (const auto usage = ReadChartOptions(context, HintCommand(), request)) return *usage;
    CommandChart run;
    CZxChina& chart = run.chart;
    ShownText problem;
    if (const ExitStatus cast = CastFor(context, request, run, problem); cast != kExitOk) {
        return Fail(context, problem, cast);
    }
    ChartView view(chart, run.metrics, CommandSettings(context).chartFontSize);
    SetUpView(request, view);
    // The text the view shows at that point after the same set-up as render; it is both the
    // printed line and the JSON "hint".
    const std::string hint = view.HintAt(*x, *y);
    return Succeed(context, Json::MakeObject().Set("x", *x).Set("y", *y).Set("hint", hint),
                   hint + "\n");
}

// The table of the aspect-angle window at the size it has in a window of the usual size.
constexpr int kAngleTableWidth = 700;
constexpr int kAngleTableHeight = 560;
constexpr int kAngleTableFontSize = 9;
// Index 1 means aspect style, and the name printed is looked up from aspectStyle.
constexpr std::array<const char*, 2> kAngleStyleNames = {"angle", "aspect"};

int RunAngles(CommandContext& context) {
    PictureRequest request;
    if (const auto usage = ReadBirth(context, AnglesCommand(), request)) return *usage;
    if (const auto usage = ReadOut(context, AnglesCommand(), request)) return *usage;
    // pair defaults to 0 and must lie in 0 … kAnglePairCount-1.
    int pair = 0;
    if (const auto text = context.args.Value("pair")) {
        const std::optional<int> number = ReadWholeInteger(*text);
        if (!number || *number < 0 || *number >= kAnglePairCount) {
            return UsageError(context, AnglesCommand(), "--pair wants 0 … 7");
        }
        pair = *number;
    }
    // Only kPairAnglePair takes a second person; it turns the request into a pair so that CastFor
    // casts it. Second-person options with any other pair are refused.
    if (pair == kPairAnglePair) {
        request.kind = static_cast<int>(ChartKind::kPair);
        TChartRequest second;
        if (const auto status = ReadSecondPerson(context, AnglesCommand(), second)) return *status;
        request.second = second;
    } else if (HasSecondPerson(context.args)) {
        return UsageError(context, AnglesCommand(), "the second person goes with --pair 7");
    }
    // Aspect names are the default; --style angle switches to separations in degrees.
    bool aspectStyle = true;
    if (const auto style = context.args.Value("style")) {
        const auto index = IndexOf(kAngleStyleNames, *style);
        if (!index) return UsageError(context, AnglesCommand(), "--style is angle or aspect");
        aspectStyle = *index == 1;
    }
    if (const auto annual = context.args.Value("annual")) {
        request.annual = ReadDisplayMoment(*annual);
        if (!request.annual || !DayExists(*request.annual)) {
            return UsageError(context, AnglesCommand(), "--annual wants \"YYYY-MM-DD HH:MM\"");
        }
    }
    // The pairs with the annual chart need it cast.
    if (pair == 1 || pair == 3 || pair == 4) request.kind = static_cast<int>(ChartKind::kAnnual);
    CommandChart run;
    ShownText problem;
    if (const ExitStatus cast = CastFor(context, request, run, problem); cast != kExitOk) {
        return Fail(context, problem, cast);
    }
    // The table data is taken from the cast chart for the chosen pair before drawing; the lambda
    // captures it and options by reference.
    const AngleTableData data = AngleTableDataOf(run.chart, pair);
    const AngleTableOptions options{aspectStyle, run.chart.Settings().bHideKing,
                                    kAngleTableFontSize, std::nullopt};
    const Json document =
        Json::MakeObject()
            .Set("out", Json::Typed(request.out))
            .Set("width", kAngleTableWidth)
            .Set("height", kAngleTableHeight)
            .Set("pair", std::string(kAnglePairNames[static_cast<std::size_t>(pair)]))
            .Set("style", kAngleStyleNames[aspectStyle ? 1 : 0]);
    return Save(context, request, kAngleTableWidth, kAngleTableHeight, document,
                [&](Canvas& canvas) { DrawAngleTable(canvas, data, options); });
}

// Options shared by render (chart true) and sheet (chart false). The bool in each spec marks
// whether the option takes a value; arrows is the only flag added here.
std::vector<OptionSpec> PictureOptions(bool chart) {
    std::vector<OptionSpec> options = BirthOptionSpecs();
    options.push_back({"settings", true});
    options.push_back({"out", true});
    if (chart) {
        options.push_back({"kind", true});
        options.push_back({"style", true});
        options.push_back({"annual", true});
        options.push_back({"arrows", false});
        options.push_back({"select-sector", true});
        options.push_back({"select-cell", true});
        options.push_back({"click", true});
        options.push_back({"aspects", true});
        // Second-person options are accepted for render so that ReadChartOptions can read them for
        // a pair or refuse them otherwise.
        for (const OptionSpec& option : SecondPersonOptionSpecs()) options.push_back(option);
    }
    return options;
}

// Help for --out and --settings, appended to the details of render, sheet and angles.
constexpr const char* kOutHelp =
    "  --out FILE           the file to write; its extension chooses the format: .png, .bmp,\n"
    "                       .jpg, .svg (texts stay texts) or .pdf (one vector page)\n"
    "  --settings FILE      chart settings to use instead of dat/set.ini\n";

}  // namespace

Command RenderCommand() {
    // Static so the string outlives this call, because the Command keeps only details.c_str().
    static const std::string details =
        std::string(kBirthOptionsHelp) +
        "  --kind natal|annual|moving|pair  the chart on show (natal by default); pair draws the\n"
        "                       second person's stars on the outer ring of the natal chart\n"
        "  --style round|square         the view (round by default)\n"
        "  --annual \"YYYY-MM-DD HH:MM\"  the annual moment on the birth zone's clock (annual\n"
        "                       charts; without it the moment the window would choose now)\n"
        "  --arrows             the direction arrows of the round chart\n"
        "  --select-sector B    select the palace group of branch B (子 … 亥, or 0 亥 … 11 戌)\n"
        "  --select-cell K      select grid cell K (0 巳 … 11 辰) of the square chart\n"
        "  --click X,Y          a press of the left mouse button on the image; repeat it for\n"
        "                       several, applied in order after the selections above\n"
        "  --aspects N          then the aspect button with star list item N: 0 … 13 the natal\n"
        "                       stars 太阳 … 冥王星, 14 … 27 those of the annual or moving chart\n"
        "  --json also gives the caption, the selected sector, cell, star and layer (2 natal, 1\n"
        "  the annual, moving or pair chart) as the presses left them, and for a pair chart\n"
        "  \"outer_stars\": [{\"name\", \"longitude\"}]\n" +
        std::string(kSecondPersonHelp) + kOutHelp;
    return {"render",
            "--date \"YYYY-MM-DD HH:MM\" [birth options] [--kind natal|annual|moving|pair] "
            "[--with-date \"…\" [with- birth options] | --with-case ID [--db FILE]] "
            "[--style round|square] [--annual \"YYYY-MM-DD HH:MM\"] [--arrows] "
            "[--select-sector B] [--select-cell K] [--click X,Y]… [--aspects N] --out FILE",
            "draws the chart image with its information block into a PNG, BMP, JPEG, SVG or "
            "PDF file",
            PictureOptions(true),
            RunRender,
            details.c_str()};
}

Command HintCommand() {
    static const std::string details =
        std::string(kBirthOptionsHelp) +
        "  --kind natal|annual|moving, --style round|square, --annual \"YYYY-MM-DD HH:MM\"  as\n"
        "                       for render; hints show over the branch, palace and mansion\n"
        "                       rings of the round view only\n"
        "  --settings FILE      chart settings to use instead of dat/set.ini\n";
    // Built once: only settings, kind, style and annual join the birth options, and all of them
    // take values.
    static const std::vector<OptionSpec> options = [] {
        std::vector<OptionSpec> list = BirthOptionSpecs();
        for (const char* name : {"settings", "kind", "style", "annual"})
            list.push_back({name, true});
        return list;
    }();
    return {"hint",
            "X Y --date \"YYYY-MM-DD HH:MM\" [birth options] [--kind natal|annual|moving] "
            "[--style round|square] [--annual \"YYYY-MM-DD HH:MM\"]",
            "the hint the chart image shows at point X Y: a palace lord, a palace's meaning or a "
            "mansion's degree lord",
            options,
            RunHint,
            details.c_str()};
}

Command SheetCommand() {
    // Static for the same reason as in RenderCommand: the Command holds only its c_str().
    static const std::string details = std::string(kBirthOptionsHelp) + kOutHelp;
    return {"sheet",
            "--date \"YYYY-MM-DD HH:MM\" [birth options] --out FILE",
            "draws the four-pillars sheet into a PNG, BMP, JPEG, SVG or PDF file",
            PictureOptions(false),
            RunSheet,
            details.c_str()};
}

Command AnglesCommand() {
    static const std::string details =
        std::string(kBirthOptionsHelp) +
        "  --pair N             the charts: 0 本命盘, 1 本命-流年盘, 2 本命-动盘, 3 流年盘,\n"
        "                       4 流年-本命盘, 5 动盘, 6 动盘-本命盘, 7 本命-合盘 (the natal "
        "stars\n"
        "                       against the second person's; 0 by default)\n"
        "  --style angle|aspect the separations in degrees or the aspects' names (aspect)\n"
        "  --annual \"YYYY-MM-DD HH:MM\"  the annual moment of pairs 1, 3 and 4 on the birth\n"
        "                       zone's clock (without it the moment the window would choose "
        "now)\n" +
        std::string(kSecondPersonHelp) + kOutHelp;
    // Built once: birth options, the five named options with values, and the second-person options
    // that --pair 7 reads.
    static const std::vector<OptionSpec> options = [] {
        std::vector<OptionSpec> list = BirthOptionSpecs();
        for (const char* name : {"settings", "out", "pair", "style", "annual"})
            list.push_back({name, true});
        for (const OptionSpec& option : SecondPersonOptionSpecs()) list.push_back(option);
        return list;
    }();
    return {"angles",
            "--date \"YYYY-MM-DD HH:MM\" [birth options] [--pair 0..7 [--with-date \"…\" …]] "
            "[--style angle|aspect] "
            "[--annual \"YYYY-MM-DD HH:MM\"] --out FILE",
            "draws the table of aspects or angles between the stars of two charts into a file",
            options,
            RunAngles,
            details.c_str()};
}

}  // namespace tavrel::cli
