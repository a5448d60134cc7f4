#pragma once

#include <array>
#include <string>

#include "chart/star_layout.h"
#include "chart/zx_china.h"
#include "presentation/disk_geometry.h"

namespace tavrel {

inline constexpr int kRoundView = 0;
inline constexpr int kSquareView = 1;

// What the chart image shows besides the engine's results: its measures at the chart font size,
// which kind and view, the arrows, the selections and the aspect caption. The engine stays a pure
// computation; clicks change this.
struct ChartDrawState {
    DiskGeometry geometry;  // measured by whoever draws, its base angle the last cast's
    int chartKind = -1;     // -1 before the first cast, else a ChartKind
    std::array<int, kChartKindCount> viewStyle{};  // per kind: kRoundView or kSquareView
    bool showArrows = false;
    int selectedSector = -1;              // branch number 0..11 or -1
    std::array<int, 3> relatedSectors{};  // (s + 4), (s + 8), (s + 6) mod 12
    std::array<int, kChartKindCount> selectedCell{-1, -1, -1, -1};  // square, per kind: cell or -1
    int selectedStar = -1;
    int selectedLayer = 0;  // kNatalLayer or kSecondLayer
    // Items ended by "*": the case label, the clicked star, then partner and aspect names. The
    // next drawing of the information block shows it once and empties it.
    std::string aspectCaption;
    // Copies of the engine's layouts, because clicks on labels change their aspect states.
    StarLayout natalLayout{};
    StarLayout secondLayout{};  // annual, moving or the second person's, of the kind on show
};

inline constexpr int kSecondLayer = 1;
inline constexpr int kNatalLayer = 2;

// After a cast: the kind becomes natal, the disk takes the chart's base angle and every selection
// is cleared; views, arrows and measures stay.
void ResetDrawState(ChartDrawState& state, const CZxChina& chart);

// Shows a kind: its saved layout becomes the second layout and the natal layout's aspects with
// the other chart are replaced by that layout's cross aspects.
void ShowDrawKind(ChartDrawState& state, const CZxChina& chart, ChartKind kind);

// An annual, moving or pair chart: one with a second layer of stars.
bool IsSecondChartKind(int kind);

// Sets or, for the selected sector, clears the palace group of sector s.
void SelectDrawSector(ChartDrawState& state, int sector);

// The positions of the chart on show: natal, or the annual, moving or pair sheet.
const TPositionSheet& SheetOfKind(const CZxChina& chart, int kind);
const TPalaceTable& TableOfKind(const CZxChina& chart, int kind);

}  // namespace tavrel
