#include "presentation/chart_draw_state.h"

#include "chart/xiang_lists.h"

namespace tavrel {

void ResetDrawState(ChartDrawState& state, const CZxChina& chart) {
    state.selectedSector = -1;
    state.relatedSectors = {};
    state.selectedCell = {-1, -1, -1};
    state.selectedStar = -1;
    state.selectedLayer = 0;
    state.aspectCaption.clear();
    ShowDrawKind(state, chart, ChartKind::kNatal);
    state.chartKind = chart.chartKind() < 0 ? -1 : 0;
}

void ShowDrawKind(ChartDrawState& state, const CZxChina& chart, ChartKind kind) {
    state.chartKind = static_cast<int>(kind);
    state.natalLayout = chart.Layouts().natal;
    if (kind == ChartKind::kNatal) {
        state.secondLayout = StarLayout{};
        return;
    }
    state.secondLayout =
        kind == ChartKind::kAnnual ? chart.Layouts().annual : chart.Layouts().moving;
    CopyNatalCrossAspects(state.secondLayout, state.natalLayout);
}

void SelectDrawSector(ChartDrawState& state, int sector) {
    if (sector == state.selectedSector) {
        state.selectedSector = -1;
        return;
    }
    state.selectedSector = sector;
    state.relatedSectors = {(sector + 4) % 12, (sector + 8) % 12, (sector + 6) % 12};
}

const TPositionSheet& SheetOfKind(const CZxChina& chart, int kind) {
    if (kind == static_cast<int>(ChartKind::kAnnual)) return chart.AnnualSheet();
    if (kind == static_cast<int>(ChartKind::kMoving)) return chart.MovingSheet();
    return chart.Natal();
}

const TPalaceTable& TableOfKind(const CZxChina& chart, int kind) {
    if (kind == static_cast<int>(ChartKind::kAnnual)) return chart.AnnualTable();
    if (kind == static_cast<int>(ChartKind::kMoving)) return chart.MovingTable();
    return chart.NatalTable();
}

}  // namespace tavrel
