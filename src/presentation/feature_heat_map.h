#pragma once

#include <string_view>

#include "platform/font_metrics.h"
#include "presentation/canvas.h"
#include "research/feature_stats.h"

namespace tavrel {

struct HeatMapSize {
    int width = 0;
    int height = 0;
};

// The size at which every label and cell text of the heat map fits on one line.
HeatMapSize NaturalHeatMapSize(const TFeatureGrid& grid, std::string_view title,
                               const FontMetrics& metrics);
// The height the heat map takes when laid out over `width`.
int HeatMapHeight(const TFeatureGrid& grid, std::string_view title, const FontMetrics& metrics,
                  int width);

// The grid as a heat map laid out over the canvas's width: the title, the stars down the left,
// the columns along the top (a character a line where the columns are too narrow), each cell
// coloured by how much likelier the feature is in the group than in the control (blue less,
// white alike, red more, grey without a ratio) with its hits and ratio where they fit, a heavy
// frame on the cells the grid's rule marks and a light one on the others where p < 0.05, the
// legend naming the rule and the warning about multiple comparisons.
void DrawFeatureHeatMap(Canvas& canvas, const TFeatureGrid& grid, std::string_view title);

}  // namespace tavrel
