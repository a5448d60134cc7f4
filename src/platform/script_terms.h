#pragma once

#include <span>
#include <string_view>

namespace tavrel {

// A term whose traditional form the general conversion gets wrong for this art.
struct TScriptTerm {
    std::string_view simplified;
    std::string_view traditional;
};

// The terms, longest first within each leading character, so the first match is the longest.
std::span<const TScriptTerm> ScriptTerms();

}  // namespace tavrel
