#pragma once

#include "chart/zx_china.h"
#include "presentation/canvas.h"
#include "presentation/disk_geometry.h"

namespace tavrel {

// The right column of the information block beside the disk: name, the four pillars with their
// void branches, the childhood limit, the life and body palaces with their lords and relations,
// the fourteen stars and the fortune point.
void DrawNatalColumn(Canvas& canvas, const CZxChina& chart, const DiskGeometry& geometry);

// The branch number a pillar's decade leaves void (空亡) for it: of the two void branches of the
// decade, the first for a yang pillar and the second for a yin one.
int VoidBranch(int pillar);

}  // namespace tavrel
