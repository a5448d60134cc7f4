/*
 * Converts fractions of the disk radius into pixels and draws ring labels centred on a point. A
 * label is drawn either upright or turned through the canvas font's escapement. A turned label is
 * then shifted so that the middle of its rotated box, not its starting corner, lands on the point.
 */
#include "presentation/disk_label.h"

#include <cmath>
#include <numbers>

namespace tavrel {

// Scales the fraction by R before calling DiskPixel: fraction 0.5 with R 300 asks for radius 150.
// The truncated pixel is then copied into a PixelPoint.
PixelPoint RingPixel(const DiskGeometry& geometry, float fraction, float angle) {
    const LabelPixel p =
        DiskPixel(geometry, fraction * static_cast<float>(geometry.diskRadius), angle);
    return {p.x, p.y};
}

void DrawDiskLabel(Canvas& canvas, int iTilt, std::string_view text, int x, int y, float angle) {
    if (iTilt != 1) {
        const TextExtent extent = canvas.MeasureText(text);
        canvas.TextOut(x - extent.width / 2, y - extent.height / 2, text);
        return;
    }
    const CanvasFont upright = canvas.Font();
    CanvasFont turned = upright;
    // The escapement is set in tenths of a degree, so screen angle 30 gives (30 + 90) × 10 = 1200.
    turned.escapement = static_cast<int>((angle + 90.0f) * 10.0f);
    canvas.SetFont(turned);
    // Measuring after SetFont gives the extent of the turned text, which the offset below needs.
    const TextExtent extent = canvas.MeasureText(text);
    const float w = static_cast<float>(extent.width);
    const float h = static_cast<float>(extent.height);
    // rho is half the diagonal of the text box and psi is its direction after the turn. Stepping
    // back rho along psi moves the start point so the text's middle falls on (x, y).
    const float rho = std::sqrt((h / 2) * (h / 2) + (w / 2) * (w / 2));
    const float psi = std::atan(w / h) + (angle + 90.0f) * (std::numbers::pi_v<float> / 180.0f);
    canvas.TextOut(static_cast<int>(static_cast<float>(x) - rho * std::sin(psi)),
                   static_cast<int>(static_cast<float>(y) - rho * std::cos(psi)), text);
    canvas.SetFont(upright);
}

}  // namespace tavrel
