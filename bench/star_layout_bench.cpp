/*
 * Times building the natal star layout and then the moving chart's, from two made-up position
 * sheets 47.3° apart. It runs once with star layers (iStarLayer 1) and once in slots (0). The
 * aspect definitions are built from the default aspect values, keeping only angle and orb.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "chart/build_star_layout.h"
#include "chart/chart_settings.h"
#include "chart/palaces.h"
#include "chart/xiang_definitions.h"

namespace {

using namespace tavrel;

// A chart with a crowded sign (five stars in 戌) and the rest spread, as real charts often are.
TPositionSheet Sheet(double shift) {
    constexpr double longitudes[kChartPointCount] = {1.5,   4.0,   9.2,   17.8,  26.1,
                                                     63.4,  95.0,  121.7, 150.3, 183.9,
                                                     215.5, 244.8, 271.2, 305.6, 338.4};
    TPositionSheet sheet{};
    for (int i = 0; i < kChartPointCount; ++i) {
        // A shifted longitude wraps once; for example, 338.4 + 47.3 = 385.7 becomes 25.7.
        double lon = longitudes[i] + shift;
        if (lon >= 360) lon -= 360;
        sheet.points[i].longitude = lon;
        // The palace is taken from the wrapped longitude, so it follows the shift.
        sheet.points[i].palace = static_cast<uint8_t>(PalaceOf(lon));
    }
    return sheet;
}

TXiangRelate Defaults() {
    TXiangRelate relate{};
    // In each default value, part 1 is the angle and part 2 the orb; std::stoi throws on a part
    // that is not a number.
    for (std::string_view value : DefaultAspectValues()) {
        const auto parts = SplitAspectValue(value);
        TXiangItem& item = relate.items[relate.count++];
        // Resetting the item leaves every field other than angle and orb at its default.
        item = TXiangItem{};
        item.angle = std::stoi(std::string(parts[1]));
        item.orb = std::stoi(std::string(parts[2]));
    }
    return relate;
}

void BuildLayouts(benchmark::State& state, int starLayer) {
    TChartSettings settings;
    settings.iStarLayer = starLayer;
    const TXiangRelate definitions = Defaults();
    const TPositionSheet natalSheet = Sheet(0);
    const TPositionSheet annualSheet = Sheet(47.3);
    // The static layouts are shared by both benchmarks and persist from one call to the next.
    static StarLayout natal;
    static StarLayout working;
    const StarLayoutContext context{settings, definitions};
    for (auto _ : state) {
        // What one natal cast does: the natal layout, then the moving chart's.
        BuildStarLayout(ChartKind::kNatal, context, {natalSheet, natal, annualSheet, working});
        // The moving layout is built after the natal one refilled the natal layout it is given.
        BuildStarLayout(ChartKind::kMoving, context, {natalSheet, natal, annualSheet, working});
        // Reading a sector count keeps both builds from being optimized away.
        benchmark::DoNotOptimize(working.sectors[0].count);
    }
}

void BM_NatalAndSecondLayoutInLayers(benchmark::State& state) { BuildLayouts(state, 1); }
BENCHMARK(BM_NatalAndSecondLayoutInLayers);

void BM_NatalAndSecondLayoutInSlots(benchmark::State& state) { BuildLayouts(state, 0); }
BENCHMARK(BM_NatalAndSecondLayoutInSlots);

}  // namespace
