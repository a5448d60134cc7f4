/*
 * Moves label layouts between the slots of a TChartLayouts. GetStarLayout copies one out by an
 * integer kind, StoreWorkingLayout files the working layout under its kind after a cast, and
 * ShowChartLayout brings a stored annual or moving layout back into the working slot.
 */
#include "chart/chart_layouts.h"

#include "chart/xiang_lists.h"

namespace tavrel {

bool GetStarLayout(const TChartLayouts& layouts, int kind, StarLayout& copy) {
    switch (kind) {
        case static_cast<int>(ChartKind::kNatal):
            copy = layouts.natal;
            return true;
        case static_cast<int>(ChartKind::kAnnual):
            copy = layouts.annual;
            return true;
        case static_cast<int>(ChartKind::kMoving):
            copy = layouts.moving;
            return true;
        case static_cast<int>(ChartKind::kPair):
            copy = layouts.pair;
            return true;
        default:
            return false;
    }
}

void StoreWorkingLayout(TChartLayouts& layouts, ChartKind kind) {
    if (kind == ChartKind::kAnnual) layouts.annual = layouts.working;
    if (kind == ChartKind::kMoving) layouts.moving = layouts.working;
}

void ShowChartLayout(TChartLayouts& layouts, ChartKind kind) {
    if (kind == ChartKind::kNatal || kind == ChartKind::kPair) return;
    layouts.working = kind == ChartKind::kAnnual ? layouts.annual : layouts.moving;
    // This runs after the working slot is overwritten, so the natal lists go to the layout just
    // brought back.
    CopyNatalCrossAspects(layouts.working, layouts.natal);
}

}  // namespace tavrel
