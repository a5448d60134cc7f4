#pragma once

#include <QFont>

#include "platform/font_metrics.h"

namespace tavrel {

// The Qt font a chart font stands for: the face through the substitutions of fonts.h ("宋体"
// becomes kSongFace once InstallFontSubstitutions ran), its size as a pixel size so that every
// device measures and draws it alike.
QFont ChartQFont(std::string_view face, int size, bool bold);

// Where the baseline of a text in this font lies below the text's top-left corner: the ink of a
// full-width character sits centred in the character's square, as in SimSun, whatever the
// ascent the substitute face declares.
int ChartBaseline(const QFont& font);

// Font metrics of the installed faces, with SimSun's shape: the advance width of the text and
// the height of the character square (the pixel size), so a layout made for SimSun keeps its
// proportions with a substitute face whose line height is larger. Needs the Qt application
// object.
class QtFontMetrics final : public FontMetrics {
  public:
    TextExtent Measure(std::string_view face, int size, bool bold,
                       std::string_view text) const override;
};

}  // namespace tavrel
