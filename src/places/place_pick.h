#pragma once

#include <string_view>
#include <vector>

#include "places/place_file.h"
#include "places/world_places.h"

namespace tavrel {

// Where a name typed into the panel's place search leads: a city of the province on show, else
// the place LookUpPlace finds ("伦敦,加拿大" names the country too). A name shared by close world
// places leads to none of them but lists them, the best first, for the user to choose.
struct PlacePick {
    int province = -1;  // -1: nothing found
    int city = -1;
    const WorldPlace* world = nullptr;  // set instead of a city for a world place
    std::vector<const WorldPlace*> candidates;
};
PlacePick PickPlace(const PlaceList& places, int province, std::string_view answer);

}  // namespace tavrel
