/*
 * Reads and writes the chart settings of section `tavrel` one key per field, each key spelled as
 * its field, and derives two values from them. Reading starts from the declared defaults and keeps
 * a field's default whenever its stored integer falls outside that key's range. Writing stores
 * every field and reports whether any write failed.
 */
#include "chart/chart_settings.h"

namespace tavrel {

namespace {

// `fallback` when the stored value lies outside first..last.
int ReadChoice(const IniFile& ini, std::string_view key, int fallback, int first, int last) {
    // The fallback also goes to ReadInteger, so a missing key and an out-of-range value give the
    // same result: npos stored as 0, range 1..10, reads as 3.
    const int value = ini.ReadInteger(kChartSettingsSection, key, fallback);
    return value >= first && value <= last ? value : fallback;
}

bool ReadFlag(const IniFile& ini, std::string_view key, bool fallback) {
    return ini.ReadBool(kChartSettingsSection, key, fallback);
}

}  // namespace

TChartSettings ReadChartSettings(const IniFile& ini) {
    // Holds the declared defaults; each read falls back to its own member of d.
    const TChartSettings d;
    TChartSettings s;
    s.guidao = ReadChoice(ini, "guidao", d.guidao, 0, 1);
    s.luoji = ReadChoice(ini, "luoji", d.luoji, 0, 1);
    s.npos = ReadChoice(ini, "npos", d.npos, 1, 10);
    s.mgong = ReadChoice(ini, "mgong", d.mgong, 0, 2);
    s.sgong = ReadChoice(ini, "sgong", d.sgong, 0, 3);
    s.mingdu = ReadChoice(ini, "mingdu", d.mingdu, 0, 1);
    s.shendu = ReadChoice(ini, "shendu", d.shendu, 0, 1);
    s.iDate = ReadChoice(ini, "iDate", d.iDate, 0, 2);
    s.b12Gong = ReadFlag(ini, "b12Gong", d.b12Gong);
    s.iTilt = ReadChoice(ini, "iTilt", d.iTilt, 0, 1);
    s.bHideKing = ReadFlag(ini, "bHideKing", d.bHideKing);
    s.bkcolor = ReadChoice(ini, "bkcolor", d.bkcolor, 0, 0xFFFFFF);
    s.zishi = ReadChoice(ini, "zishi", d.zishi, 0, 3);
    s.iCaiName = ReadChoice(ini, "iCaiName", d.iCaiName, 0, 1);
    s.iYunLi = ReadChoice(ini, "iYunLi", d.iYunLi, 0, 3);
    s.iStarLayer = ReadChoice(ini, "iStarLayer", d.iStarLayer, 0, 1);
    s.iTongXian = ReadChoice(ini, "iTongXian", d.iTongXian, 0, 2);
    s.iDongCalc = ReadChoice(ini, "iDongCalc", d.iDongCalc, 0, 1);
    s.bLightColor = ReadFlag(ini, "bLightColor", d.bLightColor);
    s.bZiCenter = ReadFlag(ini, "bZiCenter", d.bZiCenter);
    s.iBoundaryMinutes =
        ReadChoice(ini, "iBoundaryMinutes", d.iBoundaryMinutes, 0, kMaxBoundaryMinutes);
    return s;
}

TChartSettings DialogDefaultSettings() {
    TChartSettings settings;
    // Only iTilt differs from the declared defaults.
    settings.iTilt = 1;
    return settings;
}

bool WriteChartSettings(IniFile& ini, const TChartSettings& s) {
    const std::string_view section = kChartSettingsSection;
    bool written = true;
    const auto integer = [&](std::string_view key, int value) {
        // The write comes before the &&, so one failed key does not skip the keys after it; once
        // false, written stays false.
        written = ini.WriteInteger(section, key, value) && written;
    };
    const auto flag = [&](std::string_view key, bool value) {
        written = ini.WriteBool(section, key, value) && written;
    };
    integer("guidao", s.guidao);
    integer("luoji", s.luoji);
    integer("npos", s.npos);
    integer("mgong", s.mgong);
    integer("sgong", s.sgong);
    integer("mingdu", s.mingdu);
    integer("shendu", s.shendu);
    integer("iDate", s.iDate);
    flag("b12Gong", s.b12Gong);
    integer("iTilt", s.iTilt);
    flag("bHideKing", s.bHideKing);
    integer("bkcolor", s.bkcolor);
    integer("zishi", s.zishi);
    integer("iCaiName", s.iCaiName);
    integer("iYunLi", s.iYunLi);
    integer("iStarLayer", s.iStarLayer);
    integer("iTongXian", s.iTongXian);
    integer("iDongCalc", s.iDongCalc);
    flag("bLightColor", s.bLightColor);
    flag("bZiCenter", s.bZiCenter);
    integer("iBoundaryMinutes", s.iBoundaryMinutes);
    return written;
}

// Leaving out Uranus, Neptune and Pluto leaves stars 0..10, so these three are the last of the
// fourteen.
int ActiveStarCount(const TChartSettings& settings) { return settings.bHideKing ? 11 : 14; }

float BaseAngle(const TChartSettings& settings) { return settings.bZiCenter ? 22.5F : 37.5F; }

}  // namespace tavrel
