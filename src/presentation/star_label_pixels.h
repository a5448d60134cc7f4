#pragma once

#include "chart/star_layout.h"
#include "presentation/disk_geometry.h"

namespace tavrel {

// The star's true longitude on its star circle: where its leader line starts.
FloatPoint FootPoint(const DiskGeometry& geometry, const StarPlacement& placement);

// The other end of the leader line.
FloatPoint LabelPoint(const DiskGeometry& geometry, const StarPlacement& placement);

// The centre of the label text, also its hit-test point: the label point truncated.
LabelPixel LabelCentre(const DiskGeometry& geometry, const StarPlacement& placement);

// The font size of a layout's labels and the cell of "国" in it.
struct LabelFont {
    int size;
    int width;
    int height;
};
LabelFont LabelFontOf(const DiskGeometry& geometry, const StarLayout& layout);

}  // namespace tavrel
