#pragma once

#include "platform/fixed_font_metrics.h"
#include "presentation/canvas.h"
#include "presentation/recording_canvas.h"

namespace tavrel::testing {

// The box a recorded text covers under the fixed metrics, for checks that labels neither
// overlap nor leave their place.
inline PixelRect TextBox(const CanvasCall& call) {
    const TextExtent extent =
        FixedFontMetrics().Measure(call.font.face, call.font.size, call.font.bold, call.text);
    return {call.from.x, call.from.y, call.from.x + extent.width, call.from.y + extent.height};
}

inline bool Overlap(const PixelRect& a, const PixelRect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

inline bool Inside(const PixelRect& inner, const PixelRect& outer) {
    return inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top &&
           inner.bottom <= outer.bottom;
}

}  // namespace tavrel::testing
