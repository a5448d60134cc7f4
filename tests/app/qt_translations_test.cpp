/*
 * Checks that installing Qt's translations makes the standard dialog buttons show Chinese texts.
 * The button box is built after installing, since the buttons take their texts when they are
 * created.
 */
#include "qt/qt_translations.h"

#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QPushButton>

#include "support/qt_application.h"

namespace tavrel {
namespace {

// Qt's standard buttons take their texts from its own catalogue when they are made.
TEST(QtTranslationsTest, StandardButtonsSpeakChinese) {
    QApplication& application = testing::QtApplication();
    ASSERT_TRUE(InstallQtTranslations(application));
    QDialogButtonBox box(QDialogButtonBox::Yes | QDialogButtonBox::No | QDialogButtonBox::Ok |
                         QDialogButtonBox::Cancel);
    for (const auto& [button, text] :
         {std::pair{QDialogButtonBox::Yes, "是"}, std::pair{QDialogButtonBox::No, "否"},
          std::pair{QDialogButtonBox::Ok, "确定"}, std::pair{QDialogButtonBox::Cancel, "取消"}}) {
        // startsWith allows for anything the catalogue adds after the word itself.
        EXPECT_TRUE(box.button(button)->text().startsWith(QString::fromUtf8(text)))
            << box.button(button)->text().toStdString();
    }
}

}  // namespace
}  // namespace tavrel
