/*
 * Computes relative luminance and contrast ratios, and uses them to pick a text colour that reads
 * on a background. ReadableOn keeps the preferred colour when its worst contrast against every
 * ground colour reaches kReadableContrast; otherwise it moves the colour's lightness away from the
 * ground. KeepTextReadable attaches a ReadableText to a widget, which applies that choice through
 * a style sheet again whenever the widget's style or palette changes.
 */
#include "qt/contrast.h"

#include <QBrush>
#include <QEvent>
#include <QGradient>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace tavrel {
namespace {

// Parented to the control, so it is deleted with it; the new in KeepTextReadable needs no delete.
class ReadableText final : public QObject {
  public:
    ReadableText(QWidget& control, const QColor& preferred, QPalette::ColorRole ground,
                 const QString& rule)
        : QObject(&control),
          control_(control),
          preferred_(preferred),
          ground_(ground),
          rule_(rule) {
        control.installEventFilter(this);
        Apply();
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // A skin reaches the control's palette as it is polished or its style changes.
        const QEvent::Type type = event->type();
        if (watched == &control_ && (type == QEvent::Polish || type == QEvent::StyleChange ||
                                     type == QEvent::PaletteChange)) {
            Apply();
        }
        // Returns false so the control still handles every event itself.
        return false;
    }

  private:
    void Apply() {
        // Setting the sheet changes the palette again while it is being set.
        if (applying_) return;
        applying_ = true;
        const QColor colour =
            ReadableOn(preferred_, BrushColours(control_.palette().brush(ground_)));
        const QString sheet = rule_.arg(colour.name());
        // Compared first, because setting an unchanged sheet would itself raise another style
        // change.
        if (control_.styleSheet() != sheet) control_.setStyleSheet(sheet);
        applying_ = false;
    }

    QWidget& control_;
    QColor preferred_;
    QPalette::ColorRole ground_;
    QString rule_;
    bool applying_ = false;
};

double Linear(double channel) {
    // Converts an sRGB channel in 0..1 to linear light; for example, 0.5 gives (0.555/1.055)^2.4 ≈
    // 0.214.
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

}  // namespace

double RelativeLuminance(const QColor& colour) {
    const QColor rgb = colour.toRgb();
    return 0.2126 * Linear(rgb.redF()) + 0.7152 * Linear(rgb.greenF()) +
           0.0722 * Linear(rgb.blueF());
}

double ContrastRatio(const QColor& a, const QColor& b) {
    const double first = RelativeLuminance(a);
    const double second = RelativeLuminance(b);
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

QList<QColor> BrushColours(const QBrush& brush) {
    const QGradient* gradient = brush.gradient();
    // A plain brush gives its one colour. A gradient gives its stop colours, ignoring their
    // positions.
    if (gradient == nullptr) return {brush.color()};
    QList<QColor> colours;
    for (const QGradientStop& stop : gradient->stops()) colours.append(stop.second);
    return colours;
}

double LeastContrast(const QColor& text, const QList<QColor>& ground) {
    // Starts at 21, the highest ratio possible, so an empty ground yields 21.
    double least = 21;
    for (const QColor& colour : ground) least = std::min(least, ContrastRatio(text, colour));
    return least;
}

QColor ReadableOn(const QColor& preferred, const QList<QColor>& ground) {
    // An empty ground gives nothing to measure against, so the preferred colour is kept.
    if (ground.isEmpty() || LeastContrast(preferred, ground) >= kReadableContrast) {
        return preferred;
    }
    double groundLuminance = 0;
    for (const QColor& colour : ground) groundLuminance += RelativeLuminance(colour);
    // The ground's average luminance sets the direction: below 0.18 the text is lightened towards
    // white, otherwise darkened towards black.
    const bool lighten = groundLuminance / static_cast<double>(ground.size()) < 0.18;
    const QColor hsl = preferred.toHsl();
    QColor candidate = preferred;
    // Each step moves the lightness 1% of the way to its end; for example, lightening from 0.4
    // gives 0.406, 0.412 and so on. Step 100 reaches white or black, and that last candidate is
    // returned even if it still falls short.
    for (int step = 1; step <= 100; ++step) {
        const double lightness = lighten ? hsl.lightnessF() + (1 - hsl.lightnessF()) * step / 100.0
                                         : hsl.lightnessF() * (1 - step / 100.0);
        candidate = QColor::fromHslF(hsl.hslHueF(), hsl.hslSaturationF(), lightness);
        if (LeastContrast(candidate, ground) >= kReadableContrast) break;
    }
    return candidate;
}

void KeepTextReadable(QWidget& control, const QColor& preferred, QPalette::ColorRole ground,
                      const QString& rule) {
    new ReadableText(control, preferred, ground, rule);
}

}  // namespace tavrel
