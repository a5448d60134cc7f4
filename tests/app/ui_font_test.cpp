/*
 * Tests the interface font scaling. This covers reading the delta and menu flag from the settings
 * file, turning a delta into x and y scale factors from glyph sizes, recommending a delta for a
 * screen width, and applying a delta to a whole form through MUiFont. ProportionalGlyph replaces
 * real font measurement with sizes linear in the point size, so the expected factors are plain
 * ratios of point sizes.
 */
#include "qt/ui_font.h"

#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QToolTip>
#include <QVBoxLayout>
#include <optional>

#include "platform/ini_file.h"
#include "support/qt_application.h"
#include "support/temp_folder.h"

namespace tavrel {
namespace {

using testing::QtApplication;
using testing::TempFolder;

// "国" one pixel wide per point and 1.25 pixels high per point: factors are ratios of sizes.
class ProportionalGlyph final : public GlyphMeasure {
  public:
    GlyphExtent Measure(int pointSize) const override {
        return {static_cast<double>(pointSize), pointSize * 1.25};
    }
};

TEST(UiFontSettings, ReadFromTheChartSettingsWithTheirDefaults) {
    const TempFolder folder;
    IniFile file(folder.File("set.ini"));
    // With neither key in the file, the delta reads as 0 and the menu flag as false. Both values
    // follow the [set] keys once they are written.
    EXPECT_EQ(ReadUiFontSettings(file).delta, 0);
    EXPECT_FALSE(ReadUiFontSettings(file).changeMenuFont);
    file.WriteInteger("set", "iFontSizeVar", -3);
    file.WriteBool("set", "bChangeMenuSize", true);
    EXPECT_EQ(ReadUiFontSettings(file).delta, -3);
    EXPECT_TRUE(ReadUiFontSettings(file).changeMenuFont);
}

TEST(ScaleFactors, RatioOfTheGlyphAtTheNewAndTheOldSizeWithinThreeToHundredPoints) {
    const ProportionalGlyph glyph;
    // From 9 points, a delta of 2 gives 11 points. Because the glyph grows linearly on both axes,
    // both factors are 11 / 9.
    const std::optional<ScaleFactors> grown = MeasureScaleFactors(glyph, 9, 2);
    ASSERT_TRUE(grown);
    EXPECT_DOUBLE_EQ(grown->x, 11.0 / 9);
    EXPECT_DOUBLE_EQ(grown->y, 11.0 / 9);
    // The new size must lie between 3 and 100 points. From 9 points, -6 reaches 3 and 91 reaches
    // 100, while -7 (2 points) and 92 (101 points) give no factors.
    EXPECT_TRUE(MeasureScaleFactors(glyph, 9, -6));
    EXPECT_FALSE(MeasureScaleFactors(glyph, 9, -7));
    EXPECT_TRUE(MeasureScaleFactors(glyph, 9, 91));
    EXPECT_FALSE(MeasureScaleFactors(glyph, 9, 92));
}

TEST(RecommendDelta, TextKeepsItsShareOfTheScreenWidth) {
    const ProportionalGlyph glyph;
    struct Case {
        int screenWidth;
        int fontSize;
        int delta;
    };
    // 1920: one point smaller is already narrower, so no change. 3840: "国" may grow to 18
    // pixels. 1280: it must shrink to 6 pixels.
    for (const Case& c : {Case{1920, 9, 0}, Case{3840, 9, 9}, Case{1280, 9, -3}, Case{2560, 12, 4},
                          Case{800, 3, 0}}) {
        EXPECT_EQ(RecommendDelta(glyph, c.screenWidth, c.fontSize), c.delta)
            << c.screenWidth << " px, " << c.fontSize << " pt";
    }
}

// A 9-point form: a group box of its own 10 points holding a 14-point button, a fixed panel of
// 120 pixels holding a label, and an image that keeps its size and font.
struct SmallForm {
    SmallForm() {
        form.setFont(QFont(QString::fromUtf8("宋体"), 9));
        form.resize(400, 300);
        auto* layout = new QVBoxLayout(&form);
        group = new QGroupBox(QString::fromUtf8("八字设置"));
        group->setFont(QFont(QString::fromUtf8("宋体"), 10));
        auto* groupLayout = new QVBoxLayout(group);
        button = new QPushButton(QString::fromUtf8("本命盘"));
        button->setFont(QFont(QString::fromUtf8("宋体"), 14));
        groupLayout->addWidget(button);
        layout->addWidget(group);
        panel = new QWidget;
        panel->setObjectName(QStringLiteral("Panel2"));
        panel->setFixedWidth(120);
        label = new QLabel(QString::fromUtf8("经度"), panel);
        layout->addWidget(panel);
        image = new QWidget;
        image->setObjectName(QStringLiteral("Img"));
        image->setFixedSize(300, 200);
        layout->addWidget(image);
    }

    QWidget form;
    QGroupBox* group;
    QPushButton* button;
    QWidget* panel;
    QLabel* label;
    QWidget* image;
};

TEST(MUiFont, ScalesFontsByTheContainerRuleAndFixedSizesByTheMeasuredFactor) {
    QtApplication();
    const ProportionalGlyph glyph;
    SmallForm small;
    MUiFont fonts({2, false}, glyph);
    // The exclusion list names the image in lower case as img, while the image's object name is
    // Img, and the image still keeps its size and font.
    ASSERT_TRUE(fonts.ScaleForm(small.form, {QStringLiteral("img")}));

    EXPECT_EQ(small.form.font().pointSize(), 11);
    EXPECT_EQ(small.group->font().pointSize(), 12);
    EXPECT_EQ(small.button->font().pointSize(), 12);  // the group's target, not 14 + 2
    EXPECT_EQ(small.panel->font().pointSize(), 11);
    EXPECT_EQ(small.label->font().pointSize(), 11);
    EXPECT_EQ(small.panel->minimumWidth(), 146);  // 120 × 11 / 9, truncated
    EXPECT_EQ(small.panel->maximumWidth(), 146);
    EXPECT_EQ(small.form.width(), 488);  // 400 × 11 / 9
    EXPECT_EQ(small.image->minimumSize(), QSize(300, 200));
    EXPECT_EQ(small.image->font().pointSize(), 9);
    // The application-wide tooltip font is also set to the form's new size.
    EXPECT_EQ(QToolTip::font().pointSize(), 11);
}

TEST(MUiFont, NoDeltaOrASizeOutOfRangeLeavesTheFormAlone) {
    QtApplication();
    const ProportionalGlyph glyph;
    // A delta of 0 changes nothing. From 9 points, -7 and 92 fall outside 3 to 100. In each case
    // ScaleForm reports false and leaves fonts and fixed widths untouched.
    for (const int delta : {0, -7, 92}) {
        SmallForm small;
        MUiFont fonts({delta, true}, glyph);
        EXPECT_FALSE(fonts.ScaleForm(small.form, {})) << delta;
        EXPECT_EQ(small.form.font().pointSize(), 9);
        EXPECT_EQ(small.button->font().pointSize(), 14);
        EXPECT_EQ(small.panel->maximumWidth(), 120);
    }
}

}  // namespace
}  // namespace tavrel
