#pragma once

#include <optional>
#include <string>

#include "chart/zx_china.h"
#include "presentation/chart_draw_state.h"

namespace tavrel {

// Results of a press on the round chart.
inline constexpr int kClickNothing = 0;
inline constexpr int kClickDrag = 11;    // outside the disk: the image is dragged
inline constexpr int kClickSector = 12;  // a palace group was selected or cleared

// Distance (pixels) and screen angle (degrees, counter-clockwise from the right) of a point
// about the disk centre; the angle is -1 at the centre itself.
struct DiskPolar {
    double distance = 0;
    double angle = -1;
};
DiskPolar PolarOf(const DiskGeometry& geometry, int x, int y);

// The branch sector under a screen angle.
int SectorAt(const DiskGeometry& geometry, double angle);

// A star label: the layout it belongs to (kNatalLayer or kSecondLayer), its sector and row.
struct LabelPlace {
    int layer = kNatalLayer;
    int sector = 0;
    int row = 0;
};

// The first label within a cell's width and height of the point: the natal layout first, then,
// for an annual or moving chart, the second layout.
std::optional<LabelPlace> LabelAt(const ChartDrawState& state, const DiskGeometry& geometry, int x,
                                  int y);

// The first placement of a star in a layout.
std::optional<LabelPlace> PlacementOf(const ChartDrawState& state, int layer, int star);

// A label was chosen: it becomes the selected star, its aspect state advances (natal chart
// 0 ↔ 1; annual and moving charts 0 → 1 → 2 → 0), with `resetOthers` every other star of its
// layout goes back to 0, and the aspect caption is built.
void ChooseLabel(ChartDrawState& state, const CZxChina& chart, LabelPlace place, bool resetOthers);

// The caption of a label in its current aspect state: "命盘*日*月冲*…", empty in state 0.
std::string AspectCaption(const ChartDrawState& state, const CZxChina& chart, LabelPlace place);

// A press on the round view at (x, y): kClickDrag outside the disk, kClickSector in the palace
// ring (SelectDrawSector), a chosen label (kClickNothing, caption set), else kClickNothing.
int ClickRoundView(ChartDrawState& state, const CZxChina& chart, int x, int y);

}  // namespace tavrel
