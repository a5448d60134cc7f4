#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "places/place_file.h"
#include "places/world_places.h"
#include "platform/shown_text.h"

namespace tavrel {

// What a user asks for: a place name and, when given, the country it lies in.
struct PlaceQuery {
    std::string name;
    std::string country;  // ISO code; "" for any
};

// The longest place name looked up, in characters; the place field holds no more.
inline constexpr std::size_t kMaxPlaceNameCharacters = 100;

// Reads "伦敦", "伦敦,加拿大" or "London, CA" (the country after the last comma, by name or
// code) and a separate country option (`countryOption`, empty when not given). The problem,
// in the words shown to the user with what they typed in it as typed, when the name is empty,
// too long or mixes Chinese characters and Latin letters, or a country is unknown or given twice
// differently; empty when the query is good.
ShownText ReadPlaceQuery(std::string_view text, std::string_view countryOption, PlaceQuery& query);

// A place the lookup found: a city of the place file or a place of the world atlas.
struct FoundPlace {
    PlaceChoice city;                   // when `world` is null
    const WorldPlace* world = nullptr;  // a world place
};

enum class PlaceLookupResult { kFound, kAmbiguous, kNotFound };

struct PlaceLookup {
    PlaceLookupResult result = PlaceLookupResult::kNotFound;
    // kFound: the one place; kAmbiguous: the close candidates, the best first.
    std::vector<FoundPlace> places;
};

// The place a user means. In this order: a city of the place file named so (ResolveNamedPlace);
// a world place one of whose names equals the name; a city of the place file whose name contains
// it (ResolveContainedPlace); a world place whose name starts with it, then one whose name
// contains it. World places of one kind of match rank by standing, then population. The name is
// ambiguous when among the equal names the best has a rival in another country of the same
// standing and at least two thirds of its population (Richmond, Virginia and Richmond, British
// Columbia); a country settles it. A Chinese country (CN, HK, MO, TW) keeps to the place file,
// any other to its world places. Names typed in traditional characters find the places too
// (廣州, 紐約, 臺北).
PlaceLookup LookUpPlace(const PlaceList& places, const PlaceQuery& query);

}  // namespace tavrel
