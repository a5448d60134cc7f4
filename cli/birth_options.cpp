/*
 * Turns a command's birth options into a TChartRequest: DefaultBirthRequest gives the starting
 * entry, and ApplyBirthOptions overwrites each field whose option is given. A malformed or
 * conflicting value is refused with a problem text that names the flag. Every look-up goes through
 * BirthArguments, which puts the prefix before the option name, so a second person's options
 * (--with-date …) are read by the same code. BirthOptionSpecs gives the parser the matching option
 * list. ApplyBirthOptions applies the fixed zone before the named-zone checks, then the
 * coordinates, then the place text, whose look-up is left to the caller.
 */
#include "birth_options.h"

#include <charconv>
#include <cmath>
#include <iterator>
#include <map>

#include "astronomy/zone_rules.h"
#include "calendar/display_date.h"
#include "places/coordinate_notation.h"
#include "places/time_zones.h"
#include "platform/number_text.h"
#include "records/case_names.h"

namespace tavrel::cli {

namespace {

constexpr std::int16_t kUnknownProvince = 34;
// Order counts: BirthOptionSpecs pairs each prefixed name with the entry of the same index here.
constexpr OptionSpec kBirthOptions[] = {
    {"name", true},  {"male", false}, {"female", false}, {"date", true}, {"lunar", false},
    {"leap", false}, {"zone", true},  {"lon", true},     {"lat", true},  {"place", true},
    {"tz", true},    {"dst", true},   {"country", true}};

// Accepts an optional leading '+', which from_chars does not, and only text read to its end as a
// finite number. For example "+120.5" gives 120.5, while "120:30" stops at ':' and fails, so it
// goes to the degrees:minutes reader. On failure value is left as it was.
bool ParseDecimalDegrees(std::string_view text, float& value) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    double parsed = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() ||
        !std::isfinite(parsed)) {
        return false;
    }
    value = static_cast<float>(parsed);
    return true;
}

// Longitude and latitude, each as decimal degrees or in the window's degrees:minutes notation;
// an option not given keeps the request's value. Both notations obey the window's bounds.
bool ApplyCoordinates(const BirthArguments& args, TChartRequest& request, std::string& problem) {
    const auto lon = args.Value("lon");
    const auto lat = args.Value("lat");
    if (!lon && !lat) return true;
    // Both flags are named in any problem, with the prefix, as in "--with-lon/--with-lat: ".
    const std::string flags = args.Flag("lon") + "/" + args.Flag("lat") + ": ";
    // Starting from the request's values lets an option that is not given keep its value.
    float longitude = request.longitude;
    float latitude = request.latitude;
    const bool lonDecimal = lon && ParseDecimalDegrees(*lon, longitude);
    const bool latDecimal = lat && ParseDecimalDegrees(*lat, latitude);
    if ((lon && !lonDecimal) || (lat && !latDecimal)) {
        // ReadCoordinates takes both texts, so the side that was decimal or not given is passed as
        // the window's text of its current value, and only the other side's reading is taken.
        const CoordinateTexts shown = ShowCoordinates(longitude, latitude);
        const CoordinateReading reading =
            ReadCoordinates(lon && !lonDecimal ? *lon : shown.longitude,
                            lat && !latDecimal ? *lat : shown.latitude);
        if (!reading.ok) {
            problem = flags + reading.message;
            return false;
        }
        if (lon && !lonDecimal) longitude = reading.longitude;
        if (lat && !latDecimal) latitude = reading.latitude;
    }
    // Both notations meet this one range check: a decimal "200" passes parsing and is refused
    // here.
    if (!CoordinatesInRange(longitude, latitude)) {
        problem = flags + std::string(kCoordinateRangeMessage);
        return false;
    }
    // The request changes only when everything has passed.
    request.longitude = longitude;
    request.latitude = latitude;
    return true;
}

// --tz names a zone of the tz database and --dst settles a repeated hour; --zone and --tz each
// say how the clock is read, so they exclude each other.
bool ApplyNamedZone(const BirthArguments& args, TChartRequest& request, std::string& problem) {
    // A country narrows the look-up of --place; where no place is looked up it would be lost.
    if (args.Has("country") && (!args.Has("place") || args.Has("lon") || args.Has("lat"))) {
        problem = args.Flag("country") + " narrows the look-up of " + args.Flag("place") +
                  " (without --lon/--lat)";
        return false;
    }
    if (const auto tz = args.Value("tz")) {
        if (args.Has("zone")) {
            problem = args.Flag("zone") + " and " + args.Flag("tz") + " exclude each other";
            return false;
        }
        if (!KnownZone(*tz)) {
            problem = args.Flag("tz") + ": the tz database has no zone \"" + *tz +
                      "\" (names such as Asia/Shanghai, Europe/London)";
            return false;
        }
        // Only tz is set here; the fixed zone code stays as it is.
        request.tz = *tz;
    }
    if (const auto dst = args.Value("dst")) {
        if (*dst != "yes" && *dst != "no") {
            problem = args.Flag("dst") + " wants yes (summer time) or no (standard time)";
            return false;
        }
        // A fixed zone has no summer time: the choice would be dropped without a word.
        const bool placeZone = args.Has("place") && !args.Has("lon") && !args.Has("lat");
        // Accepted with --tz, or with a --place that ResolvePlaceOption will look up and whose
        // zone it then puts into tz. Any --zone refuses it.
        if (args.Has("zone") || (!args.Has("tz") && !placeZone)) {
            problem = args.Flag("dst") + " settles a repeated hour of a named zone: give " +
                      args.Flag("tz") + " NAME, or " + args.Flag("place") +
                      " (without --lon/--lat) whose zone then applies";
            return false;
        }
        request.repeatedHour = *dst == "yes" ? RepeatedHour::kSummer : RepeatedHour::kStandard;
    }
    return true;
}

bool ParseDate(std::string_view text, const std::string& flag, TChartRequest& request,
               std::string& problem) {
    // Refused when unreadable, and also when seconds were typed.
    const std::optional<TypedMoment> typed = ReadDisplayMoment(text);
    if (!typed || typed->seconds) {
        problem = flag +
                  " wants \"YYYY-MM-DD HH:MM\" with a display year from -4713 to 9999 "
                  "(no year 0, -1 is 1 BC), e.g. \"1980-05-06 12:30\"";
        return false;
    }
    const TDateRec date = typed->Minute();
    request.year = date.year;
    request.month = date.month;
    request.day = date.day;
    request.hour = date.hour;
    request.minute = date.minute;
    return true;
}

}  // namespace

const char* const kBirthOptionsHelp =
    "birth options:\n"
    "  --name NAME          the person's name, at most 10 Chinese characters (default 甲)\n"
    "  --male | --female    default male\n"
    "  --date \"YYYY-MM-DD HH:MM\"\n"
    "                       birth date and clock time of the zone, display years -4713 … 9999\n"
    "                       (no year 0, -1 is 1 BC)\n"
    "  --lunar              the date is a lunar date (month and day of the lunar calendar)\n"
    "  --leap               the lunar month is the leap month (with --lunar)\n"
    "  --zone CODE          fixed zone of the clock: 0 UTC, 1..12 east, 13..23 west 1..11\n"
    "                       hours, no summer time (default 8, Beijing time)\n"
    "  --tz NAME            IANA zone of the clock (\"Asia/Shanghai\", \"America/New_York\"):\n"
    "                       its offset and summer time at that date apply\n"
    "  --dst yes|no         for a clock time that happened twice when summer time ended: the\n"
    "                       first (summer time, yes) or the second (standard time, no) of\n"
    "                       the --tz zone, or of the --place zone; refused with --zone\n"
    "  --lon D:M --lat D:M  birth place, degrees:minutes or decimal degrees, east and north\n"
    "                       positive, inside -180 … 180 and -90 … 90 (default 120:0 and 30:0)\n"
    "  --place TEXT         place name as shown with the chart; without --lon/--lat it is\n"
    "                       looked up among the Chinese and the world places (\"浙江省杭州\",\n"
    "                       \"纽约\", \"伦敦,加拿大\"); without --zone or --tz the place's IANA\n"
    "                       zone applies. A name several countries share alike is refused\n"
    "                       with the candidates (exit 2) until a country is given\n"
    "  --country CODE|NAME  the country of --place (\"CA\", \"加拿大\", \"Canada\")\n";

// The key as Arguments stores it, without dashes: prefix "with-" and option "date" give
// "with-date".
std::string BirthArguments::Name(std::string_view option) const {
    return std::string(prefix) + std::string(option);
}

std::string BirthArguments::Flag(std::string_view option) const { return "--" + Name(option); }

bool BirthArguments::Has(std::string_view option) const { return args.Has(Name(option)); }

std::optional<std::string> BirthArguments::Value(std::string_view option) const {
    return args.Value(Name(option));
}

// With no prefix the static array serves as it is; otherwise the prefixed names are built once per
// prefix and reused by later calls.
std::vector<OptionSpec> BirthOptionSpecs(std::string_view prefix) {
    if (prefix.empty()) return {std::begin(kBirthOptions), std::end(kBirthOptions)};
    // OptionSpec points at its name, so the prefixed names are kept for the run.
    static std::map<std::string, std::vector<std::string>, std::less<>> names;
    auto found = names.find(prefix);
    if (found == names.end()) {
        std::vector<std::string> list;
        for (const OptionSpec& option : kBirthOptions) {
            list.push_back(std::string(prefix) + option.name);
        }
        found = names.emplace(std::string(prefix), std::move(list)).first;
    }
    std::vector<OptionSpec> specs;
    for (std::size_t i = 0; i < std::size(kBirthOptions); ++i) {
        // These pointers stay valid: map nodes do not move on later inserts, and no list is
        // changed once it is made.
        specs.push_back({found->second[i].c_str(), kBirthOptions[i].takesValue});
    }
    return specs;
}

bool HasBirthOption(const Arguments& args, std::string_view prefix) {
    // Goes through BirthArguments, so each option's prefixed name is checked; a flag counts as
    // much as a valued option.
    const BirthArguments birth{args, prefix};
    for (const OptionSpec& option : kBirthOptions) {
        if (birth.Has(option.name)) return true;
    }
    return false;
}

TChartRequest DefaultBirthRequest() {
    TChartRequest request;
    request.name = "甲";
    request.year = 1900;
    request.month = 1;
    request.day = 1;
    request.zone = 8;
    request.isMale = 1;
    request.provinceIndex = kUnknownProvince;
    request.longitude = 120;
    request.latitude = 30;
    return request;
}

std::string CastRefusal(std::string error) {
    // A prefix match, so the engine's message may go on after the shared text; any other error is
    // returned unchanged.
    if (error.starts_with(kRepeatedClockMessage)) {
        error += "（--dst yes 为夏令时，--dst no 为标准时）";
    }
    return error;
}

bool ApplyBirthOptions(const BirthArguments& args, TChartRequest& request, std::string& problem) {
    if (const auto name = args.Value("name")) {
        request.name = *name;
        // Cleaning follows the copy, so the stored name can differ from the typed one.
        CleanName(request.name, kNameCharacters);
    }
    // Both given is refused before either is applied.
    if (args.Has("male") && args.Has("female")) {
        problem = args.Flag("male") + " and " + args.Flag("female") + " exclude each other";
        return false;
    }
    if (args.Has("male")) request.isMale = 1;
    if (args.Has("female")) request.isMale = 0;
    if (const auto date = args.Value("date")) {
        if (!ParseDate(*date, args.Flag("date"), request, problem)) return false;
    }
    // A new date says afresh whether it is lunar; without one the flags are added to the date
    // already there.
    if (args.Has("date")) {
        request.isLunar = args.Has("lunar") ? 1 : 0;
        request.isLeapMonth = args.Has("leap") ? 1 : 0;
    } else {
        if (args.Has("lunar")) request.isLunar = 1;
        if (args.Has("leap")) request.isLeapMonth = 1;
    }
    // Checked after both branches. --leap alone on a request already lunar passes, while --date
    // "…" --leap without --lunar sets isLunar 0 and isLeapMonth 1 and is refused.
    if (request.isLeapMonth != 0 && request.isLunar == 0) {
        problem = args.Flag("leap") + " is for lunar dates (" + args.Flag("lunar") + ")";
        return false;
    }
    if (const auto zone = args.Value("zone")) {
        // A text that is not a whole number reads as -1 and meets the same refusal as a code out
        // of range.
        const int code = ReadWholeInteger(*zone).value_or(-1);
        if (code < 0 || code >= kTimeZoneCount) {
            problem = args.Flag("zone") +
                      " wants a zone code 0..23 (0 UTC, 1..12 east, 13..23 west 1..11 h)";
            return false;
        }
        request.zone = static_cast<std::uint8_t>(code);
        // A fixed code replaces any zone name held before; ApplyNamedZone, which runs next,
        // refuses --tz together with --zone.
        request.tz.clear();
    }
    if (!ApplyNamedZone(args, request, problem)) return false;
    if (!ApplyCoordinates(args, request, problem)) return false;
    // Only the text is kept here; ResolvePlaceOption, when it finds the place, replaces it with
    // the found place's text. An empty text is stored without cleaning.
    if (const auto place = args.Value("place")) {
        request.placeText = *place;
        if (!request.placeText.empty()) CleanName(request.placeText, kPlaceCharacters);
    }
    return true;
}

}  // namespace tavrel::cli
