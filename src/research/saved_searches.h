#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/ini_file.h"

namespace tavrel {

// A search of the case research kept under a name: its conditions (ANDed) and its category
// (empty: every category).
struct TSavedSearch {
    std::string name;
    std::string category;
    std::vector<std::string> conditions;
    bool operator==(const TSavedSearch&) const = default;
};

inline constexpr std::string_view kSavedSearchSection = "ResearchSearches";

// The searches kept in `ini`, in the order they were first saved. Entries without a name or
// without conditions are skipped.
std::vector<TSavedSearch> ReadSavedSearches(const IniFile& ini);
// Replaces what the section holds by `searches`.
bool WriteSavedSearches(IniFile& ini, const std::vector<TSavedSearch>& searches);

// Keeps `search` under its name: a search of that name is replaced in place, else it is added
// at the end.
void PutSavedSearch(std::vector<TSavedSearch>& searches, TSavedSearch search);
// False when no search has that name.
bool RemoveSavedSearch(std::vector<TSavedSearch>& searches, std::string_view name);

}  // namespace tavrel
