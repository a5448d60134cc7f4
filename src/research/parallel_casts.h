#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "chart/chart_request.h"
#include "chart/load_settings.h"
#include "research/chart_features.h"

namespace tavrel {

class CZxChina;

// Casts under one settings value on worker threads, one chart engine each, kept for every call
// so a refresh builds them once.
class ParallelCaster {
  public:
    // `threads` 0: every core.
    ParallelCaster(const TChartConfiguration& configuration, unsigned threads);
    ~ParallelCaster();
    ParallelCaster(const ParallelCaster&) = delete;
    ParallelCaster& operator=(const ParallelCaster&) = delete;

    // The features of each request; cast[i] is 0 where request i cannot be cast, and then
    // (*reasons)[i], when asked for, says why.
    void Cast(const std::vector<const TChartRequest*>& requests,
              std::vector<TChartFeatures>& features, std::vector<std::uint8_t>& cast,
              std::vector<std::string>* reasons = nullptr);

    std::size_t Threads() const { return engines_.size(); }

  private:
    TChartConfiguration configuration_;
    std::vector<std::unique_ptr<CZxChina>> engines_;
};

// The key under which features cast with `configuration` are filed.
std::string FeatureSettingsKey(const TChartConfiguration& configuration);

}  // namespace tavrel
