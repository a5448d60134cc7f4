/*
 * Checks ParseRectificationRules on sectioned text: one section per event kind with keys for
 * palaces, signifying stars and ten gods (separate lists for male and female, as the stars[1] and
 * stars[0] checks show), and a 分数 section setting each technique's weight. It also checks the
 * shipped rules, the exact refusal messages and the error for an unreadable file.
 */
#include "research/rectification_rules.h"

#include <gtest/gtest.h>

#include <string>

#include "chart/star_list.h"
#include "support/shipped_rectification_rules.h"

namespace tavrel {
namespace {

using testing::ShippedRectificationRules;

TEST(RectificationRules, ShippedFileReadsEveryKindButOther) {
    const TRectificationRules rules = ShippedRectificationRules();
    // The shipped file defines eight kinds, and 其他 is not among them, so Find returns nullptr for
    // it.
    EXPECT_EQ(rules.kinds.size(), 8U);
    EXPECT_EQ(rules.Find("其他"), nullptr);
    const TEventKindRule* marriage = rules.Find("婚姻");
    ASSERT_NE(marriage, nullptr);
    // Palaces are stored by number, and key order is kept: 迁居 lists 8 before 3.
    EXPECT_EQ(marriage->palaces, (std::vector<int>{6}));
    EXPECT_EQ(marriage->stars[1], (std::vector<int>{kVenus, kMoon}));
    EXPECT_EQ(marriage->stars[0], (std::vector<int>{kSun, kMars}));
    EXPECT_EQ(marriage->gods[1], (std::vector<int>{5, 4}));  // 财 才
    EXPECT_EQ(marriage->gods[0], (std::vector<int>{7, 6}));  // 官 杀
    // One weight per timing technique, kTimingTechniqueCount in all.
    EXPECT_EQ(marriage->weights, (std::array<int, kTimingTechniqueCount>{3, 2, 2, 1, 1, 2}));
    const TEventKindRule* move = rules.Find("迁居");
    ASSERT_NE(move, nullptr);
    EXPECT_EQ(move->palaces, (std::vector<int>{8, 3}));
    EXPECT_TRUE(move->gods[0].empty());
}

TEST(RectificationRules, FemaleNamesSuffixAndOverridesRead) {
    TRectificationRules rules;
    std::string error;
    ASSERT_TRUE(
        ParseRectificationRules("[婚姻]\n宫 = 夫君宫　姐妹\n行限 = 5\n"
                                "[分数]\n行限 = 3\n小限 = 2\n",
                                rules, error))
        << error;
    const TEventKindRule& rule = rules.kinds.at(0);
    // 夫君宫 and 姐妹 name palaces 6 and 2. The 宫 suffix is optional, and a full-width space separates
    // names as well as an ASCII one.
    EXPECT_EQ(rule.palaces, (std::vector<int>{6, 2}));
    // The kind's own weight stands; the others come from the section, read after it.
    EXPECT_EQ(rule.weights, (std::array<int, kTimingTechniqueCount>{5, 2, 0, 0, 0, 0}));
}

TEST(RectificationRules, RefusalsNameTheLineAndTheWord) {
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"# 注\n[恋爱]\n", "规则第 2 行：未知的事件种类“恋爱”"},
        {"[婚姻]\n宫 = 妻妾 天宫\n", "规则第 2 行：未知的宫“天宫”"},
        {"[婚姻]\n星 = 金星 金\n", "规则第 2 行：未知的星“金”"},
        {"[婚姻]\n男十神 = 财 正财\n", "规则第 2 行：未知的十神“正财”"},
        {"[婚姻]\n宫位 = 妻妾\n", "规则第 2 行：未知的键“宫位”"},
        {"[分数]\n流月 = 1\n", "规则第 2 行：未知的技法“流月”"},
        {"[分数]\n行限 = 三\n", "规则第 2 行：行限 的分数应是 0 至 100 的整数"},
        {"[分数]\n行限 = -1\n", "规则第 2 行：行限 的分数应是 0 至 100 的整数"},
        {"宫 = 妻妾\n", "规则第 1 行：“宫”不在任何一节之内"},
        {"[婚姻]\n[婚姻]\n", "规则第 2 行：事件种类“婚姻”重复"},
        {"[婚姻\n", "规则第 1 行：节名“[婚姻”缺少“]”"},
        {"[婚姻]\n妻妾\n", "规则第 2 行：“妻妾”不是“键 = 值”"},
    };
    // The rules start with one blank kind, so a parse that fails part way and still adds a kind
    // would be caught by the size check.
    for (const auto& c : cases) {
        TRectificationRules rules;
        rules.kinds.push_back({});
        std::string error;
        EXPECT_FALSE(ParseRectificationRules(c.text, rules, error)) << c.text;
        EXPECT_EQ(error, c.message) << c.text;
        EXPECT_EQ(rules.kinds.size(), 1U) << "a refused text leaves the rules as they were";
    }
}

TEST(RectificationRules, UnreadableFileIsNamed) {
    TRectificationRules rules;
    std::string error;
    // A file that cannot be read returns false with the path in the message.
    EXPECT_FALSE(LoadRectificationRules("/nonexistent/rules.txt", rules, error));
    EXPECT_EQ(error, "读不出规则文件 /nonexistent/rules.txt");
}

}  // namespace
}  // namespace tavrel
