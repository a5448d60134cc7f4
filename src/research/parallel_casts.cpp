/*
 * Spreads chart casts over a fixed set of CZxChina engines, one per thread. The engines are made
 * in the constructor and reused by every Cast call. Workers draw request indexes from a shared
 * atomic counter, and each index is written by one thread only, so the output vectors need no
 * lock. The calling thread works with the first engine itself.
 */
#include "research/parallel_casts.h"

#include <atomic>
#include <thread>

#include "chart/zx_china.h"

namespace tavrel {

ParallelCaster::ParallelCaster(const TChartConfiguration& configuration, unsigned threads)
    : configuration_(configuration) {
    // hardware_concurrency may report 0, hence the fall back to one engine.
    if (threads == 0) threads = std::thread::hardware_concurrency();
    if (threads == 0) threads = 1;
    for (unsigned i = 0; i < threads; ++i) engines_.push_back(std::make_unique<CZxChina>());
}

ParallelCaster::~ParallelCaster() = default;

void ParallelCaster::Cast(const std::vector<const TChartRequest*>& requests,
                          std::vector<TChartFeatures>& features, std::vector<std::uint8_t>& cast,
                          std::vector<std::string>* reasons) {
    features.resize(requests.size());
    cast.assign(requests.size(), 0);
    if (reasons != nullptr) reasons->assign(requests.size(), std::string());
    std::atomic<std::size_t> next{0};
    const auto work = [&](CZxChina& engine) {
        // next++ gives each index to exactly one thread. A thread stops on the first index it
        // draws past the end.
        for (std::size_t i = next++; i < requests.size(); i = next++) {
            if (engine.Cast(*requests[i], configuration_)) {
                ExtractFeatures(engine, features[i]);
                cast[i] = 1;
            } else if (reasons != nullptr) {
                (*reasons)[i] = engine.lastError();
            }
        }
    };
    std::vector<std::thread> workers;
    for (std::size_t t = 1; t < engines_.size(); ++t)
        workers.emplace_back(work, std::ref(*engines_[t]));
    // The caller's thread joins in with engine 0 before waiting for the others.
    work(*engines_.front());
    for (std::thread& worker : workers) worker.join();
}

std::string FeatureSettingsKey(const TChartConfiguration& configuration) {
    return FeatureSettingsKey(configuration.settings, configuration.aspects);
}

}  // namespace tavrel
