#pragma once

#include <optional>
#include <string>
#include <vector>

#include "chart/zx_china.h"
#include "command.h"

namespace tavrel::cli {

// The options naming the second person of a pair chart: the birth options with the prefix
// "with-" (--with-date …), or --with-case ID with --db FILE.
std::vector<OptionSpec> SecondPersonOptionSpecs();
extern const char* const kSecondPersonHelp;

// True when any second-person option is given.
bool HasSecondPerson(const Arguments& args);

// The second person's entry: the case --with-case names in the store (the one db uses), or the
// with- options on the defaults of a birth entry, its place looked up as --place is. On a
// problem the exit status of the printed message.
std::optional<int> ReadSecondPerson(CommandContext& context, const Command& command,
                                    TChartRequest& second);

// Casts the second person on an engine of its own with the first chart's settings and places it
// on `chart` as its pair chart; false with the message.
bool CastPairFor(const TChartRequest& second, CZxChina& chart, std::string& error);

}  // namespace tavrel::cli
