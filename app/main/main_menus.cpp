/*
 * Builds the main window's menu bar of four menus, 文件, 辅助工具, 选项 and 帮助, in the order the bar shows
 * them. Each item is an action with a Latin-1 object name, so other windows can find and connect
 * it. The page-settings and skin menus are not made here: they are passed in, named and placed
 * under 选项. Only the zoom items get shortcuts in this file. Their connections, and the widget that
 * makes those shortcuts active, are set by the main window.
 */
#include "main/main_menus.h"
#include "qt/qt_text.h"

#include <QActionGroup>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>
#include <string_view>

namespace tavrel {
namespace {

// Adds the item with its converted text and tags it with the ASCII object name that other code
// looks it up by. The menu owns the returned action.
QAction* Item(QMenu* menu, const char* name, std::string_view text) {
    QAction* action = menu->addAction(Q(text));
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

// The submenu's parent is the window, not `menu`, so its lifetime follows the window. addMenu only
// places it in `menu`.
QMenu* SubMenu(QWidget* parent, QMenu* menu, const char* name, std::string_view text) {
    auto* sub = new QMenu(Q(text), parent);
    sub->setObjectName(QString::fromLatin1(name));
    menu->addMenu(sub);
    return sub;
}

// The bar appends menus in call order, so the order of the BarMenu calls below is the order of the
// menus on the bar.
QMenu* BarMenu(QMainWindow& window, const char* name, std::string_view text) {
    QMenu* menu = window.menuBar()->addMenu(Q(text));
    menu->setObjectName(QString::fromLatin1(name));
    return menu;
}

}  // namespace

MainMenus BuildMainMenus(QMainWindow& window, QMenu& pageSettings, QMenu& skins) {
    MainMenus m{};
    QMenu* file = BarMenu(window, "MnuFile", "文件(&F)");
    m.saveCase = Item(file, "MnuSaveCase", "保存命例");
    m.exportReport = Item(file, "MnuExportReport", "导出报告…");
    // Starts disabled. The window's SetChartValid enables it while a cast chart is on show and
    // disables it again when the chart is cleared.
    m.exportReport->setEnabled(false);
    file->addSeparator();
    m.restoreCases = Item(file, "MnuRestoreCases", "还原案例数据");
    m.backupCases = Item(file, "MnuBackupCases", "备份案例数据");
    m.deleteCases = Item(file, "MnuDeleteCases", "删除案例数据");
    m.compactCases = Item(file, "MnuCompactCases", "整理数据");
    m.importExport = SubMenu(&window, file, "MnuImportExport", "导入导出");
    m.addBirthdayFile = Item(m.importExport, "MnuAddBirthdayFile", "添加生日文件（单个）");
    m.addBirthdayFiles = Item(m.importExport, "MnuAddBirthdayFiles", "添加生日文件（多个）");
    m.addDbFile = Item(m.importExport, "MnuAddDbFile", "添加db文件");
    m.importExport->addSeparator();
    m.exportBirthdayFile = Item(m.importExport, "MnuExportBirthdayFile", "导出生日文件");
    m.exportDbFile = Item(m.importExport, "MnuExportDbFile", "导出db文件");
    file->addSeparator();
    m.exit = Item(file, "MnuExit", "退出程序");

    QMenu* tools = BarMenu(window, "MnuTools", "辅助工具(&T)");
    m.pillarSearch = Item(tools, "MnuPillarSearch", "四柱排盘");
    m.cityEditor = Item(tools, "MnuCityEditor", "经纬度设置");
    tools->addSeparator();
    m.calendar = Item(tools, "MnuCalendar", "万年历");
    m.research = Item(tools, "MnuResearch", "命例研究");

    QMenu* options = BarMenu(window, "MnuOptions", "选项(&O)");
    // The caller owns these two menus. Here they only get an object name and a place under 选项, in
    // the order the calls make.
    m.pageSettings = &pageSettings;
    m.pageSettings->setObjectName(QStringLiteral("MnuPageSettings"));
    options->addMenu(m.pageSettings);
    m.chartSettings = Item(options, "MnuChartSettings", "排盘设置");
    options->addSeparator();
    m.skins = &skins;
    m.skins->setObjectName(QStringLiteral("MnuSkins"));
    options->addMenu(m.skins);
    QMenu* script = SubMenu(&window, options, "MnuInterfaceScript", "界面文字");
    m.simplifiedScript = Item(script, "MnuSimplifiedScript", "简体");
    // Named in its own characters, so a reader of either script finds it.
    m.traditionalScript = Item(script, "MnuTraditionalScript", "繁體");
    // A QActionGroup is exclusive by default, so checking one script unchecks the other. Neither
    // script is checked here.
    auto* scripts = new QActionGroup(script);
    for (QAction* choice : {m.simplifiedScript, m.traditionalScript}) {
        choice->setCheckable(true);
        scripts->addAction(choice);
    }
    m.zoomIn = Item(options, "N22", "放大星图");
    m.zoomOut = Item(options, "N23", "缩小星图");
    m.zoomIn->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    m.zoomOut->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_X));
    // Ctrl+X cuts text everywhere else: the two keys of the zoom items act only where the focus
    // is on the chart page, to which the window adds them.
    m.zoomIn->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    m.zoomOut->setShortcutContext(Qt::WidgetWithChildrenShortcut);

    QMenu* help = BarMenu(window, "MnuHelp", "帮助(&H)");
    m.help = Item(help, "MnuSoftwareHelp", "软件帮助");
    m.about = Item(help, "MnuAbout", "关于Tavrel");

    // The button of the bar's overflow menu, which Qt leaves without a name.
    if (auto* more =
            window.menuBar()->findChild<QToolButton*>(QStringLiteral("qt_menubar_ext_button"))) {
        // findChild returns null when the bar has no such button, and then nothing is named.
        more->setAccessibleName(Q("更多菜单"));
    }
    // Returned by value: the struct holds only pointers, whose objects belong to the window and
    // its menus.
    return m;
}

}  // namespace tavrel
