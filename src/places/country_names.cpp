/*
 * Looks up countries in CountryTable and CountryAliasTable by code or by name. Code lookups use
 * ByCode's binary search, which needs CountryTable ordered by code. Name lookups walk every name
 * of every country, then every alias, through ForEachCountryName. LeadingCountry keeps the longest
 * non-ASCII name that starts a text, and FindCountry keeps the first name equal to it.
 */
#include "places/country_names.h"

#include <algorithm>

#include "places/tables/country_names_table.h"
#include "platform/string_util.h"

namespace tavrel {

namespace {

const Country* ByCode(std::string_view code) {
    const auto found = std::ranges::lower_bound(
        CountryTable, code, {}, [](const Country& c) { return std::string_view(c.code); });
    // lower_bound gives the first entry not less than the code, which may be another code or the
    // end.
    if (found == CountryTable.end() || std::string_view(found->code) != code) return nullptr;
    return &*found;
}

// Only ASCII letters are folded, so the bytes of Chinese names compare exactly.
char UpperCase(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) { return UpperCase(x) == UpperCase(y); });
}

// Calls `visit(code, name)` for every name of every country.
template <typename Visit>
void ForEachCountryName(Visit visit) {
    for (const Country& country : CountryTable) {
        for (const std::string_view name :
             {country.nameZh, country.nameHant, country.nameHantHongKong, country.name}) {
            // Empty names, such as a nameHantHongKong that is the same as nameHant, are skipped;
            // otherwise an empty text would match them.
            if (!name.empty()) visit(std::string_view(country.code), name);
        }
    }
    for (const CountryAlias& alias : CountryAliasTable) {
        visit(std::string_view(alias.code), alias.name);
    }
}

bool IsAsciiText(std::string_view text) {
    return std::ranges::all_of(text, [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

}  // namespace

std::string_view CountryNameZh(std::string_view code) {
    const Country* country = ByCode(code);
    return country == nullptr ? std::string_view() : country->nameZh;
}

std::string_view CountryNameIn(std::string_view code, TextScript script) {
    const Country* country = ByCode(code);
    if (country == nullptr) return {};
    if (script == TextScript::kSimplified || country->nameHant.empty()) return country->nameZh;
    if (script == TextScript::kHongKong && !country->nameHantHongKong.empty()) {
        return country->nameHantHongKong;
    }
    return country->nameHant;
}

std::string_view LeadingCountry(std::string_view text, std::string_view& rest) {
    std::string_view code;
    std::size_t longest = 0;
    // Only the Chinese names lead a place name: "美国纽约" but not "United StatesNew York".
    ForEachCountryName([&](std::string_view countryCode, std::string_view name) {
        // Lengths are compared in bytes, and only a strictly longer name replaces the one held, so
        // of two equally long names the first one visited wins.
        if (!IsAsciiText(name) && name.size() > longest && text.starts_with(name)) {
            code = countryCode;
            longest = name.size();
        }
    });
    // When no name leads, `rest` is left as the caller passed it.
    if (!code.empty()) rest = text.substr(longest);
    return code;
}

bool IsChineseCountry(std::string_view code) {
    return code == "CN" || code == "HK" || code == "MO" || code == "TW";
}

std::string_view FindCountry(std::string_view text) {
    text = Trim(text);
    // A two-character text is tried as a code first, so "cn" is read as CN; if no country has that
    // code, the names are searched.
    if (text.size() == 2) {
        const std::string code{UpperCase(text[0]), UpperCase(text[1])};
        if (const Country* country = ByCode(code)) return country->code;
    }
    std::string_view code;
    ForEachCountryName([&](std::string_view countryCode, std::string_view name) {
        // Only the first match is kept, so a name in CountryTable wins over any alias with the
        // same text.
        if (code.empty() && SameIgnoringCase(name, text)) code = countryCode;
    });
    return code;
}

}  // namespace tavrel
