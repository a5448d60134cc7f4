#include "places/place_pick.h"

#include "places/province_names.h"

namespace tavrel {

PlacePick PickPlace(const PlaceList& places, int province, std::string_view answer) {
    if (answer.empty()) return {};
    if (province >= 0 && static_cast<std::size_t>(province) < places.size()) {
        const int city = FindCity(places[static_cast<std::size_t>(province)], answer);
        if (city >= 0) return {province, city, nullptr};
    }
    const std::vector<PlaceMatch> chinese = FindPlaces(places, answer);
    if (!chinese.empty()) return {chinese.front().province, chinese.front().city, nullptr};
    const std::vector<const WorldPlace*> world = FindWorldPlaces(answer, 1);
    if (!world.empty()) return {kCustomProvince, 0, world.front()};
    return {};
}

}  // namespace tavrel
