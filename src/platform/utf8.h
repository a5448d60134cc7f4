#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tavrel {

// Length in bytes of the well-formed UTF-8 sequence starting at text[pos], or 0 when the bytes
// there do not form one (stray continuation byte, overlong form, surrogate, truncated sequence).
std::size_t Utf8SequenceLength(std::string_view text, std::size_t pos);

// Decodes the well-formed sequence at text[pos] of the given length.
char32_t Utf8Decode(std::string_view text, std::size_t pos, std::size_t length);

void AppendUtf8(std::string& out, char32_t codePoint);

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// True when every byte of `text` belongs to a well-formed sequence.
bool IsWellFormedUtf8(std::string_view text);

// `text` with each byte that belongs to no well-formed sequence replaced by U+FFFD; well-formed
// text comes back unchanged.
std::string WellFormedUtf8(std::string_view text);

// The characters of `text` one by one; a byte that starts no well-formed sequence is one item.
std::vector<std::string_view> Utf8Characters(std::string_view text);

}  // namespace tavrel
