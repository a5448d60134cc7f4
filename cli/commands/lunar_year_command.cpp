/*
 * Builds the lunar-year command. It walks every day of the given year, converts each day to the
 * lunar calendar, and lists the days that open a lunar month, as JSON and as lines of text.
 */
#include "commands/lunar_year_command.h"

#include <optional>
#include <string>

#include "calendar/calendar_names.h"
#include "calendar/display_date.h"
#include "calendar/lunar_calendar.h"

namespace tavrel::cli {

namespace {

int RunLunarYear(CommandContext& context) {
    const auto& words = context.args.Positionals();
    // Exactly one positional word is accepted; any other count, or a year ReadDisplayYear rejects,
    // falls through to the usage error.
    const std::optional<int> year = words.size() == 1 ? ReadDisplayYear(words[0]) : std::nullopt;
    if (!year) return UsageError(context, LunarYearCommand(), "give one year, -4713 … 9999, not 0");

    MYiDateEx calendar;
    Json months = Json::MakeArray();
    std::string text;
    // The walk starts at 1 January, 12:00; the year fits int16_t because the accepted range ends
    // at 9999.
    TDateRec day{static_cast<int16_t>(*year), 1, 1, 12, 0};
    // NextDay advances the record in place, so the loop stops on the first day of the following
    // year.
    for (; day.year == *year; MYiDateEx::NextDay(day)) {
        TDateRec lunar{};
        bool leap = false;
        int length = 0;
        calendar.SolarToLunarEx(day, lunar, leap, length);
        // Only the first day of a lunar month makes an entry. A month begun in the previous
        // December is left out, while one begun on 1 January is kept.
        if (lunar.day != 1) continue;
        months.Push(Json::MakeObject()
                        .Set("first_day", FormatDisplayDate(day))
                        .Set("month", lunar.month)
                        .Set("leap", leap)
                        .Set("length", length));
        text += FormatDisplayDate(day) + "  " + LunarMonthName(lunar.month, leap) + "  " +
                std::to_string(length) + "\n";
    }
    Json document = Json::MakeObject();
    document.Set("year", DisplayYearOf(*year)).Set("months", std::move(months));
    return Succeed(context, document, text);
}

}  // namespace

Command LunarYearCommand() {
    return {"lunar-year",
            "Y",
            "the lunar months beginning in year Y: first day, month, leap flag and length",
            {},
            RunLunarYear};
}

}  // namespace tavrel::cli
