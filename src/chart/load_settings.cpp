/*
 * Builds a TChartConfiguration from an IniFile, from the bytes of a settings file, or from an
 * empty file in which every key is missing, so that the last gives the defaults.
 */
#include "chart/load_settings.h"

#include "platform/file_util.h"

namespace tavrel {

TChartConfiguration LoadSettings(const IniFile& ini) {
    TChartConfiguration configuration{};
    configuration.settings = ReadChartSettings(ini);
    configuration.aspects = LoadAspectDefinitions(ini);
    return configuration;
}

TChartConfiguration LoadSettingsFile(const std::string& path) {
    return LoadSettings(IniFile(path, ReadSettledFileBytes(path).value_or(std::string())));
}

TChartConfiguration DefaultChartConfiguration() { return LoadSettings(IniFile("", "")); }

}  // namespace tavrel
