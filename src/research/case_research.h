#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "chart/chart_request.h"
#include "research/chart_index.h"
#include "research/control_moments.h"
#include "research/feature_conditions.h"
#include "research/feature_stats.h"

namespace tavrel {

// The positions in `cases` of those in `category` (every category when empty) that meet every
// condition, in the order of `cases`.
std::vector<std::size_t> SearchCases(const std::vector<TIndexedCase>& cases,
                                     const std::vector<TFeatureCondition>& conditions,
                                     std::string_view category);

// How often the feature (every condition of `feature`) occurs among the cases at `group` and
// among the other indexed cases.
TFeatureCounts CountAgainstRest(const std::vector<TIndexedCase>& cases,
                                const std::vector<std::size_t>& group,
                                const std::vector<TFeatureCondition>& feature);

// How often it occurs among the cases at `group` and among `control` charts.
TFeatureCounts CountAgainstCharts(const std::vector<TIndexedCase>& cases,
                                  const std::vector<std::size_t>& group,
                                  const std::vector<TChartFeatures>& control,
                                  const std::vector<TFeatureCondition>& feature);

// A control of `count` moments of the kind `kind` made from `births` (DrawControlMoments), cast
// on `threads` worker threads (0: every core) under `configuration`; moments that cannot be cast
// are drawn again. Seeded, so a study can be repeated. False with `message` when no moment could
// be cast, or when `stop` was set: it is looked at between chunks of casts, so a closing window
// need not wait for the whole control.
bool CastRandomControl(ControlKind kind, const std::vector<TChartRequest>& births,
                       std::size_t count, std::uint32_t seed,
                       const TChartConfiguration& configuration, unsigned threads,
                       const std::atomic<bool>& stop, std::vector<TChartFeatures>& control,
                       std::string& message);

}  // namespace tavrel
