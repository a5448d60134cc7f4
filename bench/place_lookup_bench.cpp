#include <benchmark/benchmark.h>

#include <string>

#include "places/place_lookup.h"

namespace {

const std::string kShippedFile = std::string(TAVREL_SOURCE_DIR) + "/data/dat/address.ini";

// A --place or the panel's search over the place file and the whole atlas: a Chinese name the
// place file lacks (every world name and alias is compared), an English one, one that finds
// only contained matches and one that finds nothing. The budget is 5 ms a look-up.
void BM_LookUpPlace(benchmark::State& state, const char* text) {
    const tavrel::PlaceList places = tavrel::ReadPlaceList(tavrel::IniFile(kShippedFile));
    tavrel::PlaceQuery query;
    tavrel::ReadPlaceQuery(text, {}, query);
    for (auto _ : state) benchmark::DoNotOptimize(tavrel::LookUpPlace(places, query));
}
BENCHMARK_CAPTURE(BM_LookUpPlace, chinese, "符拉迪沃斯托克")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LookUpPlace, english, "Richmond")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LookUpPlace, contained, "an")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LookUpPlace, nothing, "Xyzzyq")->Unit(benchmark::kMillisecond);

}  // namespace
