#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tavrel {

// The whole text as a decimal integer with an optional sign ("+12", "-3"); nothing for any
// other character (blanks included: callers trim where a field allows them) or a value that
// does not fit an int.
std::optional<int> ReadWholeInteger(std::string_view text);

// A stored cell's text as a whole number or a finite real: blanks around it and a leading '+'
// are allowed, anything else gives nothing.
std::optional<std::int64_t> ReadCellInteger(std::string_view text);
std::optional<double> ReadCellReal(std::string_view text);

// A stored single-precision value as the shortest decimal that reads back to it (116.4, not
// 116.40000152587891): what the user typed, for printing and for JSON numbers.
double ShortestDecimal(float value);
std::string ShortestDecimalText(float value);

}  // namespace tavrel
