/*
 * Resolves a name typed into the place search into a pick the panel can apply, first within the
 * province on show and then through the whole lookup.
 */
#include "places/place_pick.h"

#include "places/place_lookup.h"
#include "places/province_names.h"

namespace tavrel {

PlacePick PickPlace(const PlaceList& places, int province, std::string_view answer) {
    if (answer.empty()) return {};
    if (province >= 0 && static_cast<std::size_t>(province) < places.size()) {
        const int city = FindCity(places[static_cast<std::size_t>(province)], answer);
        if (city >= 0) return {province, city, nullptr, {}};
    }
    PlaceQuery query;
    // A query that ReadPlaceQuery rejects leads to nothing found, and its message is dropped.
    if (!ReadPlaceQuery(answer, {}, query).empty()) return {};
    const PlaceLookup lookup = LookUpPlace(places, query);
    PlacePick pick;
    for (const FoundPlace& found : lookup.places) {
        if (lookup.result == PlaceLookupResult::kAmbiguous) {
            pick.candidates.push_back(found.world);
        } else if (found.world != nullptr) {
            // A world place keeps the custom province with city 0.
            pick = {kCustomProvince, 0, found.world, {}};
        } else {
            pick = {found.city.province, found.city.city, nullptr, {}};
        }
    }
    return pick;
}

}  // namespace tavrel
