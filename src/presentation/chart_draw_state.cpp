/*
 * Applies the engine's results to ChartDrawState: ResetDrawState after a cast, ShowDrawKind when a
 * kind is put on show, and sector selection. It also looks up the engine's sheet and table for
 * each kind. ShowDrawKind copies the engine's layouts into the state, so clicks can change aspect
 * states without touching the engine. For second-chart kinds it then passes both copies to
 * CopyNatalCrossAspects.
 */
#include "presentation/chart_draw_state.h"

#include "chart/xiang_lists.h"

namespace tavrel {

void ResetDrawState(ChartDrawState& state, const CZxChina& chart) {
    state.selectedSector = -1;
    state.relatedSectors = {};
    state.selectedCell = {-1, -1, -1, -1};
    state.selectedStar = -1;
    state.selectedLayer = 0;
    state.aspectCaption.clear();
    // The base angle is taken only after a cast; before one, the geometry keeps its previous
    // angle.
    if (chart.chartKind() >= 0) state.geometry.baseAngle = chart.Natal().baseAngle;
    // ShowDrawKind writes chartKind itself, so the assignment after it must come last. That is
    // what turns the kind back to -1 when no chart has been cast.
    ShowDrawKind(state, chart, ChartKind::kNatal);
    state.chartKind = chart.chartKind() < 0 ? -1 : 0;
}

void ShowDrawKind(ChartDrawState& state, const CZxChina& chart, ChartKind kind) {
    const TChartLayouts& layouts = chart.Layouts();
    state.chartKind = static_cast<int>(kind);
    // Only the pair kind takes the pair-specific natal layout; every other kind takes the plain
    // natal one.
    state.natalLayout = kind == ChartKind::kPair ? layouts.pairNatal : layouts.natal;
    switch (kind) {
        case ChartKind::kNatal:
            // A natal chart has no second layer: its copy is cleared, and returning here skips the
            // cross-aspect step.
            state.secondLayout = StarLayout{};
            return;
        case ChartKind::kAnnual:
            state.secondLayout = layouts.annual;
            break;
        case ChartKind::kMoving:
            state.secondLayout = layouts.moving;
            break;
        case ChartKind::kPair:
            state.secondLayout = layouts.pair;
            break;
    }
    CopyNatalCrossAspects(state.secondLayout, state.natalLayout);
}

bool IsSecondChartKind(int kind) {
    // Only kinds strictly between natal and kChartKindCount qualify, so -1 and natal both give
    // false.
    return kind > static_cast<int>(ChartKind::kNatal) && kind < kChartKindCount;
}

void SelectDrawSector(ChartDrawState& state, int sector) {
    // Choosing the selected sector again clears it; relatedSectors is rewritten only on a
    // selection. For example, sector 3 gives related sectors 7, 11 and 9.
    if (sector == state.selectedSector) {
        state.selectedSector = -1;
        return;
    }
    state.selectedSector = sector;
    state.relatedSectors = {(sector + 4) % 12, (sector + 8) % 12, (sector + 6) % 12};
}

const TPositionSheet& SheetOfKind(const CZxChina& chart, int kind) {
    // Any kind not matched, natal and -1 included, falls back to the natal sheet; TableOfKind does
    // the same for tables.
    if (kind == static_cast<int>(ChartKind::kAnnual)) return chart.AnnualSheet();
    if (kind == static_cast<int>(ChartKind::kMoving)) return chart.MovingSheet();
    if (kind == static_cast<int>(ChartKind::kPair)) return chart.PairSheet();
    return chart.Natal();
}

const TPalaceTable& TableOfKind(const CZxChina& chart, int kind) {
    if (kind == static_cast<int>(ChartKind::kAnnual)) return chart.AnnualTable();
    if (kind == static_cast<int>(ChartKind::kMoving)) return chart.MovingTable();
    if (kind == static_cast<int>(ChartKind::kPair)) return chart.PairTable();
    return chart.NatalTable();
}

}  // namespace tavrel
