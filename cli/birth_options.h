#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "arguments.h"
#include "chart/chart_request.h"

namespace tavrel::cli {

// The options of a birth entry, shared by every command that takes one:
//   --name NAME   --male|--female   --date "YYYY-MM-DD HH:MM" (display years: -1 is 1 BC)
//   --lunar --leap   --zone CODE (0 UTC, 1..12 east, 13..23 west)   --tz NAME   --dst yes|no
//   --lon D:M --lat D:M
//   (or decimal degrees)   --place TEXT
// A prefix names the same options of another person: "with-" gives --with-date, --with-name ….
std::vector<OptionSpec> BirthOptionSpecs(std::string_view prefix = {});

// The options of one person among the arguments: those whose names start with the prefix.
struct BirthArguments {
    const Arguments& args;
    std::string_view prefix;

    std::string Name(std::string_view option) const;
    // "--" and the prefixed name, as problem texts quote it.
    std::string Flag(std::string_view option) const;
    bool Has(std::string_view option) const;
    std::optional<std::string> Value(std::string_view option) const;
};

// The lines that explain the birth options in a command's --help.
extern const char* const kBirthOptionsHelp;

// True when any birth option (of the prefix) is among the arguments.
bool HasBirthOption(const Arguments& args, std::string_view prefix = {});

// A birth entry before any option is applied: 甲, male, zone 8 (Beijing), 120° E 30° N, no
// place (province 34 is the place list's "未知地"), 1900-01-01 00:00.
TChartRequest DefaultBirthRequest();

// Sets the fields whose options are given and leaves the others; names and places are cleaned
// as the case store cleans them. False with a problem text when a value is malformed or out of
// range, or --leap is given for a solar date.
bool ApplyBirthOptions(const BirthArguments& args, TChartRequest& request, std::string& problem);
inline bool ApplyBirthOptions(const Arguments& args, TChartRequest& request, std::string& problem) {
    return ApplyBirthOptions(BirthArguments{args, {}}, request, problem);
}

// A cast's refusal as the command line says it: a repeated clock reading names --dst.
std::string CastRefusal(std::string error);

}  // namespace tavrel::cli
