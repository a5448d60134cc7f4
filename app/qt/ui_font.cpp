#include "qt/ui_font.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QScreen>
#include <QToolTip>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "platform/ini_file.h"

namespace tavrel {

namespace {

const QString kMeasuredText = QString::fromUtf8("国");
const char* const kSongFaceName = "宋体";

QFont SongFont(int pointSize) {
    QFont font(QString::fromUtf8(kSongFaceName));
    font.setPointSize(pointSize);
    return font;
}

// A font given in pixels has no point size of its own; the screen's resolution gives it one.
int FontSizeOf(const QWidget& control) {
    const QFont& font = control.font();
    const double points = font.pointSizeF() > 0 ? font.pointSizeF() : QFontInfo(font).pointSizeF();
    return static_cast<int>(std::lround(points));
}

// No control's text is made smaller than the application's.
int AtLeastDefault(int pointSize) {
    return std::max(pointSize, static_cast<int>(std::lround(QApplication::font().pointSizeF())));
}

int Scaled(int length, double factor) { return static_cast<int>(length * factor); }

// Sizes of Qt's own parts of a compound control (a scroll area's viewport, a tab widget's bar)
// are the control's business.
bool IsQtPart(const QWidget& control) {
    return control.objectName().startsWith(QLatin1String("qt_"));
}

}  // namespace

UiFontSettings ReadUiFontSettings(const IniFile& chartSettings) {
    const UiFontSettings defaults;
    return {chartSettings.ReadInteger("set", "iFontSizeVar", defaults.delta),
            chartSettings.ReadBool("set", "bChangeMenuSize", defaults.changeMenuFont)};
}

GlyphExtent ScreenGlyphMeasure::Measure(int pointSize) const {
    const QFontMetricsF metrics(SongFont(pointSize));
    return {metrics.horizontalAdvance(kMeasuredText), metrics.height()};
}

std::optional<ScaleFactors> MeasureScaleFactors(const GlyphMeasure& measure, int size, int delta) {
    const int target = size + delta;
    if (target < 3 || target > 100) return {};
    const GlyphExtent from = measure.Measure(size);
    const GlyphExtent to = measure.Measure(target);
    if (from.width <= 0 || from.height <= 0) return {};
    return ScaleFactors{to.width / from.width, to.height / from.height};
}

int RecommendDelta(const GlyphMeasure& measure, int screenWidth, int fontSize) {
    const double target = std::trunc(screenWidth * measure.Measure(fontSize).width / 1920.0);
    const int step = screenWidth <= 1920 ? -1 : 1;
    int size = fontSize;
    while (size > 2 && size < 100) {
        size += step;
        const double width = measure.Measure(size).width;
        if (step < 0 ? width < target : width > target) break;
    }
    return size - fontSize - step;
}

MUiFont::MUiFont(UiFontSettings settings) : settings_(settings), measure_(screenMeasure_) {}

MUiFont::MUiFont(UiFontSettings settings, const GlyphMeasure& measure)
    : settings_(settings), measure_(measure) {}

bool MUiFont::ScaleForm(QWidget& window, const QStringList& exclusions) {
    if (settings_.delta == 0) return false;
    const int size = FontSizeOf(window);
    const int target = size + settings_.delta;
    if (target <= 2 || target > 100) return false;
    const std::optional<ScaleFactors> factors =
        MeasureScaleFactors(measure_, size, settings_.delta);
    if (!factors) return false;
    exclusions_ = exclusions;
    ScaleControl(window, *factors, target);

    const QFont screenFont = SongFont(target);
    QToolTip::setFont(screenFont);
    if (settings_.changeMenuFont) {
        QApplication::setFont(screenFont, "QMenu");
        QApplication::setFont(screenFont, "QMenuBar");
    }
    return true;
}

// Children first, each container passing on its own size plus the delta, so a control takes the
// size of its container's target whatever its own size was.
void MUiFont::ScaleControl(QWidget& control, ScaleFactors factors, int targetSize) const {
    const QList<QWidget*> children = control.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    if (!children.isEmpty()) {
        const int own = FontSizeOf(control);
        if (own > 0) {
            if (const auto measured = MeasureScaleFactors(measure_, own, settings_.delta)) {
                factors = *measured;
            }
            targetSize = own + settings_.delta;
        }
        for (QWidget* child : children) {
            // Windows of their own (dialogs parented here) are scaled when they are shown.
            if (!child->isWindow()) ScaleControl(*child, factors, targetSize);
        }
    }
    if (exclusions_.contains(control.objectName(), Qt::CaseInsensitive)) {
        // Its own size from now on, so it does not follow its container's new font.
        QFont kept = control.font();
        kept.setPointSizeF(kept.pointSizeF());
        control.setFont(kept);
        return;
    }

    // A window not sized yet takes the size of its layout, which follows the new fonts, when it
    // is shown; scaling Qt's provisional size would only cramp it.
    if (control.isWindow() && control.testAttribute(Qt::WA_Resized)) {
        control.resize(Scaled(control.width(), factors.x), Scaled(control.height(), factors.y));
    }
    if (!IsQtPart(control)) {
        // Fixed sizes, such as a panel of 120 pixels, grow with the text; what the layouts
        // compute follows by itself.
        const QSize minimum = control.minimumSize();
        control.setMinimumSize(Scaled(minimum.width(), factors.x),
                               Scaled(minimum.height(), factors.y));
        const QSize maximum = control.maximumSize();
        control.setMaximumSize(
            maximum.width() >= QWIDGETSIZE_MAX ? QWIDGETSIZE_MAX
                                               : Scaled(maximum.width(), factors.x),
            maximum.height() >= QWIDGETSIZE_MAX ? QWIDGETSIZE_MAX
                                                : Scaled(maximum.height(), factors.y));
    }
    QFont font = control.font();
    font.setPointSize(AtLeastDefault(targetSize));
    control.setFont(font);
}

int MUiFont::RecommendDelta(const QWidget& window) const {
    const QScreen* screen = window.screen();
    const int width = screen != nullptr ? screen->geometry().width() : 1920;
    return tavrel::RecommendDelta(measure_, width, FontSizeOf(window));
}

}  // namespace tavrel
