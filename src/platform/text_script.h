#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tavrel {

// The characters the program's own texts are shown in. Texts are written in simplified
// characters; traditional ones are made from them on the way out, in the forms of Taiwan or of
// Hong Kong. What the user typed (names, places, categories, comments, file names) is never
// converted.
enum class TextScript : std::uint8_t { kSimplified, kTaiwan, kHongKong };

// The script a locale name asks for (as LANG, LC_MESSAGES or LC_ALL hold it): zh_TW → Taiwan,
// zh_HK and zh_MO → Hong Kong, anything else → simplified.
TextScript ScriptOfLocale(std::string_view locale);

// The script the session's locale asks for: the first of LC_ALL, LC_MESSAGES and LANG that is
// set decides, as for the C library's message catalogues.
TextScript ScriptOfEnvironment();

// The script a language tag names: "zh-Hans", or "zh-Hant" (the locale's traditional forms when
// it asks for Hong Kong's, else Taiwan's), "zh-Hant-TW", "zh-Hant-HK"; nothing for others.
std::optional<TextScript> ScriptOfTag(std::string_view tag, TextScript locale);

// "zh-Hans", "zh-Hant-TW" or "zh-Hant-HK".
std::string_view TagOfScript(TextScript script);

// The script of this process's texts, simplified until set. Set once at start, before threads.
void SetTextScript(TextScript script);
TextScript CurrentTextScript();

// `text`, one of the program's own, in `script`. The `keep` strings are user data shown inside
// it: wherever one occurs it stays as typed.
std::string InScript(std::string_view text, TextScript script,
                     std::span<const std::string> keep = {});

// A text typed in either script in simplified characters, for reading words the program knows
// (a condition typed as 太陽 在 命宮 reads as 太阳 在 命宫).
std::string Simplified(std::string_view text);

// InScript in the script of this process.
std::string Shown(std::string_view text, std::span<const std::string> keep = {});

}  // namespace tavrel
