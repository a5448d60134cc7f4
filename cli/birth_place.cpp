#include "birth_place.h"

#include "birth_options.h"

#include "places/place_file.h"
#include "places/province_names.h"
#include "places/province_zones.h"
#include "places/world_place_edits.h"
#include "places/world_places.h"
#include "platform/ini_file.h"

namespace tavrel::cli {

namespace {

// A world place with the coordinates the user corrected in the place file, if any.
bool ResolveWorldPlace(std::string_view text, const IniFile& placeFile, TChartRequest& request,
                       std::string& zone) {
    const std::vector<const WorldPlace*> found = FindWorldPlaces(text, 1);
    if (found.empty()) return false;
    const WorldPlace& place = *found.front();
    const WorldCoordinates at = WorldPlaceCoordinates(placeFile, place);
    request.provinceIndex = kCustomProvince;
    request.cityIndex = 0;
    request.placeText = WorldPlaceText(place);
    request.longitude = at.longitude;
    request.latitude = at.latitude;
    zone = WorldPlaceZone(place);
    return true;
}

}  // namespace

bool ResolvePlaceOption(const CommandContext& context, TChartRequest& request, std::string& problem,
                        std::string_view prefix) {
    const BirthArguments args{context.args, prefix};
    const auto place = args.Value("place");
    if (!place || args.Has("lon") || args.Has("lat")) return true;
    const IniFile placeFile(DataPath(context.root, kPlaceFilePath));
    PlaceChoice choice;
    std::string zone;
    if (ResolvePlace(ReadPlaceList(placeFile), *place, choice, problem)) {
        request.provinceIndex = static_cast<std::int16_t>(choice.province);
        request.cityIndex = static_cast<std::int16_t>(choice.city);
        request.placeText = choice.placeText;
        request.longitude = choice.longitude;
        request.latitude = choice.latitude;
        zone = ProvinceZone(choice.province);
    } else if (ResolveWorldPlace(*place, placeFile, request, zone)) {
        problem.clear();
    } else {
        problem += "，世界地名中也没有";
        return false;
    }
    // A zone given says how the clock is read; without one the place's zone and history do.
    if (!args.Has("zone") && !args.Has("tz")) request.tz = zone;
    return true;
}

}  // namespace tavrel::cli
