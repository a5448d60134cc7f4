/*
 * Prints the solar terms of one year with their Beijing times. RunTerms reads the single
 * positional year and asks the lunar calendar for that year's term list. It writes each term's
 * name, index and minute both as JSON and as a line of text.
 */
#include "commands/terms_command.h"

#include <optional>
#include <string>

#include "calendar/calendar_names.h"
#include "calendar/display_date.h"
#include "calendar/lunar_calendar.h"

namespace tavrel::cli {

namespace {

int RunTerms(CommandContext& context) {
    const auto& words = context.args.Positionals();
    // Anything but exactly one word, or a word that is not a valid display year, leaves no year
    // and so gives the usage error.
    const std::optional<int> year = words.size() == 1 ? ReadDisplayYear(words[0]) : std::nullopt;
    if (!year) return UsageError(context, TermsCommand(), "give one year, -4713 … 9999, not 0");

    MYiDateEx calendar;
    Json terms = Json::MakeArray();
    std::string text;
    for (const TermEntry& term : calendar.YearTerms(*year)) {
        if (term.date.year != *year) continue;  // the closing entry
        // The term's index picks its name from TERM_NAME and is also written out, so JSON readers
        // get both.
        const std::string name(TERM_NAME[static_cast<size_t>(term.index)]);
        terms.Push(Json::MakeObject()
                       .Set("name", name)
                       .Set("index", term.index)
                       .Set("time", FormatDisplayMinute(term.date)));
        text += name + "  " + FormatDisplayMinute(term.date) + "\n";
    }
    Json document = Json::MakeObject();
    // The year is given back in display form, the same numbering the user typed.
    document.Set("year", DisplayYearOf(*year)).Set("terms", std::move(terms));
    return Succeed(context, document, text);
}

}  // namespace

Command TermsCommand() {
    return {"terms", "Y", "the solar terms of year Y in Beijing time", {}, RunTerms};
}

}  // namespace tavrel::cli
