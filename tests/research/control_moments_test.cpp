#include "research/control_moments.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

#include "research/null_study.h"

namespace tavrel {
namespace {

// Births bunched in two years, 1950 and 2000, as a group gathered from two generations.
std::vector<TChartRequest> TwoGenerations() {
    std::vector<TChartRequest> births = NullStudyBirths(40, 3);
    for (std::size_t i = 0; i < births.size(); ++i) births[i].year = i % 2 == 0 ? 1950 : 2000;
    return births;
}

using Date = std::tuple<int, int, int>;
using Clock = std::tuple<int, int>;
using Place = std::tuple<float, float, std::string>;

template <typename Key, typename Of>
std::multiset<Key> Collect(const std::vector<TChartRequest>& requests, Of of) {
    std::multiset<Key> keys;
    for (const TChartRequest& r : requests) keys.insert(of(r));
    return keys;
}

Date DateOf(const TChartRequest& r) { return {r.year, r.month, r.day}; }
Clock ClockOf(const TChartRequest& r) { return {r.hour, r.minute}; }
Place PlaceOf(const TChartRequest& r) { return {r.longitude, r.latitude, r.tz}; }

TEST(ControlMoments, ShuffleDealsTheGroupsOwnDatesClocksAndPlaces) {
    const std::vector<TChartRequest> births = TwoGenerations();
    std::mt19937 random(5);
    // Two rounds of the group: each date, clock time and place serves exactly twice.
    const std::vector<TChartRequest> moments =
        DrawControlMoments(ControlKind::kShuffle, births, 2 * births.size(), random);
    ASSERT_EQ(moments.size(), 2 * births.size());
    std::vector<TChartRequest> twice = births;
    twice.insert(twice.end(), births.begin(), births.end());
    EXPECT_EQ(Collect<Date>(moments, DateOf), Collect<Date>(twice, DateOf));
    EXPECT_EQ(Collect<Clock>(moments, ClockOf), Collect<Clock>(twice, ClockOf));
    EXPECT_EQ(Collect<Place>(moments, PlaceOf), Collect<Place>(twice, PlaceOf));
    // Recombined, not copied: most moments pair a date with another birth's clock.
    std::size_t copies = 0;
    for (const TChartRequest& m : moments) {
        copies += std::any_of(births.begin(), births.end(), [&](const TChartRequest& b) {
            return DateOf(b) == DateOf(m) && ClockOf(b) == ClockOf(m);
        });
    }
    EXPECT_LT(copies, moments.size() / 4);
    for (const TChartRequest& m : moments) EXPECT_TRUE(m.name.empty());
}

TEST(ControlMoments, EachControlKeepsWhatItSays) {
    const std::vector<TChartRequest> births = TwoGenerations();
    struct TKindCase {
        ControlKind kind;
        bool keepsYears;   // every moment in 1950 or 2000
        bool keepsPlaces;  // each moment at the place of a birth of its own year
    };
    for (const TKindCase& k : {TKindCase{ControlKind::kShuffle, true, false},
                               TKindCase{ControlKind::kSameYear, true, true},
                               TKindCase{ControlKind::kEven, false, false}}) {
        SCOPED_TRACE(ControlNameOf(k.kind).name);
        std::mt19937 random(11);
        const std::vector<TChartRequest> moments = DrawControlMoments(k.kind, births, 400, random);
        ASSERT_EQ(moments.size(), 400u);
        std::size_t inGroupYears = 0;
        std::size_t atOwnPlace = 0;
        for (const TChartRequest& m : moments) {
            EXPECT_GE(m.year, 1950);
            EXPECT_LE(m.year, 2000);
            EXPECT_EQ(m.isLunar, 0);
            inGroupYears += m.year == 1950 || m.year == 2000 ? 1 : 0;
            atOwnPlace += std::any_of(births.begin(), births.end(), [&](const TChartRequest& b) {
                return b.year == m.year && PlaceOf(b) == PlaceOf(m);
            });
        }
        EXPECT_EQ(inGroupYears == moments.size(), k.keepsYears);
        if (k.keepsPlaces) {
            EXPECT_EQ(atOwnPlace, moments.size());
        }
        // The same seed gives the same moments.
        std::mt19937 again(11);
        const std::vector<TChartRequest> repeated = DrawControlMoments(k.kind, births, 400, again);
        EXPECT_EQ(Collect<Date>(repeated, DateOf), Collect<Date>(moments, DateOf));
    }
    std::mt19937 random(1);
    EXPECT_TRUE(DrawControlMoments(ControlKind::kRest, births, 10, random).empty());
    EXPECT_TRUE(DrawControlMoments(ControlKind::kShuffle, {}, 10, random).empty());
}

TEST(ControlMoments, LunarBirthsServeAtTheirSolarDate) {
    TChartRequest lunar = NullStudyBirths(1, 1).front();
    lunar.year = 1984;
    lunar.month = 8;
    lunar.day = 15;  // 中秋 1984 fell on 10 September
    lunar.isLunar = 1;
    std::mt19937 random(1);
    const std::vector<TChartRequest> moments =
        DrawControlMoments(ControlKind::kShuffle, {lunar}, 1, random);
    ASSERT_EQ(moments.size(), 1u);
    EXPECT_EQ(DateOf(moments[0]), Date(1984, 9, 10));
    EXPECT_EQ(moments[0].isLunar, 0);
}

TEST(ControlMoments, NamesReadBack) {
    for (const TControlName& name : kControlNames) {
        EXPECT_EQ(ControlKindNamed(name.name), name.kind);
        EXPECT_EQ(&ControlNameOf(name.kind), &name);
        EXPECT_FALSE(name.keeps.empty());
    }
    EXPECT_FALSE(ControlKindNamed("random").has_value());
}

// Births built to carry no effect. A control made from the group marks next to nothing after
// correction and leaves no more than chance's 5 % of cells below p = 0.05; where hour and place
// decide (the palaces) it leaves about that share. A shuffled control keeps each date, so stars in
// signs and mansions stand alike in group and control. Spreading the years evenly marks the slow
// stars.
TEST(NullStudy, OnlyTheEvenControlFindsWhatIsNotThere) {
    TNullStudyPlan plan;
    plan.births = 900;
    plan.samples = 1800;
    std::vector<TNullStudyRow> rows;
    std::string message;
    const std::atomic<bool> go{false};
    ASSERT_TRUE(RunNullStudy(plan, DefaultChartConfiguration(), go, rows, message)) << message;
    ASSERT_EQ(rows.size(), 12u);
    const auto share = [](std::size_t part, std::size_t whole) {
        return static_cast<double>(part) / static_cast<double>(whole);
    };
    std::map<ControlKind, TNullStudyRow> total;
    for (const TNullStudyRow& row : rows) {
        SCOPED_TRACE(::testing::Message()
                     << ControlNameOf(row.control).name << " grid " << static_cast<int>(row.grid));
        if (row.grid == GridKind::kPalaces) {
            EXPECT_GT(share(row.belowFivePercent, row.cells), 0.01) << row.belowFivePercent;
            EXPECT_LT(share(row.belowFivePercent, row.cells), 0.10) << row.belowFivePercent;
        }
        TNullStudyRow& sum = total[row.control];
        sum.cells += row.cells;
        sum.belowFivePercent += row.belowFivePercent;
        sum.bonferroni += row.bonferroni;
        sum.falseDiscovery += row.falseDiscovery;
    }
    for (const auto& [kind, sum] : total) {
        SCOPED_TRACE(ControlNameOf(kind).name);
        if (kind == ControlKind::kEven) {
            EXPECT_GT(sum.bonferroni, 10u);
            EXPECT_GT(share(sum.belowFivePercent, sum.cells), 0.10);
        } else {
            EXPECT_LT(share(sum.belowFivePercent, sum.cells), 0.07) << sum.belowFivePercent;
            EXPECT_LE(sum.bonferroni, 1u);
            EXPECT_LE(sum.falseDiscovery, 2u);
        }
    }
}

}  // namespace
}  // namespace tavrel
