/*
 * Keeps the user's corrections of world-atlas coordinates in the place file under a key built from
 * the atlas entry. When no correction is stored, the atlas values are used.
 */
#include "places/world_place_edits.h"

#include "places/coordinate_notation.h"
#include "places/place_file.h"
#include "platform/number_text.h"

namespace tavrel {

namespace {

std::string AtlasValue(const WorldPlace& place) {
    return ShowCoordinate(place.longitude) + "*" + ShowCoordinate(place.latitude);
}

}  // namespace

std::string WorldPlaceKey(const WorldPlace& place) {
    // The key uses the atlas coordinates, which edits never change, so a place keeps one key
    // however often it is corrected.
    return std::string(place.country, 2) + "|" + std::string(place.asciiName) + "|" +
           ShortestDecimalText(place.latitude) + "|" + ShortestDecimalText(place.longitude);
}

WorldCoordinates WorldPlaceCoordinates(const IniFile& placeFile, const WorldPlace& place) {
    WorldCoordinates coordinates{place.longitude, place.latitude};
    const std::string value = placeFile.ReadString(kWorldPlaceSection, WorldPlaceKey(place), "");
    // ParseCityValue leaves the outputs untouched on a bad value, so an unreadable correction
    // yields the atlas coordinates.
    if (!value.empty()) ParseCityValue(value, coordinates.longitude, coordinates.latitude);
    return coordinates;
}

CityValueFields ReadWorldPlaceFields(const IniFile& placeFile, const WorldPlace& place) {
    // With no stored correction, the editor starts from the atlas coordinates.
    return SplitCityValue(
        placeFile.ReadString(kWorldPlaceSection, WorldPlaceKey(place), AtlasValue(place)));
}

bool WriteWorldPlaceValue(IniFile& placeFile, const WorldPlace& place, std::string_view value) {
    return placeFile.WriteString(kWorldPlaceSection, WorldPlaceKey(place), value);
}

std::string WorldPlaceEditQuestion(const WorldPlace& place) {
    return "确定要修改：" + WorldPlaceText(place) + " 的经纬度数据吗？";
}

}  // namespace tavrel
