/*
 * Implements find-pillars: reads the year pillar, the month branch, the day pillar and the hour
 * branch from four positional words into a PillarChoice, lets MPillarSearch find the earliest
 * moment with them from a start year on, and with --cast casts that moment as a natal chart. Stems
 * and branches are looked up in name tables shifted by one, so that list index 0 is 甲 or 子. The
 * search result goes out as JSON and text. A failed cast still prints the search result but ends
 * with kExitFailed.
 */
#include "commands/find_pillars_command.h"

#include <optional>
#include <string>
#include <string_view>

#include "birth_options.h"
#include "calendar/calendar_names.h"
#include "calendar/display_date.h"
#include "commands/cast_command.h"
#include "pillars/pillar_search.h"

namespace tavrel::cli {

namespace {

// The list index (甲 = 0 … 癸 = 9) of a stem name.
std::optional<int> StemListIndex(std::string_view name) {
    // List index k reads table entry (k + 1) % 10, so 癸 at list index 9 is table entry 0.
    for (int k = 0; k < 10; ++k) {
        if (STEM_NAME[static_cast<size_t>((k + 1) % 10)] == name) return k;
    }
    return {};
}

// The list index (子 = 0 … 亥 = 11) of a branch name.
std::optional<int> BranchListIndex(std::string_view name) {
    // As with stems: 亥 at list index 11 is table entry 0.
    for (int k = 0; k < 12; ++k) {
        if (BRANCH_NAME[static_cast<size_t>((k + 1) % 12)] == name) return k;
    }
    return {};
}

// A pillar written as stem and branch, e.g. 甲子 (each name is one three-byte character).
bool ReadPillarName(std::string_view text, int& stem, int& branch) {
    // Two UTF-8 characters of three bytes each: "甲子" passes, while "甲 子" or a single name fails on
    // length.
    if (text.size() != 6) return false;
    const auto s = StemListIndex(text.substr(0, 3));
    const auto b = BranchListIndex(text.substr(3));
    if (!s || !b) return false;
    stem = *s;
    branch = *b;
    return true;
}

std::string WithNewlines(const std::string& text) {
    std::string out;
    // Drops carriage returns and keeps the newlines of the search's result text.
    for (char c : text) {
        if (c != '\r') out += c;
    }
    return out;
}

int RunFindPillars(CommandContext& context) {
    const auto& words = context.args.Positionals();
    PillarChoice choice;
    std::optional<int> monthBranch;
    std::optional<int> hourBranch;
    // The branch lookups are assigned inside the test; any failure, in any of the four words,
    // gives the same usage message.
    if (words.size() != 4 || !ReadPillarName(words[0], choice.yearStem, choice.yearBranch) ||
        !(monthBranch = BranchListIndex(words[1])) ||
        !ReadPillarName(words[2], choice.dayStem, choice.dayBranch) ||
        !(hourBranch = BranchListIndex(words[3]))) {
        return UsageError(context, FindPillarsCommand(),
                          "give the year pillar, the month branch, the day pillar and the hour "
                          "branch, e.g. 甲子 寅 甲子 子");
    }
    choice.monthBranch = *monthBranch;
    choice.hourBranch = *hourBranch;

    MPillarSearch search;
    // The --from text, 1950 if absent, is parsed by ReadPillars, whose lastError explains a
    // rejection.
    if (!search.ReadPillars(context.args.Value("from").value_or("1950"), choice)) {
        return Fail(context, search.lastError);
    }
    const bool found = search.PillarSearch();
    Json document = Json::MakeObject();
    document.Set("found", found)
        .Set("moment", found ? Json(FormatDisplayMinute(search.foundMoment)) : Json())
        .Set("text", search.resultText);
    std::string text = WithNewlines(search.resultText);
    if (!found) return Succeed(context, document, text);
    // The hand-over is a man's unless --female is given.
    const PillarHandOver handOver = search.HandOver(!context.args.Has("female"));
    document.Set("male", handOver.male);
    if (!context.args.Has("cast")) return Succeed(context, document, text);

    // The found moment goes to the chart as the main window hands it over: a solar birth in
    // Beijing time at the default place.
    TChartRequest request = DefaultBirthRequest();
    // The hand-over carries a display year, which is turned back into the calendar year the
    // request stores.
    request.year = static_cast<std::int16_t>(CalendarYearOf(handOver.displayYear));
    request.month = static_cast<std::int16_t>(handOver.month);
    request.day = static_cast<std::int16_t>(handOver.day);
    request.hour = static_cast<std::int16_t>(handOver.hour);
    request.minute = static_cast<std::int16_t>(handOver.minute);
    request.isMale = handOver.male ? 1 : 0;
    Json chart;
    ShownText chartText;
    std::string error;
    // On a failed cast the error goes under "cast" and to err, the search result is still printed,
    // and the command exits failed instead of through Succeed.
    if (!CastChart(context, request, chart, chartText, error)) {
        document.Set("cast", Json::MakeObject().Set("error", error));
        context.err << Shown(error) << '\n';
        if (context.json)
            context.out << document.Dump() << '\n';
        else
            context.out << Shown(text);
        return kExitFailed;
    }
    document.Set("cast", std::move(chart));
    return Succeed(context, document, text + "\n" + chartText);
}

}  // namespace

Command FindPillarsCommand() {
    // --from takes a value; --female and --cast are plain flags.
    return {"find-pillars",
            "YEAR MONTH DAY HOUR [--from Y] [--female] [--cast]",
            "the earliest moment from a start year on with the given four pillars",
            {{"from", true}, {"female", false}, {"cast", false}},
            RunFindPillars,
            "  YEAR and DAY are pillars such as 甲子, MONTH and HOUR branches such as 寅.\n"
            "  --from Y is the display year the search starts in (1950).\n"
            "  --female marks the hand-over to a chart as a woman's.\n"
            "  --cast casts the found moment (Beijing time, default place) as the natal chart.\n"};
}

}  // namespace tavrel::cli
