/*
 * Checks that ParseCondition turns one line of condition text into a TFeatureCondition (kind,
 * subject, value and, for aspects, partner), that a refusal leaves a message naming the word it
 * could not read, and that every word ConditionWords offers parses back. Aspect words come from
 * the loaded aspect definitions, so each test first loads them through DefaultAspects and passes
 * them to every call.
 */
#include "research/feature_conditions.h"

#include <gtest/gtest.h>

#include "platform/ini_file.h"
#include "support/temp_folder.h"

namespace tavrel::testing {
namespace {

// The folder is new, so the ini has nothing written to it. The aspect words asserted below (守 … 对,
// with 刑 on two definitions) are what LoadAspectDefinitions gives in that case.
TXiangRelate DefaultAspects() {
    TempFolder folder;
    IniFile ini(folder.File("set.ini"));
    return LoadAspectDefinitions(ini);
}

TEST(FeatureConditions, ReadsEveryKindOfCondition) {
    const TXiangRelate aspects = DefaultAspects();
    struct Case {
        const char* text;
        ConditionKind kind;
        int subject;
        int value;
    };
    const Case cases[] = {
        {"太阳 在 命宫", ConditionKind::kPalace, 0, 0},
        {"太阳 在 命", ConditionKind::kPalace, 0, 0},
        {"土星 在 财帛", ConditionKind::kPalace, 6, 1},
        {"金星 在 夫君宫", ConditionKind::kPalace, 3, 6},
        {"月亮 在 角宿", ConditionKind::kMansion, 1, 1},
        {"月亮 在 角", ConditionKind::kMansion, 1, 1},
        {"土星 在 寅", ConditionKind::kSign, 6, 3},
        {"土星 在 寅宫", ConditionKind::kSign, 6, 3},
        {"命度 在 井宿", ConditionKind::kMansion, 14, 22},
        {"命宫 在 寅", ConditionKind::kSign, kLifePalaceSubject, 3},
        {"身宫 在 星宿", ConditionKind::kMansion, kBodyPalaceSubject, 25},
        {"年柱 = 甲子", ConditionKind::kPillar, 0, 1},
        {"时柱=癸亥", ConditionKind::kPillar, 3, 0},
        {"日干 = 甲", ConditionKind::kStem, 2, 1},
        {"月支 = 亥", ConditionKind::kBranch, 1, 0},
        {"水星 逆", ConditionKind::kMotion, 2, 2},
        {"罗睺 顺", ConditionKind::kMotion, 7, 1},
        {"土星　庙", ConditionKind::kDignity, 6, 2},
        // Typed as a reader of traditional characters sees them.
        {"太陽 在 命宮", ConditionKind::kPalace, 0, 0},
        {"土星 在 財帛", ConditionKind::kPalace, 6, 1},
        {"羅睺 順", ConditionKind::kMotion, 7, 1},
        {"土星 廟", ConditionKind::kDignity, 6, 2},
        {"時柱 = 癸亥", ConditionKind::kPillar, 3, 0},
    };
    // condition starts zeroed for each case, so a field the parser leaves unset cannot pass on a
    // value left over from an earlier case.
    for (const Case& c : cases) {
        TFeatureCondition condition{};
        std::string message;
        ASSERT_TRUE(ParseCondition(c.text, aspects, condition, message)) << c.text << message;
        EXPECT_EQ(condition.kind, c.kind) << c.text;
        EXPECT_EQ(condition.subject, c.subject) << c.text;
        EXPECT_EQ(condition.value, c.value) << c.text;
    }
    TFeatureCondition aspect{};
    std::string message;
    // The aspect word is taken from the first definition, so this case holds whatever that word
    // is. Value 1 is bit 0, that first definition, and partner 1 is the subject 月亮 gets in the
    // cases above.
    const std::string text = std::string("太阳 ") + aspects.items[0].name + " 月亮";
    ASSERT_TRUE(ParseCondition(text, aspects, aspect, message)) << message;
    EXPECT_EQ(aspect.kind, ConditionKind::kAspect);
    EXPECT_EQ(aspect.value, 1);
    EXPECT_EQ(aspect.partner, 1);
}

TEST(FeatureConditions, NamesTheWordItCannotRead) {
    const TXiangRelate aspects = DefaultAspects();
    const std::pair<const char*, const char*> cases[] = {
        {"金牛 在 命宫", "不认识的星曜：金牛"},
        {"太阳 在 天堂", "不认识的宫位、宫支或星宿：天堂"},
        {"太阳 拱抱 月亮", "不认识的关系或相位：拱抱"},
        {"太阳 对 金牛", "不认识的星曜：金牛"},
        {"年柱 = 甲丑", "不认识的干支：甲丑"},
        {"日干 = 子", "不认识的天干：子"},
        {"水星 飞", "不认识的星曜状态：飞"},
        {"命宫 在 财帛", "命宫不能按宫位查找：财帛"},
        {"", "条件是空的"},
    };
    // Every refusal must return false and set the exact message, which names the first word it
    // could not read. Empty text has a message of its own.
    for (const auto& [text, expected] : cases) {
        TFeatureCondition condition{};
        std::string message;
        EXPECT_FALSE(ParseCondition(text, aspects, condition, message)) << text;
        EXPECT_EQ(message, expected) << text;
    }
}

TEST(FeatureConditions, WordsToChooseFromAreReadBack) {
    const TXiangRelate aspects = DefaultAspects();
    const TConditionWords words = ConditionWords(aspects);
    EXPECT_EQ(words.mansions.front(), "角宿");
    EXPECT_EQ(words.mansions.back(), "轸宿");
    EXPECT_EQ(words.signs.front(), "子");
    // The defaults name 45° and 135° both 刑: one word, both definitions.
    EXPECT_EQ(words.aspects, (std::vector<std::string>{"守", "夹", "刑", "辅", "关", "拱", "对"}));
    TFeatureCondition square{};
    std::string error;
    ASSERT_TRUE(ParseCondition("火星 刑 土星", aspects, square, error));
    // Because 刑 names two definitions, the word is listed once, but the parsed value sets both of
    // their bits: 4 | 64 = 68.
    EXPECT_EQ(square.value, (1 << 2) | (1 << 6));
    TFeatureCondition condition{};
    std::string message;
    // Every offered word must parse back, so the choice lists and the parser cannot name places,
    // mansions or qualities differently. condition and message are reused, and only the return
    // value is checked.
    for (const std::string& palace : words.palaces) {
        EXPECT_TRUE(ParseCondition("木星 在 " + palace, aspects, condition, message)) << palace;
    }
    for (const std::string& mansion : words.mansions) {
        EXPECT_TRUE(ParseCondition("命度 在 " + mansion, aspects, condition, message)) << mansion;
    }
    for (const std::string& quality : words.qualities) {
        EXPECT_TRUE(ParseCondition("火星 " + quality, aspects, condition, message)) << quality;
    }
}

}  // namespace
}  // namespace tavrel::testing
