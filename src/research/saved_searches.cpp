/*
 * Stores named case-research searches in one INI section as a count plus numbered Name, Category
 * and Conditions keys, with each search's conditions joined by a bar into one string. Reading
 * walks the numbers from 1 to the count, splits the conditions back and passes each entry through
 * PutSavedSearch, so a later entry with a repeated name replaces the earlier one in that earlier
 * one's place. Writing erases the section first, so keys left from a longer earlier list do not
 * linger.
 */
#include "research/saved_searches.h"

#include <algorithm>

namespace tavrel {

namespace {

// Conditions are words of the lists and never hold this sign.
constexpr char kConditionSeparator = '|';

// Keys are numbered from 1: index 0 with "Name" gives "Name1".
std::string Key(const char* part, std::size_t index) { return part + std::to_string(index + 1); }

std::vector<std::string> SplitConditions(std::string_view joined) {
    std::vector<std::string> conditions;
    while (!joined.empty()) {
        // find gives npos when no bar is left; min turns it into the remaining length, so the last
        // piece is taken whole.
        const std::size_t end = std::min(joined.find(kConditionSeparator), joined.size());
        // Empty pieces from doubled, leading or trailing bars are dropped: "a||b|" gives {"a",
        // "b"}.
        if (end > 0) conditions.emplace_back(joined.substr(0, end));
        // Skips the bar as well; on the last piece end + 1 would pass the size, so the view is
        // emptied instead.
        joined.remove_prefix(std::min(end + 1, joined.size()));
    }
    return conditions;
}

}  // namespace

std::vector<TSavedSearch> ReadSavedSearches(const IniFile& ini) {
    std::vector<TSavedSearch> searches;
    const int count = ini.ReadInteger(kSavedSearchSection, "Count", 0);
    // A negative count reads as no entries.
    for (std::size_t i = 0; i < static_cast<std::size_t>(std::max(count, 0)); ++i) {
        TSavedSearch search{
            ini.ReadString(kSavedSearchSection, Key("Name", i), ""),
            ini.ReadString(kSavedSearchSection, Key("Category", i), ""),
            SplitConditions(ini.ReadString(kSavedSearchSection, Key("Conditions", i), ""))};
        // A skipped entry leaves no gap; later entries are still read by their own numbers.
        if (search.name.empty() || search.conditions.empty()) continue;
        PutSavedSearch(searches, std::move(search));
    }
    return searches;
}

bool WriteSavedSearches(IniFile& ini, const std::vector<TSavedSearch>& searches) {
    // Erasing is only tried when the section exists; a failed erase stops before anything is
    // written.
    if (ini.SectionExists(kSavedSearchSection) && !ini.EraseSection(kSavedSearchSection)) {
        return false;
    }
    if (!ini.WriteInteger(kSavedSearchSection, "Count", static_cast<int>(searches.size()))) {
        return false;
    }
    for (std::size_t i = 0; i < searches.size(); ++i) {
        std::string joined;
        for (const std::string& condition : searches[i].conditions) {
            if (!joined.empty()) joined += kConditionSeparator;
            joined += condition;
        }
        // A failure partway leaves the count written with only the searches before it.
        if (!ini.WriteString(kSavedSearchSection, Key("Name", i), searches[i].name) ||
            !ini.WriteString(kSavedSearchSection, Key("Category", i), searches[i].category) ||
            !ini.WriteString(kSavedSearchSection, Key("Conditions", i), joined)) {
            return false;
        }
    }
    return true;
}

void PutSavedSearch(std::vector<TSavedSearch>& searches, TSavedSearch search) {
    const auto same = std::find_if(searches.begin(), searches.end(),
                                   [&](const TSavedSearch& s) { return s.name == search.name; });
    if (same != searches.end()) {
        *same = std::move(search);
    } else {
        searches.push_back(std::move(search));
    }
}

bool RemoveSavedSearch(std::vector<TSavedSearch>& searches, std::string_view name) {
    return std::erase_if(searches, [&](const TSavedSearch& s) { return s.name == name; }) > 0;
}

}  // namespace tavrel
