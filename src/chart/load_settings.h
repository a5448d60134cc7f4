#pragma once

#include <string>

#include "chart/chart_settings.h"
#include "chart/xiang_definitions.h"
#include "platform/ini_file.h"

namespace tavrel {

// Everything in dat/set.ini that changes a cast: the chart settings and the aspect definitions.
// One value is read per operation and handed to every cast of it, so an operation over many
// casts works under one set of settings, whatever happens to the file meanwhile.
struct TChartConfiguration {
    TChartSettings settings;
    TXiangRelate aspects;
};

// Section `tavrel`, then the aspect definitions; nothing is written. Never fails: a missing or
// unreadable file gives the defaults.
TChartConfiguration LoadSettings(const IniFile& ini);
// The same for the file at `path`, read once: a file being rewritten meanwhile is seen whole, as
// it was or as it became.
TChartConfiguration LoadSettingsFile(const std::string& path);
// The defaults, as a missing file gives them.
TChartConfiguration DefaultChartConfiguration();

}  // namespace tavrel
