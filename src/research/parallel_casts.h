#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "chart/chart_request.h"
#include "research/chart_features.h"

namespace tavrel {

// Casts under the settings of one dat/set.ini on worker threads, one chart engine each, kept
// for every call so a refresh builds them once.
class ParallelCaster {
  public:
    // `threads` 0: every core.
    ParallelCaster(std::string settingsPath, unsigned threads);
    ~ParallelCaster();
    ParallelCaster(const ParallelCaster&) = delete;
    ParallelCaster& operator=(const ParallelCaster&) = delete;

    // The features of each request; cast[i] is 0 where request i cannot be cast.
    void Cast(const std::vector<const TChartRequest*>& requests,
              std::vector<TChartFeatures>& features, std::vector<std::uint8_t>& cast);

    std::size_t Threads() const { return engines_.size(); }

  private:
    struct Engines;
    std::vector<std::unique_ptr<Engines>> engines_;
};

// The settings key of the file, read as a cast reads it (missing aspect definitions get their
// defaults written first, so the workers only ever read the file).
std::string FeatureSettingsKeyOfFile(const std::string& settingsPath);

}  // namespace tavrel
