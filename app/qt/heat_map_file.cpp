/*
 * Saves a feature grid's heat map as an image or PDF file, sizing it by measuring its texts as
 * they will be shown and then drawing it through SaveDrawing.
 */
#include "qt/heat_map_file.h"

#include <optional>

#include "platform/script_font_metrics.h"
#include "presentation/feature_heat_map.h"
#include "qt/drawing_output.h"
#include "qt/qt_font_metrics.h"

namespace tavrel {

bool WriteHeatMapFile(const TFeatureGrid& grid, const std::string& title, const std::string& path,
                      std::string& message, std::span<const std::string> keep) {
    const std::optional<DrawingFormat> format = DrawingFormatOf(path);
    if (!format) {
        message = "the file must end in .png, .bmp, .jpg, .svg or .pdf";
        return false;
    }
    // The size is measured with the same script and kept texts that SaveDrawing draws with, so the
    // measured and drawn texts agree.
    const ScriptTexts texts(CurrentTextScript(), keep);
    const QtFontMetrics qtMetrics;
    const HeatMapSize size = NaturalHeatMapSize(grid, title, ScriptFontMetrics(qtMetrics, texts));
    const auto draw = [&](Canvas& canvas) { DrawFeatureHeatMap(canvas, grid, title); };
    if (!SaveDrawing(path, *format, size.width, size.height, draw, message, keep)) return false;
    message = path + "  " + std::to_string(size.width) + " × " + std::to_string(size.height);
    return true;
}

}  // namespace tavrel
