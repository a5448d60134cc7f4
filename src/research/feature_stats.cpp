#include "research/feature_stats.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <numeric>
#include <random>

#include "calendar/calendar_names.h"
#include "chart/mansions.h"
#include "chart/palaces.h"
#include "chart/star_list.h"

namespace tavrel {
namespace {

// Probabilities within this factor of the observed table's count as equally likely, so that
// rounding in the logarithms does not split ties (the tolerance R's fisher.test uses).
constexpr double kTieTolerance = 1 + 1e-7;
// A tail's walk stops once its terms no longer change the sum.
constexpr double kNegligibleTerm = 1e-20;
// Fisher's sum walks some twenty standard deviations of the distribution; beyond this spread
// (tables of hundreds of millions) chi-square is as good and far cheaper.
constexpr double kFisherSpreadLimit = 5000;
constexpr std::size_t kNoColumn = std::numeric_limits<std::size_t>::max();
// The two-sided 95 % point of the normal distribution.
constexpr double kNormal975 = 1.959963984540054;
constexpr double kLevel = 0.05;

double LogChoose(double n, double k) {
    return std::lgamma(n + 1) - std::lgamma(k + 1) - std::lgamma(n - k + 1);
}

// The hypergeometric distribution of the top-left cell of a 2×2 table with fixed margins: the
// first row's total r, the first column's total k, the table's total n.
class Hypergeometric {
  public:
    Hypergeometric(double r, double k, double n)
        : r_(r),
          k_(k),
          n_(n),
          low_(std::max(0.0, r + k - n)),
          high_(std::min(r, k)),
          logTotal_(LogChoose(n, r)) {}

    double Low() const { return low_; }
    double High() const { return high_; }
    double LogP(double x) const {
        return LogChoose(k_, x) + LogChoose(n_ - k_, r_ - x) - logTotal_;
    }
    // P(x + 1) / P(x) and P(x - 1) / P(x).
    double UpRatio(double x) const {
        return (k_ - x) * (r_ - x) / ((x + 1) * (n_ - k_ - r_ + x + 1));
    }
    double DownRatio(double x) const {
        return x * (n_ - k_ - r_ + x) / ((k_ - x + 1) * (r_ - x + 1));
    }

    double Mode() const {
        double mode = std::clamp(std::floor((r_ + 1) * (k_ + 1) / (n_ + 2)), low_, high_);
        // The formula rounds in floating point: settle on the true peak.
        while (mode < high_ && LogP(mode + 1) > LogP(mode)) ++mode;
        while (mode > low_ && LogP(mode - 1) > LogP(mode)) --mode;
        return mode;
    }

  private:
    double r_;
    double k_;
    double n_;
    double low_;
    double high_;
    double logTotal_;
};

double HypergeometricVariance(double r, double k, double n) {
    return n < 2 ? 0 : r * k * (n - k) * (n - r) / (n * n * (n - 1));
}

// The first x in [from, to] (from < to) where LogP(x) <= limit, the probabilities running
// monotonically from above the limit towards it; `to` when none comes earlier.
double FirstAtOrBelow(const Hypergeometric& h, double from, double to, double limit) {
    double inside = from;  // LogP(inside) > limit
    double outside = to;
    while (std::abs(outside - inside) > 1) {
        const double middle = std::floor((inside + outside) / 2);
        (h.LogP(middle) > limit ? inside : outside) = middle;
    }
    return outside;
}

// Sum of P(x) from `start` outward to the end of the support, relative to P(start).
double TailFromDown(const Hypergeometric& h, double start) {
    double sum = 1;
    double term = 1;
    for (double x = start; x > h.Low() && term > sum * kNegligibleTerm; --x) {
        term *= h.DownRatio(x);
        sum += term;
    }
    return sum;
}

double TailFromUp(const Hypergeometric& h, double start) {
    double sum = 1;
    double term = 1;
    for (double x = start; x < h.High() && term > sum * kNegligibleTerm; ++x) {
        term *= h.UpRatio(x);
        sum += term;
    }
    return sum;
}

// The 2×2 table of the counts: group hits and misses over control hits and misses.
struct TTable {
    std::size_t a;
    std::size_t b;
    std::size_t c;
    std::size_t d;
};

TTable TableOf(const TFeatureCounts& counts) {
    const std::size_t groupHits = std::min(counts.groupHits, counts.groupSize);
    const std::size_t controlHits = std::min(counts.controlHits, counts.controlSize);
    return {groupHits, counts.groupSize - groupHits, controlHits, counts.controlSize - controlHits};
}

double Share(std::size_t hits, std::size_t size) {
    return size == 0 ? 0 : static_cast<double>(std::min(hits, size)) / static_cast<double>(size);
}

double Ratio(double groupShare, double controlShare) {
    if (controlShare > 0) return groupShare / controlShare;
    return groupShare > 0 ? std::numeric_limits<double>::infinity() : 0;
}

void RatioInterval(const TTable& table, TFeatureComparison& comparison) {
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    const auto [a, b, c, d] = table;
    if (a + b == 0 || c + d == 0 || a + c == 0) {
        comparison.ratioLow = 0;
        comparison.ratioHigh = kInfinity;
        return;
    }
    const double half = a == 0 || c == 0 ? 0.5 : 0;
    const double hits1 = static_cast<double>(a) + half;
    const double size1 = static_cast<double>(a + b) + 2 * half;
    const double hits2 = static_cast<double>(c) + half;
    const double size2 = static_cast<double>(c + d) + 2 * half;
    const double logRatio = std::log((hits1 / size1) / (hits2 / size2));
    const double spread =
        kNormal975 * std::sqrt(std::max(0.0, 1 / hits1 - 1 / size1 + 1 / hits2 - 1 / size2));
    comparison.ratioLow = a == 0 ? 0 : std::exp(logRatio - spread);
    comparison.ratioHigh = c == 0 ? kInfinity : std::exp(logRatio + spread);
}

// Which column of the grid a star's place falls in, or none for a value out of range.
std::size_t ColumnOf(GridKind kind, const TStarFeatures& star) {
    switch (kind) {
        case GridKind::kPalaces:
            return star.palaceNumber < 12 ? star.palaceNumber : kNoColumn;
        case GridKind::kMansions:  // 角 first, 轸 (mansion 0) last
            return star.mansion < kMansionCount ? (star.mansion + kMansionCount - 1) % kMansionCount
                                                : kNoColumn;
        case GridKind::kSigns:  // 子 (branch 1) first, 亥 (branch 0) last
            return star.sign < 12 ? (star.sign + 11) % 12 : kNoColumn;
    }
    return kNoColumn;
}

std::vector<std::string> ColumnNames(GridKind kind) {
    std::vector<std::string> names;
    switch (kind) {
        case GridKind::kPalaces:
            for (int number = 0; number < 12; ++number) names.push_back(PalaceTitle(number, true));
            break;
        case GridKind::kMansions:
            for (int column = 0; column < kMansionCount; ++column) {
                names.push_back(std::string(MANSIONS[(column + 1) % kMansionCount].name) + "宿");
            }
            break;
        case GridKind::kSigns:
            for (int column = 0; column < 12; ++column) {
                names.emplace_back(BRANCH_NAME[(column + 1) % 12]);
            }
            break;
    }
    return names;
}

// Hits per star and column, row-major.
std::vector<std::size_t> CountHits(GridKind kind, std::size_t columns,
                                   const std::vector<const TChartFeatures*>& charts) {
    std::vector<std::size_t> hits(kStarCount * columns, 0);
    for (const TChartFeatures* chart : charts) {
        for (std::size_t star = 0; star < kStarCount; ++star) {
            const std::size_t column = ColumnOf(kind, chart->stars[star]);
            if (column != kNoColumn) ++hits[star * columns + column];
        }
    }
    return hits;
}

std::string CsvField(std::string_view text) {
    if (text.find_first_of(",\"\n\r") == std::string_view::npos) return std::string(text);
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

// The shortest text that reads back to the same double; Inf for an unbounded ratio.
std::string NumberText(double value) {
    if (std::isinf(value)) return "Inf";
    std::array<char, 32> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

}  // namespace

double FisherExactTwoSided(std::size_t a, std::size_t b, std::size_t c, std::size_t d) {
    const Hypergeometric h(static_cast<double>(a + b), static_cast<double>(a + c),
                           static_cast<double>(a + b + c + d));
    const double limit = h.LogP(static_cast<double>(a)) + std::log(kTieTolerance);
    const double mode = h.Mode();
    if (h.LogP(mode) <= limit) return 1;
    // The distribution is unimodal: the tables no likelier than the observed one form a tail on
    // each side of the mode.
    double p = 0;
    if (mode > h.Low() && h.LogP(h.Low()) <= limit) {
        const double edge = FirstAtOrBelow(h, mode, h.Low(), limit);
        p += std::exp(h.LogP(edge)) * TailFromDown(h, edge);
    }
    if (mode < h.High() && h.LogP(h.High()) <= limit) {
        const double edge = FirstAtOrBelow(h, mode, h.High(), limit);
        p += std::exp(h.LogP(edge)) * TailFromUp(h, edge);
    }
    return std::min(p, 1.0);
}

double ChiSquareTwoByTwo(std::size_t a, std::size_t b, std::size_t c, std::size_t d) {
    const double n = static_cast<double>(a + b + c + d);
    const double margins = static_cast<double>(a + b) * static_cast<double>(c + d) *
                           static_cast<double>(a + c) * static_cast<double>(b + d);
    if (margins == 0) return 1;
    // Long double keeps the products of counts in the hundreds of millions exact.
    const auto difference =
        static_cast<double>(static_cast<long double>(a) * d - static_cast<long double>(b) * c);
    const double statistic = n * difference * difference / margins;
    return std::erfc(std::sqrt(statistic / 2));
}

TFeatureComparison CompareCounts(const TFeatureCounts& counts) {
    TFeatureComparison comparison;
    comparison.groupShare = Share(counts.groupHits, counts.groupSize);
    comparison.controlShare = Share(counts.controlHits, counts.controlSize);
    comparison.ratio = Ratio(comparison.groupShare, comparison.controlShare);
    RatioInterval(TableOf(counts), comparison);
    const auto [a, b, c, d] = TableOf(counts);
    const double variance = HypergeometricVariance(
        static_cast<double>(a + b), static_cast<double>(a + c), static_cast<double>(a + b + c + d));
    if (variance <= kFisherSpreadLimit * kFisherSpreadLimit) {
        comparison.test = SignificanceTest::kFisherExact;
        comparison.pValue = FisherExactTwoSided(a, b, c, d);
    } else {
        comparison.test = SignificanceTest::kChiSquare;
        comparison.pValue = ChiSquareTwoByTwo(a, b, c, d);
    }
    return comparison;
}

std::string_view TestName(SignificanceTest test) {
    return test == SignificanceTest::kFisherExact ? "fisher" : "chi-square";
}

std::string_view TestTitle(SignificanceTest test) {
    return test == SignificanceTest::kFisherExact ? "费希尔精确检验" : "卡方检验";
}

double PermutationPValue(const TFeatureCounts& counts, std::size_t permutations,
                         std::uint32_t seed) {
    const auto [a, b, c, d] = TableOf(counts);
    const std::size_t total = a + b + c + d;
    const std::size_t hits = a + c;
    // Shuffling labels deals the hits at random between the two sides: drawing the smaller side
    // one chart at a time without replacement gives its hits for a shuffle.
    const bool groupSmaller = a + b <= c + d;
    const std::size_t drawn = groupSmaller ? a + b : c + d;
    const double expected = static_cast<double>(drawn) * static_cast<double>(hits) /
                            static_cast<double>(std::max<std::size_t>(total, 1));
    const double observed = std::abs(static_cast<double>(groupSmaller ? a : c) - expected);
    std::mt19937_64 random(seed);
    std::uniform_real_distribution<double> uniform(0, 1);
    std::size_t asFar = 1;
    for (std::size_t round = 0; round < permutations; ++round) {
        std::size_t left = total;
        std::size_t hitsLeft = hits;
        std::size_t got = 0;
        for (std::size_t i = 0; i < drawn && hitsLeft > 0; ++i, --left) {
            if (uniform(random) * static_cast<double>(left) < static_cast<double>(hitsLeft)) {
                ++got;
                --hitsLeft;
            }
        }
        // The same tolerance as the exact test's, so equal distances are not split by rounding.
        if (std::abs(static_cast<double>(got) - expected) * kTieTolerance >= observed) ++asFar;
    }
    return static_cast<double>(asFar) / static_cast<double>(permutations + 1);
}

std::vector<double> FalseDiscoveryQValues(const std::vector<double>& pValues) {
    const std::size_t m = pValues.size();
    std::vector<std::size_t> order(m);
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t x, std::size_t y) { return pValues[x] < pValues[y]; });
    std::vector<double> q(m, 1);
    double smallest = 1;
    for (std::size_t rank = m; rank > 0; --rank) {
        const std::size_t i = order[rank - 1];
        smallest =
            std::min(smallest, pValues[i] * static_cast<double>(m) / static_cast<double>(rank));
        q[i] = smallest;
    }
    return q;
}

bool Marked(const TGridCell& cell, GridRule rule) {
    return rule == GridRule::kBonferroni ? cell.bonferroni : cell.qValue < kLevel;
}

std::string_view RuleName(GridRule rule) {
    return rule == GridRule::kBonferroni ? "bonferroni" : "fdr";
}

std::string_view RuleTitle(GridRule rule) {
    return rule == GridRule::kBonferroni ? "邦费罗尼校正：p值小于0.05除以格数"
                                         : "错误发现率校正：q值小于0.05";
}

TFeatureGrid BuildFeatureGrid(GridKind kind, const std::vector<const TChartFeatures*>& group,
                              const std::vector<const TChartFeatures*>& control) {
    TFeatureGrid grid;
    grid.kind = kind;
    for (std::size_t star = 0; star < kStarCount; ++star) grid.rows.emplace_back(STAR_NAME[star]);
    grid.columns = ColumnNames(kind);
    const std::size_t columns = grid.columns.size();
    const std::vector<std::size_t> groupHits = CountHits(kind, columns, group);
    const std::vector<std::size_t> controlHits = CountHits(kind, columns, control);
    grid.cells.resize(groupHits.size());
    for (std::size_t i = 0; i < grid.cells.size(); ++i) {
        TGridCell& cell = grid.cells[i];
        cell.counts = {group.size(), groupHits[i], control.size(), controlHits[i]};
        cell.comparison = CompareCounts(cell.counts);
    }
    CorrectForMultipleComparisons(grid);
    return grid;
}

void CorrectForMultipleComparisons(TFeatureGrid& grid) {
    std::vector<double> pValues;
    for (const TGridCell& cell : grid.cells) pValues.push_back(cell.comparison.pValue);
    const std::vector<double> q = FalseDiscoveryQValues(pValues);
    const double bonferroni = kLevel / static_cast<double>(std::max<std::size_t>(q.size(), 1));
    for (std::size_t i = 0; i < grid.cells.size(); ++i) {
        grid.cells[i].qValue = q[i];
        grid.cells[i].bonferroni = grid.cells[i].comparison.pValue < bonferroni;
    }
}

std::string FeatureGridCsv(const TFeatureGrid& grid) {
    std::string csv =
        "星曜,列,组内数,组内命中,对照数,对照命中,组内比例,对照比例,比值,p值,检验,比值下限,比值上限,"
        "q值,邦费罗尼显著\n";
    for (std::size_t row = 0; row < grid.rows.size(); ++row) {
        for (std::size_t column = 0; column < grid.columns.size(); ++column) {
            const TGridCell& cell = grid.Cell(row, column);
            const TFeatureCounts& n = cell.counts;
            const TFeatureComparison& r = cell.comparison;
            csv += CsvField(grid.rows[row]) + ',' + CsvField(grid.columns[column]) + ',' +
                   std::to_string(n.groupSize) + ',' + std::to_string(n.groupHits) + ',' +
                   std::to_string(n.controlSize) + ',' + std::to_string(n.controlHits) + ',' +
                   NumberText(r.groupShare) + ',' + NumberText(r.controlShare) + ',' +
                   NumberText(r.ratio) + ',' + NumberText(r.pValue) + ',' +
                   std::string(TestName(r.test)) + ',' + NumberText(r.ratioLow) + ',' +
                   NumberText(r.ratioHigh) + ',' + NumberText(cell.qValue) + ',' +
                   (cell.bonferroni ? "是" : "否") + '\n';
        }
    }
    return csv;
}

}  // namespace tavrel
