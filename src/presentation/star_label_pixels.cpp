/*
 * Turns a star's placement into disk pixels: the foot point at footFraction of the disk radius
 * along screenAngle, and the label point at labelFraction along labelAngle. The label font follows
 * the layout's largeLabels flag.
 */
#include "presentation/star_label_pixels.h"

namespace tavrel {

FloatPoint FootPoint(const DiskGeometry& geometry, const StarPlacement& placement) {
    return DiskPoint(geometry, placement.footFraction * static_cast<float>(geometry.diskRadius),
                     placement.screenAngle);
}

FloatPoint LabelPoint(const DiskGeometry& geometry, const StarPlacement& placement) {
    return DiskPoint(geometry, placement.labelFraction * static_cast<float>(geometry.diskRadius),
                     placement.labelAngle);
}

LabelPixel LabelCentre(const DiskGeometry& geometry, const StarPlacement& placement) {
    return TruncatePoint(LabelPoint(geometry, placement));
}

LabelFont LabelFontOf(const DiskGeometry& geometry, const StarLayout& layout) {
    if (layout.largeLabels) {
        // Large labels add kLargeLabelStep to the font size and take the large cell sizes.
        return {geometry.fontSize + kLargeLabelStep, geometry.largeCellWidth,
                geometry.largeCellHeight};
    }
    return {geometry.fontSize, geometry.cellWidth, geometry.cellHeight};
}

}  // namespace tavrel
