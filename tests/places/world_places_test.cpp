/*
 * Tests the built-in atlas of towns outside China: the order and contents of its table, the name
 * search FindWorldPlaces, the place texts written for the place field in simplified and
 * traditional characters, country names and the zones given to Chinese provinces. First wraps the
 * search with a limit of one and turns no match into null. Several tests walk the whole table, so
 * their rules are checked for every entry, not a sample, and zone names are checked against the
 * system's zoneinfo files.
 */
#include "places/world_places.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "chart/chart_request.h"
#include "places/coordinate_notation.h"
#include "places/country_names.h"
#include "places/province_names.h"
#include "places/province_zones.h"
#include "platform/text_codec.h"

namespace tavrel {
namespace {

const WorldPlace* First(std::string_view query) {
    // A limit of 1 asks only for the best match.
    const std::vector<const WorldPlace*> found = FindWorldPlaces(query, 1);
    return found.empty() ? nullptr : found.front();
}

TEST(WorldPlaceTable, HoldsTheTownsOutsideChinaMostPopulousFirst) {
    const std::span<const WorldPlace> places = WorldPlaces();
    ASSERT_GE(places.size(), 20000u);
    std::set<std::string_view> zones;
    for (std::size_t i = 0; i < places.size(); ++i) {
        const WorldPlace& place = places[i];
        const std::string_view country = place.country;
        SCOPED_TRACE(place.name);
        // China, Hong Kong, Macau and Taiwan come from the place file, so none of them may appear
        // in the atlas.
        EXPECT_FALSE(country == "CN" || country == "HK" || country == "MO" || country == "TW");
        EXPECT_FALSE(CountryNameZh(country).empty()) << country;
        EXPECT_FALSE(place.name.empty());
        EXPECT_TRUE(CoordinatesInRange(place.longitude, place.latitude));
        if (i > 0) {
            // Entries are sorted by population, largest first, with equal values allowed side by
            // side.
            EXPECT_LE(place.population, places[i - 1].population);
        }
        // A Chinese name is simplified: GB2312 and so GBK hold it whole, and the ASCII name is
        // ASCII; both must survive the GBK fields of the case files.
        bool exact = false;
        // The exact flag tells whether every character had a GBK form; the converted text itself
        // is not needed.
        Utf8ToGbk(place.nameZh, &exact);
        EXPECT_TRUE(exact) << place.nameZh;
        // A GBK byte count equal to the string's length means each character takes one byte, which
        // holds for ASCII.
        EXPECT_EQ(GbkByteLength(place.asciiName), place.asciiName.size());
        zones.insert(WorldPlaceZone(place));
    }
    for (const std::string_view zone : zones) {
        // Each distinct zone is checked once, so a zone without a file under /usr/share/zoneinfo
        // fails.
        EXPECT_TRUE(std::filesystem::is_regular_file("/usr/share/zoneinfo/" + std::string(zone)))
            << zone;
    }
}

// What a user types and the place the first match must be, with the zone and coordinates of
// an atlas (rounded to a tenth of a degree).
struct Query {
    const char* text;
    const char* name;
    const char* country;
    const char* zone;
    // Latitude comes before longitude in this struct, the order the cases below list them in.
    float latitude;
    float longitude;
};

TEST(FindWorldPlaces, FindsTheBestKnownPlaceOfAName) {
    const Query queries[] = {
        {"纽约", "New York City", "US", "America/New_York", 40.7f, -74.0f},
        {"New York", "New York City", "US", "America/New_York", 40.7f, -74.0f},
        {"new york", "New York City", "US", "America/New_York", 40.7f, -74.0f},
        {"美国纽约", "New York City", "US", "America/New_York", 40.7f, -74.0f},
        {"美国 New York", "New York City", "US", "America/New_York", 40.7f, -74.0f},
        {"Sao Paulo", "São Paulo", "BR", "America/Sao_Paulo", -23.5f, -46.6f},
        {"São Paulo", "São Paulo", "BR", "America/Sao_Paulo", -23.5f, -46.6f},
        {"SAO PAULO", "São Paulo", "BR", "America/Sao_Paulo", -23.5f, -46.6f},
        {"Tokyo", "Tokyo", "JP", "Asia/Tokyo", 35.7f, 139.7f},
        {"东京", "Tokyo", "JP", "Asia/Tokyo", 35.7f, 139.7f},
        {"Kolkata", "Kolkata", "IN", "Asia/Kolkata", 22.6f, 88.4f},
        {"Adelaide", "Adelaide", "AU", "Australia/Adelaide", -34.9f, 138.6f},
        {"London", "London", "GB", "Europe/London", 51.5f, -0.1f},
        {"巴黎", "Paris", "FR", "Europe/Paris", 48.9f, 2.3f},
        {" 首尔 ", "Seoul", "KR", "Asia/Seoul", 37.6f, 127.0f},
        {"Kathmandu", "Kathmandu", "NP", "Asia/Kathmandu", 27.7f, 85.3f},
    };
    for (const Query& query : queries) {
        SCOPED_TRACE(query.text);
        const WorldPlace* place = First(query.text);
        ASSERT_NE(place, nullptr);
        EXPECT_EQ(place->name, query.name);
        EXPECT_EQ(std::string_view(place->country), query.country);
        EXPECT_EQ(WorldPlaceZone(*place), query.zone);
        // Rounding to a tenth of a degree can be off by up to 0.05, so 0.06 allows for it.
        EXPECT_NEAR(place->latitude, query.latitude, 0.06);
        EXPECT_NEAR(place->longitude, query.longitude, 0.06);
    }
}

TEST(FindWorldPlaces, ListsExactThenPrefixThenContainedMatches) {
    const std::vector<const WorldPlace*> found = FindWorldPlaces("london", 100);
    auto kind = [](const WorldPlace* place) {
        const std::string_view name = place->asciiName;
        // 0 for an ASCII name equal to London, 1 for one that starts with it, 2 for one that only
        // contains it; the search text is lower case, so matching ignores case.
        return name == "London" ? 0 : name.starts_with("London") ? 1 : 2;
    };
    ASSERT_GE(found.size(), 4u);
    EXPECT_EQ(kind(found.front()), 0);
    EXPECT_EQ(kind(found.back()), 2) << "East London, New London … come last";
    for (std::size_t i = 1; i < found.size(); ++i) {
        SCOPED_TRACE(found[i]->name);
        // The kind never goes down along the list, and within one kind the population never goes
        // up.
        EXPECT_LE(kind(found[i - 1]), kind(found[i]));
        if (kind(found[i - 1]) == kind(found[i])) {
            EXPECT_GE(found[i - 1]->population, found[i]->population);
        }
    }
    // The limit caps the count, and blank or unknown text finds nothing.
    EXPECT_EQ(FindWorldPlaces("london", 3).size(), 3u);
    EXPECT_TRUE(FindWorldPlaces("  ", 10).empty());
    EXPECT_TRUE(FindWorldPlaces("Xyzzyq", 10).empty());
}

TEST(WorldPlaceText, NamesTheCountryAndThePlaceWithinThePlaceField) {
    // A place with a Chinese name is written as the country's Chinese name followed directly by
    // the place's.
    EXPECT_EQ(WorldPlaceText(*First("New York City")), "美国纽约");
    const WorldPlace* unnamed = nullptr;
    for (const WorldPlace& place : WorldPlaces()) {
        // Finds a place with no Chinese name whose name differs from its ASCII form, for example
        // by accents, to show which form the text uses.
        if (place.nameZh.empty() && place.name != place.asciiName) {
            unnamed = &place;
            break;
        }
    }
    ASSERT_NE(unnamed, nullptr);
    const std::string text = WorldPlaceText(*unnamed);
    // Without a Chinese name the text is the country's Chinese name, a space and the ASCII name,
    // not the accented one.
    EXPECT_EQ(text,
              std::string(CountryNameZh(unnamed->country)) + " " + std::string(unnamed->asciiName));
    for (const WorldPlace& place : WorldPlaces()) {
        const std::string placeText = WorldPlaceText(place);
        // Each place text must fit kPlaceCharacters characters of two GBK bytes each.
        EXPECT_LE(GbkByteLength(placeText), static_cast<std::size_t>(kPlaceCharacters) * 2);
    }
}

// The atlas in traditional characters: CLDR's names where it has them, else the mainland's by
// their characters alone, so no place takes the words of a vocabulary (喀布林 for 喀布尔) or a
// phrase's reading of a transliteration (的裡雅斯特); names written in kanji stay as written.
TEST(WorldPlaceText, WritesEachScriptFromTheData) {
    const struct {
        const char* query;
        const char* taiwan;
        const char* hongKong;
    } cases[] = {
        {"Kabul", "阿富汗喀布爾", "阿富汗喀布爾"},
        {"Trieste", "義大利的里雅斯特", "意大利的里雅斯特"},
        {"Grenoble", "法國格勒諾布爾", "法國格勒諾布爾"},
        {"Irbit", "俄羅斯伊爾比特", "俄羅斯伊爾比特"},
        {"Tukums", "拉脫維亞圖庫姆斯", "拉脫維亞圖庫姆斯"},
        {"Ritto", "日本栗東", "日本栗東"},
        {"Omagari", "日本大曲", "日本大曲"},
        {"Iwakura", "日本岩倉", "日本岩倉"},
        {"Tokyo", "日本東京", "日本東京"},
        {"Vancouver", "加拿大溫哥華", "加拿大溫哥華"},  // CLDR's, in both
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.query);
        const WorldPlace* place = First(c.query);
        ASSERT_NE(place, nullptr);
        // The Taiwan and Hong Kong forms can differ, as 義大利 against 意大利 shows.
        EXPECT_EQ(WorldPlaceText(*place, TextScript::kTaiwan), c.taiwan);
        EXPECT_EQ(WorldPlaceText(*place, TextScript::kHongKong), c.hongKong);
    }
    // The description joins the place text, the English name, the subdivision in full-width
    // brackets, the country code and the zone, with two spaces between the last three.
    EXPECT_EQ(WorldPlaceDescription(*First("Richmond"), TextScript::kTaiwan),
              "美國列治文 Richmond（弗吉尼亞州）  US  America/New_York");

    // A traditional name may hold one of these only where the simplified name already holds the
    // same characters.
    const char* const kStrange[] = {"布林", "位元", "相簿", "裡", "裏", "佈", "慄", "巖", "麴"};
    for (const WorldPlace& place : WorldPlaces()) {
        for (const TextScript script : {TextScript::kTaiwan, TextScript::kHongKong}) {
            const std::string name = WorldPlaceNameIn(place, script);
            for (const char* strange : kStrange) {
                if (place.nameZh.find(strange) != std::string_view::npos) continue;
                EXPECT_EQ(name.find(strange), std::string::npos) << place.nameZh << " " << name;
            }
        }
    }
}

TEST(CountryNames, KnowsTheCodesAndTheLeadingNames) {
    EXPECT_EQ(CountryNameZh("US"), "美国");
    EXPECT_EQ(CountryNameZh("GB"), "英国");
    EXPECT_EQ(CountryNameZh("ZZ"), "");
    std::string_view rest;
    // The code is GW, so the whole 几内亚比绍 is read as the country, leaving 比绍 in rest.
    EXPECT_EQ(LeadingCountry("几内亚比绍比绍", rest), "GW");
    EXPECT_EQ(rest, "比绍");
    // Text that begins with no country name gives an empty code.
    EXPECT_EQ(LeadingCountry("纽约", rest), "");
}

TEST(ProvinceZones, GiveEachProvinceItsClock) {
    // Every province keeps Asia/Shanghai except Hong Kong, Macau and Taiwan, which have their own
    // zones, and the custom province, which has none.
    for (int province = 0; province < kProvinceCount; ++province) {
        const std::string_view name = ProvinceName(province);
        SCOPED_TRACE(name);
        std::string_view zone = "Asia/Shanghai";
        if (name == "香港") zone = "Asia/Hong_Kong";
        if (name == "澳门") zone = "Asia/Macau";
        if (name == "台湾省") zone = "Asia/Taipei";
        if (province == kCustomProvince) zone = "";
        EXPECT_EQ(ProvinceZone(province), zone);
        // Only 新疆 has a local zone besides its official one.
        EXPECT_EQ(ProvinceLocalZone(province), name == "新疆" ? "Asia/Urumqi" : "");
    }
    EXPECT_EQ(ProvinceName(30), "新疆");
    // Indexes outside the range give an empty zone instead of failing.
    EXPECT_EQ(ProvinceZone(-1), "");
    EXPECT_EQ(ProvinceZone(kProvinceCount), "");
}

}  // namespace
}  // namespace tavrel
