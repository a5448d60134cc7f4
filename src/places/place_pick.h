#pragma once

#include <string_view>

#include "places/place_file.h"
#include "places/world_places.h"

namespace tavrel {

// Where a name typed into the panel's place search leads: a city of the province on show, else a
// city of another province, else a place of the world atlas.
struct PlacePick {
    int province = -1;  // -1: nothing found
    int city = -1;
    const WorldPlace* world = nullptr;  // set instead of a city for a world place
};
PlacePick PickPlace(const PlaceList& places, int province, std::string_view answer);

}  // namespace tavrel
