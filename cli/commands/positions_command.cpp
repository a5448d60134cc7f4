/*
 * Implements the positions command. It reads one instant from --ut and treats it as UT, or as TT
 * with --tt, then derives the other time scale with DeltaT. It prints the apparent ecliptic
 * longitude and latitude of each body in kBodies as JSON members and as aligned text rows.
 */
#include "commands/positions_command.h"

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "astronomy/apparent_position.h"
#include "astronomy/delta_t.h"
#include "calendar/display_date.h"

namespace tavrel::cli {

namespace {

struct Body {
    const char* key;
    int number;  // ApparentPosition's body number
};

// The table's order is the order of the JSON members and the text rows; the planets use
// ApparentPosition's numbers 1 to 8.
constexpr Body kBodies[] = {{"sun", BODY_SUN}, {"moon", BODY_MOON}, {"mercury", 1}, {"venus", 2},
                            {"mars", 3},       {"jupiter", 4},      {"saturn", 5},  {"uranus", 6},
                            {"neptune", 7},    {"pluto", 8}};

std::string FormatDegrees(double degrees) {
    char buffer[64];
    // Eleven characters wide with six decimals, so each column lines up; for example 12.5 becomes
    // "  12.500000".
    std::snprintf(buffer, sizeof buffer, "%11.6f", degrees);
    return buffer;
}

int RunPositions(CommandContext& context) {
    const std::optional<std::string> ut = context.args.Value("ut");
    if (!ut || !context.args.Positionals().empty()) {
        return UsageError(context, PositionsCommand(), "give the instant with --ut");
    }
    const std::optional<TypedMoment> moment = ReadDisplayMoment(*ut);
    if (!moment || !DayExists(*moment)) {
        return UsageError(context, PositionsCommand(),
                          "'" + *ut + "' is not a date and time YYYY-MM-DD HH:MM[:SS]");
    }
    const bool givenInTt = context.args.Has("tt");
    // An astronomical instant: a time typed to the minute is that minute's start.
    const double jd = JdOfDateTimeSec(moment->value);
    double jdUt = jd;
    double jdTt = jd;
    if (givenInTt) {
        // DeltaT takes days from JD 2451545 and returns days. When TT is given, it is evaluated at
        // the TT instant to step back to UT.
        jdUt = jdTt - DeltaT(jdTt - 2451545);
    } else {
        jdTt = jdUt + DeltaT(jdUt - 2451545);
    }
    // The difference in days times 86400 gives seconds; for example, a difference of 0.0008 days
    // is 69.12 s.
    const double deltaTSeconds = (jdTt - jdUt) * 86400;

    Json document = Json::MakeObject();
    document.Set("jd_ut", jdUt).Set("jd_tt", jdTt).Set("delta_t_s", deltaTSeconds);
    char header[160];
    std::snprintf(header, sizeof header, "JD %.6f UT, %.6f TT (delta T %.2f s)\n", jdUt, jdTt,
                  deltaTSeconds);
    std::string text = header;
    text += "body        longitude     latitude\n";
    // One instant, built from UT days past the same epoch, serves every body.
    const ApparentInstant instant = ApparentInstantOf(jdUt - 2451545);
    for (const Body& body : kBodies) {
        double lon = 0;
        double lat = 0;
        ApparentPosition(body.number, instant, lon, lat);
        document.Set(body.key, Json::MakeObject().Set("lon", lon).Set("lat", lat));
        std::string name = body.key;
        // Pads the key to nine characters so the numbers start in one column.
        name.resize(9, ' ');
        text += name + FormatDegrees(lon) + "  " + FormatDegrees(lat) + "\n";
    }
    return Succeed(context, document, text);
}

}  // namespace

Command PositionsCommand() {
    return {"positions",
            "--ut \"YYYY-MM-DD HH:MM[:SS]\" [--tt]",
            "apparent ecliptic longitude and latitude of date (degrees) of the Sun, the Moon and "
            "the planets; --tt reads the time as TT instead of UT",
            {{"ut", true}, {"tt", false}},
            RunPositions};
}

}  // namespace tavrel::cli
