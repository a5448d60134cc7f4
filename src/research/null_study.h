#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "chart/load_settings.h"
#include "research/control_moments.h"
#include "research/feature_stats.h"

namespace tavrel {

// A study on births built to carry no effect, to show what each control does when there is
// nothing to find: the births' years are bunched as in real collections (most in a few decades,
// a tail in others), their days, clock times and places drawn independently of each other.
struct TNullStudyPlan {
    std::size_t births = 3000;
    std::size_t samples = 6000;  // control moments per control
    std::uint32_t seed = kDefaultControlSeed;
    unsigned threads = 0;  // every core
};

// What one grid showed against one control.
struct TNullStudyRow {
    ControlKind control;
    GridKind grid;
    std::size_t cells = 0;
    std::size_t belowFivePercent = 0;  // cells with p < 0.05
    std::size_t bonferroni = 0;        // cells the Bonferroni rule marks
    std::size_t falseDiscovery = 0;    // cells with q < 0.05
};

// The births of the study, drawn from `seed`.
std::vector<TChartRequest> NullStudyBirths(std::size_t count, std::uint32_t seed);

// Every control against the births, on every grid: the `rest` control compares a random half of
// the births with the other half. False with `message` when the births cannot be cast or `stop`
// was set.
bool RunNullStudy(const TNullStudyPlan& plan, const TChartConfiguration& configuration,
                  const std::atomic<bool>& stop, std::vector<TNullStudyRow>& rows,
                  std::string& message);

}  // namespace tavrel
