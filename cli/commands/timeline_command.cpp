/*
 * Lists a life's periods and recorded events over a span of years, and can draw them into an image
 * or PDF. ReadRequest checks every option before anything is read or cast. RunTimeline then takes
 * the birth either from a stored case, with its events, or from the birth options plus a resolved
 * place. It casts the chart with the command settings and builds the timeline for the chosen
 * years. That timeline feeds TimelineJson and TimelineText, and with --out also the Qt drawing,
 * which needs StartGui before any font is measured.
 */
#include "commands/timeline_command.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "birth_options.h"
#include "birth_place.h"
#include "calendar/display_date.h"
#include "calendar/display_year.h"
#include "chart/time_grid.h"
#include "chart/zx_china.h"
#include "command_settings.h"
#include "commands/db_case_json.h"
#include "commands/db_store.h"
#include "gui_session.h"
#include "platform/number_text.h"
#include "platform/script_font_metrics.h"
#include "presentation/life_timeline.h"
#include "presentation/life_timeline_chart.h"
#include "qt/drawing_output.h"
#include "qt/qt_font_metrics.h"
#include "records/case_event_text.h"

namespace tavrel::cli {
namespace {

// The years after this one a timeline shows when --to is not given.
constexpr int kYearsAhead = 10;
// --to minus --from must stay below this, so 1900 to 2199 passes but 1900 to 2200 is refused.
constexpr int kLongestSpan = 300;

// The Julian day goes through its calendar date to be shown to the minute.
std::string MomentText(double jd) { return FormatDisplayMinute(DateOfJd(jd)); }

// The day, with the time of day when it is known.
std::string EventMomentText(const TCaseEvent& event) {
    // A negative hour marks an unknown time of day, which is why only the date is printed then.
    const TDateRec date{event.year, event.month, event.day, event.hour, event.minute};
    return event.hour < 0 ? FormatDisplayDate(date) : FormatDisplayMinute(date);
}

// Start and end as the cast writes a limit's start, and as the Julian days its JSON gives.
Json TimelineJson(const TLifeTimeline& timeline) {
    Json periods = Json::MakeArray();
    for (const TTimelinePeriod& period : timeline.periods) {
        periods.Push(Json::MakeObject()
                         .Set("kind", std::string(kPeriodKindNames[static_cast<int>(period.kind)]))
                         .Set("label", period.label)
                         .Set("start", MomentText(period.start))
                         .Set("end", MomentText(period.end))
                         .Set("start_jd", period.start)
                         .Set("end_jd", period.end));
    }
    Json events = Json::MakeArray();
    for (const TCaseEvent& event : timeline.events) {
        events.Push(Json::MakeObject()
                        .Set("date", EventMomentText(event))
                        .Set("kind", Json::Typed(event.kind))
                        .Set("note", Json::Typed(event.note)));
    }
    return Json::MakeObject()
        .Set("from", DisplayYearOf(timeline.fromYear))
        .Set("to", DisplayYearOf(timeline.toYear))
        .Set("periods", std::move(periods))
        .Set("events", std::move(events));
}

// Carries the same content as TimelineJson: one line per period, then one line per event marked
// 事件, with the note added only when it is not empty.
ShownText TimelineText(const TLifeTimeline& timeline) {
    ShownText text;
    for (const TTimelinePeriod& period : timeline.periods) {
        text += std::string(kPeriodKindNames[static_cast<int>(period.kind)]) + " " + period.label +
                "  " + MomentText(period.start) + " — " + MomentText(period.end) + "\n";
    }
    for (const TCaseEvent& event : timeline.events) {
        text += "事件 " + EventMomentText(event) + " " + EventKindText(event.kind);
        if (!event.note.empty()) text += " " + ShownText::Typed(event.note);
        text += "\n";
    }
    return text;
}

// The parsed options of one run. Either caseId or birth names the person. From, to and out stay
// empty when not given, and format is taken from out's file name when out is given.
struct TimelineRequest {
    TChartRequest birth;
    std::optional<std::int32_t> caseId;
    std::optional<int> from;
    std::optional<int> to;
    std::optional<std::string> out;
    DrawingFormat format = DrawingFormat::kPng;
};

// A display year, as the calendar year the timeline counts in.
std::optional<int> ReadYear(const Arguments& args, const char* name, bool& bad) {
    const std::optional<std::string> text = args.Value(name);
    if (!text) return std::nullopt;
    const std::optional<int> year = ReadDisplayYear(*text);
    if (!year) bad = true;
    return year;
}

// The options, checked before anything is read or cast; a usage problem's text, or empty.
std::string ReadRequest(const Arguments& args, TimelineRequest& request) {
    // No positional words are taken; the first one is named in the message.
    if (!args.Positionals().empty()) return "unexpected " + args.Positionals()[0];
    if (std::string problem = ReadCaseOrBirth(args, request.caseId, request.birth);
        !problem.empty()) {
        return problem;
    }
    bool bad = false;
    request.from = ReadYear(args, "from", bad);
    request.to = ReadYear(args, "to", bad);
    if (bad) {
        return "--from and --to want display years -4713 … 9999 (no year 0, -1 is 1 BC)";
    }
    // Checked only when both years are given; a missing end is settled from the defaults in
    // RunTimeline.
    if (request.from && request.to &&
        (*request.to < *request.from || *request.to - *request.from >= kLongestSpan)) {
        return "--to must follow --from by less than " + std::to_string(kLongestSpan) + " years";
    }
    if (const auto out = args.Value("out")) {
        const std::optional<DrawingFormat> format = DrawingFormatOf(*out);
        // An empty name or an unknown extension is refused here, before any case is read or any
        // chart is cast.
        if (out->empty() || !format) return "--out wants a .png, .bmp, .jpg, .svg or .pdf file";
        request.out = *out;
        request.format = *format;
    }
    return "";
}

int RunTimeline(CommandContext& context) {
    TimelineRequest request;
    if (const std::string problem = ReadRequest(context.args, request); !problem.empty()) {
        return UsageError(context, TimelineCommand(), problem);
    }
    int status = kExitOk;
    std::vector<TCaseEvent> events;
    // For a stored case, the birth and its events come from the store; on failure ReadStoredCase
    // has already reported and set `status`.
    if (request.caseId &&
        !ReadStoredCase(context, *request.caseId, request.birth, events, status)) {
        return status;
    }
    ShownText problem;
    // The place is resolved only for a birth typed on the command line; a stored case's birth is
    // used as read.
    if (!request.caseId) {
        if (const ExitStatus placed = ResolvePlaceOption(context, request.birth, problem);
            placed != kExitOk) {
            return Fail(context, problem, placed);
        }
    }
    const TCommandSettings& settings = CommandSettings(context);
    CZxChina chart;
    if (!chart.Cast(request.birth, settings.configuration))
        return Fail(context, CastRefusal(chart.lastError()));

    const int thisYear = LocalClockNow().year;
    // The default start is the birth's year on the Beijing clock.
    const int from = request.from.value_or(DateOfJd(chart.Time().jdBeijing).year);
    // The default end is ten years past the current year, but never before the start: born 1990
    // and run in 2024 gives 1990 to 2034, while --from 2050 alone gives 2050 to 2050.
    const int to = request.to.value_or(std::max(from, thisYear + kYearsAhead));
    // The events are moved into the timeline and not used again here.
    const TLifeTimeline timeline = BuildLifeTimeline(chart, from, to, std::move(events));
    Json document = TimelineJson(timeline);
    ShownText text = TimelineText(timeline);
    if (request.out) {
        // Qt must be running before fonts are measured or anything is drawn; runs without --out
        // never start it.
        StartGui();
        const ScriptTexts texts(CurrentTextScript());
        const QtFontMetrics qtMetrics;
        const ScriptFontMetrics metrics(qtMetrics, texts);
        // The view keeps TimelineView's default scale and font size and is given the current year.
        const TimelineView view{TimelineView{}.pixelsPerYear, thisYear, TimelineView{}.fontSize};
        // The image is sized to the timeline's natural extent, measured with the fonts of the
        // current text script.
        const TimelineSize size = NaturalTimelineSize(timeline, view, metrics);
        std::string error;
        if (!SaveDrawing(
                *request.out, request.format, size.width, size.height,
                [&](Canvas& canvas) { DrawLifeTimeline(canvas, timeline, view); }, error)) {
            return Fail(context, error);
        }
        // With a drawing, both the document and the text also report the file and its pixel size.
        document.Set("out", Json::Typed(*request.out))
            .Set("width", size.width)
            .Set("height", size.height);
        text += ShownText::Typed(*request.out) + "  " + std::to_string(size.width) + " × " +
                std::to_string(size.height) + "\n";
    }
    return Succeed(context, document, text);
}

std::vector<OptionSpec> TimelineOptions() {
    std::vector<OptionSpec> options = BirthOptionSpecs();
    // Every option added here takes a value, on top of the birth options.
    for (const char* name : {"case", "db", "from", "to", "out", "settings"}) {
        options.push_back({name, true});
    }
    return options;
}

}  // namespace

Command TimelineCommand() {
    // The text is kept in a static, so the c_str handed to the Command stays valid for the rest of
    // the program.
    static const std::string details =
        "  --case ID            the birth and events of a stored case (with --db FILE another\n"
        "                       store)\n" +
        std::string(kBirthOptionsHelp) +
        "  --from Y, --to Y     the display years shown (no year 0, -1 is 1 BC; from the birth\n"
        "                       year to ten years after this one by default)\n"
        "  --out FILE           also draw the timeline: .png, .bmp, .jpg, .svg or .pdf\n"
        "  --settings FILE      chart settings to use instead of dat/set.ini\n"
        "  The periods are the childhood limit (童限) and running limits (行限) by palace, the "
        "small\n"
        "  limits (小限) by branch, the luck cycles (大运) and the year pillars (流年), each with\n"
        "  its start and end on the Beijing clock.\n";
    return {"timeline",
            "--case ID | --date \"YYYY-MM-DD HH:MM\" [birth options] [--from Y] [--to Y] "
            "[--out FILE] [--settings FILE]",
            "the life's timeline: limits, small limits, luck cycles, year pillars and events "
            "over the years, drawn with --out",
            TimelineOptions(),
            RunTimeline,
            details.c_str()};
}

}  // namespace tavrel::cli
