#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tavrel {

// The characters the program's own texts are shown in. Texts are written in simplified
// characters; traditional ones are made from them where the text is made, in the forms of Taiwan
// or of Hong Kong. What the user typed (names, places, categories, comments, file names) is never
// converted: it is put into the converted text as it is.
enum class TextScript : std::uint8_t { kSimplified, kTaiwan, kHongKong };

// What a text of the program is, for the words it takes in traditional characters.
enum class TextKind : std::uint8_t {
    // Labels and messages: each region's own words for the computer's things (滑鼠, 預設, 匯出).
    kInterface,
    // The readings and the chart's texts: characters and phrases, no region's vocabulary.
    kProse,
};

// The script a locale name asks for (as LANG, LC_MESSAGES or LC_ALL hold it): zh_TW → Taiwan,
// zh_HK and zh_MO → Hong Kong, anything else → simplified.
TextScript ScriptOfLocale(std::string_view locale);

// The script the session's locale asks for: the first of LC_ALL, LC_MESSAGES and LANG that is
// set decides, as for the C library's message catalogues.
TextScript ScriptOfEnvironment();

// The script a language tag names, in any case and with "-" or "_": zh-Hans (zh-CN,
// zh-Hans-CN), zh-Hant (the locale's traditional forms when it asks for Hong Kong's, else
// Taiwan's), zh-Hant-TW (zh-TW), zh-Hant-HK (zh-HK), zh-Hant-MO (zh-MO, Hong Kong's forms);
// nothing for others.
std::optional<TextScript> ScriptOfTag(std::string_view tag, TextScript locale);

// "zh-Hans", "zh-Hant-TW" or "zh-Hant-HK".
std::string_view TagOfScript(TextScript script);

// The script of this process's texts, simplified until set. Set once at start, before threads.
void SetTextScript(TextScript script);
TextScript CurrentTextScript();

// `text`, one of the program's own, in `script`: the art's terms as phrases (生剋, 斗宿, 羅睺),
// quotation marks as 「」 and 『』, and for an interface text the region's words. A text that is
// one of the art's names alone (斗, 丑) takes the name's form. Safe to call from several threads.
std::string InScript(std::string_view text, TextScript script,
                     TextKind kind = TextKind::kInterface);

// InScript of an interface text that has the user's `keep` texts inside it, wherever they occur,
// for texts put together before it is known which of their words are the user's (the window's
// widgets): the kept texts stay as typed.
std::string InScript(std::string_view text, TextScript script, std::span<const std::string> keep);

// A proper name (a place) in `script` by characters alone, never by phrases or vocabulary: a
// character that is also a traditional one stays as written (里, 布, 栗, 岩), except the few that
// names write in their traditional form (广 → 廣); the others take their traditional form
// (东 → 東), then the region's variant (溫 → 温 in Hong Kong).
std::string NameInScript(std::string_view name, TextScript script);

// A text typed in either script in simplified characters, for reading words the program knows
// (a condition typed as 太陽 在 命宮 reads as 太阳 在 命宫, a place 廣州 as 广州).
std::string Simplified(std::string_view text);

// InScript in the script of this process.
std::string Shown(std::string_view text, TextKind kind = TextKind::kInterface);

}  // namespace tavrel
