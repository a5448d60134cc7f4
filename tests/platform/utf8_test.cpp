#include "platform/utf8.h"

#include <gtest/gtest.h>

namespace tavrel {
namespace {

TEST(WellFormedUtf8, ReplacesEachByteOutsideAWellFormedSequence) {
    struct Case {
        std::string in;
        std::string out;
    };
    const Case table[] = {
        {"", ""},
        {"张三 abc 𝄞", "张三 abc 𝄞"},                      // one, three and four bytes stay
        {"\xFF", "\uFFFD"},                                // never a lead byte
        {"a\x80z", "a\uFFFDz"},                            // stray continuation byte
        {"\xC0\xAF", "\uFFFD\uFFFD"},                      // overlong "/"
        {"\xED\xA0\x80", "\uFFFD\uFFFD\uFFFD"},            // a surrogate
        {"\xF4\x90\x80\x80", "\uFFFD\uFFFD\uFFFD\uFFFD"},  // above U+10FFFF
        {"评\xE8\xAF", "评\uFFFD\uFFFD"},                  // cut at the end
        {"\xE8\xAF评", "\uFFFD\uFFFD评"},                  // cut before a whole character
    };
    for (const Case& c : table) {
        EXPECT_EQ(WellFormedUtf8(c.in), c.out) << c.in;
        EXPECT_EQ(IsWellFormedUtf8(c.in), c.in == c.out) << c.in;
        EXPECT_TRUE(IsWellFormedUtf8(WellFormedUtf8(c.in))) << c.in;
    }
}

}  // namespace
}  // namespace tavrel
