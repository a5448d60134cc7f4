#include "places/world_places.h"

#include <algorithm>
#include <array>
#include <optional>

#include "chart/chart_request.h"
#include "places/country_names.h"
#include "places/tables/world_places_table.h"
#include "platform/string_util.h"
#include "platform/text_codec.h"

namespace tavrel {

namespace {

enum class Match { kExact, kPrefix, kContains };
constexpr std::size_t kMatchKinds = 3;

char FoldCase(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameFolded(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return FoldCase(x) == FoldCase(y); });
}

// Byte-wise search is safe on UTF-8: no character's bytes begin inside another character.
std::optional<Match> MatchName(std::string_view name, std::string_view query) {
    if (name.size() < query.size()) return std::nullopt;
    if (SameFolded(name, query)) return Match::kExact;
    if (SameFolded(name.substr(0, query.size()), query)) return Match::kPrefix;
    const auto found = std::search(name.begin(), name.end(), query.begin(), query.end(),
                                   [](char a, char b) { return FoldCase(a) == FoldCase(b); });
    if (found != name.end()) return Match::kContains;
    return std::nullopt;
}

std::optional<Match> MatchPlace(const WorldPlace& place, std::string_view query) {
    std::optional<Match> best;
    for (const std::string_view name : {place.nameZh, place.name, place.asciiName}) {
        const std::optional<Match> match = MatchName(name, query);
        if (match && (!best || *match < *best)) best = match;
    }
    return best;
}

}  // namespace

std::span<const WorldPlace> WorldPlaces() { return WorldPlaceTable; }

std::string_view WorldPlaceZone(const WorldPlace& place) { return WorldZoneTable.at(place.zone); }

std::vector<const WorldPlace*> FindWorldPlaces(std::string_view query, std::size_t limit) {
    query = Trim(query);
    std::vector<const WorldPlace*> found;
    if (query.empty()) return found;
    std::string_view rest;
    const std::string_view country = LeadingCountry(query, rest);
    rest = Trim(rest);

    std::array<std::vector<const WorldPlace*>, kMatchKinds> groups;
    for (const WorldPlace& place : WorldPlaceTable) {
        std::optional<Match> match = MatchPlace(place, query);
        if (!country.empty() && !rest.empty() && place.country == country) {
            const std::optional<Match> inCountry = MatchPlace(place, rest);
            if (inCountry && (!match || *inCountry < *match)) match = inCountry;
        }
        if (match) groups[static_cast<std::size_t>(*match)].push_back(&place);
    }
    for (const std::vector<const WorldPlace*>& group : groups) {
        for (const WorldPlace* place : group) {
            if (found.size() == limit) return found;
            found.push_back(place);
        }
    }
    return found;
}

std::string WorldPlaceText(const WorldPlace& place) {
    std::string text(CountryNameZh(place.country));
    if (!place.nameZh.empty()) {
        text += place.nameZh;
    } else {
        if (!text.empty()) text += ' ';
        text += place.asciiName;
    }
    return CutToGbkBytes(text, static_cast<std::size_t>(kPlaceCharacters) * 2);
}

}  // namespace tavrel
