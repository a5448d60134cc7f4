#pragma once

#include "presentation/canvas.h"

namespace tavrel {

// Small changes of the canvas state that the chart drawings make over and over.

// A new size always comes upright: a turned ring label never leaks into the next text.
inline void SetFontSize(Canvas& canvas, int size) {
    CanvasFont font = canvas.Font();
    font.size = size;
    font.escapement = 0;
    canvas.SetFont(font);
}

inline void SetFontColour(Canvas& canvas, WindowsColour colour) {
    CanvasFont font = canvas.Font();
    font.colour = colour;
    canvas.SetFont(font);
}

inline void SetPenWidth(Canvas& canvas, int width) {
    CanvasPen pen = canvas.Pen();
    pen.width = width;
    canvas.SetPen(pen);
}

// A text whose top-left corner lies half its measure up and left of (x, y).
inline void TextCentredOn(Canvas& canvas, int x, int y, std::string_view text) {
    const TextExtent extent = canvas.MeasureText(text);
    canvas.TextOut(x - extent.width / 2, y - extent.height / 2, text);
}

}  // namespace tavrel
