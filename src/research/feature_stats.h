#pragma once

#include <cstddef>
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

// The shares of the hits, the group's share over the control's, and the two-sided p-value of
// the test named (Fisher's exact test where the table is small enough to sum, else Pearson's
// chi-square with one degree of freedom).
struct TFeatureComparison {
    double groupShare = 0;
    double controlShare = 0;
    double ratio = 0;  // infinite when only the group has hits, 0 when neither has
    double pValue = 1;
    SignificanceTest test = SignificanceTest::kFisherExact;
};

TFeatureComparison CompareCounts(const TFeatureCounts& counts);
std::string_view TestName(SignificanceTest test);  // "fisher" or "chi-square"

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
};

struct TFeatureGrid {
    GridKind kind = GridKind::kPalaces;
    std::vector<std::string> rows;     // star names
    std::vector<std::string> columns;  // palace, mansion or sign names
    std::vector<TGridCell> cells;      // row-major
    const TGridCell& Cell(std::size_t row, std::size_t column) const {
        return cells[row * columns.size() + column];
    }
};

TFeatureGrid BuildFeatureGrid(GridKind kind, const std::vector<const TChartFeatures*>& group,
                              const std::vector<const TChartFeatures*>& control);

// One line per cell: star, column, group size and hits, control size and hits, the shares, the
// ratio, the p-value and the test; a header line first. UTF-8.
std::string FeatureGridCsv(const TFeatureGrid& grid);

// Said wherever a grid's p-values are shown.
inline constexpr std::string_view kMultipleComparisonsWarning =
    "注意：表中同时比较了许多格，单格p值小于0.05的格子有一部分纯属偶然（每20格约有1格）；"
    "请以校正后的标准（如p值小于0.05除以格数）判断，或在新的命例上复核。";

}  // namespace tavrel
