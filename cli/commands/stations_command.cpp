/*
 * Lists the moments a planet begins and ends retrograde motion, starting from a given date.
 * RunStations checks the three options, then steps a time value, in Julian centuries from J2000,
 * through successive synodic cycles. For each cycle it asks StationTime for the begin and end
 * stations, collecting them into a JSON array and a text table until the requested count is
 * reached. StationsCommand binds the name, usage and options to RunStations.
 */
#include "commands/stations_command.h"

#include <cstdio>
#include <string>

#include "astronomy/constants.h"
#include "astronomy/delta_t.h"
#include "astronomy/stations.h"
#include "beijing_text.h"
#include "platform/number_text.h"
#include "platform/string_util.h"

namespace tavrel::cli {

namespace {

// Index 0 is empty so that a planet's position here is the body number StationTime and
// SYNODIC_DAYS take: 1 for mercury through 7 for neptune.
constexpr const char* kPlanets[8] = {"",        "mercury", "venus",  "mars",
                                     "jupiter", "saturn",  "uranus", "neptune"};
constexpr int kMaxCount = 1000;

// Matching ignores case and starts at 1, so 0 is free to mean "no such planet", which the caller
// reports.
int PlanetNumber(std::string_view name) {
    for (int b = 1; b <= 7; ++b) {
        if (EqualsIgnoreCase(name, kPlanets[b])) return b;
    }
    return 0;
}

int RunStations(CommandContext& context) {
    const std::optional<std::string> planet = context.args.Value("planet");
    const std::optional<std::string> from = context.args.Value("from");
    const std::optional<std::string> count = context.args.Value("count");
    if (!planet || !from || !count || !context.args.Positionals().empty()) {
        return UsageError(context, StationsCommand(), "give --planet, --from and --count");
    }
    const int body = PlanetNumber(*planet);
    if (body == 0) {
        return UsageError(context, StationsCommand(),
                          "'" + *planet + "' is not one of mercury … neptune");
    }
    const std::optional<TypedMoment> fromDate = ReadDisplayDate(*from);
    if (!fromDate || !DayExists(*fromDate)) {
        return UsageError(context, StationsCommand(), "'" + *from + "' is not a date YYYY-MM-DD");
    }
    const double start = JdOfDateTimeSec(fromDate->value);
    // A count that is not a whole number reads as 0 and so falls into the same range error as 0 or
    // 1001.
    const int wanted = ReadWholeInteger(*count).value_or(0);
    if (wanted < 1 || wanted > kMaxCount) {
        return UsageError(context, StationsCommand(),
                          "'" + *count + "' is not a count from 1 to " + std::to_string(kMaxCount));
    }

    // From the conjunction a period before the date on, since the retrograde arc around the
    // nearest one may already have begun; stations before the date (Beijing midnight) are skipped.
    const double period = SYNODIC_DAYS[body] / 36525.0;
    // Centuries since J2000 (JD 2451545), one synodic period early: for a date at JD 2451545 and a
    // 730-day period, t starts at 0 − 730/36525 ≈ −0.02.
    double t = (start - 2451545) / 36525 - period;
    Json stations = Json::MakeArray();
    std::string text = std::string("stations of ") + kPlanets[body] + " (TT Julian day, Beijing)\n";
    int found = 0;
    while (found < wanted) {
        const double begins = StationTime(body, t, StationKind::kBegins);
        const double ends = StationTime(body, t, StationKind::kEnds);
        // The next search starts one period after this arc's begin station, so each pass moves on
        // to the following retrograde arc.
        t = begins + period;
        for (const auto& [kind, station] : {std::pair{"begin", begins}, std::pair{"end", ends}}) {
            // Centuries are turned back into a TT Julian day; the Beijing value subtracts delta T
            // (taken in days since J2000) and adds the Beijing offset.
            const double jdTt = station * 36525 + 2451545;
            const double jdBeijing = jdTt - DeltaT(station * 36525) + BEIJING_OFFSET;
            // Stations before the start date are skipped. Once the count is reached, the end
            // station of the last arc is dropped too, so exactly `wanted` entries are listed.
            if (jdBeijing < start || found == wanted) continue;
            ++found;
            stations.Push(Json::MakeObject()
                              .Set("kind", kind)
                              .Set("jd_tt", jdTt)
                              .Set("beijing", FormatSeconds(jdBeijing)));
            char line[96];
            // The kind is padded to six columns so the JD values of "begin" and "end" rows line
            // up.
            std::snprintf(line, sizeof line, "%-6s JD %.6f  ", kind, jdTt);
            text += line + FormatSeconds(jdBeijing) + "\n";
        }
    }
    Json document = Json::MakeObject();
    document.Set("planet", kPlanets[body]).Set("stations", stations);
    return Succeed(context, document, text);
}

}  // namespace

Command StationsCommand() {
    return {"stations",
            "--planet mercury|venus|mars|jupiter|saturn|uranus|neptune --from YYYY-MM-DD --count N",
            "instants at which a planet begins and ends retrograde motion (TT and Beijing time)",
            {{"planet", true}, {"from", true}, {"count", true}},
            RunStations};
}

}  // namespace tavrel::cli
