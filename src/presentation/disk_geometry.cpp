/*
 * Derives the disk's pixel measures from the chart font size and maps disk positions back to
 * screen pixels. SetChartFontSize measures a reference glyph at the size and at a larger size,
 * then scales the image, disk radius and centre from the cell width. DiskPoint inverts PolarOf's
 * counter-clockwise screen angle.
 */
#include "presentation/disk_geometry.h"
#include "presentation/font_settings.h"

#include <cmath>
#include <numbers>

namespace tavrel {

int StoredChartFontSize(const IniFile& ini) {
    const int size = ReadChartFontSize(ini);
    // A stored size outside 9..25 falls back to the default.
    return size < kMinChartFontSize || size > kMaxChartFontSize ? kDefaultChartFontSize : size;
}

void SetChartFontSize(DiskGeometry& geometry, int size, const FontMetrics& metrics) {
    const TextExtent cell = metrics.Measure(kChartFontFace, size, false, "国");
    const TextExtent large = metrics.Measure(kChartFontFace, size + kLargeLabelStep, false, "国");
    geometry.fontSize = size;
    geometry.cellWidth = cell.width;
    geometry.cellHeight = cell.height;
    geometry.largeCellWidth = large.width;
    geometry.largeCellHeight = large.height;
    // Everything scales from the cell width. For example, a cell width of 16 gives an image 960
    // wide, 854 high after truncating 854.4, and a radius of 307. The centre lies one radius plus
    // the margin from the top-left corner.
    geometry.imageWidth = 60 * cell.width;
    geometry.imageHeight = static_cast<int>(geometry.imageWidth * 0.89);
    geometry.diskRadius = static_cast<int>(geometry.imageHeight * 0.36);
    geometry.margin = kDiskMargin;
    geometry.centreX = geometry.diskRadius + kDiskMargin;
    geometry.centreY = geometry.diskRadius + kDiskMargin;
}

DiskGeometry MeasuredDisk(int size, const FontMetrics& metrics) {
    DiskGeometry geometry;
    SetChartFontSize(geometry, size, metrics);
    return geometry;
}

FloatPoint DiskPoint(const DiskGeometry& geometry, float radius, float screenAngle) {
    const float a = screenAngle * (std::numbers::pi_v<float> / 180.0f);
    // The y term is subtracted because screen y grows downward while the angle turns
    // counter-clockwise.
    return {static_cast<float>(geometry.centreX) + radius * std::cos(a),
            static_cast<float>(geometry.centreY) - radius * std::sin(a)};
}

LabelPixel TruncatePoint(FloatPoint point) {
    // The casts truncate toward zero rather than round.
    return {static_cast<int>(point.x), static_cast<int>(point.y)};
}

LabelPixel DiskPixel(const DiskGeometry& geometry, float radius, float screenAngle) {
    return TruncatePoint(DiskPoint(geometry, radius, screenAngle));
}

}  // namespace tavrel
