// Takes the screenshots of docs/images: starts the main window on the data folder TAVREL_HOME
// names, casts a chart from the input panel, and saves each page, the annual-time picker, the
// tool windows and the window under a skin. scripts/screenshots.sh runs it under Xvfb.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QEventLoop>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QTimer>
#include <cstdlib>
#include <iostream>
#include <string>

#include "tools/chart_settings_dialog.h"
#include "qt/accessible_controls.h"
#include "qt/fonts.h"
#include "qt/qt_translations.h"
#include "main/input_panel.h"
#include "main/main_window.h"
#include "tools/perpetual_calendar_window.h"
#include "tools/pillar_search_window.h"
#include "platform/data_root.h"
#include "platform/ini_file.h"
#include "qt/ui_font.h"
#include "tools/xiang_angle_window.h"
#include "tools/xiang_settings_dialog.h"

namespace {

using namespace tavrel;

template <typename T>
T& Find(QObject& parent, const char* name) {
    T* child = parent.findChild<T*>(QString::fromUtf8(name));
    if (child == nullptr) {
        std::cerr << "screenshot_tour: no " << name << '\n';
        std::exit(1);
    }
    return *child;
}

// Lets the window lay itself out and paint.
void Settle() {
    QEventLoop loop;
    QTimer::singleShot(300, &loop, &QEventLoop::quit);
    loop.exec();
}

void Save(QWidget& widget, const std::string& folder, const char* name) {
    Settle();
    const std::string path = folder + "/" + name;
    if (!widget.grab().save(QString::fromStdString(path))) {
        std::cerr << "screenshot_tour: cannot write " << path << '\n';
        std::exit(1);
    }
    std::cout << path << '\n';
}

// As a user picks an item: the list reacts to the pick, not to any change of its index.
void Choose(QComboBox& box, const char* text) {
    const int index = box.findText(QString::fromUtf8(text), Qt::MatchStartsWith);
    box.setCurrentIndex(index);
    emit box.activated(index);
}

void Trigger(QMenu& menu, const char* text) {
    for (QAction* action : menu.actions()) {
        if (action->text().startsWith(QString::fromUtf8(text))) return action->trigger();
    }
    std::cerr << "screenshot_tour: no menu item " << text << '\n';
    std::exit(1);
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::cerr << "usage: screenshot_tour FOLDER\n";
        return 2;
    }
    const std::string folder = argv[1];
    QApplication application(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Tavrel 3.5"));
    InstallFontSubstitutions();
    InstallQtTranslations(application);
    InstallAccessibleControls();
    DataRoot root;
    if (!SetUpDataRoot(root)) return 1;
    MainWindow window(root);
    window.resize(1500, 1000);
    window.show();
    Settle();

    window.Panel().SetDate({1984, 2, 10, 9, 30});
    Find<QLineEdit>(window, "EdtName").setText(QString::fromUtf8("示例"));
    Choose(Find<QComboBox>(window, "CboProv"), "浙江");
    Choose(Find<QComboBox>(window, "CboCity"), "杭州");
    window.CastCommand();

    auto& pages = Find<QTabWidget>(window, "PageMain");
    const char* names[] = {"window-chart.png", "window-analysis.png", "window-sheet.png"};
    for (int page = 0; page < 3; ++page) {
        pages.setCurrentIndex(page);
        Save(window, folder, names[page]);
    }
    pages.setCurrentIndex(0);

    Find<QAbstractButton>(window, "BtnXian").click();
    Settle();
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->isVisible() && top->objectName() == QStringLiteral("TFrmClickXian")) {
            Save(*top, folder, "annual-picker.png");
            top->hide();
        }
    }

    // The tool windows, each on its own.
    MUiFont fonts{UiFontSettings{}};
    PerpetualCalendarWindow calendar(fonts);
    calendar.Open({1984, 2, 10, 9, 30});
    calendar.show();
    Save(calendar, folder, "calendar.png");
    calendar.hide();

    PillarSearchDialog search(fonts);
    search.Preset({1, 3, 1, 11}, true);
    search.show();
    Find<QAbstractButton>(search, "Btncha").click();
    Save(search, folder, "pillar-search.png");
    search.hide();

    const std::string settingsPath = DataPath(root, "dat/set.ini");
    ChartSettingsDialog settings(settingsPath, fonts, fonts.RecommendDelta(window));
    settings.show();
    Save(settings, folder, "chart-settings.png");
    settings.hide();

    IniFile settingsFile(settingsPath);
    AspectSettingsDialog aspects(settingsFile, fonts);
    aspects.show();
    Save(aspects, folder, "xiang-settings.png");
    aspects.hide();

    AspectAngleWindow angles(window.Chart(), 0, fonts);
    angles.show();
    Save(angles, folder, "xiang-angles.png");
    angles.hide();

    Trigger(Find<QMenu>(window, "MnuSkins"), "夜色");
    Save(window, folder, "window-dark-skin.png");
    return 0;
}
