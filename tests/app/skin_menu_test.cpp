/*
 * Tests SkinMenu, which lists the .skn files of a skins folder as checkable items followed by a
 * system-default item. It checks the stored choice, applies a chosen file's text as the
 * application style sheet, and emits SettingsChanged on a change. Building the menu only loads the
 * choice; SwitchOnChosenSkin is what applies it. SkinsFixture writes two skins and one non-skin
 * file into a temporary folder and clears the application sheet when destroyed. The last test
 * feeds each shipped skin through SkinEngine and fails on any Qt warning it raises.
 */
#include "main/skin_menu.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/file_util.h"
#include "support/qt_application.h"
#include "support/recorded_messages.h"
#include "support/temp_folder.h"

namespace tavrel {
namespace {

using testing::QtApplication;
using testing::RecordedMessages;
using testing::TempFolder;

// Compared byte for byte with qApp->styleSheet() to show that a skin file's text is applied as
// written.
const char* const kSheet = "QPushButton { color: #123456; }";

// Separators become "-" so the menu's layout can be compared as one list.
std::vector<std::string> Captions(const QMenu& menu) {
    std::vector<std::string> captions;
    for (const QAction* action : menu.actions()) {
        captions.push_back(action->isSeparator() ? "-" : action->text().toStdString());
    }
    return captions;
}

QAction* Item(QMenu& menu, const char* caption) {
    for (QAction* action : menu.actions()) {
        if (action->text() == QString::fromUtf8(caption)) return action;
    }
    return nullptr;
}

// A skins folder with two skins and a file that is not one.
struct SkinsFixture {
    SkinsFixture() {
        std::filesystem::create_directories(folder.File("skins"));
        std::ofstream(folder.File("skins/青瓷.skn")) << kSheet;
        // Its caption comes out as "Mx1", so the base name ends at the first dot.
        std::ofstream(folder.File("skins/Mx1.old.skn")) << "QLabel { color: red; }";
        std::ofstream(folder.File("skins/readme.txt")) << "not a skin";
    }
    ~SkinsFixture() { qApp->setStyleSheet(QString()); }
    std::string Skins() const { return folder.File("skins"); }

    TempFolder folder;
};

TEST(SkinMenu, NoSkinFilesLeaveTheMenuEmpty) {
    QtApplication();
    const TempFolder folder;
    QWidget window;
    SkinMenu menu(folder.File("skins"), &window);
    EXPECT_EQ(menu.title().toStdString(), "界面风格");
    // A stored choice whose skin file does not exist still yields no items and no sheet.
    menu.BuildSkinMenu({true, "Mx1"});
    menu.SwitchOnChosenSkin();
    EXPECT_TRUE(menu.actions().isEmpty());
    EXPECT_TRUE(qApp->styleSheet().isEmpty());
}

TEST(SkinMenu, ListsTheSkinsByBaseNameAndChecksTheStoredChoice) {
    QtApplication();
    const SkinsFixture fixture;
    QWidget window;
    SkinMenu menu(fixture.Skins(), &window);

    menu.BuildSkinMenu({false, "青瓷"});
    // With skined false, the system-default item is checked even though a skin name is stored.
    EXPECT_EQ(Captions(menu), (std::vector<std::string>{"Mx1", "青瓷", "-", "系统默认"}));
    EXPECT_TRUE(Item(menu, "系统默认")->isChecked());

    menu.BuildSkinMenu({true, "青瓷"});
    EXPECT_EQ(Captions(menu).size(), 4u);
    EXPECT_TRUE(Item(menu, "青瓷")->isChecked());
    EXPECT_FALSE(Item(menu, "系统默认")->isChecked());
    // Loaded now, shown once the window is.
    EXPECT_TRUE(qApp->styleSheet().isEmpty());
    menu.SwitchOnChosenSkin();
    EXPECT_EQ(qApp->styleSheet().toStdString(), kSheet);
}

TEST(SkinMenu, SelectingASkinAppliesItAndSystemDefaultTakesItOff) {
    QtApplication();
    const SkinsFixture fixture;
    QWidget window;
    SkinMenu menu(fixture.Skins(), &window);
    menu.BuildSkinMenu({false, "Mx1"});
    int changes = 0;
    QObject::connect(&menu, &SkinMenu::SettingsChanged, [&changes] { ++changes; });

    Item(menu, "青瓷")->trigger();
    EXPECT_EQ(qApp->styleSheet().toStdString(), kSheet);
    EXPECT_TRUE(Item(menu, "青瓷")->isChecked());
    EXPECT_FALSE(Item(menu, "系统默认")->isChecked());
    EXPECT_TRUE(menu.Settings().skined);
    EXPECT_EQ(menu.Settings().skinName, "青瓷");
    EXPECT_EQ(changes, 1);

    Item(menu, "系统默认")->trigger();
    EXPECT_TRUE(qApp->styleSheet().isEmpty());
    // Going back to the system default clears skined but keeps the last skin name.
    EXPECT_FALSE(menu.Settings().skined);
    EXPECT_EQ(menu.Settings().skinName, "青瓷");
    EXPECT_EQ(changes, 2);
}

TEST(SkinMenu, ASkinFileGoneSinceStartSaysSo) {
    QtApplication();
    RecordedMessages messages;
    const SkinsFixture fixture;
    QWidget window;
    SkinMenu menu(fixture.Skins(), &window);
    menu.BuildSkinMenu({false, "Mx1"});
    int changes = 0;
    QObject::connect(&menu, &SkinMenu::SettingsChanged, [&changes] { ++changes; });
    // Removing the file after the menu was built makes the selection find nothing to load.
    std::filesystem::remove(fixture.folder.File("skins/青瓷.skn"));

    Item(menu, "青瓷")->trigger();
    ASSERT_EQ(messages.Boxes().size(), 1u);
    EXPECT_EQ(messages.Boxes()[0].text, "对应的皮肤文件已经丢失，请关闭软件，再重新打开软件！");
    // The item still shows as checked, but nothing is applied, skined stays false and no
    // SettingsChanged is emitted.
    EXPECT_TRUE(Item(menu, "青瓷")->isChecked());
    EXPECT_TRUE(qApp->styleSheet().isEmpty());
    EXPECT_FALSE(menu.Settings().skined);
    EXPECT_EQ(changes, 0);
}

// Qt reports a style sheet it cannot parse only as a warning; a broken skin would silently show
// the platform style.
TEST(SkinMenu, ShippedSkinsParse) {
    QtApplication();
    const std::vector<std::string> skins =
        FilesWithExtension(std::string(TAVREL_SOURCE_DIR) + "/data/skins", ".skn");
    ASSERT_EQ(skins.size(), 3u);
    // Kept static because qInstallMessageHandler takes a plain function pointer, which only a
    // lambda without captures converts to.
    static QStringList warnings;
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
            if (type != QtDebugMsg) warnings.push_back(text);
        });
    for (const std::string& skin : skins) {
        warnings.clear();
        SkinEngine engine;
        ASSERT_TRUE(engine.Load(skin));
        engine.SwitchOn();
        QWidget form;
        auto* layout = new QVBoxLayout(&form);
        auto* pages = new QTabWidget;
        pages->addTab(new QTextEdit, QStringLiteral("page"));
        layout->addWidget(pages);
        layout->addWidget(new QComboBox);
        layout->addWidget(new QPushButton(QStringLiteral("button")));
        // Grabbing polishes and paints the tabs, text edit, combo and button, so the sheet's rules
        // for them are parsed while the handler listens.
        form.grab();
        engine.SwitchOff();
        EXPECT_TRUE(warnings.isEmpty()) << skin << ": " << warnings.join('\n').toStdString();
    }
    qInstallMessageHandler(previous);
}

}  // namespace
}  // namespace tavrel
