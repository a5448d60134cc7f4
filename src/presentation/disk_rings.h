#pragma once

#include <array>

#include "chart/zx_china.h"
#include "presentation/canvas.h"
#include "presentation/chart_draw_state.h"
#include "presentation/disk_geometry.h"

namespace tavrel {

// The circles of the disk as fractions of R, from the centre text out to the age scale.
inline constexpr std::array<float, 7> kRingRadii = {0.1f, 0.2f, 0.3f, 0.7f, 0.8f, 0.92f, 1.0f};
// The star circle of an annual or moving chart, inside the natal star area.
inline constexpr float kSecondStarCircle = 0.52f;

// Directions of DrawDirectionArrow on the screen.
inline constexpr int kClockwise = 1;
inline constexpr int kCounterClockwise = -1;

// The bounding box of the circle of fraction × R about the disk centre.
PixelRect CircleBox(const DiskGeometry& geometry, float fraction);

// Covers the whole image in the background colour and sets the chart font at its size; returns
// the height of "字" in it, the line height of the centre text.
int DrawFrame(Canvas& canvas, const CZxChina& chart, const DiskGeometry& geometry);

// The selected branch sector and its three related sectors tinted from 0.1R to the rim.
void DrawSelectionFill(Canvas& canvas, const CZxChina& chart, const ChartDrawState& state);

// The seven ring circles, and the inner star circle for an annual or moving chart.
void DrawDiskCircles(Canvas& canvas, const DiskGeometry& geometry, int chartKind);

// The sector boundaries with the twelve branch names between 0.1R and 0.2R.
void DrawBranchRing(Canvas& canvas, const CZxChina& chart, const DiskGeometry& geometry);

// An arc of 8° on ring circle `ring` starting at the longitude, with its head at the far end;
// direction kClockwise or kCounterClockwise on the screen.
void DrawDirectionArrow(Canvas& canvas, const DiskGeometry& geometry, int ring, float longitude,
                        WindowsColour colour, int direction);

// The order of the signs on the mansion ring and the way the palaces are counted from the life
// palace on the inner ring.
void DrawDirectionArrows(Canvas& canvas, const CZxChina& chart, const DiskGeometry& geometry);

// The twelve palace names from the life palace, each with the starting age of its limit.
void DrawPalaceRing(Canvas& canvas, const CZxChina& chart, const ChartDrawState& state);

// The 28 mansion boundaries and names between 0.7R and 0.8R.
void DrawMansionRing(Canvas& canvas, const CZxChina& chart, const DiskGeometry& geometry);

}  // namespace tavrel
