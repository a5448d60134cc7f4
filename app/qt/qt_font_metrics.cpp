#include "qt/qt_font_metrics.h"

#include <QFontMetrics>
#include <QRect>
#include <QString>
#include <cmath>

namespace tavrel {

QFont ChartQFont(std::string_view face, int size, bool bold) {
    QFont font(QString::fromUtf8(face.data(), static_cast<qsizetype>(face.size())));
    font.setPixelSize(PointsToPixels(size));
    font.setBold(bold);
    // No ligatures: the face joins some digit pairs into one glyph, which a PDF's text layer
    // cannot map back to its two digits.
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

TextExtent QtFontMetrics::Measure(std::string_view face, int size, bool bold,
                                  std::string_view text) const {
    const QFontMetrics metrics(ChartQFont(face, size, bold));
    const QString qtext = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    return {metrics.horizontalAdvance(qtext), PointsToPixels(size)};
}

int ChartBaseline(const QFont& font) {
    const QRect ink = QFontMetrics(font).tightBoundingRect(QString::fromUtf8("国"));
    const double middle = (ink.top() + ink.bottom() + 1) / 2.0;  // above the baseline: negative
    return static_cast<int>(std::lround(font.pixelSize() / 2.0 - middle));
}

}  // namespace tavrel
