/*
 * Converts text to numbers, and floats back to text, with std::from_chars and std::to_chars, which
 * ignore the locale. The cell readers first trim and drop one leading '+', while ReadWholeInteger
 * takes the text exactly as given.
 */
#include "platform/number_text.h"

#include <charconv>
#include <cmath>

#include "platform/string_util.h"

namespace tavrel {

namespace {

// The text without its blanks and a leading '+', which from_chars does not take.
std::string_view CellDigits(std::string_view text) {
    text = Trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    return text;
}

}  // namespace

std::optional<std::int64_t> ReadCellInteger(std::string_view text) {
    text = CellDigits(text);
    std::int64_t value = 0;
    // A value outside int64 gives result_out_of_range and so nothing; empty text is rejected as
    // well.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

std::optional<double> ReadCellReal(std::string_view text) {
    text = CellDigits(text);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars reads inf and nan, which isfinite then rejects; a value out of range such as
    // 1e400 is an error.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() ||
        !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::optional<int> ReadWholeInteger(std::string_view text) {
    // A sign must be followed by a digit; from_chars itself takes a minus but no plus.
    std::string_view digits = text;
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-'))
        digits.remove_prefix(1);
    // Example: "+-3" leaves "-3" after one sign, whose first character is not a digit, so it
    // fails; " 12" fails the same way.
    if (digits.empty() || digits.front() < '0' || digits.front() > '9') return std::nullopt;
    if (text.front() == '+') text.remove_prefix(1);
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end) return std::nullopt;
    return value;
}

std::string ShortestDecimalText(float value) {
    char buffer[32];
    // With no format given, to_chars writes the shortest text that reads back to the same float,
    // e.g. 116.4.
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? std::string(buffer, end) : std::string("0");
}

double ShortestDecimal(float value) {
    const std::string text = ShortestDecimalText(value);
    double typed = value;
    // Read as a double, that text gives 116.4 rather than the widened float; if parsing failed,
    // typed keeps the widened value.
    std::from_chars(text.data(), text.data() + text.size(), typed);
    return typed;
}

}  // namespace tavrel
