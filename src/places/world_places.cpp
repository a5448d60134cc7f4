/*
 * Searches the world atlas tables by name and builds the Chinese and foreign texts of a place.
 * MatchWorldPlaces scores every place against its three names and its aliases. It keeps, per
 * place, the best match of the query as typed, in simplified form and with a leading country name
 * split off. It then groups places by match kind and orders each group by standing.
 */
#include "places/world_places.h"

#include <algorithm>
#include <array>
#include <functional>
#include <optional>

#include "chart/chart_request.h"
#include "places/country_names.h"
#include "places/tables/world_places_table.h"
#include "platform/string_util.h"
#include "platform/text_codec.h"
#include "platform/text_script.h"

namespace tavrel {

namespace {

// Folds only ASCII letters. The bytes of multibyte UTF-8 characters, accented letters among them,
// are compared as they are.
char FoldCase(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameFolded(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return FoldCase(x) == FoldCase(y); });
}

// Byte-wise search is safe on UTF-8: no character's bytes begin inside another character.
std::optional<WorldMatch> MatchName(std::string_view name, std::string_view query) {
    // A name shorter than the query can match in none of the three ways.
    if (name.size() < query.size()) return std::nullopt;
    if (SameFolded(name, query)) return WorldMatch::kExact;
    if (SameFolded(name.substr(0, query.size()), query)) return WorldMatch::kPrefix;
    const auto found = std::search(name.begin(), name.end(), query.begin(), query.end(),
                                   [](char a, char b) { return FoldCase(a) == FoldCase(b); });
    if (found != name.end()) return WorldMatch::kContains;
    return std::nullopt;
}

// The best match of a name, of the query as a whole or of its rest after the leading country
// name within that country.
class NameMatcher {
  public:
    explicit NameMatcher(std::string_view query) : query_(query) {
        country_ = LeadingCountry(query, rest_);
        rest_ = Trim(rest_);
        // A query that is only a country name is matched whole, not as an empty rest that every
        // name would start with.
        if (rest_.empty()) country_ = {};
    }

    void Match(std::string_view name, std::string_view country,
               std::optional<WorldMatch>& best) const {
        Keep(MatchName(name, query_), best);
        // The rest counts only for places in the named country, so a country-prefixed query finds
        // the rest only within that country.
        if (!country_.empty() && country == country_) Keep(MatchName(name, rest_), best);
    }

  private:
    static void Keep(std::optional<WorldMatch> match, std::optional<WorldMatch>& best) {
        if (match && (!best || *match < *best)) best = match;
    }

    std::string_view query_;
    std::string_view rest_;
    std::string_view country_;
};

// The query as typed and, when it differs, in simplified characters: the atlas's Chinese names
// are the mainland's, and 紐約 or 美國紐約 finds them too.
class ScriptsMatcher {
  public:
    // Member order matters: simplified_ is built before simplifiedMatcher_, which keeps a view
    // into it.
    explicit ScriptsMatcher(std::string_view query)
        : simplified_(Simplified(query)),
          differs_(simplified_ != query),
          typed_(query),
          simplifiedMatcher_(simplified_) {}

    void Match(std::string_view name, std::string_view country,
               std::optional<WorldMatch>& best) const {
        typed_.Match(name, country, best);
        // The simplified form is tried only when it differs, so a query already in simplified
        // characters is matched once.
        if (differs_) simplifiedMatcher_.Match(name, country, best);
    }

  private:
    std::string simplified_;
    bool differs_;
    NameMatcher typed_;
    NameMatcher simplifiedMatcher_;
};

constexpr std::size_t kMatchKinds = 3;

}  // namespace

std::span<const WorldPlace> WorldPlaces() { return WorldPlaceTable; }

std::string_view WorldPlaceZone(const WorldPlace& place) { return WorldZoneTable.at(place.zone); }

const WorldSubdivision& WorldPlaceSubdivision(const WorldPlace& place) {
    return WorldSubdivisionTable.at(place.subdivision);
}

WorldPlaceHant WorldPlaceNameHant(const WorldPlace& place) {
    // The place must be an element of WorldPlaceTable, since its index is its pointer distance
    // from the table's start.
    const auto index = static_cast<std::uint32_t>(&place - WorldPlaceTable.data());
    // The binary search needs WorldHantTable sorted by place index.
    const auto found = std::ranges::lower_bound(WorldHantTable, index, {}, &WorldPlaceHant::place);
    if (found == WorldHantTable.end() || found->place != index) return {index, {}, {}};
    return *found;
}

PlaceStanding Standing(const WorldPlace& place) {
    return static_cast<PlaceStanding>(place.standing);
}

std::vector<WorldPlaceMatch> MatchWorldPlaces(std::string_view query, std::size_t limit,
                                              std::string_view country) {
    query = Trim(query);
    std::vector<WorldPlaceMatch> found;
    if (query.empty()) return found;
    const ScriptsMatcher matcher(query);
    // There is one best match per place, so a place matched through several names or aliases
    // appears once.
    std::vector<std::optional<WorldMatch>> best(WorldPlaceTable.size());
    for (std::size_t index = 0; index < WorldPlaceTable.size(); ++index) {
        const WorldPlace& place = WorldPlaceTable[index];
        for (const std::string_view name : {place.nameZh, place.name, place.asciiName}) {
            matcher.Match(name, place.country, best[index]);
        }
    }
    for (const WorldPlaceAlias& alias : WorldAliasTable) {
        // Aliases raise the best match of the place they point to, judged against that place's
        // country.
        matcher.Match(alias.name, WorldPlaceTable[alias.place].country, best[alias.place]);
    }

    std::array<std::vector<const WorldPlace*>, kMatchKinds> groups;
    for (std::size_t index = 0; index < WorldPlaceTable.size(); ++index) {
        const WorldPlace& place = WorldPlaceTable[index];
        // The country filter runs after matching; only places whose country equals the given code
        // pass.
        if (!best[index] || (!country.empty() && place.country != country)) continue;
        // The group index is the WorldMatch value, so exact matches come before prefix matches and
        // then contains matches.
        groups[static_cast<std::size_t>(*best[index])].push_back(&place);
    }
    for (std::size_t kind = 0; kind < kMatchKinds; ++kind) {
        // The table is most populous first, so a stable sort by standing keeps that order below.
        std::ranges::stable_sort(groups[kind], std::greater<>(),
                                 [](const WorldPlace* place) { return place->standing; });
        for (const WorldPlace* place : groups[kind]) {
            // The limit counts across all groups, and a limit of 0 returns nothing.
            if (found.size() == limit) return found;
            found.push_back({place, static_cast<WorldMatch>(kind)});
        }
    }
    return found;
}

std::vector<const WorldPlace*> FindWorldPlaces(std::string_view query, std::size_t limit,
                                               std::string_view country) {
    std::vector<const WorldPlace*> places;
    for (const WorldPlaceMatch& match : MatchWorldPlaces(query, limit, country)) {
        places.push_back(match.place);
    }
    return places;
}

std::string WorldPlaceNameIn(const WorldPlace& place, TextScript script) {
    // A place without a Chinese name gives an empty text; the simplified script takes the atlas
    // name directly.
    if (place.nameZh.empty() || script == TextScript::kSimplified) return std::string(place.nameZh);
    const WorldPlaceHant hant = WorldPlaceNameHant(place);
    // For Hong Kong, a Hong Kong-specific name is preferred, then the general traditional name,
    // then a character conversion.
    if (script == TextScript::kHongKong && !hant.hongKong.empty()) {
        return std::string(hant.hongKong);
    }
    if (!hant.name.empty()) return std::string(hant.name);
    return NameInScript(place.nameZh, script);
}

std::string WorldSubdivisionNameIn(const WorldPlace& place, TextScript script) {
    const WorldSubdivision& subdivision = WorldPlaceSubdivision(place);
    if (subdivision.nameZh.empty()) return std::string(subdivision.name);
    return NameInScript(subdivision.nameZh, script);
}

std::string WorldPlaceText(const WorldPlace& place, TextScript script) {
    std::string text(CountryNameIn(place.country, script));
    if (!place.nameZh.empty()) {
        // A Chinese name follows the country directly, as in "美国纽约", while a Latin name gets a
        // space.
        text += WorldPlaceNameIn(place, script);
    } else {
        if (!text.empty()) text += ' ';
        text += place.asciiName;
    }
    // The text is cut to kPlaceCharacters·2 GBK bytes, two per Chinese character, so it fits the
    // place field.
    return CutToGbkBytes(text, static_cast<std::size_t>(kPlaceCharacters) * 2);
}

std::string WorldPlaceDescription(const WorldPlace& place, TextScript script) {
    std::string line = WorldPlaceText(place, script);
    if (!place.nameZh.empty()) line += " " + std::string(place.name);
    const std::string region = WorldSubdivisionNameIn(place, script);
    if (!region.empty()) line += "（" + region + "）";
    // The line holds the place text, the native name when a Chinese one was used, and the
    // subdivision in full-width brackets. The country code and the zone follow, each after two
    // spaces.
    return line + "  " + std::string(place.country) + "  " + std::string(WorldPlaceZone(place));
}

}  // namespace tavrel
