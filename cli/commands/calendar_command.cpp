/*
 * Builds one month of the perpetual calendar from a year, a month and an optional day and time,
 * and reports it both as JSON and as a text grid. RunCalendar checks the arguments into a
 * MonthRequest and lets MonthModel fill a MonthView. It can draw that view into an image file,
 * then walks the same view's cells, terms and pillars for both outputs. GridText and Pad lay the
 * cells out in fixed columns, counting each non-ASCII character as two.
 */
#include "commands/calendar_command.h"

#include <optional>
#include <string>
#include <string_view>

#include "calendar/calendar_names.h"
#include "calendar/display_date.h"
#include "calendar/month_view.h"
#include "gui_session.h"
#include "platform/number_text.h"
#include "presentation/month_grid.h"
#include "qt/drawing_output.h"

namespace tavrel::cli {

namespace {

// "HH:MM" with one- or two-digit hour and minute.
bool ReadTime(std::string_view text, MonthRequest& request) {
    // The colon must sit at index 1 or 2 with at most two characters after it, so "7:05" and
    // "23:59" pass this shape test while "123:00" and "7:005" fail before any number is read.
    const size_t colon = text.find(':');
    if (colon == std::string_view::npos || colon > 2 || text.size() - colon - 1 > 2) return false;
    const std::optional<int> hour = ReadWholeInteger(text.substr(0, colon));
    const std::optional<int> minute = ReadWholeInteger(text.substr(colon + 1));
    // The request is written only after both parts are in range, so a rejected time leaves the
    // earlier hour and minute untouched.
    if (!hour || !minute || *hour < 0 || *hour > 23 || *minute < 0 || *minute > 59) return false;
    request.hour = *hour;
    request.minute = *minute;
    return true;
}

// The calendar window draws its month in 宋体 of 12 pixels, 9 points.
constexpr int kGridFontSize = 9;

// Pads to a display width, not a byte count. Each ASCII byte counts one column and each UTF-8 lead
// byte two, while continuation bytes (10xxxxxx) add nothing. Text already at or past the width
// comes back unpadded.
std::string Pad(const std::string& text, size_t width) {
    size_t columns = 0;  // ASCII is one column, Chinese two
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            ++columns;
        } else if ((c & 0xC0) != 0x80) {
            columns += 2;
        }
    }
    return text + std::string(columns < width ? width - columns : 0, ' ');
}

// Week rows of cells "day lunar", a term's name after its day.
std::string GridText(const MonthView& view) {
    // Each cell is 22 columns: nine for the day text, so a bracketed chosen day such as "[15]"
    // still fits, and thirteen for the lunar text.
    constexpr size_t kUpperWidth = 9;
    constexpr size_t kWidth = 22;
    std::string text;
    for (int column = 0; column < 7; ++column) text += Pad(WeekHeaderText(column), kWidth);
    text += '\n';
    // Row starts at 1 because the header line has just been ended. The loops only move forward, so
    // cells must come in row order and, within a row, in column order.
    int row = 1;
    int column = 0;
    for (const MonthCell& cell : view.cells) {
        // A cell on a later row closes the current line and restarts at column 0. Columns before
        // the cell's own, as when a month starts mid-week, are filled with 22 blanks each.
        for (; row < cell.row; ++row, column = 0) text += '\n';
        for (; column < cell.column; ++column) text += std::string(kWidth, ' ');
        text +=
            Pad((cell.chosen ? "[" : "") + cell.upperText + (cell.chosen ? "]" : ""), kUpperWidth);
        text += Pad(cell.lowerText, kWidth - kUpperWidth);
        ++column;
    }
    return text + "\n";
}

int RunCalendar(CommandContext& context) {
    const auto& words = context.args.Positionals();
    // Anything but exactly two positional words leaves both values empty and ends in the usage
    // error below. Only the month is range-checked here.
    const std::optional<int> year = words.size() == 2 ? ReadWholeInteger(words[0]) : std::nullopt;
    const std::optional<int> month = words.size() == 2 ? ReadWholeInteger(words[1]) : std::nullopt;
    if (!year || !month || *month < 1 || *month > 12) {
        return UsageError(context, CalendarCommand(), "give a year and a month 1 … 12");
    }
    // Without --day and --time, the pillars are taken for day 1 at 12:00, as the help text states.
    MonthRequest request{*year, *month, 1, 12, 0};
    if (const auto day = context.args.Value("day")) {
        const std::optional<int> d = ReadWholeInteger(*day);
        // Any day from 1 to 31 passes here, whatever the month's length.
        if (!d || *d < 1 || *d > 31) {
            return UsageError(context, CalendarCommand(), "--day takes a day 1 … 31");
        }
        request.day = *d;
    }
    if (const auto time = context.args.Value("time"); time && !ReadTime(*time, request)) {
        return UsageError(context, CalendarCommand(), "--time takes HH:MM");
    }

    const std::optional<std::string> out = context.args.Value("out");
    std::optional<DrawingFormat> format;
    // The extension is checked before any calculation, so a bad --out fails before a month is
    // computed or drawn.
    if (out) {
        format = DrawingFormatOf(*out);
        if (!format) {
            return UsageError(context, CalendarCommand(),
                              "--out wants a .png, .bmp, .jpg, .svg or .pdf file");
        }
    }

    MonthModel model;
    MonthView view;
    if (!model.ShowMonth(request, view)) return Fail(context, model.lastError);
    if (out) {
        // The GUI side is started only when a file is to be drawn; the text and JSON outputs do
        // not need it.
        StartGui();
        std::string error;
        // SaveDrawing paints through the lambda on a canvas of kMonthGridSize, and its error text
        // becomes the command's failure message.
        if (!SaveDrawing(
                *out, *format, kMonthGridSize.width, kMonthGridSize.height,
                [&view](Canvas& canvas) { DrawMonthGrid(canvas, view, kGridFontSize); }, error)) {
            return Fail(context, error);
        }
    }

    Json days = Json::MakeArray();
    for (const MonthCell& cell : view.cells) {
        // Each cell's date is set at noon of the chosen year and month only to find its weekday.
        const TDateRec date{view.chosen.year, view.chosen.month, static_cast<int16_t>(cell.day), 12,
                            1};
        std::optional<std::string> term;
        // When several entries fall on the cell's day, the last one's name wins; a day with none
        // gets a JSON null term.
        for (const TermEntry& entry : view.monthTerms) {
            if (entry.date.day == cell.day)
                term = std::string(TERM_NAME[static_cast<size_t>(entry.index)]);
        }
        days.Push(Json::MakeObject()
                      .Set("day", cell.day)
                      .Set("weekday", WEEKDAY_NAME[static_cast<size_t>(MYiDateEx::Weekday(date))])
                      .Set("lunar", cell.lowerText)
                      .Set("term", term ? Json(*term) : Json()));
    }
    Json terms = Json::MakeArray();
    std::string termLines;
    for (const TermEntry& entry : view.monthTerms) {
        // Entries whose day is -100 are kept out of both the JSON term list and the text lines.
        if (entry.date.day == -100) continue;
        const std::string name(TERM_NAME[static_cast<size_t>(entry.index)]);
        terms.Push(Json::MakeObject()
                       .Set("name", name)
                       .Set("index", entry.index)
                       .Set("time", FormatDisplayMinute(entry.date)));
        termLines += name + "  " + FormatDisplayMinute(entry.date) + "\n";
    }
    // pillars[0] to pillars[3] are year, month, day and hour, the same order as the 年月日时 line of
    // the text below.
    Json pillars = Json::MakeObject()
                       .Set("year", CycleName(view.pillars[0]))
                       .Set("month", CycleName(view.pillars[1]))
                       .Set("day", CycleName(view.pillars[2]))
                       .Set("hour", CycleName(view.pillars[3]));
    Json document = Json::MakeObject();
    document.Set("year", request.displayYear)
        .Set("month", request.month)
        .Set("days", std::move(days))
        .Set("terms", std::move(terms))
        .Set("title", view.title)
        .Set("pillars", std::move(pillars));
    // The output path is added only when a drawing was saved, because a failed save has already
    // returned.
    if (out) document.Set("out", Json::Typed(*out));

    std::string text = view.caption + "\n" + view.title + "\n\n" + GridText(view) + "\n" +
                       termLines + "\n" + CycleName(view.pillars[0]) + "年 " +
                       CycleName(view.pillars[1]) + "月 " + CycleName(view.pillars[2]) + "日 " +
                       CycleName(view.pillars[3]) + "时\n";
    return Succeed(context, document, text);
}

}  // namespace

Command CalendarCommand() {
    return {"calendar",
            "Y M [--day D] [--time HH:MM] [--out FILE]",
            "the month of the perpetual calendar with lunar dates, terms and pillars",
            {{"day", true}, {"time", true}, {"out", true}},
            RunCalendar,
            "  Y is a display year (-4713 … 9999, no year 0; -1 is 1 BC), M the month.\n"
            "  --day D and --time HH:MM choose the moment of the pillars (day 1, 12:00).\n"
            "  --out FILE also draws the month grid of the calendar window (450 × 330) into a\n"
            "  .png, .bmp, .jpg, .svg or .pdf file.\n"};
}

}  // namespace tavrel::cli
