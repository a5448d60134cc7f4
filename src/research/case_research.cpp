/*
 * Counts and filters indexed cases by feature conditions, and casts random control charts to
 * compare a group with. SearchCases yields positions into `cases`. The two count functions take
 * such a group of positions and compare it with either the other indexed cases or a list of
 * control charts. CastRandomControl builds that list: it draws moments, casts them in chunks
 * through one ParallelCaster, and keeps only the moments that could be cast.
 */
#include "research/case_research.h"

#include <algorithm>
#include <random>

#include "research/parallel_casts.h"

namespace tavrel {

namespace {

// Rounds of fresh draws for moments that cannot be cast (a skipped or repeated clock hour).
constexpr int kDrawRounds = 8;
// Casts between two looks at the stop flag: a fraction of a second on one core.
constexpr std::size_t kStopChunk = 256;

// Every position in `at` must be below cases.size(). A position listed twice is counted twice.
std::size_t Hits(const std::vector<TIndexedCase>& cases, const std::vector<std::size_t>& at,
                 const std::vector<TFeatureCondition>& feature) {
    std::size_t hits = 0;
    for (const std::size_t i : at) hits += MatchesAll(cases[i].features, feature) ? 1 : 0;
    return hits;
}

}  // namespace

std::vector<std::size_t> SearchCases(const std::vector<TIndexedCase>& cases,
                                     const std::vector<TFeatureCondition>& conditions,
                                     std::string_view category) {
    std::vector<std::size_t> found;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        if (!category.empty() && cases[i].category != category) continue;
        if (MatchesAll(cases[i].features, conditions)) found.push_back(i);
    }
    return found;
}

TFeatureCounts CountAgainstRest(const std::vector<TIndexedCase>& cases,
                                const std::vector<std::size_t>& group,
                                const std::vector<TFeatureCondition>& feature) {
    // Flags make "not in group" a single pass over `cases`. A duplicate position still counts
    // twice in the group's size and hits, but appears only once here.
    std::vector<std::uint8_t> inGroup(cases.size(), 0);
    for (const std::size_t i : group) inGroup[i] = 1;
    std::vector<std::size_t> rest;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        if (inGroup[i] == 0) rest.push_back(i);
    }
    return {group.size(), Hits(cases, group, feature), rest.size(), Hits(cases, rest, feature)};
}

TFeatureCounts CountAgainstCharts(const std::vector<TIndexedCase>& cases,
                                  const std::vector<std::size_t>& group,
                                  const std::vector<TChartFeatures>& control,
                                  const std::vector<TFeatureCondition>& feature) {
    std::size_t controlHits = 0;
    for (const TChartFeatures& chart : control) controlHits += MatchesAll(chart, feature) ? 1 : 0;
    return {group.size(), Hits(cases, group, feature), control.size(), controlHits};
}

bool CastRandomControl(ControlKind kind, const std::vector<TChartRequest>& births,
                       std::size_t count, std::uint32_t seed,
                       const TChartConfiguration& configuration, unsigned threads,
                       const std::atomic<bool>& stop, std::vector<TChartFeatures>& control,
                       std::string& message) {
    control.clear();
    // A control is refused outright when there is nothing to draw from, zero moments are asked
    // for, or `kind` does not cast moments.
    if (births.empty() || count == 0 || !CastsMoments(kind)) {
        message = "没有命例可作随机对照的依据。";
        return false;
    }
    std::mt19937 random(seed);
    ParallelCaster caster(configuration, threads);
    std::vector<TChartRequest> moments;
    std::vector<const TChartRequest*> requests;
    std::vector<TChartFeatures> features;
    std::vector<std::uint8_t> cast;
    // Each round draws only what is still missing. If 950 of 1000 moments are cast in the first
    // round, the second draws 50. After kDrawRounds rounds the control may stay short of `count`
    // and is still returned as a success.
    for (int round = 0; round < kDrawRounds && control.size() < count; ++round) {
        moments = DrawControlMoments(kind, births, count - control.size(), random);
        // The stop flag is read before each chunk, and a stop discards everything cast so far.
        for (std::size_t from = 0; from < moments.size(); from += kStopChunk) {
            if (stop.load()) {
                control.clear();
                message = "随机对照已停止。";
                return false;
            }
            const std::size_t to = std::min(moments.size(), from + kStopChunk);
            requests.clear();
            for (std::size_t i = from; i < to; ++i) requests.push_back(&moments[i]);
            caster.Cast(requests, features, cast);
            // A nonzero entry in `cast` marks a request whose features were filled; the others are
            // dropped, which is why further rounds are drawn.
            for (std::size_t i = 0; i < requests.size(); ++i) {
                if (cast[i] != 0) control.push_back(features[i]);
            }
        }
    }
    // An empty control after all rounds means no drawn moment could be cast.
    if (control.empty()) {
        message = "对照时刻都无法排盘。";
        return false;
    }
    return true;
}

}  // namespace tavrel
