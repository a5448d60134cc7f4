#include "commands/render_command.h"

#include <array>
#include <optional>
#include <string>

#include "birth_options.h"
#include "birth_place.h"
#include "calendar/calendar_names.h"
#include "calendar/display_date.h"
#include "chart/time_grid.h"
#include "chart/zx_china.h"
#include "drawing_output.h"
#include "platform/number_text.h"
#include "presentation/chart_picture.h"
#include "presentation/pillar_sheet.h"
#include "presentation/square_chart.h"
#include "qt_font_metrics.h"

namespace tavrel::cli {
namespace {

constexpr std::array<const char*, 3> kKindNames = {"natal", "annual", "moving"};
constexpr std::array<const char*, 2> kStyleNames = {"round", "square"};

std::optional<int> IndexOf(const auto& names, const std::string& word) {
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (word == names[i]) return static_cast<int>(i);
    }
    return std::nullopt;
}

// A branch as its name (子) or its number (0 亥 … 11 戌).
std::optional<int> ReadBranch(const std::string& text) {
    if (const auto index = IndexOf(BRANCH_NAME, text)) return index;
    const std::optional<int> number = ReadWholeInteger(text);
    if (number && *number >= 0 && *number < 12) return static_cast<int>(*number);
    return std::nullopt;
}

std::optional<int> ReadCell(const std::string& text) {
    const std::optional<int> number = ReadWholeInteger(text);
    if (number && *number >= 0 && *number < 12) return static_cast<int>(*number);
    return std::nullopt;
}

// What the options ask to see, checked before anything is cast.
struct PictureRequest {
    TChartRequest birth;
    std::string out;
    DrawingFormat format = DrawingFormat::kPng;
    int kind = 0;
    int style = kRoundView;
    std::optional<TypedMoment> annual;
    bool arrows = false;
    std::optional<int> sector;
    std::optional<int> cell;
};

// The options every picture command shares; on a problem the usage error is returned.
std::optional<int> ReadPictureRequest(CommandContext& context, const Command& command,
                                      PictureRequest& request) {
    if (!context.args.Has("date") || !context.args.Positionals().empty()) {
        return UsageError(context, command, "give the birth with --date");
    }
    const std::optional<std::string> out = context.args.Value("out");
    if (!out || out->empty()) return UsageError(context, command, "give the file with --out");
    const std::optional<DrawingFormat> format = DrawingFormatOf(*out);
    if (!format) {
        return UsageError(context, command, "--out wants a .png, .bmp, .jpg, .svg or .pdf file");
    }
    request.out = *out;
    request.format = *format;
    request.birth = DefaultBirthRequest();
    std::string problem;
    if (!ApplyBirthOptions(context.args, request.birth, problem)) {
        return UsageError(context, command, problem);
    }
    return std::nullopt;
}

std::optional<int> ReadChartOptions(CommandContext& context, const Command& command,
                                    PictureRequest& request) {
    if (const auto kind = context.args.Value("kind")) {
        const auto index = IndexOf(kKindNames, *kind);
        if (!index) return UsageError(context, command, "--kind is natal, annual or moving");
        request.kind = *index;
    }
    if (const auto style = context.args.Value("style")) {
        const auto index = IndexOf(kStyleNames, *style);
        if (!index) return UsageError(context, command, "--style is round or square");
        request.style = *index;
    }
    if (const auto annual = context.args.Value("annual")) {
        request.annual = ReadDisplayMoment(*annual);
        if (!request.annual || !DayExists(*request.annual)) {
            return UsageError(context, command, "--annual wants \"YYYY-MM-DD HH:MM\"");
        }
    }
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
    return std::nullopt;
}

std::string SettingsPath(const CommandContext& context) {
    return context.args.Value("settings").value_or(DataPath(context.root, "dat/set.ini"));
}

// Casts the birth and, for an annual picture, the annual chart of the moment asked for or of
// the default moment the window would show.
bool CastFor(const PictureRequest& request, CZxChina& chart, std::string& error) {
    if (!chart.Cast(request.birth)) {
        error = chart.lastError();
        return false;
    }
    if (request.kind != static_cast<int>(ChartKind::kAnnual)) return true;
    const bool cast = request.annual ? chart.CastAnnualChart(EngineJdOf(*request.annual))
                                     : chart.DefaultAnnualMoment(LocalClockNow()) &&
                                           chart.CastChosenAnnualChart();
    if (!cast) error = chart.lastError();
    return cast;
}

Json PictureJson(const PictureRequest& request, const CZxChina& chart, int width, int height,
                 const char* style) {
    const DiskGeometry& g = chart.Geometry();
    return Json::MakeObject()
        .Set("out", request.out)
        .Set("width", width)
        .Set("height", height)
        .Set("kind", kKindNames[static_cast<std::size_t>(request.kind)])
        .Set("style", style)
        .Set("radius", g.diskRadius)
        .Set("centre", Json::MakeArray().Push(g.centreX).Push(g.centreY))
        .Set("font_size", g.fontSize);
}

int Save(CommandContext& context, const PictureRequest& request, const CZxChina& chart, int width,
         int height, const char* style, const DrawingFunction& draw) {
    std::string error;
    if (!SaveDrawing(request.out, request.format, width, height, draw, error)) {
        return Fail(context, error);
    }
    return Succeed(
        context, PictureJson(request, chart, width, height, style),
        request.out + "  " + std::to_string(width) + " × " + std::to_string(height) + "\n");
}

int RunRender(CommandContext& context) {
    PictureRequest request;
    if (const auto usage = ReadPictureRequest(context, RenderCommand(), request)) return *usage;
    if (const auto usage = ReadChartOptions(context, RenderCommand(), request)) return *usage;
    std::string problem;
    if (!ResolvePlaceOption(context, request.birth, problem)) return Fail(context, problem);
    const QtFontMetrics metrics;
    CZxChina chart(SettingsPath(context), metrics);
    if (!CastFor(request, chart, problem)) return Fail(context, problem);

    ChartDrawState state;
    ResetDrawState(state, chart);
    ShowDrawKind(state, chart, static_cast<ChartKind>(request.kind));
    const auto kind = static_cast<std::size_t>(request.kind);
    state.viewStyle[kind] = request.style;
    state.showArrows = request.arrows;
    if (request.sector) SelectDrawSector(state, *request.sector);
    if (request.cell) state.selectedCell[kind] = *request.cell;

    const DiskGeometry& g = chart.Geometry();
    return Save(context, request, chart, g.imageWidth, g.imageHeight,
                kStyleNames[static_cast<std::size_t>(request.style)],
                [&](Canvas& canvas) { DrawChartPicture(canvas, chart, state); });
}

int RunSheet(CommandContext& context) {
    PictureRequest request;
    if (const auto usage = ReadPictureRequest(context, SheetCommand(), request)) return *usage;
    std::string problem;
    if (!ResolvePlaceOption(context, request.birth, problem)) return Fail(context, problem);
    const QtFontMetrics metrics;
    CZxChina chart(SettingsPath(context), metrics);
    if (!CastFor(request, chart, problem)) return Fail(context, problem);
    return Save(context, request, chart, kPillarSheetWidth, kPillarSheetHeight, "sheet",
                [&](Canvas& canvas) { DrawPillarSheet(canvas, chart); });
}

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
    }
    return options;
}

constexpr const char* kOutHelp =
    "  --out FILE           the file to write; its extension chooses the format: .png, .bmp,\n"
    "                       .jpg, .svg (texts stay texts) or .pdf (one vector page)\n"
    "  --settings FILE      chart settings to use instead of dat/set.ini\n";

}  // namespace

Command RenderCommand() {
    static const std::string details =
        std::string(kBirthOptionsHelp) +
        "  --kind natal|annual|moving   the chart on show (natal by default)\n"
        "  --style round|square         the view (round by default)\n"
        "  --annual \"YYYY-MM-DD HH:MM\"  the annual moment on the birth zone's clock (annual\n"
        "                       charts; without it the moment the window would choose now)\n"
        "  --arrows             the direction arrows of the round chart\n"
        "  --select-sector B    select the palace group of branch B (子 … 亥, or 0 亥 … 11 戌)\n"
        "  --select-cell K      select grid cell K (0 巳 … 11 辰) of the square chart\n" +
        kOutHelp;
    return {"render",
            "--date \"YYYY-MM-DD HH:MM\" [birth options] [--kind natal|annual|moving] "
            "[--style round|square] [--annual \"YYYY-MM-DD HH:MM\"] [--arrows] "
            "[--select-sector B] [--select-cell K] --out FILE",
            "draws the chart image with its information block into a PNG, BMP, JPEG, SVG or "
            "PDF file",
            PictureOptions(true),
            RunRender,
            details.c_str()};
}

Command SheetCommand() {
    static const std::string details = std::string(kBirthOptionsHelp) + kOutHelp;
    return {"sheet",
            "--date \"YYYY-MM-DD HH:MM\" [birth options] --out FILE",
            "draws the four-pillars sheet into a PNG, BMP, JPEG, SVG or PDF file",
            PictureOptions(false),
            RunSheet,
            details.c_str()};
}

}  // namespace tavrel::cli
