#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text_script.h"

namespace tavrel {

// How much a place stands for its name among places of the same name, highest first.
enum class PlaceStanding : std::uint8_t {
    kOther = 0,
    kZoneCity = 1,  // the city an IANA zone is named after
    kCapital = 2,   // a national capital
};

// A place of the world atlas: the towns of GeoNames outside China (whose places are those of
// dat/address.ini).
struct WorldPlace {
    std::string_view name;       // GeoNames name, may carry diacritics ("São Paulo")
    std::string_view asciiName;  // the same in ASCII letters ("Sao Paulo")
    std::string_view nameZh;     // the mainland's simplified Chinese name; "" when none is known
    char country[3];             // ISO 3166-1 alpha-2 code
    std::uint16_t zone;          // see WorldPlaceZone
    std::uint16_t subdivision;   // see WorldPlaceSubdivision
    std::uint8_t standing;       // a PlaceStanding
    float latitude;              // degrees, north positive
    float longitude;             // degrees, east positive
    std::uint32_t population;
};

// A province or state, by CLDR's names; empty when GeoNames' code for it cannot be read.
struct WorldSubdivision {
    std::string_view nameZh;
    std::string_view name;  // English
};

// Another name that finds a place: a former or Taiwan form, a traditional one, an English one.
struct WorldPlaceAlias {
    std::uint32_t place;  // index in WorldPlaces()
    std::string_view name;
};

// The traditional names CLDR gives a place.
struct WorldPlaceHant {
    std::uint32_t place;  // index in WorldPlaces()
    std::string_view name;
    std::string_view hongKong;  // "" where Hong Kong writes it as `name`
};

// Every place, most populous first.
std::span<const WorldPlace> WorldPlaces();

// The IANA zone of a place ("America/New_York").
std::string_view WorldPlaceZone(const WorldPlace& place);

// The province or state of a place.
const WorldSubdivision& WorldPlaceSubdivision(const WorldPlace& place);

// The traditional names of a place; both empty where CLDR gives none.
WorldPlaceHant WorldPlaceNameHant(const WorldPlace& place);

PlaceStanding Standing(const WorldPlace& place);

enum class WorldMatch { kExact, kPrefix, kContains };

struct WorldPlaceMatch {
    const WorldPlace* place = nullptr;
    WorldMatch match = WorldMatch::kExact;
};

// The places one of whose names (Chinese, GeoNames, ASCII or an alias) equals the query, then
// those whose name starts with it, then those whose name contains it; within each group the
// higher standing first, then the more populous. Latin letters match without regard to case.
// A query that starts with a country's Chinese name ("美国纽约", "美国 New York") also finds the
// rest of it among that country's places. With `country` (an ISO code) only that country's
// places. At most `limit` places.
std::vector<WorldPlaceMatch> MatchWorldPlaces(std::string_view query, std::size_t limit,
                                              std::string_view country = {});

// The places of MatchWorldPlaces.
std::vector<const WorldPlace*> FindWorldPlaces(std::string_view query, std::size_t limit,
                                               std::string_view country = {});

// The Chinese name of a place in `script`: the mainland's; in traditional characters CLDR's
// (zh-Hant, or zh-Hant-HK's for Hong Kong) where it gives one, else the mainland's by characters
// alone (NameInScript: 的里雅斯特 stays, 栗东 is 栗東); "" when the place has none.
std::string WorldPlaceNameIn(const WorldPlace& place, TextScript script);

// The name of a place's province or state in `script` (CLDR's Chinese one by characters alone
// in traditional), else its English one; "" where unknown.
std::string WorldSubdivisionNameIn(const WorldPlace& place, TextScript script);

// The place text of the chart: the country's Chinese name directly followed by the Chinese name
// ("美国纽约"), or by a space and the ASCII name when there is no Chinese one ("美国 New York"),
// so that every character survives the GBK fields of the case files; cut to the place field.
// Both names in `script`.
std::string WorldPlaceText(const WorldPlace& place, TextScript script = TextScript::kSimplified);

// A line that tells a place from others of its name: the place text, the GeoNames name where
// the text has a Chinese one, the province or state where known, the country code and the zone
// ("美国列治文 Richmond（弗吉尼亚州）  US  America/New_York"), its names in `script`.
std::string WorldPlaceDescription(const WorldPlace& place,
                                  TextScript script = TextScript::kSimplified);

}  // namespace tavrel
