/*
 * Checks the text helpers of the case store against tables of input and expected output. CleanName
 * strips what cannot stand in a file name or a space-separated list and cuts the text to a limit.
 * SplitItems and JoinItems convert between a category line and its items, and ContainsName looks a
 * whole name up in a list.
 */
#include "records/case_names.h"

#include <gtest/gtest.h>

namespace tavrel {
namespace {

TEST(CleanName, RemovesWhatCannotBeAFileNameOrAListItem) {
    struct Case {
        std::string in;
        int limit;
        std::string out;
        bool changed;
    };
    // The limit counts one unit per two GBK bytes: ten CJK characters fit a limit of 10, and so do
    // twenty Latin letters. Text left empty, from the start or after stripping, becomes 甲.
    const Case table[] = {
        {"", 10, "甲", true},
        {"a b'c", 10, "abc", true},
        {"张三", 10, "张三", false},
        {"一二三四五六七八九十壹贰", 10, "一二三四五六七八九十", true},
        {"abcdefghijklmnopqrstuv", 10, "abcdefghijklmnopqrst", true},  // 20 GBK bytes
        {"\"*<>?\\/|:' x", 0, "x", true},
        {"''''", 10, "甲", true},
        {std::string("a") + '\0' + "b\tc", 10, "abc", true},
        {"北京市海淀区", 150, "北京市海淀区", false},
        {"王\xFF五", 10, "王\uFFFD五", true},  // bytes that are not UTF-8
        {"一二三四五六七八九\xE5\xBC", 10, "一二三四五六七八九\uFFFD", true},
    };
    // The returned flag tells whether anything was removed, cut or replaced, so 张三 and the short
    // place name come back unchanged with false.
    for (const Case& c : table) {
        std::string text = c.in;
        EXPECT_EQ(CleanName(text, c.limit), c.changed) << c.in;
        EXPECT_EQ(text, c.out) << c.in;
    }
}

TEST(SplitItems, FollowsTheStoreRule) {
    using Items = std::vector<std::string>;
    EXPECT_EQ(SplitItems(""), Items{});
    EXPECT_EQ(SplitItems("5 6"), (Items{"5", "6"}));
    EXPECT_EQ(SplitItems("1 2 3 "), (Items{"1", "2", "3"}));
    // A doubled space keeps its second space at the front of the next item, and a lone space is an
    // item of its own, so no item comes out empty.
    EXPECT_EQ(SplitItems("a  b"), (Items{"a", " b"}));
    EXPECT_EQ(SplitItems(" "), (Items{" "}));
    EXPECT_EQ(JoinItems({"家人", "IT名人"}), "家人 IT名人");
}

TEST(ContainsName, IgnoresTheCaseOfLatinLettersOnly) {
    const std::vector<std::string> names{"IT名人", "家人"};
    EXPECT_TRUE(ContainsName(names, "it名人"));
    EXPECT_TRUE(ContainsName(names, "家人"));
    EXPECT_FALSE(ContainsName(names, "家"));
}

}  // namespace
}  // namespace tavrel
