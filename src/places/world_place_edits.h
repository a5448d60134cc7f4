#pragma once

#include <string>
#include <string_view>

#include "places/city_editor.h"
#include "places/world_places.h"
#include "platform/ini_file.h"

namespace tavrel {

// Coordinates of world places the user corrected in the coordinate editor, kept in a section of
// the place file of their own (the Windows program reads only its province sections), one key per
// place, the value "D:M*d:m" as the cities have.
inline constexpr std::string_view kWorldPlaceSection = "世界地名";

// The key of a place: country, ASCII name and the atlas's coordinates, which tell apart the
// towns of one name in one country.
std::string WorldPlaceKey(const WorldPlace& place);

struct WorldCoordinates {
    float longitude;
    float latitude;
};
// The corrected coordinates of a place, else the atlas's.
WorldCoordinates WorldPlaceCoordinates(const IniFile& placeFile, const WorldPlace& place);

// The coordinate editor's fields of a place, and the writing of a checked value.
CityValueFields ReadWorldPlaceFields(const IniFile& placeFile, const WorldPlace& place);
bool WriteWorldPlaceValue(IniFile& placeFile, const WorldPlace& place, std::string_view value);

// "确定要修改：美国纽约 的经纬度数据吗？"
std::string WorldPlaceEditQuestion(const WorldPlace& place);

}  // namespace tavrel
