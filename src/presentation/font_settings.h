#pragma once

#include <string_view>

#include "platform/ini_file.h"

namespace tavrel {

// The sizes of the chart's and the forms' texts, kept in dat/set.ini beside the chart settings
// but no part of a cast.
inline constexpr std::string_view kChartFontSection = "chart";
inline constexpr std::string_view kFormFontSection = "set";

// Section `chart`, key `fontSize`: the chart font size in points, default 12.
inline constexpr int kDefaultChartFontSize = 12;
int ReadChartFontSize(const IniFile& ini);
bool WriteChartFontSize(IniFile& ini, int points);

// Section `set`: the form font adjustment.
struct TFormFontSettings {
    int iFontSizeVar = 0;
    bool bChangeMenuSize = false;

    friend bool operator==(const TFormFontSettings&, const TFormFontSettings&) = default;
};
TFormFontSettings ReadFormFontSettings(const IniFile& ini);
bool WriteFormFontSettings(IniFile& ini, const TFormFontSettings& settings);

}  // namespace tavrel
