#include "platform/script_terms.h"

#include <array>

namespace tavrel {

namespace {

// The general conversion reads these characters as their everyday words; in a chart they are
// the names of the art. 罗喉 is written 羅睺, the classical name of the node, so both simplified
// spellings show the same traditional one. A word listed before one of its characters wins, so
// the everyday words the readings use (精明干练, 好斗, 冲突) keep their everyday forms.
constexpr std::array kTerms{
    TScriptTerm{"干支历", "干支曆"},  // not 歷: a calendar
    TScriptTerm{"罗喉", "羅睺"},
    TScriptTerm{"罗睺", "羅睺"},
    TScriptTerm{"干练", "幹練"},
    TScriptTerm{"才干", "才幹"},
    TScriptTerm{"能干", "能幹"},
    TScriptTerm{"干燥", "乾燥"},
    TScriptTerm{"干", "干"},  // the stems: 日干, 时干, never 幹 or 乾
    TScriptTerm{"斗争", "鬥爭"},
    TScriptTerm{"争斗", "爭鬥"},
    TScriptTerm{"好斗", "好鬥"},
    TScriptTerm{"斗狠", "鬥狠"},
    TScriptTerm{"斗", "斗"},  // the mansion and the Dipper, never 鬥
    TScriptTerm{"冲突", "衝突"},
    TScriptTerm{"冲动", "衝動"},
    TScriptTerm{"冲劲", "衝勁"},
    TScriptTerm{"冲天", "衝天"},
    TScriptTerm{"冲霄", "衝霄"},
    TScriptTerm{"冲", "沖"},  // the opposition of branches and stars, as the old books write it
    TScriptTerm{"丑", "丑"},  // the branch, never 醜
    TScriptTerm{"凶暴", "兇暴"},
    TScriptTerm{"凶徒", "兇徒"},
    TScriptTerm{"凶", "凶"},      // ill-omened, as in 吉凶 and 凶星; 兇 is only the violent
    TScriptTerm{"周岁", "周歲"},  // full years of age, not a week
    TScriptTerm{"咸", "咸"},      // 咸池, drawn a character at a time, never 鹹
    TScriptTerm{"月为后", "月為后"},  // the moon as the queen beside the sun as the king
    TScriptTerm{"算法", "算法"},  // a way of reckoning; Taiwan's 演算法 is a programmer's word
};

}  // namespace

std::span<const TScriptTerm> ScriptTerms() { return kTerms; }

}  // namespace tavrel
