#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tavrel {

// The conversions of OpenCC that texts go through, made once from OpenCC's dictionaries as the
// program carries them (script_tables.h) and the project's own words (script_terms.h).
enum class ScriptConversion : std::uint8_t {
    kTaiwanInterface,    // s2tw with the art's phrases and Taiwan's interface words
    kTaiwanProse,        // s2tw with the art's phrases
    kHongKongInterface,  // s2hk with the art's phrases and Hong Kong's interface words
    kHongKongProse,      // s2hk with the art's phrases
    kSimplified,         // t2s: either script to simplified characters
};

// `text` through the conversion, or as it is when OpenCC refuses it (bytes that are not UTF-8).
std::string Convert(std::string_view text, ScriptConversion conversion);

// A name character by character (see NameInScript), in Hong Kong's variants or Taiwan's.
std::string ConvertName(std::string_view name, bool hongKong);

// The same conversions over OpenCC's ocd2 files where the installed OpenCC keeps them, read at
// first use: what the program's tables are checked against. Texts stay as they are when the files
// cannot be read.
std::string ConvertByShippedFiles(std::string_view text, ScriptConversion conversion);
std::string ConvertNameByShippedFiles(std::string_view name, bool hongKong);

}  // namespace tavrel
