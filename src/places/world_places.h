#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tavrel {

// A place of the world atlas: the towns of GeoNames outside China (whose places are those of
// dat/address.ini).
struct WorldPlace {
    std::string_view name;       // GeoNames name, may carry diacritics ("São Paulo")
    std::string_view asciiName;  // the same in ASCII letters ("Sao Paulo")
    std::string_view nameZh;     // simplified Chinese; "" when GeoNames gives none
    char country[3];             // ISO 3166-1 alpha-2 code
    std::uint16_t zone;          // see WorldPlaceZone
    float latitude;              // degrees, north positive
    float longitude;             // degrees, east positive
    std::uint32_t population;
};

// Every place, most populous first.
std::span<const WorldPlace> WorldPlaces();

// The IANA zone of a place ("America/New_York").
std::string_view WorldPlaceZone(const WorldPlace& place);

// The places whose Chinese, GeoNames or ASCII name equals the query, then those whose name
// starts with it, then those whose name contains it, each group most populous first; Latin
// letters match without regard to case. A query that starts with a country's Chinese name
// ("美国纽约", "美国 New York") also finds the rest of it among that country's places. At most
// `limit` places.
std::vector<const WorldPlace*> FindWorldPlaces(std::string_view query, std::size_t limit);

// The place text of the chart: the country's Chinese name directly followed by the Chinese name
// ("美国纽约"), or by a space and the ASCII name when there is no Chinese one ("美国 New York"),
// so that every character survives the GBK fields of the case files; cut to the place field.
std::string WorldPlaceText(const WorldPlace& place);

}  // namespace tavrel
