/*
 * Measures text through the canvas's font metrics, and the typed variant through the metrics used
 * for the user's own words.
 */
#include "presentation/canvas.h"

namespace tavrel {

TextExtent Canvas::MeasureText(std::string_view text) const {
    return Metrics().Measure(font_.face, font_.size, font_.bold, text);
}

TextExtent Canvas::MeasureTypedText(std::string_view text) const {
    return TypedMetrics().Measure(font_.face, font_.size, font_.bold, text);
}

}  // namespace tavrel
