#include "platform/script_terms.h"

#include <array>

namespace tavrel {

namespace {

// The general conversion reads these characters as their everyday words; in a chart they are
// the names of the art. 罗喉 is written 羅睺, the classical name of the node, so both simplified
// spellings show the same traditional one.
constexpr std::array kTerms{
    TScriptTerm{"干支历", "干支曆"},  // not 歷: a calendar
    TScriptTerm{"罗喉", "羅睺"},     TScriptTerm{"罗睺", "羅睺"},
    TScriptTerm{"干", "干"},  // the stems: 日干, 时干, never 幹 or 乾
    TScriptTerm{"斗", "斗"},  // the mansion and the Dipper, never 鬥
    TScriptTerm{"冲", "沖"},  // the opposition of branches and stars, as the old books write it
};

}  // namespace

std::span<const TScriptTerm> ScriptTerms() { return kTerms; }

}  // namespace tavrel
