#pragma once

#include "platform/script_font_metrics.h"
#include "platform/script_texts.h"
#include "presentation/canvas.h"

namespace tavrel {

// Draws onto another canvas with the program's texts in the script and the user's (drawn with
// TextOutAsTyped) as typed, and measures the texts as they are drawn, so a drawing lays out its
// converted labels.
class ScriptCanvas final : public Canvas {
  public:
    // Both must outlive this canvas.
    ScriptCanvas(Canvas& canvas, const ScriptTexts& texts);

    int Width() const override { return canvas_.Width(); }
    int Height() const override { return canvas_.Height(); }

    void TextOut(int x, int y, std::string_view text) override;
    void TextOutAsTyped(int x, int y, std::string_view text) override;
    std::string Words(std::string_view text) const override { return texts_.Of(text); }
    void Line(PixelPoint from, PixelPoint to) override;
    void Rectangle(const PixelRect& box) override;
    void Ellipse(const PixelRect& box) override;
    void Arc(const PixelRect& box, PixelPoint start, PixelPoint end,
             ArcDirection direction) override;
    void Polygon(std::span<const PixelPoint> points) override;

  protected:
    const FontMetrics& Metrics() const override { return metrics_; }
    const FontMetrics& TypedMetrics() const override { return canvasMetrics_; }

  private:
    // The canvas's own measuring, reached through its font.
    class CanvasMetrics final : public FontMetrics {
      public:
        explicit CanvasMetrics(Canvas& canvas) : canvas_(canvas) {}
        TextExtent Measure(std::string_view face, int size, bool bold,
                           std::string_view text) const override;

      private:
        Canvas& canvas_;
    };

    // The pen, brush and font set on this canvas, handed on before each call.
    Canvas& Target();

    Canvas& canvas_;
    const ScriptTexts& texts_;
    CanvasMetrics canvasMetrics_;
    ScriptFontMetrics metrics_;
};

}  // namespace tavrel
