/*
 * Holds numbered texts parsed from keyed lines and looks them up by number; lines that could not
 * be used are kept as sorted line numbers.
 */
#include "presentation/text_table.h"

#include <algorithm>
#include <optional>

#include "platform/embedded_text.h"
#include "platform/number_text.h"
#include "presentation/text_lines.h"

namespace tavrel {

namespace {

bool ParseNumber(std::string_view key, int& number) {
    const std::optional<int> value = ReadWholeInteger(key);
    if (!value || *value < 0) return false;
    number = *value;
    return true;
}

}  // namespace

TextTable::TextTable(std::string_view contents) {
    KeyedLines parsed = ParseKeyedLines(contents);
    skippedLines_ = std::move(parsed.rejected);
    for (const KeyedLine& line : parsed.lines) {
        int number = 0;
        // A key that is not a whole non-negative integer, or a number already taken, sends the
        // line to skippedLines_; for a duplicate the first text stays.
        if (!ParseNumber(line.key, number) || !texts_.emplace(number, line.text).second) {
            skippedLines_.push_back(line.number);
        }
    }
    // Parser rejections and key rejections are merged here into one ascending list.
    std::sort(skippedLines_.begin(), skippedLines_.end());
}

const TextTable& TextTable::Embedded() {
    // Parsed once, on the first call, and kept for the rest of the program.
    static const TextTable table(EmbeddedText("text_table.txt"));
    return table;
}

std::string_view TextTable::Text(int number) const {
    const auto found = texts_.find(number);
    // A missing number gives an empty view; a found one points into the table's own string.
    return found == texts_.end() ? std::string_view() : std::string_view(found->second);
}

}  // namespace tavrel
