/*
 * Tests the helpers that offer the words of a condition step by step. ConditionRelations gives the
 * relations for a subject, ConditionValues gives the values for a subject and relation, and
 * ConditionText joins the three words. A hand-made word list checks each kind of subject, and the
 * default aspect definitions drive a sweep that parses every combination the lists offer.
 */
#include "research/condition_lists.h"

#include <gtest/gtest.h>

#include "chart/chart_records.h"
#include "support/temp_folder.h"

namespace tavrel {
namespace {

using Words = std::vector<std::string>;

// The lists as ConditionWords gives them, shortened where their length does not matter.
TConditionWords TestWords() {
    TConditionWords words;
    // Stars get placeholder names by index, and only the first two get real names, which the table
    // below uses.
    for (int i = 0; i < kStarCount; ++i) words.subjects.push_back("星" + std::to_string(i));
    words.subjects[0] = "太阳";
    words.subjects[1] = "月亮";
    for (const char* subject : {"命度", "命宫", "身宫", "年柱", "日干", "时支"}) {
        words.subjects.emplace_back(subject);
    }
    words.palaces = {"命宫", "财帛宫"};
    words.mansions = {"角宿", "亢宿"};
    words.signs = {"子", "丑"};
    words.aspects = {"冲", "合"};
    words.qualities = {"逆", "庙"};
    return words;
}

struct ListCase {
    const char* subject;
    const char* relation;
    Words relations;
    Words values;
};

TEST(ConditionListsTest, EachSubjectOffersItsRelationsAndValues) {
    const TConditionWords words = TestWords();
    // Subjects 1 to kStarCount: every star except 太阳 itself, plus 命度, which follows the stars.
    // These are the values an aspect of 太阳 offers.
    Words points(words.subjects.begin() + 1, words.subjects.begin() + kStarCount + 1);
    const ListCase cases[] = {
        {"太阳",
         "在",
         {"在", "冲", "合", "逆", "庙"},
         {"命宫", "财帛宫", "角宿", "亢宿", "子", "丑"}},
        {"太阳", "冲", {"在", "冲", "合", "逆", "庙"}, points},
        {"太阳", "逆", {"在", "冲", "合", "逆", "庙"}, {}},
        {"命度", "在", {"在", "冲", "合"}, {"角宿", "亢宿"}},
        {"身宫", "在", {"在"}, {"子", "丑", "角宿", "亢宿"}},
        {"日干", "=", {"="}, {"甲", "乙", "丙", "丁", "戊", "己", "庚", "辛", "壬", "癸"}},
        {"时支", "=", {"="}, {"子", "丑"}},
        {"金牛", "在", {}, {}},
    };
    for (const ListCase& c : cases) {
        SCOPED_TRACE(std::string(c.subject) + c.relation);
        EXPECT_EQ(ConditionRelations(words, c.subject), c.relations);
        EXPECT_EQ(ConditionValues(words, c.subject, c.relation), c.values);
    }
    // 年柱 offers all 60 cycle names in order, from 甲子 to 癸亥.
    const Words pillars = ConditionValues(words, "年柱", "=");
    ASSERT_EQ(pillars.size(), 60u);
    EXPECT_EQ(pillars.front(), "甲子");
    EXPECT_EQ(pillars.back(), "癸亥");
}

// Whatever the lists put together under the default aspect definitions is a condition.
TEST(ConditionListsTest, EveryChoiceOfTheListsParses) {
    testing::TempFolder folder;
    IniFile ini(folder.File("set.ini"));
    const TXiangRelate aspects = LoadAspectDefinitions(ini);
    const TConditionWords words = ConditionWords(aspects);
    int checked = 0;
    for (const std::string& subject : words.subjects) {
        for (const std::string& relation : ConditionRelations(words, subject)) {
            std::vector<std::string> values = ConditionValues(words, subject, relation);
            // A relation that takes no value still gets one empty value, so its text is built and
            // parsed once.
            if (values.empty()) values.emplace_back();
            for (const std::string& value : values) {
                TFeatureCondition condition{};
                std::string message;
                const std::string text = ConditionText(subject, relation, value);
                EXPECT_TRUE(ParseCondition(text, aspects, condition, message))
                    << text << ": " << message;
                ++checked;
            }
        }
    }
    // More than 1000 texts show that the sweep ran over the full lists.
    EXPECT_GT(checked, 1000);
}

TEST(ConditionListsTest, TheWordsAreJoinedAsTheyAreTyped) {
    EXPECT_EQ(ConditionText("太阳", "在", "命宫"), "太阳 在 命宫");
    // An empty value leaves no trailing space.
    EXPECT_EQ(ConditionText("水星", "逆", ""), "水星 逆");
    EXPECT_EQ(ConditionText("年柱", "=", "甲子"), "年柱 = 甲子");
}

}  // namespace
}  // namespace tavrel
