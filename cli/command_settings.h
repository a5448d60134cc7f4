#pragma once

#include <string>

#include "chart/load_settings.h"
#include "command.h"

namespace tavrel::cli {

// The chart settings file a command works under: --settings FILE, else dat/set.ini.
std::string SettingsPathOf(const CommandContext& context);

// What that file holds for the command, read once when first asked for: every cast of the
// command, and the key an index records, come from this one value.
struct TCommandSettings {
    TChartConfiguration configuration;
    int chartFontSize;  // section `chart`, the size the charts are drawn at
};
const TCommandSettings& CommandSettings(const CommandContext& context);

}  // namespace tavrel::cli
