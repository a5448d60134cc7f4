#pragma once

#include "chart/zx_china.h"
#include "presentation/canvas.h"
#include "presentation/disk_geometry.h"

namespace tavrel {

// The largest size below the chart font at which "88" fits the age band and a year's share of
// the arc of a period of `years` years; the size is left set on the canvas. Never below 5.
int FitAgeFontSize(Canvas& canvas, const DiskGeometry& geometry, float years);

// The age scale between 0.92R and R: one tick and one number per year of age, running clockwise
// from the edge of the life palace, each limit's years sharing its palace's 30° evenly.
void DrawAgeRing(Canvas& canvas, const CZxChina& chart, const DiskGeometry& geometry);

}  // namespace tavrel
