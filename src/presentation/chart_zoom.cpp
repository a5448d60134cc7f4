/*
 * Computes one zoom step of the chart font size and refuses sizes outside 9..25. An accepted size
 * is saved to the settings, and a failed write is reported without undoing the step.
 */
#include "presentation/chart_zoom.h"

#include "chart/chart_settings.h"
#include "presentation/disk_geometry.h"
#include "presentation/font_settings.h"

namespace tavrel {

TZoomStep StepChartZoom(int current, int delta, IniFile& settings) {
    const int size = current + delta;
    if (size < kMinChartFontSize || size > kMaxChartFontSize) return {};
    TZoomStep step{true, size, {}};
    if (!WriteChartFontSize(settings, size)) step.error = "图表字号无法写入 " + settings.Path();
    return step;
}

}  // namespace tavrel
