#pragma once

#include <QStringList>
#include <optional>

class QWidget;

namespace tavrel {

class IniFile;

// The user's enlargement of the whole interface, in chart settings (dat/set.ini, section "set").
struct UiFontSettings {
    int delta = 0;                // iFontSizeVar: points added to every font
    bool changeMenuFont = false;  // bChangeMenuSize: menus take the new size too
};

UiFontSettings ReadUiFontSettings(const IniFile& chartSettings);

// The width and height of the character "国" in 宋体 at a point size.
struct GlyphExtent {
    double width = 0;
    double height = 0;
};

class GlyphMeasure {
  public:
    virtual ~GlyphMeasure() = default;
    virtual GlyphExtent Measure(int pointSize) const = 0;
};

// Measures with the installed fonts on the screen; needs the Qt application object.
class ScreenGlyphMeasure final : public GlyphMeasure {
  public:
    GlyphExtent Measure(int pointSize) const override;
};

// How much text grows from `size` to `size + delta` points, across and down; nothing when the
// new size lies outside 3 to 100 points.
struct ScaleFactors {
    double x = 1;
    double y = 1;
};
std::optional<ScaleFactors> MeasureScaleFactors(const GlyphMeasure& measure, int size, int delta);

// The delta that makes text at `fontSize` as wide, relative to the screen, as it is on a screen
// 1920 pixels wide.
int RecommendDelta(const GlyphMeasure& measure, int screenWidth, int fontSize);

// MUiFont: enlarges or shrinks a window's fonts by the user's delta and the sizes its code fixes
// by the factor its text grows by; the layouts place the controls at their new sizes.
class MUiFont {
  public:
    explicit MUiFont(UiFontSettings settings);
    MUiFont(UiFontSettings settings, const GlyphMeasure& measure);
    MUiFont(const MUiFont&) = delete;
    MUiFont& operator=(const MUiFont&) = delete;

    // Scales the window and its controls, except the controls whose object names are in
    // `exclusions` (letter case ignored); then tool tips, and menus when chosen, take the new
    // size. False when nothing was scaled (no delta, or a size outside 3 to 100 points).
    bool ScaleForm(QWidget& window, const QStringList& exclusions);

    // The delta that suits the width of the window's screen.
    int RecommendDelta(const QWidget& window) const;

    int Delta() const { return settings_.delta; }

  private:
    void ScaleControl(QWidget& control, ScaleFactors factors, int targetSize) const;

    UiFontSettings settings_;
    ScreenGlyphMeasure screenMeasure_;
    const GlyphMeasure& measure_;
    QStringList exclusions_;
};

}  // namespace tavrel
