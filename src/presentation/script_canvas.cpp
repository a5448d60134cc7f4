/*
 * Wraps a target canvas so that program texts are converted through the script texts before
 * drawing, while text typed by the user passes through unchanged. This canvas keeps its own pen,
 * brush and font. Every drawing call first pushes them onto the target through Target, so state
 * set here reaches the target only when something is drawn. Layout measuring goes through
 * script-aware metrics built over CanvasMetrics, which measures by setting a font on the target.
 */
#include "presentation/script_canvas.h"

namespace tavrel {

TextExtent ScriptCanvas::CanvasMetrics::Measure(std::string_view face, int size, bool bold,
                                                std::string_view text) const {
    // Measuring leaves the target's font changed. The next drawing call through Target sets this
    // canvas's own font back.
    CanvasFont font = canvas_.Font();
    font.face = std::string(face);
    font.size = size;
    font.bold = bold;
    canvas_.SetFont(font);
    return canvas_.MeasureText(text);
}

ScriptCanvas::ScriptCanvas(Canvas& canvas, const ScriptTexts& texts)
    : canvas_(canvas), texts_(texts), canvasMetrics_(canvas), metrics_(canvasMetrics_, texts) {
    // Starts from the target's current pen, brush and font, so drawing through the wrapper looks
    // as the target would until one of them is changed.
    SetPen(canvas.Pen());
    SetBrush(canvas.Brush());
    SetFont(canvas.Font());
}

Canvas& ScriptCanvas::Target() {
    canvas_.SetPen(Pen());
    canvas_.SetBrush(Brush());
    canvas_.SetFont(Font());
    return canvas_;
}

void ScriptCanvas::TextOut(int x, int y, std::string_view text) {
    Target().TextOut(x, y, texts_.Of(text));
}

void ScriptCanvas::TextOutAsTyped(int x, int y, std::string_view text) {
    Target().TextOutAsTyped(x, y, text);
}

void ScriptCanvas::Line(PixelPoint from, PixelPoint to) { Target().Line(from, to); }

void ScriptCanvas::Rectangle(const PixelRect& box) { Target().Rectangle(box); }

void ScriptCanvas::Ellipse(const PixelRect& box) { Target().Ellipse(box); }

void ScriptCanvas::Arc(const PixelRect& box, PixelPoint start, PixelPoint end,
                       ArcDirection direction) {
    Target().Arc(box, start, end, direction);
}

void ScriptCanvas::Polygon(std::span<const PixelPoint> points) { Target().Polygon(points); }

}  // namespace tavrel
