#include "birth_place.h"

#include "places/place_file.h"
#include "platform/ini_file.h"

namespace tavrel::cli {

bool ResolvePlaceOption(const CommandContext& context, TChartRequest& request,
                        std::string& problem) {
    const auto place = context.args.Value("place");
    if (!place || context.args.Has("lon") || context.args.Has("lat")) return true;
    const IniFile placeFile(DataPath(context.root, kPlaceFilePath));
    PlaceChoice choice;
    if (!ResolvePlace(ReadPlaceList(placeFile), *place, choice, problem)) return false;
    request.provinceIndex = static_cast<std::int16_t>(choice.province);
    request.cityIndex = static_cast<std::int16_t>(choice.city);
    request.placeText = choice.placeText;
    request.longitude = choice.longitude;
    request.latitude = choice.latitude;
    return true;
}

}  // namespace tavrel::cli
