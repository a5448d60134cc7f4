#pragma once

#include "platform/font_metrics.h"
#include "platform/script_texts.h"

namespace tavrel {

// Measures texts as they will be drawn in the script: a layout made before drawing (the chart's
// star labels, the timeline, the heat map) leaves room for the converted text.
class ScriptFontMetrics final : public FontMetrics {
  public:
    // Both must outlive the metrics.
    ScriptFontMetrics(const FontMetrics& metrics, const ScriptTexts& texts)
        : metrics_(metrics), texts_(texts) {}

    TextExtent Measure(std::string_view face, int size, bool bold,
                       std::string_view text) const override {
        return metrics_.Measure(face, size, bold, texts_.Of(text));
    }

  private:
    const FontMetrics& metrics_;
    const ScriptTexts& texts_;
};

}  // namespace tavrel
