#include "pillars/ten_gods.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "calendar/calendar_names.h"
#include "pillars/growth_stages.h"
#include "pillars/pillar_names.h"
#include "pillars/pillar_spirits.h"

namespace tavrel {
namespace {

// The gods of the ten stems 癸 甲 乙 … 壬 (stem numbers 0 … 9) as names, seen from one day stem.
std::string GodsOfEveryStem(int dayStem) {
    std::string names;
    for (int stem = 0; stem < 10; ++stem) names += TEN_GOD_SHORT[TenGod(dayStem, stem)];
    return names;
}

TEST(TenGods, YangAndYinDayStemsNameEveryStem) {
    //                               癸  甲  乙  丙  丁  戊  己  庚  辛  壬
    EXPECT_EQ(GodsOfEveryStem(1), "印比劫食伤才财杀官枭");  // 甲
    EXPECT_EQ(GodsOfEveryStem(2), "枭劫比伤食财才官杀印");  // 乙
}

TEST(TenGods, SingleCases) {
    struct Case {
        int day;
        int stem;
        int god;
    };
    for (const Case c : {Case{1, 0, 9},    // 甲 sees 癸: 印
                         Case{2, 1, 1},    // 乙 sees 甲: 劫
                         Case{0, 0, 0},    // 癸 sees 癸: 比
                         Case{0, 9, 1},    // 癸 sees 壬: 劫
                         Case{9, 0, 1},    // 壬 sees 癸: 劫
                         Case{0, 1, 3},    // 癸 sees 甲: 伤
                         Case{11, 20, 9},  // stem numbers are taken mod 10
                         Case{-9, -10, 9}}) {
        EXPECT_EQ(TenGod(c.day, c.stem), c.god) << c.day << " " << c.stem;
    }
}

TEST(TenGods, WealthNamesTradePlacesWithICaiName) {
    EXPECT_EQ(TenGodShort(TenGod(1, 5), 0), "才");  // 戊 from a 甲 day
    EXPECT_EQ(TenGodShort(TenGod(1, 5), 1), "财");
    EXPECT_EQ(TenGodShort(TenGod(1, 6), 0), "财");  // 己
    EXPECT_EQ(TenGodShort(TenGod(1, 6), 1), "才");
    for (int god : {0, 1, 2, 3, 6, 7, 8, 9}) {
        EXPECT_EQ(TenGodShort(god, 1), TEN_GOD_SHORT[static_cast<std::size_t>(god)]);
    }
}

TEST(GrowthStages, YangStemsCountForwardYinStemsBackward) {
    struct Case {
        int stem;
        int branch;
        int stage;
    };
    for (const Case c : {Case{1, 0, 0},      // 甲 at 亥: 长生
                         Case{1, 1, 1},      // 甲 at 子: 沐浴
                         Case{1, 11, 11},    // 甲 at 戌: 养
                         Case{2, 7, 0},      // 乙 at 午: 长生
                         Case{2, 6, 1},      // 乙 at 巳: 沐浴
                         Case{2, 8, 11},     // 乙 at 未: 养
                         Case{0, 4, 0},      // 癸 at 卯: 长生
                         Case{0, 5, 11}}) {  // 癸 at 辰: 养
        EXPECT_EQ(GrowthStage(c.stem, c.branch), c.stage) << c.stem << " " << c.branch;
    }
}

TEST(PillarNames, VoidBranchesOfTheDayPillarsDecade) {
    struct Case {
        int dayPillar;
        std::string_view branches;
    };
    for (const Case c : {Case{1, "戌亥"},     // 甲子
                         Case{10, "戌亥"},    // 癸酉 closes the 甲子 decade
                         Case{11, "申酉"},    // 甲戌
                         Case{51, "子丑"},    // 甲寅
                         Case{0, "子丑"}}) {  // 癸亥, counted as 60
        const int first = FirstVoidBranch(c.dayPillar);
        EXPECT_EQ(std::string(BRANCH_NAME[static_cast<std::size_t>(first)]) +
                      std::string(BRANCH_NAME[static_cast<std::size_t>((first + 1) % 12)]),
                  c.branches)
            << c.dayPillar;
    }
}

TEST(PillarNames, SoundNamesPairConsecutivePillars) {
    struct Case {
        int pillar;
        std::string_view name;
    };
    for (const Case c :
         {Case{59, "大海水"}, Case{0, "大海水"}, Case{1, "海中金"}, Case{2, "海中金"},
          Case{3, "炉中火"}, Case{57, "石榴木"}, Case{58, "石榴木"}}) {
        EXPECT_EQ(NayinName(c.pillar), c.name) << c.pillar;
    }
}

TEST(PillarNames, HiddenStemsOfTheBranches) {
    std::string names;
    for (std::string_view stems : HIDDEN_STEMS) {
        for (char digit : stems) names += STEM_NAME[static_cast<std::size_t>(digit - '0')];
        names += "|";
    }
    EXPECT_EQ(names, "甲壬|癸|癸辛己|甲丙戊|乙|乙戊癸|庚丙戊|己丁|乙己丁|戊庚壬|辛|辛丁戊|");
}

}  // namespace
}  // namespace tavrel
