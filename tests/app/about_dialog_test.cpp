/*
 * Checks that the about dialog shows the version in its title label, names the GPL-3.0-or-later
 * licence in English and Chinese, and lists each expected data source in its sources browser.
 */
#include "tools/about_dialog.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QTextBrowser>

#include "qt/ui_font.h"
#include "support/qt_application.h"
#include "tavrel/version.h"

namespace tavrel {
namespace {

TEST(AboutDialogTest, NamesTheVersionTheLicenceAndTheDataSources) {
    // A Qt application must exist before any widget is built.
    testing::QtApplication();
    MUiFont fonts{UiFontSettings{}};
    AboutDialog about(fonts, nullptr);
    EXPECT_EQ(about.windowTitle().toStdString(), "关于Tavrel");
    EXPECT_TRUE(about.findChild<QLabel*>(QStringLiteral("LabTitle"))
                    ->text()
                    .contains(QString::fromUtf8(kVersion)));
    const QString licence = about.findChild<QLabel*>(QStringLiteral("LabLicence"))->text();
    EXPECT_TRUE(licence.contains(QStringLiteral("GPL-3.0-or-later")));
    EXPECT_TRUE(licence.contains(QStringLiteral("GNU通用公共许可证第3版")));
    const QString sources =
        about.findChild<QTextBrowser*>(QStringLiteral("TxtSources"))->toPlainText();
    for (const char* source : {"VSOP87", "ELP/MPP02", "PLUTO95", "GeoNames", "Unihan", "OpenCC"}) {
        // The streamed name tells which source is missing.
        EXPECT_TRUE(sources.contains(QString::fromUtf8(source))) << source;
    }
}

}  // namespace
}  // namespace tavrel
