/*
 * Tests the lookup that turns a typed place name, with or without a country, into places of the
 * shipped Chinese place file or of the world atlas. A query is first parsed by ReadPlaceQuery,
 * which can refuse the text with a message. Only then is it passed with the place list to
 * LookUpPlace, whose result says found, ambiguous or not found and lists the candidates best
 * first. The helpers read the shipped address.ini once and tell a city of the place file from a
 * world place by whether the found place's world pointer is null, taking the zone from the
 * province or from the world entry.
 */
#include "places/place_lookup.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "places/country_names.h"
#include "places/province_zones.h"
#include "platform/ini_file.h"

namespace tavrel {
namespace {

// The list is loaded on first use and kept for the whole test run, so every lookup reads the same
// data without parsing the file again.
const PlaceList& ShippedPlaces() {
    static const PlaceList places =
        ReadPlaceList(IniFile(std::string(TAVREL_SOURCE_DIR) + "/data/dat/address.ini"));
    return places;
}

PlaceLookup LookUp(std::string_view text, std::string_view country = {}) {
    PlaceQuery query;
    // Plain() gives the problem as text; an empty string means the query was accepted, and
    // anything else fails the calling test with the typed text shown.
    const std::string problem = ReadPlaceQuery(text, country, query).Plain();
    EXPECT_EQ(problem, "") << text;
    return LookUpPlace(ShippedPlaces(), query);
}

std::string_view Country(const FoundPlace& found) {
    // A null world pointer marks a city of the place file, which counts as China here.
    return found.world == nullptr ? "CN" : std::string_view(found.world->country);
}

std::string_view Zone(const FoundPlace& found) {
    // Cities of the place file take the zone of their province, so Hong Kong and Taipei differ
    // from the rest of China, while world places carry a zone of their own.
    return found.world == nullptr ? ProvinceZone(found.city.province)
                                  : WorldPlaceZone(*found.world);
}

// Names users type, ambiguous ones among them, and the place they mean; the zones are those of
// the tz database's zone1970.tab for the city.
TEST(LookUpPlace, FindsThePlaceAUserMeans) {
    const struct {
        const char* text;
        const char* country;
        const char* zone;
    } cases[] = {
        {"柏林", "DE", "Europe/Berlin"},       // not 山西省万柏林区, which contains it
        {"罗马", "IT", "Europe/Rome"},         // not Rome, New York
        {"华盛顿", "US", "America/New_York"},  // the capital, not Washington, Tyne and Wear
        {"米兰", "IT", "Europe/Rome"},
        {"奥克兰", "NZ", "Pacific/Auckland"},  // the zone's city before Oakland
        {"惠灵顿", "NZ", "Pacific/Auckland"},  // not Wellington, Florida
        {"伊斯坦布尔", "TR", "Europe/Istanbul"},
        {"伊斯坦堡", "TR", "Europe/Istanbul"},
        {"迪拜", "AE", "Asia/Dubai"},
        {"杜拜", "AE", "Asia/Dubai"},
        {"约翰内斯堡", "ZA", "Africa/Johannesburg"},
        {"开普敦", "ZA", "Africa/Johannesburg"},
        {"加拉加斯", "VE", "America/Caracas"},
        {"阿德莱德", "AU", "Australia/Adelaide"},
        {"金沙萨", "CD", "Africa/Kinshasa"},
        {"亚的斯亚贝巴", "ET", "Africa/Addis_Ababa"},
        {"符拉迪沃斯托克", "RU", "Asia/Vladivostok"},
        {"海参崴", "RU", "Asia/Vladivostok"},
        {"Ulaanbaatar", "MN", "Asia/Ulaanbaatar"},
        {"Ulan Bator", "MN", "Asia/Ulaanbaatar"},
        {"Bangalore", "IN", "Asia/Kolkata"},
        {"bengaluru", "IN", "Asia/Kolkata"},
        {"Kiev", "UA", "Europe/Kyiv"},
        {"Kyiv", "UA", "Europe/Kyiv"},
        {"Bombay", "IN", "Asia/Kolkata"},
        {"Saigon", "VN", "Asia/Ho_Chi_Minh"},
        {"伦敦", "GB", "Europe/London"},
        {"伦敦,加拿大", "CA", "America/Toronto"},
        {"London, Canada", "CA", "America/Toronto"},
        {"美国纽约", "US", "America/New_York"},
        {"杭州", "CN", "Asia/Shanghai"},
        {"朝阳", "CN", "Asia/Shanghai"},
        {"香港", "CN", "Asia/Hong_Kong"},
        {"万柏林", "CN", "Asia/Shanghai"},  // a Chinese place no world name equals
    };
    // Only the first candidate is checked, so the lookup must rank the place meant above other
    // places with the same name or one containing it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const PlaceLookup lookup = LookUp(c.text);
        ASSERT_EQ(lookup.result, PlaceLookupResult::kFound);
        EXPECT_EQ(Country(lookup.places.front()), c.country);
        EXPECT_EQ(Zone(lookup.places.front()), c.zone);
    }
}

// A name typed in traditional characters finds what its simplified form finds: the place file
// and the atlas hold the mainland's names.
TEST(LookUpPlace, FindsPlacesTypedInTraditionalCharacters) {
    const struct {
        const char* text;
        const char* country;
        const char* placeText;  // of a city of the place file; "" for a world place
        const char* zone;
    } cases[] = {
        {"紐約", "US", "", "America/New_York"},
        {"美國紐約", "US", "", "America/New_York"},
        {"倫敦", "GB", "", "Europe/London"},
        {"東京", "JP", "", "Asia/Tokyo"},
        {"廣州", "CN", "广东省广州", "Asia/Shanghai"},
        {"廣東省廣州", "CN", "广东省广州", "Asia/Shanghai"},
        {"臺北", "CN", "台湾省台北", "Asia/Taipei"},
        {"台北", "CN", "台湾省台北", "Asia/Taipei"},
        {"倫敦,加拿大", "CA", "", "America/Toronto"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const PlaceLookup lookup = LookUp(c.text);
        ASSERT_EQ(lookup.result, PlaceLookupResult::kFound);
        EXPECT_EQ(Country(lookup.places.front()), c.country);
        // placeText is empty for a world place and names province and city for a city of the place
        // file, so this also tells which source answered.
        EXPECT_EQ(lookup.places.front().city.placeText, c.placeText);
        EXPECT_EQ(Zone(lookup.places.front()), c.zone);
    }
    // Traditional input is converted before searching, so both spellings must give the same number
    // of matches.
    EXPECT_EQ(FindPlaces(ShippedPlaces(), "廣州").size(),
              FindPlaces(ShippedPlaces(), "广州").size());
}

TEST(LookUpPlace, ANameSharedAlikeByTwoCountriesWantsTheCountry) {
    for (const char* name : {"Richmond", "列治文"}) {
        SCOPED_TRACE(name);
        const PlaceLookup lookup = LookUp(name);
        // Two places sharing the name, neither preferred, make the lookup ambiguous and list both,
        // the larger first.
        ASSERT_EQ(lookup.result, PlaceLookupResult::kAmbiguous);
        ASSERT_EQ(lookup.places.size(), 2u);
        EXPECT_EQ(Zone(lookup.places[0]), "America/New_York");  // Virginia, the larger
        EXPECT_EQ(WorldPlaceSubdivision(*lookup.places[0].world).name, "Virginia");
        EXPECT_EQ(Zone(lookup.places[1]), "America/Vancouver");
    }
    // A country given apart from the name, or after a comma within it, as a code or as a Chinese
    // name, settles the choice.
    const struct {
        const char* text;
        const char* country;
        const char* zone;
    } settled[] = {
        {"Richmond", "CA", "America/Vancouver"},
        {"Richmond", "加拿大", "America/Vancouver"},
        {"Richmond,US", "", "America/New_York"},
        {"列治文，美国", "美国", "America/New_York"},
    };
    for (const auto& c : settled) {
        SCOPED_TRACE(c.text);
        const PlaceLookup lookup = LookUp(c.text, c.country);
        ASSERT_EQ(lookup.result, PlaceLookupResult::kFound);
        EXPECT_EQ(Zone(lookup.places.front()), c.zone);
    }
    // A country keeps to its places: Beijing is no place of Canada.
    EXPECT_EQ(LookUp("北京", "CA").result, PlaceLookupResult::kNotFound);
    // A country given as 中国 still lets the lookup find a city of the place file.
    EXPECT_EQ(LookUp("杭州", "中国").result, PlaceLookupResult::kFound);
}

TEST(ReadPlaceQuery, RefusesWhatCannotBeLookedUp) {
    const struct {
        std::string text;
        const char* country;
        const char* problem;
    } cases[] = {
        {"", "", "地名是空的"},
        {"  ,加拿大", "", "地名是空的"},
        {std::string(10000, 'a'), "", "地名太长：最多 100 个字符"},
        {"伦敦", "XX", "没有叫“XX”的国家或地区"},
        {"伦敦,火星国", "", "没有叫“火星国”的国家或地区"},
        {"伦敦,英国", "CA", "地名里的国家和另给的国家不同：GB、CA"},
        {"Berlin柏林", "", "地名“Berlin柏林”混用了汉字和拉丁字母，请只用一种"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 20));
        PlaceQuery query;
        EXPECT_EQ(ReadPlaceQuery(c.text, c.country, query).Plain(), c.problem);
    }
    PlaceQuery query;
    // A lower-case code is accepted and kept in upper case, and a leading Chinese country name may
    // be set off from a Latin name by a space.
    EXPECT_EQ(ReadPlaceQuery("美国 New York", "us", query).Plain(), "");
    EXPECT_EQ(query.country, "US");
}

// The name CLDR gives the city an atlas zone is named after finds a place of that zone, or of
// the zone it links to.
TEST(LookUpPlace, FindsTheCitiesOfTheZonesByCldrsNames) {
    // The test reads the Chinese locale data of CLDR from the system's files and fails at once if
    // that file is missing.
    std::ifstream file("/usr/share/unicode/cldr/common/main/zh.xml");
    ASSERT_TRUE(file) << "unicode-cldr-core is not installed";
    std::stringstream xml;
    xml << file.rdbuf();
    const std::string text = xml.str();
    const struct {
        const char* zone;
        const char* atlasZone;
    } zones[] = {
        {"Europe/Istanbul", "Europe/Istanbul"},
        {"Asia/Dubai", "Asia/Dubai"},
        {"Africa/Johannesburg", "Africa/Johannesburg"},
        {"America/Caracas", "America/Caracas"},
        {"Australia/Adelaide", "Australia/Adelaide"},
        {"Africa/Kinshasa", "Africa/Kinshasa"},
        {"Africa/Addis_Ababa", "Africa/Addis_Ababa"},
        {"Asia/Vladivostok", "Asia/Vladivostok"},
        {"Pacific/Auckland", "Pacific/Auckland"},
        {"Europe/Kiev", "Europe/Kyiv"},
        {"Asia/Calcutta", "Asia/Kolkata"},
        {"America/New_York", "America/New_York"},
    };
    for (const auto& [zone, atlasZone] : zones) {
        SCOPED_TRACE(zone);
        // Each zone's city is the text of the first exemplarCity element after the zone's opening
        // tag.
        const std::size_t at = text.find("<zone type=\"" + std::string(zone) + "\">");
        ASSERT_NE(at, std::string::npos);
        // 14 is the length of "<exemplarCity>", so from points just past that tag, and the city
        // runs to the next "<".
        const std::size_t from = text.find("<exemplarCity>", at) + 14;
        const std::string city = text.substr(from, text.find('<', from) - from);
        const PlaceLookup lookup = LookUp(city);
        ASSERT_EQ(lookup.result, PlaceLookupResult::kFound) << city;
        EXPECT_EQ(Zone(lookup.places.front()), atlasZone) << city;
    }
}

TEST(FindCountry, KnowsCodesAndNamesInEachScript) {
    const struct {
        const char* text;
        const char* code;
    } cases[] = {{"CA", "CA"},     {"ca", "CA"},
                 {"加拿大", "CA"}, {"Canada", "CA"},
                 {"阿联酋", "AE"}, {"阿拉伯联合酋长国", "AE"},
                 {"德國", "DE"},   {"United States", "US"},
                 {"中国", "CN"},   {"XX", ""},
                 {"火星", ""}};
    // Codes in either case and names in simplified, traditional or English characters all give the
    // upper-case code; unknown text gives an empty string.
    for (const auto& c : cases) EXPECT_EQ(FindCountry(c.text), c.code) << c.text;
    // TW counts as Chinese while JP does not.
    EXPECT_TRUE(IsChineseCountry("TW"));
    EXPECT_FALSE(IsChineseCountry("JP"));
}

}  // namespace
}  // namespace tavrel
