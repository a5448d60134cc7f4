#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tavrel {

// The conversions of OpenCC that texts go through, made once from OpenCC's shipped dictionaries
// and the project's own words (script_terms.h).
enum class ScriptConversion : std::uint8_t {
    kTaiwanInterface,    // s2tw with the art's phrases and Taiwan's interface words
    kTaiwanProse,        // s2tw with the art's phrases
    kHongKongInterface,  // s2hk with the art's phrases and Hong Kong's interface words
    kHongKongProse,      // s2hk with the art's phrases
    kSimplified,         // t2s: either script to simplified characters
};

// `text` through the conversion, or as it is when OpenCC's data cannot be read.
std::string Convert(std::string_view text, ScriptConversion conversion);

// A name character by character (see NameInScript), in Hong Kong's variants or Taiwan's.
std::string ConvertName(std::string_view name, bool hongKong);

}  // namespace tavrel
