#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "research/chart_features.h"

namespace tavrel {

// How often a feature occurs in a group of charts and in a control.
struct TFeatureCounts {
    std::size_t groupSize = 0;
    std::size_t groupHits = 0;
    std::size_t controlSize = 0;
    std::size_t controlHits = 0;
};

enum class SignificanceTest { kFisherExact, kChiSquare };

// The shares of the hits, the group's share over the control's with its 95 % confidence
// interval, and the two-sided p-value of the test named (Fisher's exact test where the table is
// small enough to sum, else Pearson's chi-square with one degree of freedom).
struct TFeatureComparison {
    double groupShare = 0;
    double controlShare = 0;
    double ratio = 0;  // infinite when only the group has hits, 0 when neither has
    // Katz's log interval of the ratio, half a hit added to both sides when one has none; 0 below
    // when the group has no hit, infinite above when the control has none.
    double ratioLow = 0;
    double ratioHigh = 0;
    double pValue = 1;
    SignificanceTest test = SignificanceTest::kFisherExact;
};

TFeatureComparison CompareCounts(const TFeatureCounts& counts);
std::string_view TestName(SignificanceTest test);   // "fisher" or "chi-square"
std::string_view TestTitle(SignificanceTest test);  // the name a reader of Chinese knows it by

// A check beside the exact test: the group and control labels shuffled `permutations` times
// (seeded), the p-value the share of shuffles whose group hits lie at least as far from their
// expectation as the observed ones, counting the observed labelling as one of them.
double PermutationPValue(const TFeatureCounts& counts, std::size_t permutations,
                         std::uint32_t seed);

// Two-sided p-value of Fisher's exact test of the 2×2 table [[a, b], [c, d]].
double FisherExactTwoSided(std::size_t a, std::size_t b, std::size_t c, std::size_t d);
// Upper tail of Pearson's chi-square (one degree of freedom, no continuity correction) of the
// same table.
double ChiSquareTwoByTwo(std::size_t a, std::size_t b, std::size_t c, std::size_t d);

// A whole table of features at once: every star (rows) against every palace, mansion or sign
// (columns).
enum class GridKind { kPalaces, kMansions, kSigns };

struct TGridCell {
    TFeatureCounts counts;
    TFeatureComparison comparison;
    double qValue = 1;        // Benjamini–Hochberg over every cell of the grid
    bool bonferroni = false;  // p < 0.05 / number of cells
};

// Which cells a grid marks as standing out after correcting for the number of cells compared.
enum class GridRule {
    kBonferroni,     // p < 0.05 / cells: hardly ever a false mark in the whole grid
    kFalseDiscovery  // q < 0.05: about one in twenty of the marked cells is a false mark
};

struct TFeatureGrid {
    GridKind kind = GridKind::kPalaces;
    GridRule rule = GridRule::kBonferroni;  // which cells the grid's readers mark
    std::vector<std::string> rows;          // star names
    std::vector<std::string> columns;       // palace, mansion or sign names
    std::vector<TGridCell> cells;           // row-major
    const TGridCell& Cell(std::size_t row, std::size_t column) const {
        return cells[row * columns.size() + column];
    }
};

bool Marked(const TGridCell& cell, GridRule rule);
std::string_view RuleName(GridRule rule);   // "bonferroni" or "fdr"
std::string_view RuleTitle(GridRule rule);  // what a marked cell means, in Chinese

// Benjamini–Hochberg q-values of `pValues`, in their order.
std::vector<double> FalseDiscoveryQValues(const std::vector<double>& pValues);

TFeatureGrid BuildFeatureGrid(GridKind kind, const std::vector<const TChartFeatures*>& group,
                              const std::vector<const TChartFeatures*>& control);
// The q-values and Bonferroni decisions of every cell from their p-values (BuildFeatureGrid
// calls it).
void CorrectForMultipleComparisons(TFeatureGrid& grid);

// One line per cell: star, column, group size and hits, control size and hits, the shares, the
// ratio, the p-value and the test, then the ratio's interval, the q-value and the Bonferroni
// decision; a header line first. UTF-8.
std::string FeatureGridCsv(const TFeatureGrid& grid);

// Said wherever a grid's p-values are shown.
inline constexpr std::string_view kMultipleComparisonsWarning =
    "注意：表中同时比较了许多格，单格p值小于0.05的格子有一部分纯属偶然（每20格约有1格）；"
    "请以校正后的标准（p值小于0.05除以格数，或q值小于0.05）判断，或在新的命例上复核。";

}  // namespace tavrel
