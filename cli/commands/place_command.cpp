/*
 * Implements the place command, which looks a name up in two sources: the cities of the place file
 * under the data root and a world atlas. RunPlace parses --find and --country into a PlaceQuery,
 * searches the place file unless the query names a country outside China, then asks the atlas for
 * at most kWorldMatchLimit places. ChinesePlaces and WorldMatches each turn their matches into a
 * JSON array and append one text line per match to a shared ShownText, the place file's lines
 * first. When neither source matches, the text becomes a single not-found line while the JSON
 * keeps its two empty arrays.
 */
#include "commands/place_command.h"

#include "places/coordinate_notation.h"
#include "places/country_names.h"
#include "places/place_file.h"
#include "places/place_lookup.h"
#include "places/province_zones.h"
#include "places/world_places.h"
#include "platform/number_text.h"

namespace tavrel::cli {

namespace {

// Same figure as the help text's "up to 50 world places"; it is passed to FindWorldPlaces as its
// limit.
constexpr std::size_t kWorldMatchLimit = 50;

// Two columns of coordinates in ShowCoordinates' notation, each preceded by two spaces, so they
// follow the place name on a text line.
std::string CoordinateColumns(float longitude, float latitude) {
    const CoordinateTexts shown = ShowCoordinates(longitude, latitude);
    return "  " + shown.longitude + "  " + shown.latitude;
}

// The places' names are the place file's and the atlas's, in the output's script by their own
// data (NameInScript, CLDR's traditional names), never by the words of the program's texts.
Json ChinesePlaces(const std::vector<PlaceMatch>& matches, ShownText& text) {
    const TextScript script = CurrentTextScript();
    Json list = Json::MakeArray();
    for (const PlaceMatch& match : matches) {
        // The zone belongs to the province, so every city of one province gets the same zone.
        const std::string_view zone = ProvinceZone(match.province);
        const std::string province = NameInScript(match.provinceName, script);
        const std::string city = NameInScript(match.cityName, script);
        list.Push(Json::MakeObject()
                      .Set("province", Json::Typed(province))
                      .Set("city", Json::Typed(city))
                      .Set("lon", ShortestDecimal(match.longitude))
                      .Set("lat", ShortestDecimal(match.latitude))
                      .Set("tz", zone));
        text += ShownText::Typed(province + city) +
                CoordinateColumns(match.longitude, match.latitude) + "  " + std::string(zone) +
                "\n";
    }
    return list;
}

Json WorldMatches(const std::vector<const WorldPlace*>& places, ShownText& text) {
    const TextScript script = CurrentTextScript();
    Json list = Json::MakeArray();
    for (const WorldPlace* place : places) {
        const std::string_view zone = WorldPlaceZone(*place);
        // When the place has no name in the output's script this is empty, and the JSON shows
        // name_zh as null; an empty subdivision is likewise null.
        const std::string name = WorldPlaceNameIn(*place, script);
        const std::string_view subdivision = WorldPlaceSubdivision(*place).name;
        list.Push(Json::MakeObject()
                      .Set("country", std::string_view(place->country))
                      .Set("country_name", Json::Typed(CountryNameIn(place->country, script)))
                      .Set("name", Json::Typed(place->name))
                      .Set("name_zh", name.empty() ? Json() : Json::Typed(name))
                      .Set("subdivision", subdivision.empty() ? Json() : Json::Typed(subdivision))
                      .Set("lon", ShortestDecimal(place->longitude))
                      .Set("lat", ShortestDecimal(place->latitude))
                      .Set("tz", zone));
        // The text line shows the name in the output's script, then the atlas's own name in
        // parentheses, then the coordinates and the zone.
        text += ShownText::Typed(WorldPlaceText(*place, script) + " (" + std::string(place->name) +
                                 ")") +
                CoordinateColumns(place->longitude, place->latitude) + "  " + std::string(zone) +
                "\n";
    }
    return list;
}

int RunPlace(CommandContext& context) {
    const std::optional<std::string> find = context.args.Value("find");
    if (!find) return UsageError(context, PlaceCommand(), "--find NAME is required");
    PlaceQuery query;
    // ReadPlaceQuery fills query from --find and --country (empty when absent); a non-empty return
    // is a problem, reported as a usage error.
    const ShownText problem =
        ReadPlaceQuery(*find, context.args.Value("country").value_or(""), query);
    if (!problem.empty()) return UsageError(context, PlaceCommand(), "--find: " + problem);
    const std::string& name = query.name;
    // The file is opened even when it will not be searched, because its path is named in the
    // not-found message.
    const IniFile placeFile(DataPath(context.root, kPlaceFilePath));
    // A country outside China sends the search to the atlas alone; with no country given, both
    // sources are searched.
    const bool worldOnly = !query.country.empty() && !IsChineseCountry(query.country);
    const std::vector<PlaceMatch> matches =
        worldOnly ? std::vector<PlaceMatch>() : FindPlaces(ReadPlaceList(placeFile), name);
    const std::vector<const WorldPlace*> world =
        FindWorldPlaces(name, kWorldMatchLimit, query.country);

    ShownText text;
    Json document = Json::MakeObject();
    document.Set("matches", ChinesePlaces(matches, text));
    document.Set("world", WorldMatches(world, text));
    // Both lists are empty here, so the assignment replaces an empty text.
    if (matches.empty() && world.empty()) {
        text = "no city in " + ShownText::Typed(placeFile.Path()) +
               " nor in the world atlas matches " + ShownText::Typed(name) + "\n";
    }
    return Succeed(context, document, text);
}

}  // namespace

Command PlaceCommand() {
    return {
        "place",
        "--find NAME[,COUNTRY] [--country CODE|NAME]",
        "list the cities of the place file whose names contain NAME (at most two "
        "characters more), then up to 50 world places by name",
        {{"find", true}, {"country", true}},
        RunPlace,
        "The cities of dat/address.ini come first, each with its IANA zone. Then the places\n"
        "of the world atlas (GeoNames towns outside China) whose Chinese, local or ASCII\n"
        "name equals NAME, starts with it or contains it, in that order; Latin letters match\n"
        "in any case, and a leading Chinese country name narrows the rest to that country\n"
        "(\"美国纽约\"). Within each group national capitals come first, then the cities the\n"
        "IANA zones are named after, then the rest, each most populous first. Names are\n"
        "CLDR's mainland names, GeoNames' older or Taiwan forms and English ones (Bombay,\n"
        "Kiev). A country after a comma (\"伦敦,加拿大\") or --country keeps to that country's\n"
        "places (CN, HK, MO, TW: the place file's). NAME may be written in traditional\n"
        "characters (\"紐約\", \"廣東省廣州\"); the Chinese names are printed in the characters\n"
        "of --lang, CLDR's traditional ones where it has them. JSON: \"matches\" (province,\n"
        "city, lon, lat, tz) and \"world\" (country, country_name, name, name_zh or null,\n"
        "subdivision or null, lon, lat, tz).\n"};
}

}  // namespace tavrel::cli
