/*
 * Reads, checks and writes one city's coordinate value in the place file for the coordinate
 * editor. ReadCityValueFields looks the city up in its province's section, and SplitCityValue cuts
 * the value into four texts. CheckCityEdit reads those texts as integers and refuses the first
 * axis that is out of range; otherwise it rebuilds the value, which WriteCityValue stores under
 * the same section and key.
 */
#include "places/city_editor.h"

#include "places/place_file.h"
#include "places/province_names.h"
#include "platform/number_text.h"
#include "platform/string_util.h"

namespace tavrel {

namespace {

// The editor reads an empty or unreadable degree field as −300 and a minute field as −1, values
// its ranges refuse.
int FieldValue(std::string_view text, int unreadable) {
    // Blanks around the number are trimmed first. An empty or unreadable field reads as
    // `unreadable`, so "" in a degree field becomes −300 and fails −179…179.
    return ReadWholeInteger(Trim(text)).value_or(unreadable);
}

bool InRange(int value, int low, int high) { return value >= low && value <= high; }

}  // namespace

CityValueFields ReadCityValueFields(const IniFile& placeFile, int province, std::string_view city) {
    return SplitCityValue(placeFile.ReadString(ProvinceName(province), city, kDefaultCityValue));
}

CityValueFields SplitCityValue(std::string_view value) {
    // The fields start empty rather than at the struct's defaults, so any part the value lacks
    // stays empty and CheckCityEdit refuses it.
    CityValueFields fields{"", "", "", ""};
    std::string* parts[] = {&fields.longitudeDegrees, &fields.longitudeMinutes,
                            &fields.latitudeDegrees, &fields.latitudeMinutes};
    std::size_t part = 0;
    for (const char c : value) {
        if (c == '*' || c == ':') {
            // Either separator ends a part, in any order. Text after a fourth separator is
            // dropped, so "120:5*30:0:9" keeps 120, 5, 30 and 0.
            if (++part == std::size(parts)) break;
        } else {
            *parts[part] += c;
        }
    }
    return fields;
}

std::string CityEditQuestion(int province, std::string_view city) {
    return "确定要修改：" + std::string(ProvinceName(province)) + std::string(city) +
           " 的经纬度数据吗？";
}

CityEditCheck CheckCityEdit(const CityValueFields& fields) {
    const int longitudeDegrees = FieldValue(fields.longitudeDegrees, -300);
    const int longitudeMinutes = FieldValue(fields.longitudeMinutes, -1);
    const int latitudeDegrees = FieldValue(fields.latitudeDegrees, -300);
    const int latitudeMinutes = FieldValue(fields.latitudeMinutes, -1);
    CityEditCheck check;
    if (!InRange(longitudeDegrees, -179, 179) || !InRange(longitudeMinutes, 0, 59)) {
        check.message = "经度在-180到180之间，分数在0-60之间";
    } else if (!InRange(latitudeDegrees, -89, 89) || !InRange(latitudeMinutes, 0, 59)) {
        check.message = "纬度在-90到90之间，分数在0-60之间";
    } else {
        check.ok = true;
        // The value is rebuilt from the integers, so " 116 ", "5", "-33", "7" is written as
        // "116:5*-33:7".
        check.value = std::to_string(longitudeDegrees) + ":" + std::to_string(longitudeMinutes) +
                      "*" + std::to_string(latitudeDegrees) + ":" + std::to_string(latitudeMinutes);
    }
    return check;
}

bool WriteCityValue(IniFile& placeFile, int province, std::string_view city,
                    std::string_view value) {
    // A province index outside the place file's count is refused before any section name is looked
    // up.
    if (province < 0 || province >= kPlaceFileProvinceCount) return false;
    return placeFile.WriteString(ProvinceName(province), city, value);
}

}  // namespace tavrel
