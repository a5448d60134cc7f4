/*
 * Shows the analysis page in the font and background of an AnalysisPageSettings, and keeps the
 * last applied settings in the menu. Each menu command copies those settings, changes only its own
 * field and passes the copy back through Apply, which both stores the settings and restyles the
 * page.
 */
#include "main/analysis_page_settings.h"

#include <QTextEdit>
#include <cmath>

#include "qt/dialog_seam.h"
#include "qt/message_seam.h"
#include "qt/qt_canvas.h"
#include "qt/rich_text_bridge.h"

namespace tavrel {

AnalysisPageMenu::AnalysisPageMenu(QTextEdit& page, QWidget* parent)
    : QMenu(QString::fromUtf8("命稿设置"), parent), page_(page) {
    addAction(QString::fromUtf8("默认"), this, &AnalysisPageMenu::SetDefault);
    addAction(QString::fromUtf8("字体设置"), this, &AnalysisPageMenu::ChooseFont);
    addAction(QString::fromUtf8("背景色设置"), this, &AnalysisPageMenu::ChooseBackground);
    // The member defaults (宋体, 12 points, background 0xC0CCD0) are applied at once, so the page is
    // styled even before the window applies the stored settings.
    Apply(settings_);
}

void AnalysisPageMenu::Apply(const AnalysisPageSettings& settings) {
    settings_ = settings;
    QFont font = page_.font();
    font.setFamily(QString::fromStdString(settings.fontName));
    // A size of zero or less keeps the page's current point size.
    if (settings.fontSize > 0) font.setPointSize(settings.fontSize);
    page_.setFont(font);
    // The page's own sheet outranks a skin's, so the page keeps its colours under every skin;
    // its text is black, as the analysis is written.
    page_.setStyleSheet(QStringLiteral("QTextEdit { background-color: %1; color: black; }")
                            .arg(QColorOf(settings.background).name()));
}

// The default background here is white, not the struct's own default.
void AnalysisPageMenu::SetDefault() { Apply({"宋体", 12, 0xFFFFFF}); }

void AnalysisPageMenu::ChooseFont() {
    const std::optional<QFont> font = Dialogs().ChooseFont(&page_, page_.font());
    if (!font) return;
    AnalysisPageSettings settings = settings_;
    settings.fontName = font->family().toStdString();
    // A font sized in pixels reports a point size of -1, so the old size is kept; a fractional
    // size is rounded, so 10.5 becomes 11.
    if (font->pointSizeF() > 0)
        settings.fontSize = static_cast<int>(std::lround(font->pointSizeF()));
    Apply(settings);
    ShowNotice(&page_, "设置完成");
}

void AnalysisPageMenu::ChooseBackground() {
    const std::optional<QColor> colour =
        Dialogs().ChooseColour(&page_, QColorOf(settings_.background));
    if (!colour) return;
    AnalysisPageSettings settings = settings_;
    // ColourValueOf turns the chosen colour back into the stored 0x00BBGGRR form.
    settings.background = ColourValueOf(*colour);
    Apply(settings);
    ShowNotice(&page_, "设置完成");
}

}  // namespace tavrel
