#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace tavrel {

// OpenCC's dictionaries as the program carries them, written out at build time from the ocd2
// files of the OpenCC it is built with: reading those files takes a command some 60 ms (the phrase
// table alone 35 ms), more than the command itself, while these tables are ready at start.
enum class ScriptTableName : std::uint8_t {
    kSTPhrases,
    kSTCharacters,
    kTWVariants,
    kHKVariants,
    kTSPhrases,
    kTSCharacters,
};

// One key with its values: the key is `keyLength` bytes from `at` in the table's text, the values
// follow it, `valuesLength` bytes with a space between two values.
struct TScriptTableEntry {
    std::uint32_t at;
    std::uint16_t keyLength;
    std::uint16_t valuesLength;
};

// The entries whose keys begin with one character: from `first` to the next lead's `first`. The
// character is its UTF-8 bytes read as a big-endian number; the leads are in its order and end
// with one past every character, whose `first` is the number of entries.
struct TScriptTableLead {
    std::uint32_t character;
    std::uint32_t first;
};

// The text of a table is cut into rows of this many bytes, one string literal each: compilers need
// not take longer ones, and a table's last row is filled out with zeros. No entry runs over a
// row's end, and `at` is row * kScriptTableRow + column.
inline constexpr std::uint32_t kScriptTableRow = 4096;

// A dictionary's entries in the byte order of their keys, over its text; `keyMaxLength` in bytes.
struct TScriptTable {
    std::span<const char[kScriptTableRow]> rows;
    std::span<const TScriptTableEntry> entries;
    std::span<const TScriptTableLead> leads;
    std::uint32_t keyMaxLength;
};

const TScriptTable& ScriptTable(ScriptTableName name);

// The bytes of the character at the start of `text` as a big-endian number, as the leads hold
// them; 0 when the text is empty or ends inside the character.
constexpr std::uint32_t LeadCharacter(std::string_view text) {
    if (text.empty()) return 0;
    const auto lead = static_cast<unsigned char>(text[0]);
    const std::size_t length = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    if (text.size() < length) return 0;
    std::uint32_t character = 0;
    for (std::size_t i = 0; i < length; ++i) {
        character = character << 8 | static_cast<unsigned char>(text[i]);
    }
    return character;
}

}  // namespace tavrel
