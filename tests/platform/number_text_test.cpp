/*
 * Checks that ReadWholeInteger accepts only an optional single sign followed by decimal digits
 * that fit an int, and returns an empty optional for anything else. Also checks that
 * ShortestDecimal and ShortestDecimalText give the shortest decimal that reads back as the stored
 * float.
 */
#include "platform/number_text.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace tavrel {
namespace {

TEST(ReadWholeInteger, SignedDecimalsAndNothingElse) {
    // The minimum is written as -2147483647 - 1 because the literal 2147483648 does not fit an
    // int, so negating it would not yield an int expression. "2147483648" is one past the maximum
    // and must be refused.
    for (const auto& [text, value] :
         std::vector<std::pair<std::string, std::optional<int>>>{{"0", 0},
                                                                 {"42", 42},
                                                                 {"+42", 42},
                                                                 {"-42", -42},
                                                                 {"007", 7},
                                                                 {"2147483647", 2147483647},
                                                                 {"-2147483648", -2147483647 - 1},
                                                                 {"2147483648", std::nullopt},
                                                                 {"", std::nullopt},
                                                                 {"+", std::nullopt},
                                                                 {"-", std::nullopt},
                                                                 {"+-3", std::nullopt},
                                                                 {"--3", std::nullopt},
                                                                 {"++3", std::nullopt},
                                                                 {" 3", std::nullopt},
                                                                 {"3 ", std::nullopt},
                                                                 {"3.0", std::nullopt},
                                                                 {"0x10", std::nullopt},
                                                                 {"12a", std::nullopt}}) {
        // The quotes make the empty and space-padded inputs visible when a case fails.
        EXPECT_EQ(ReadWholeInteger(text), value) << "'" << text << "'";
    }
}

TEST(ShortestDecimal, ReadsBackAsTheStoredFloat) {
    for (const float value : {116.4f, 119.3f, -0.1f, 30.0f, 16.832306f}) {
        EXPECT_EQ(static_cast<float>(ShortestDecimal(value)), value);
    }
    // The stored float for 116.4f is not exactly 116.4, but the shortest decimal that rounds back
    // to it is 116.4, so the returned double equals the double literal.
    EXPECT_EQ(ShortestDecimal(116.4f), 116.4);
    EXPECT_EQ(ShortestDecimalText(116.4f), "116.4");
    // A whole value is written with no fraction or trailing ".0".
    EXPECT_EQ(ShortestDecimalText(-30.0f), "-30");
}

}  // namespace
}  // namespace tavrel
