/*
 * Turns a typed place text into a checked query and then into a place: a city of the place file or
 * a place of the world atlas. ReadPlaceQuery runs first, splitting off a country, rejecting
 * unusable names and mapping countries to codes. LookUpPlace then tries the file and the atlas in
 * a fixed order, and CloseMatches decides when equal world names stay ambiguous.
 */
#include "places/place_lookup.h"

#include <algorithm>
#include <array>

#include "places/country_names.h"
#include "platform/string_util.h"

namespace tavrel {

namespace {

// Both the ASCII comma and the full-width Chinese comma may separate a name from its country.
constexpr std::array<std::string_view, 2> kCountrySeparators = {",", "，"};
constexpr std::size_t kAmbiguousLimit = 10;
// A rival is close with at least this share of the best place's population.
constexpr std::uint64_t kRivalNumerator = 2;
// With 2/3, a best place of 900000 people has a close rival at 600000 (600000·3 = 900000·2) but
// not at 599999.
constexpr std::uint64_t kRivalDenominator = 3;

enum class Script { kNone, kHan, kLatin };

// The code point that starts at `text[at]`, and how many bytes it takes.
char32_t DecodeUtf8(std::string_view text, std::size_t at, std::size_t& length) {
    const auto lead = static_cast<unsigned char>(text[at]);
    length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    // A sequence cut off by the end of the text is shortened to the bytes left, so decoding never
    // reads past the end.
    length = std::min(length, text.size() - at);
    // The mask keeps the payload bits of the lead byte: 0x1F for two bytes, 0x0F for three and
    // 0x07 for four. Each following byte then adds six bits.
    char32_t code = length == 1 ? lead : lead & (0x3F >> (length - 1));
    for (std::size_t i = 1; i < length; ++i) {
        code = (code << 6) | (static_cast<unsigned char>(text[at + i]) & 0x3F);
    }
    return code;
}

Script ScriptOf(char32_t c) {
    if ((c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF) ||
        (c >= 0xF900 && c <= 0xFAFF) || (c >= 0x20000 && c <= 0x3134F)) {
        return Script::kHan;
    }
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
        (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7) || (c >= 0x1E00 && c <= 0x1EFF)) {
        return Script::kLatin;
    }
    return Script::kNone;
}

// The characters of a text, and whether it has both Chinese characters and Latin letters.
std::size_t CountCharacters(std::string_view text, bool& mixed) {
    std::size_t count = 0;
    bool han = false;
    bool latin = false;
    for (std::size_t at = 0, length = 0; at < text.size(); at += length, ++count) {
        const Script script = ScriptOf(DecodeUtf8(text, at, length));
        han = han || script == Script::kHan;
        latin = latin || script == Script::kLatin;
    }
    mixed = han && latin;
    return count;
}

// The name and the country after its last comma, if any.
void SplitCountry(std::string_view text, std::string_view& name, std::string_view& country) {
    name = text;
    country = {};
    std::size_t cut = std::string_view::npos;
    std::size_t width = 0;
    for (const std::string_view separator : kCountrySeparators) {
        const std::size_t at = text.rfind(separator);
        // The later of the last ASCII comma and the last full-width comma is the cut, so only the
        // text after the very last comma is the country.
        if (at != std::string_view::npos && (cut == std::string_view::npos || at > cut)) {
            cut = at;
            width = separator.size();
        }
    }
    if (cut == std::string_view::npos) return;
    name = Trim(text.substr(0, cut));
    country = Trim(text.substr(cut + width));
}

ShownText NameProblem(std::string_view name) {
    if (name.empty()) return "地名是空的";
    bool mixed = false;
    // The limit is in code points, so 100 Chinese characters pass even though they take 300 bytes.
    if (CountCharacters(name, mixed) > kMaxPlaceNameCharacters) {
        return "地名太长：最多 " + std::to_string(kMaxPlaceNameCharacters) + " 个字符";
    }
    // A leading Chinese country name may precede a Latin one: "美国 New York".
    std::string_view rest = name;
    if (LeadingCountry(name, rest).empty()) rest = name;
    CountCharacters(rest, mixed);
    if (mixed) return "地名“" + ShownText::Typed(name) + "”混用了汉字和拉丁字母，请只用一种";
    return {};
}

PlaceLookup Found(FoundPlace place) { return {PlaceLookupResult::kFound, {std::move(place)}}; }

// The exact world matches close to the best one in other countries, the best first; only the
// best when it has no rival.
std::vector<FoundPlace> CloseMatches(const std::vector<WorldPlaceMatch>& exact) {
    // The exact matches arrive best first, so the front is the best place, and `exact` must not be
    // empty.
    const WorldPlace& best = *exact.front().place;
    std::vector<FoundPlace> close{{{}, &best}};
    // The best place meets itself first and is skipped because its country is already taken. Each
    // other country adds at most its first qualifying place.
    for (const WorldPlaceMatch& match : exact) {
        const WorldPlace& rival = *match.place;
        if (close.size() == kAmbiguousLimit) break;
        const bool otherCountry = std::ranges::none_of(close, [&](const FoundPlace& found) {
            return std::string_view(found.world->country) == rival.country;
        });
        // A rival needs the best's standing and, by integer cross-multiplication, at least two
        // thirds of its population. A lower standing never rivals, however large the place.
        if (otherCountry && rival.standing == best.standing &&
            rival.population * kRivalDenominator >= best.population * kRivalNumerator) {
            close.push_back({{}, &rival});
        }
    }
    return close;
}

}  // namespace

ShownText ReadPlaceQuery(std::string_view text, std::string_view countryOption, PlaceQuery& query) {
    std::string_view name;
    std::string_view countryText;
    SplitCountry(Trim(text), name, countryText);
    if (ShownText problem = NameProblem(name); !problem.empty()) return problem;
    query.name = std::string(name);
    query.country.clear();
    // The country in the text is read before the separate option. Both are mapped to codes, and
    // either one alone sets the country.
    for (const std::string_view given : {countryText, Trim(countryOption)}) {
        if (given.empty()) continue;
        const std::string_view code = FindCountry(given);
        if (code.empty()) return "没有叫“" + ShownText::Typed(given) + "”的国家或地区";
        if (!query.country.empty() && query.country != code) {
            return "地名里的国家和另给的国家不同：" + query.country + "、" + std::string(code);
        }
        query.country = std::string(code);
    }
    return {};
}

PlaceLookup LookUpPlace(const PlaceList& places, const PlaceQuery& query) {
    const bool chinaOnly = IsChineseCountry(query.country);
    const bool worldOnly = !query.country.empty() && !chinaOnly;
    FoundPlace city;
    // A city named exactly in the place file wins over any world place unless a non-Chinese
    // country was given.
    if (!worldOnly && ResolveNamedPlace(places, query.name, city.city)) return Found(city);
    if (chinaOnly) {
        if (ResolveContainedPlace(places, query.name, city.city)) return Found(city);
        return {};
    }

    const std::vector<WorldPlaceMatch> world =
        MatchWorldPlaces(query.name, WorldPlaces().size(), query.country);
    std::vector<WorldPlaceMatch> exact;
    for (const WorldPlaceMatch& match : world) {
        if (match.match == WorldMatch::kExact) exact.push_back(match);
    }
    if (!exact.empty()) {
        std::vector<FoundPlace> close = CloseMatches(exact);
        // A single candidate is found outright; two to ten are returned as kAmbiguous in
        // CloseMatches order.
        if (close.size() == 1) return Found(close.front());
        return {PlaceLookupResult::kAmbiguous, std::move(close)};
    }
    // Without an exact world name, a file city containing the name comes before a world place that
    // only starts with or contains it.
    if (!worldOnly && ResolveContainedPlace(places, query.name, city.city)) return Found(city);
    if (!world.empty()) return Found({{}, world.front().place});
    return {};
}

}  // namespace tavrel
