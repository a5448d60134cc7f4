/*
 * Looks up a --place text given without coordinates and writes the place found into the chart
 * request. ReadPlaceQuery first checks the name and country, and LookUpPlace then answers not
 * found, ambiguous or found. A world-atlas place goes through UseWorldPlace and a city of the
 * place file through UseCity; each also gives the zone name that becomes request.tz unless --zone
 * or --tz was given. An ambiguous name becomes a usage problem listing every candidate.
 */
#include "birth_place.h"

#include "birth_options.h"

#include "places/country_names.h"
#include "places/place_lookup.h"
#include "places/province_names.h"
#include "places/province_zones.h"
#include "places/world_place_edits.h"
#include "places/world_places.h"
#include "platform/ini_file.h"

namespace tavrel::cli {

namespace {

// A world place with the coordinates the user corrected in the place file, if any.
void UseWorldPlace(const WorldPlace& place, const IniFile& placeFile, TChartRequest& request,
                   std::string& zone) {
    const WorldCoordinates at = WorldPlaceCoordinates(placeFile, place);
    request.provinceIndex = kCustomProvince;
    request.cityIndex = 0;
    request.placeText = WorldPlaceText(place, CurrentTextScript());
    request.longitude = at.longitude;
    request.latitude = at.latitude;
    zone = WorldPlaceZone(place);
}

void UseCity(const PlaceChoice& choice, TChartRequest& request, std::string& zone) {
    request.provinceIndex = static_cast<std::int16_t>(choice.province);
    request.cityIndex = static_cast<std::int16_t>(choice.city);
    request.placeText = NameInScript(choice.placeText, CurrentTextScript());
    request.longitude = choice.longitude;
    request.latitude = choice.latitude;
    // A city's zone is that of its province.
    zone = ProvinceZone(choice.province);
}

ShownText AmbiguityProblem(const PlaceQuery& query, const PlaceLookup& lookup,
                           const BirthArguments& args) {
    // The first candidate supplies the country in the suggested forms; each candidate is read
    // through its world entry.
    const WorldPlace& best = *lookup.places.front().world;
    ShownText problem = "“" + ShownText::Typed(query.name) +
                        "”可指几个国家的地方，请加上国家（如 " + args.Flag("place") + " \"" +
                        ShownText::Typed(query.name) + "," +
                        std::string(CountryNameZh(best.country)) + "\" 或 " + args.Flag("country") +
                        " " + std::string(best.country) + "）：";
    for (const FoundPlace& found : lookup.places) {
        problem +=
            "\n  " + ShownText::Typed(WorldPlaceDescription(*found.world, CurrentTextScript()));
    }
    return problem;
}

}  // namespace

ExitStatus ResolvePlaceOption(const CommandContext& context, TChartRequest& request,
                              ShownText& problem, std::string_view prefix) {
    const BirthArguments args{context.args, prefix};
    const auto place = args.Value("place");
    // With coordinates given, --place is only the shown text, already set by ApplyBirthOptions;
    // without --place there is nothing to look up.
    if (!place || args.Has("lon") || args.Has("lat")) return kExitOk;
    PlaceQuery query;
    // An empty problem text means the name and country were read.
    problem = ReadPlaceQuery(*place, args.Value("country").value_or(""), query);
    if (!problem.empty()) {
        problem = args.Flag("place") + ": " + problem;
        return kExitUsage;
    }
    const IniFile placeFile(DataPath(context.root, kPlaceFilePath));
    const PlaceLookup lookup = LookUpPlace(ReadPlaceList(placeFile), query);
    std::string zone;
    switch (lookup.result) {
        case PlaceLookupResult::kNotFound:
            problem = "地点文件中没有“" + ShownText::Typed(query.name) + "”，世界地名中也没有";
            // The country is appended only when one was given.
            if (!query.country.empty()) problem += "（" + query.country + "）";
            return kExitFailed;
        case PlaceLookupResult::kAmbiguous:
            problem = AmbiguityProblem(query, lookup, args);
            return kExitUsage;
        case PlaceLookupResult::kFound:
            break;
    }
    // Only the first place found is used.
    const FoundPlace& found = lookup.places.front();
    if (found.world != nullptr) {
        UseWorldPlace(*found.world, placeFile, request, zone);
    } else {
        UseCity(found.city, request, zone);
    }
    // A zone given says how the clock is read; without one the place's zone and history do.
    if (!args.Has("zone") && !args.Has("tz")) request.tz = zone;
    return kExitOk;
}

}  // namespace tavrel::cli
