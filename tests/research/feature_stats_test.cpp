/*
 * Checks the statistics behind feature comparisons: two-sided Fisher and chi-square p-values of
 * 2×2 tables, CompareCounts joining shares, ratio, Katz interval and the choice of test,
 * Benjamini-Hochberg q-values, a seeded permutation check, and BuildFeatureGrid counting each star
 * in each palace, mansion or sign column before FeatureGridCsv writes the grid out. Expected
 * values were worked outside this code at full precision and are compared within a relative 1e-9.
 */
#include "research/feature_stats.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace tavrel {
namespace {

// a and b are the group's hits and misses, c and d the control's. PermutationPValue's case below
// builds counts as {a + b, a, c + d, c} from them.
struct TTableCase {
    std::size_t a, b, c, d;
    double fisher;     // R's fisher.test, or exact fractions of math.comb in Python
    double chiSquare;  // erfc(sqrt(X²/2)) with X² from exact fractions
};

// Small classic tables, ties on both sides, tables at the edges of their support and tables
// of a 5,000-chart group against a 95,000-chart control.
constexpr TTableCase kTables[] = {
    {3, 1, 1, 3, 0.48571428571428571, 0.15729920705028513},  // the tea-tasting lady
    {1, 9, 11, 3, 0.0027594561852200836, 0.0009252740371197613},
    {0, 5, 5, 0, 0.0079365079365079361, 0.0015654022580025488},
    {10, 0, 0, 10, 1.082508822446903e-05, 7.744216431044074e-06},
    {2, 7, 8, 2, 0.023014137565221155, 0.01178642687562119},
    {5, 0, 1, 4, 0.047619047619047616, 0.009823274507519245},
    {7, 12, 0, 15, 0.010562649824820211, 0.008339563437282581},
    {0, 20, 3, 17, 0.23076923076923078, 0.07171853650843413},
    {12, 4988, 20, 94980, 2.1260538966456049e-08, 3.2596564384127205e-17},
    {300, 4700, 5400, 89600, 0.34778949945950732, 0.34785775018956866},
    {430, 4570, 7900, 87100, 0.47838578809584736, 0.4784211076606128},
    {500, 4500, 7000, 88000, 4.1831524465246366e-11, 5.74169316466815e-12},
    {1, 4999, 0, 95000, 0.05, 1.3070543783616789e-05},
    {416, 4584, 7917, 87083, 1, 0.9727783068323105},  // the most likely table
};

// Both tolerances scale with the expected value, so p-values near 1e-17 are held to about 1e-26
// and not passed by any small number.
TEST(FeatureStats, PValuesOfKnownTables) {
    for (const TTableCase& t : kTables) {
        SCOPED_TRACE(::testing::Message() << t.a << ' ' << t.b << ' ' << t.c << ' ' << t.d);
        EXPECT_NEAR(FisherExactTwoSided(t.a, t.b, t.c, t.d), t.fisher, t.fisher * 1e-9);
        EXPECT_NEAR(ChiSquareTwoByTwo(t.a, t.b, t.c, t.d), t.chiSquare, t.chiSquare * 1e-9);
    }
}

// With a zero row or column total the table carries no evidence either way, and both tests must
// return exactly 1 and not a NaN from a zero denominator.
TEST(FeatureStats, EmptyMarginsGiveOne) {
    EXPECT_EQ(FisherExactTwoSided(0, 0, 0, 0), 1);
    EXPECT_EQ(FisherExactTwoSided(0, 10, 0, 20), 1);
    EXPECT_EQ(ChiSquareTwoByTwo(0, 0, 4, 6), 1);
    EXPECT_EQ(ChiSquareTwoByTwo(0, 10, 0, 20), 1);
}

// Shares are hits over size: 500/5000 = 0.1 against 7000/95000 ≈ 0.0737, so the ratio is about
// 1.357. At these sizes Fisher's test is still summed, and its p-value matches the {500, 4500,
// 7000, 88000} table.
TEST(FeatureStats, CompareCountsGivesSharesRatioAndTest) {
    const TFeatureComparison c = CompareCounts({5000, 500, 95000, 7000});
    EXPECT_DOUBLE_EQ(c.groupShare, 0.1);
    EXPECT_DOUBLE_EQ(c.controlShare, 7000.0 / 95000);
    EXPECT_DOUBLE_EQ(c.ratio, 0.1 * 95000 / 7000);
    EXPECT_EQ(c.test, SignificanceTest::kFisherExact);
    EXPECT_NEAR(c.pValue, 4.1831524465246366e-11, 4.2e-20);
    EXPECT_EQ(TestName(c.test), "fisher");

    // A group with hits against a control with none gives an infinite ratio. No group hits gives
    // 0, even when the control also has none or the group is empty.
    EXPECT_EQ(CompareCounts({10, 3, 20, 0}).ratio, std::numeric_limits<double>::infinity());
    EXPECT_EQ(CompareCounts({10, 0, 20, 0}).ratio, 0);
    EXPECT_EQ(CompareCounts({0, 0, 20, 4}).ratio, 0);
}

// Katz's interval is ratio·exp(±1.96·√(1/a − 1/n₁ + 1/c − 1/n₂)). For {10, 3, 20, 0}, half a hit
// is added to each side and one to each size, giving (3.5/11)/(0.5/21) ≈ 13.36 and variance ≈
// 2.147, so the low end is ≈ 0.756. The high end is infinite when the control has no hits.
TEST(FeatureStats, RatioIntervalsFollowKatz) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    // Katz's log interval worked by hand; half a hit on each side when one side has none.
    struct TIntervalCase {
        TFeatureCounts counts;
        double low, high;
    };
    for (const TIntervalCase& t :
         {TIntervalCase{{5000, 500, 95000, 7000}, 1.2451113877346722, 1.479254589458759},
          TIntervalCase{{10, 3, 20, 0}, 0.7561974260762573, inf},
          TIntervalCase{{10, 0, 20, 4}, 0, 3.591650492826248},
          TIntervalCase{{10, 0, 20, 0}, 0, inf}, TIntervalCase{{0, 0, 20, 4}, 0, inf}}) {
        SCOPED_TRACE(::testing::Message() << t.counts.groupHits << ' ' << t.counts.controlHits);
        const TFeatureComparison c = CompareCounts(t.counts);
        EXPECT_NEAR(c.ratioLow, t.low, 1e-12);
        if (std::isinf(t.high)) {
            EXPECT_TRUE(std::isinf(c.ratioHigh));
        } else {
            EXPECT_NEAR(c.ratioHigh, t.high, 1e-9);
        }
        // Both bounds must bracket the ratio even where it is 0 or infinite.
        EXPECT_LE(c.ratioLow, c.ratio);
        EXPECT_GE(c.ratioHigh, c.ratio);
    }
}

// Sorted p-values times 6 over their rank give 0.03, 0.03, 0.06, 0.06, 0.048, 0.5. Taking the
// running minimum from the largest down gives 0.048 for ranks 3–5, and the results go back in
// input order, so the tied 0.04s share one q-value.
TEST(FeatureStats, QValuesAreThoseOfBenjaminiHochberg) {
    // R: p.adjust(c(0.01, 0.04, 0.03, 0.005, 0.5, 0.04), "BH")
    const std::vector<double> q = FalseDiscoveryQValues({0.01, 0.04, 0.03, 0.005, 0.5, 0.04});
    const std::vector<double> expected = {0.03, 0.048, 0.048, 0.03, 0.5, 0.048};
    ASSERT_EQ(q.size(), expected.size());
    for (std::size_t i = 0; i < q.size(); ++i) EXPECT_NEAR(q[i], expected[i], 1e-15) << i;
    EXPECT_TRUE(FalseDiscoveryQValues({}).empty());
}

// Each table is turned back into counts. The tolerance is four standard errors of a share from
// 20,000 shuffles, plus 1e-4 of slack.
TEST(FeatureStats, PermutationCheckAgreesWithFisher) {
    // Shuffled labels deal the hits by the hypergeometric law, which Fisher's test sums exactly;
    // on these tables ordering by distance from the expectation picks the same tables as
    // ordering by probability (worked out with exact fractions).
    for (const TTableCase& t : {kTables[1], kTables[4], kTables[6]}) {
        const TFeatureCounts counts{t.a + t.b, t.a, t.c + t.d, t.c};
        const double p = PermutationPValue(counts, 20000, 7);
        EXPECT_NEAR(p, t.fisher, 4 * std::sqrt(t.fisher * (1 - t.fisher) / 20000) + 1e-4)
            << t.a << ' ' << t.c;
        // The same seed must give the very same p-value, so the shuffles are reproducible.
        EXPECT_EQ(PermutationPValue(counts, 20000, 7), p);
    }
    // The observed labelling counts as one shuffle: never zero.
    EXPECT_NEAR(PermutationPValue({10, 10, 10, 0}, 999, 1), 0.001, 1e-12);
}

TEST(FeatureStats, TablesTooWideToSumUseChiSquare) {
    // 800 million charts: the hypergeometric spread is some 7,000.
    const TFeatureComparison c = CompareCounts({800000000, 400030000, 800000000, 400000000});
    EXPECT_EQ(c.test, SignificanceTest::kChiSquare);
    EXPECT_EQ(TestName(c.test), "chi-square");
    EXPECT_NEAR(c.pValue, 0.13361440226451496, 1e-9);
}

// A chart whose stars all stand in one place.
TChartFeatures ChartAt(uint8_t palaceNumber, uint8_t mansion, uint8_t sign) {
    TChartFeatures chart{};
    // Every star of the chart gets the same place, so each star row counts this chart in the same
    // column.
    for (TStarFeatures& star : chart.stars) {
        star.palaceNumber = palaceNumber;
        star.mansion = mansion;
        star.sign = sign;
    }
    return chart;
}

// The group holds the last-column chart twice and the first-column chart once, and the control
// holds only the latter. The last cell therefore counts 2 of 3 against 0 of 1, and cell (0,0)
// counts 1 against 1.
TEST(FeatureStats, GridColumnsRunInTraditionalOrder) {
    // Mansion 0 is 轸 and sign 0 is 亥: both come last.
    const TChartFeatures last = ChartAt(11, 0, 0);
    const TChartFeatures first = ChartAt(0, 1, 1);
    const std::vector<const TChartFeatures*> group = {&last, &last, &first};
    const std::vector<const TChartFeatures*> control = {&first};

    struct TKindCase {
        GridKind kind;
        std::size_t columns;
        const char* firstName;
        const char* lastName;
    };
    for (const TKindCase& k : {TKindCase{GridKind::kPalaces, 12, "命宫", "相貌宫"},
                               TKindCase{GridKind::kMansions, 28, "角宿", "轸宿"},
                               TKindCase{GridKind::kSigns, 12, "子", "亥"}}) {
        const TFeatureGrid grid = BuildFeatureGrid(k.kind, group, control);
        ASSERT_EQ(grid.rows.size(), 14u);
        EXPECT_EQ(grid.rows.front(), "太阳");
        EXPECT_EQ(grid.rows.back(), "冥王星");
        ASSERT_EQ(grid.columns.size(), k.columns);
        EXPECT_EQ(grid.columns.front(), k.firstName);
        EXPECT_EQ(grid.columns.back(), k.lastName);
        ASSERT_EQ(grid.cells.size(), 14 * k.columns);
        const TFeatureCounts& lastCell = grid.Cell(13, k.columns - 1).counts;
        EXPECT_EQ(lastCell.groupSize, 3u);
        EXPECT_EQ(lastCell.groupHits, 2u);
        EXPECT_EQ(lastCell.controlSize, 1u);
        EXPECT_EQ(lastCell.controlHits, 0u);
        EXPECT_EQ(grid.Cell(0, 0).counts.groupHits, 1u);
        EXPECT_EQ(grid.Cell(0, 0).counts.controlHits, 1u);
        EXPECT_EQ(grid.Cell(0, 1).counts.groupHits, 0u);
        EXPECT_FALSE(Marked(grid.Cell(13, k.columns - 1), GridRule::kBonferroni));
        // A cell with no hits on either side has p-value 1, and its q-value stays 1.
        EXPECT_EQ(grid.Cell(0, 1).qValue, 1);
    }
}

// 12, 28 and 12 are each one past the column count of their kind, so such places match no column
// and are dropped without error.
TEST(FeatureStats, PlacesOutOfRangeAreNotCounted) {
    const TChartFeatures broken = ChartAt(12, 28, 12);
    const TFeatureGrid grid = BuildFeatureGrid(GridKind::kMansions, {&broken}, {&broken});
    for (const TGridCell& cell : grid.cells) EXPECT_EQ(cell.counts.groupHits, 0u);
}

TEST(FeatureStats, CsvHasHeaderAndOneLinePerCell) {
    TFeatureGrid grid;
    grid.rows = {"太阳"};
    grid.columns = {"命宫", "a,b"};
    const double inf = std::numeric_limits<double>::infinity();
    grid.cells = {{{4, 1, 8, 1},
                   {.groupShare = 0.25,
                    .controlShare = 0.125,
                    .ratio = 2,
                    .ratioLow = 0.5,
                    .ratioHigh = 8,
                    .pValue = 1,
                    .test = SignificanceTest::kFisherExact},
                   1,
                   false},
                  {{4, 2, 8, 0},
                   {.groupShare = 0.5,
                    .controlShare = 0,
                    .ratio = inf,
                    .ratioLow = 1.5,
                    .ratioHigh = inf,
                    .pValue = 1.0 / 11,
                    .test = SignificanceTest::kChiSquare},
                   0.125,
                   true}};
    // The header is followed by one line per cell. A name holding a comma is quoted, infinity is
    // written Inf, 1/11 is written in shortest round-trip form, and the Bonferroni flag is 是 or 否.
    EXPECT_EQ(FeatureGridCsv(grid),
              "星曜,列,组内数,组内命中,对照数,对照命中,组内比例,对照比例,比值,p值,检验,比值下限,"
              "比值上限,q值,邦费罗尼显著\n"
              "太阳,命宫,4,1,8,1,0.25,0.125,2,1,fisher,0.5,8,1,否\n"
              "太阳,\"a,b\",4,2,8,0,0.5,0,Inf,0.09090909090909091,chi-square,1.5,Inf,0.125,是\n");
}

}  // namespace
}  // namespace tavrel
