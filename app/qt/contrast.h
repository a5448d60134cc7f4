#pragma once

#include <QColor>
#include <QList>
#include <QPalette>
#include <QString>

class QWidget;

class QBrush;

namespace tavrel {

// The least contrast at which text reads for most eyes (WCAG 2, level AA).
inline constexpr double kReadableContrast = 4.5;

// The relative luminance of an sRGB colour: 0 for black, 1 for white.
double RelativeLuminance(const QColor& colour);

// (lighter + 0.05) / (darker + 0.05): 1 for equal colours, 21 for black on white.
double ContrastRatio(const QColor& a, const QColor& b);

// The colours a brush paints: its colour, or the stops of its gradient.
QList<QColor> BrushColours(const QBrush& brush);

// The least contrast of `text` against any colour of `ground`.
double LeastContrast(const QColor& text, const QList<QColor>& ground);

// `preferred` when it reads on `ground`; otherwise its hue made lighter on a dark ground or
// darker on a light one, as little as it takes to read.
QColor ReadableOn(const QColor& preferred, const QList<QColor>& ground);

// Gives `control` the text colour `preferred` through the style sheet `rule` (with %1 for the
// colour), made readable on the ground its style paints in the palette role `ground`; again
// whenever a skin changes that ground.
void KeepTextReadable(QWidget& control, const QColor& preferred, QPalette::ColorRole ground,
                      const QString& rule);

}  // namespace tavrel
