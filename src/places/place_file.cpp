/*
 * Loads the place file into a PlaceList, one city list per province, and finds places in it from
 * typed text. ReadProvinceCities fills a province, and ParseCityValue reads each city's "D:M*d:m"
 * value. FindCity and FindPlaces accept city names that contain the answer within a length slack.
 * ResolveNamedPlace tries a leading province name, then an exact city name, then a province
 * without its suffix; ResolveContainedPlace falls back to the containing search. FindCity,
 * FindPlaces and both Resolve functions retry in simplified characters when conversion changes the
 * text, and Choose fills the PlaceChoice of a successful lookup.
 */
#include "places/place_file.h"

#include <cmath>
#include <cstdlib>

#include "places/province_names.h"
#include "platform/number_text.h"
#include "platform/string_util.h"
#include "platform/text_codec.h"
#include "platform/text_script.h"

namespace tavrel {

namespace {

// Two characters, counted as GBK bytes the way the names are limited everywhere else.
constexpr std::size_t kFindSlackBytes = 4;

bool ParseDegreesMinutes(std::string_view text, int maxDegrees, double& value) {
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos) return false;
    const std::string_view degreesText = Trim(text.substr(0, colon));
    const std::optional<int> readDegrees = ReadWholeInteger(degreesText);
    const std::optional<int> readMinutes = ReadWholeInteger(Trim(text.substr(colon + 1)));
    if (!readDegrees || !readMinutes) return false;
    const int degrees = *readDegrees;
    const int minutes = *readMinutes;
    if (minutes < 0 || minutes > 59 || std::abs(degrees) > maxDegrees) return false;
    // A minus typed on zero degrees still counts, so "-0:30" gives −0.5.
    const bool negative = degrees < 0 || (degrees == 0 && degreesText.front() == '-');
    value = (std::abs(degrees) + minutes / 60.0) * (negative ? -1 : 1);
    // The bound is checked again on the whole value: "180:30" passes the degree check but gives
    // 180.5, so it is refused.
    return std::abs(value) <= maxDegrees;
}

bool Accepts(std::string_view name, std::string_view answer) {
    // The name must contain the answer and be at most four GBK bytes longer. A Chinese character
    // is two bytes, so 京 finds 北京市 (6 bytes) but no name of four characters.
    return name.find(answer) != std::string_view::npos &&
           GbkByteLength(name) <= GbkByteLength(answer) + kFindSlackBytes;
}

constexpr std::string_view kCitySuffix = "市";

// The province a text starts with, by its full name or, with `shortForm`, without its 省/市;
// -1 when none.
int LeadingProvince(std::string_view text, bool shortForm, std::string_view& rest) {
    for (int index = 0; index < kPlaceFileProvinceCount; ++index) {
        std::string_view name = ProvinceName(index);
        if (shortForm) {
            // Only names that end in 省 or 市 have a short form. The cut removes as many bytes as 市
            // takes, which is also the width of 省.
            if (!name.ends_with("省") && !name.ends_with(kCitySuffix)) continue;
            name.remove_suffix(kCitySuffix.size());
        }
        // The first province in index order whose name starts the text wins.
        if (text.starts_with(name)) {
            rest = Trim(text.substr(name.size()));
            return index;
        }
    }
    return -1;
}

int FindEqualCity(const std::vector<City>& cities, std::string_view name) {
    std::string_view bare = name;
    if (bare.ends_with(kCitySuffix)) bare.remove_suffix(kCitySuffix.size());
    // The name as typed is tried against every city before the name without 市. So "苏州市" finds a
    // city stored as 苏州 only when no city is named 苏州市. An empty candidate is skipped.
    for (const std::string_view wanted : {name, bare}) {
        for (std::size_t index = 0; index < cities.size(); ++index) {
            if (!wanted.empty() && cities[index].name == wanted) return static_cast<int>(index);
        }
    }
    return -1;
}

bool Choose(const PlaceList& places, int province, int city, PlaceChoice& choice) {
    const std::vector<City>& cities = places[static_cast<std::size_t>(province)];
    // A city index of −1 from the finders lands here and fails, which is how a not-found result
    // passes through.
    if (city < 0 || static_cast<std::size_t>(city) >= cities.size()) return false;
    const City& chosen = cities[static_cast<std::size_t>(city)];
    choice.province = province;
    choice.city = city;
    choice.placeText = CityPlaceText(province, chosen.name);
    choice.longitude = chosen.longitude;
    choice.latitude = chosen.latitude;
    return true;
}

bool ChooseInProvince(const PlaceList& places, int province, std::string_view rest,
                      PlaceChoice& choice) {
    const std::vector<City>& cities = places[static_cast<std::size_t>(province)];
    // A province with no city text picks its first city, and an empty province then fails in
    // Choose. Otherwise an exact name is tried before a contained one.
    int city = rest.empty() ? 0 : FindEqualCity(cities, rest);
    if (city < 0) city = FindCity(cities, rest);
    return Choose(places, province, city, choice);
}

bool ChooseAnywhere(const PlaceList& places, std::string_view text, bool equal,
                    PlaceChoice& choice) {
    for (int province = 0; province < kPlaceFileProvinceCount; ++province) {
        const std::vector<City>& cities = places[static_cast<std::size_t>(province)];
        const int city = equal ? FindEqualCity(cities, text) : FindCity(cities, text);
        // The first province in index order that has a match wins, and later provinces are not
        // searched.
        if (city >= 0) return Choose(places, province, city, choice);
    }
    return false;
}

bool ResolveNamedAs(const PlaceList& places, std::string_view text, PlaceChoice& choice) {
    std::string_view rest;
    // A full province name at the start commits the search to that province, even when no city in
    // it matches. Only when there is none are the exact city name and then the short province form
    // tried, e.g. "江苏南京" for a province 江苏省.
    if (const int province = LeadingProvince(text, false, rest); province >= 0) {
        return ChooseInProvince(places, province, rest, choice);
    }
    if (text.empty()) return false;
    if (ChooseAnywhere(places, text, true, choice)) return true;
    const int shortProvince = LeadingProvince(text, true, rest);
    return shortProvince >= 0 && ChooseInProvince(places, shortProvince, rest, choice);
}

int FindCityAs(const std::vector<City>& cities, std::string_view answer) {
    for (std::size_t index = 0; index < cities.size(); ++index) {
        if (Accepts(cities[index].name, answer)) return static_cast<int>(index);
    }
    return -1;
}

// Every accepted city is listed, in province order and then file order, so one name found in two
// provinces gives two matches.
std::vector<PlaceMatch> FindPlacesAs(const PlaceList& places, std::string_view answer) {
    std::vector<PlaceMatch> matches;
    for (int province = 0; province < kPlaceFileProvinceCount; ++province) {
        const std::vector<City>& cities = places[static_cast<std::size_t>(province)];
        for (std::size_t index = 0; index < cities.size(); ++index) {
            const City& city = cities[index];
            if (!Accepts(city.name, answer)) continue;
            matches.push_back({province, static_cast<int>(index),
                               std::string(ProvinceName(province)), city.name, city.longitude,
                               city.latitude});
        }
    }
    return matches;
}

}  // namespace

bool ParseCityValue(std::string_view value, float& longitude, float& latitude) {
    const std::size_t star = value.find('*');
    if (star == std::string_view::npos) return false;
    double longitudeValue = 0;
    double latitudeValue = 0;
    if (!ParseDegreesMinutes(Trim(value.substr(0, star)), 180, longitudeValue) ||
        !ParseDegreesMinutes(Trim(value.substr(star + 1)), 90, latitudeValue)) {
        return false;
    }
    longitude = static_cast<float>(longitudeValue);
    latitude = static_cast<float>(latitudeValue);
    return true;
}

std::vector<City> ReadProvinceCities(const IniFile& placeFile, int province) {
    if (province == kCustomProvince) {
        // The custom province has exactly one city, named after the province, with City's other
        // members at their defaults.
        return {City{std::string(ProvinceName(kCustomProvince))}};
    }
    std::vector<City> cities;
    if (province < 0 || province >= kPlaceFileProvinceCount) return cities;
    const std::string_view section = ProvinceName(province);
    for (std::string& name : placeFile.ReadSection(section)) {
        City city{std::move(name)};
        // The result is ignored. ParseCityValue assigns only on success, so a malformed value
        // leaves the city at City's default coordinates. A missing key reads as kDefaultCityValue.
        ParseCityValue(placeFile.ReadString(section, city.name, kDefaultCityValue), city.longitude,
                       city.latitude);
        cities.push_back(std::move(city));
    }
    return cities;
}

int FindCity(const std::vector<City>& cities, std::string_view answer) {
    answer = Trim(answer);
    // An empty answer is part of every name, so it is refused before the search.
    if (answer.empty()) return -1;
    if (const int city = FindCityAs(cities, answer); city >= 0) return city;
    // The place file is simplified; a name typed in traditional characters finds it too.
    const std::string simplified = Simplified(answer);
    // The simplified retry runs only when conversion changes the text.
    return simplified == answer ? -1 : FindCityAs(cities, simplified);
}

std::string CityPlaceText(int province, std::string_view city) {
    return std::string(ProvinceName(province)) + std::string(city);
}

PlaceList ReadPlaceList(const IniFile& placeFile) {
    PlaceList places;
    for (int province = 0; province < kPlaceFileProvinceCount; ++province) {
        places[static_cast<std::size_t>(province)] = ReadProvinceCities(placeFile, province);
    }
    return places;
}

std::vector<PlaceMatch> FindPlaces(const PlaceList& places, std::string_view answer) {
    answer = Trim(answer);
    if (answer.empty()) return {};
    std::vector<PlaceMatch> matches = FindPlacesAs(places, answer);
    if (const std::string simplified = Simplified(answer);
        matches.empty() && simplified != answer) {
        matches = FindPlacesAs(places, simplified);
    }
    return matches;
}

bool ResolveNamedPlace(const PlaceList& places, std::string_view text, PlaceChoice& choice) {
    text = Trim(text);
    if (ResolveNamedAs(places, text, choice)) return true;
    const std::string simplified = Simplified(text);
    return simplified != text && ResolveNamedAs(places, simplified, choice);
}

bool ResolveContainedPlace(const PlaceList& places, std::string_view text, PlaceChoice& choice) {
    text = Trim(text);
    if (text.empty()) return false;
    if (ChooseAnywhere(places, text, false, choice)) return true;
    const std::string simplified = Simplified(text);
    return simplified != text && ChooseAnywhere(places, simplified, false, choice);
}

bool ResolvePlace(const PlaceList& places, std::string_view text, PlaceChoice& choice,
                  std::string& error) {
    // The named lookup, with its simplified retry, runs in full before any contained search, so an
    // exact city name beats a longer name that merely contains the text.
    const bool found =
        ResolveNamedPlace(places, text, choice) || ResolveContainedPlace(places, text, choice);
    // The message quotes the trimmed text.
    if (!found) error = "地点文件中没有“" + std::string(Trim(text)) + "”";
    return found;
}

}  // namespace tavrel
