#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "platform/text_script.h"

namespace tavrel {

// A word in simplified characters and the form traditional texts give it.
struct TScriptTerm {
    std::string_view simplified;
    std::string_view traditional;
};

// The art's words the general conversion gets wrong, as phrases: the mansion 斗 (斗宿, 斗木),
// 克 of the five phases as 剋 (生剋, 土剋水), the malefic 凶 (凶星, 凶氣), the branch 丑 (丑宮),
// 羅睺, and the few everyday words of the readings OpenCC reads as others (秀發, 困乏). No entry
// is a single character: the conversion matches them inside the text, so the phrase around
// them converts whole. Both regions use them.
const std::vector<TScriptTerm>& ArtPhrases();

// The words of the program's labels and messages as each region writes them where the two
// differ from the characters' plain conversion (滑鼠, 預設, 匯出, 資料夾, 載入, 選單 …), for Taiwan
// or Hong Kong; none for simplified. The readings never take them.
std::span<const TScriptTerm> InterfaceWords(TextScript script);

// The art's names that a text may consist of alone (a mansion or a branch drawn as a label, a
// JSON value): the form of the whole text when it is one of them, where the plain conversion
// would read the character as a word (斗 as 鬥, 丑 as 醜).
std::span<const TScriptTerm> LoneNames();

// The characters of names (places) that stand for their traditional form although OpenCC also
// keeps them as traditional characters (广 → 廣, 万 → 萬), and the simplified-only ones whose
// first traditional form in OpenCC's table is not the one names take (冲 → 沖 as in 沖繩).
std::span<const TScriptTerm> NameCharacters();

}  // namespace tavrel
