/*
 * Reads and writes the chart font size and the form font adjustment in their sections of an ini
 * file, passing the defaults to each read.
 */
#include "presentation/font_settings.h"

namespace tavrel {

int ReadChartFontSize(const IniFile& ini) {
    return ini.ReadInteger(kChartFontSection, "fontSize", kDefaultChartFontSize);
}

bool WriteChartFontSize(IniFile& ini, int points) {
    return ini.WriteInteger(kChartFontSection, "fontSize", points);
}

TFormFontSettings ReadFormFontSettings(const IniFile& ini) {
    // A default-constructed settings value supplies the fallbacks, so the defaults are kept only
    // in the struct.
    const TFormFontSettings d;
    return {ini.ReadInteger(kFormFontSection, "iFontSizeVar", d.iFontSizeVar),
            ini.ReadBool(kFormFontSection, "bChangeMenuSize", d.bChangeMenuSize)};
}

bool WriteFormFontSettings(IniFile& ini, const TFormFontSettings& settings) {
    // The first write is stored before the second runs, so both writes always happen; the result
    // is true only when both succeed.
    const bool size = ini.WriteInteger(kFormFontSection, "iFontSizeVar", settings.iFontSizeVar);
    return ini.WriteBool(kFormFontSection, "bChangeMenuSize", settings.bChangeMenuSize) && size;
}

}  // namespace tavrel
