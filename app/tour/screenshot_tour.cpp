// Takes the screenshots of docs/images: starts the main window on the data folder TAVREL_HOME
// names, casts a chart from the input panel, and saves each page, the annual-time picker, the
// tool windows, the case tree and its category editor, a pair chart with a case of the tree, the
// case research, the window under a skin, and a stored case's events with its birth-time
// rectification.
// scripts/screenshots.sh runs it under Xvfb.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QEventLoop>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>
#include <QTimer>
#include <cstdlib>
#include <iostream>
#include <string>

#include "cases/case_tree_view.h"
#include "cases/category_editor_dialog.h"
#include "main/input_panel.h"
#include "main/main_window.h"
#include "places/custom_place_dialog.h"
#include "platform/data_root.h"
#include "platform/ini_file.h"
#include "qt/accessible_controls.h"
#include "qt/fonts.h"
#include "qt/interface_script.h"
#include "qt/interface_script_setting.h"
#include "qt/qt_translations.h"
#include "qt/ui_font.h"
#include "records/case_store.h"
#include "tools/case_research_window.h"
#include "tools/chart_settings_dialog.h"
#include "tools/perpetual_calendar_window.h"
#include "tools/pillar_search_window.h"
#include "tools/rectification_window.h"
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
    const int index = box.findText(Ui(text), Qt::MatchStartsWith);
    box.setCurrentIndex(index);
    emit box.activated(index);
}

void Trigger(QMenu& menu, const char* text) {
    for (QAction* action : menu.actions()) {
        // The item as the interface's script shows it.
        if (action->text().startsWith(Ui(text))) {
            return action->trigger();
        }
    }
    std::cerr << "screenshot_tour: no menu item " << text << '\n';
    std::exit(1);
}

// A small case store to show: a few dozen cases in five categories, as a practitioner keeps them.
void SeedCases(const DataRoot& root) {
    MRecordBase store;
    if (store.Open(DataPath(root, "dat/tavrel.db"), root.folder, false) == -1) return;
    const char* categories[] = {"家人", "客户", "朋友", "科学家", "历史人物"};
    const char* surnames[] = {"王", "李", "张", "刘", "陈", "杨", "赵", "黄", "周", "吴"};
    const char* given[] = {"明", "华", "芳", "军", "静", "伟", "丽", "强"};
    for (const char* category : categories) store.AddCategory(category);
    store.BeginBatch(MRecordBase::BatchKind::kWrite);
    for (int i = 0; i < 40; ++i) {
        TRecordData record;
        TChartRequest& r = record.request;
        r.name = std::string(surnames[i % 10]) + given[i * 3 % 8];
        r.year = static_cast<std::int16_t>(1935 + i * 7 % 80);
        r.month = static_cast<std::int16_t>(1 + i * 5 % 12);
        r.day = static_cast<std::int16_t>(1 + i * 11 % 28);
        r.hour = static_cast<std::int16_t>(i * 7 % 24);
        r.minute = static_cast<std::int16_t>(i * 13 % 60);
        r.zone = 8;
        r.isMale = static_cast<std::uint8_t>(i % 2);
        r.isLunar = static_cast<std::uint8_t>(i % 5 == 0);
        r.placeText = "浙江省杭州";
        r.longitude = 120.17f;
        r.latitude = 30.25f;
        record.className = categories[i % 5];
        record.remarkText = kDefaultRemark;
        store.InsertCaseBatch(record);
    }
    // Case 7 has a few events of its life to show beside its comment.
    for (const TCaseEvent& event : std::vector<TCaseEvent>{
             {7, 1978, 9, 1, -1, 0, "学业", "考入浙江大学"},
             {7, 1986, 10, 1, 10, 0, "婚姻", "结婚"},
             {7, 1990, 3, 12, 6, 40, "子女", "长女出生"},
             {7, 1998, 7, 15, -1, 0, "迁居", "迁居上海"},
             {7, 2003, 5, 20, -1, 0, "事业", "自办公司"},
         }) {
        store.AddCaseEvent(event);
    }
    store.EndBatch();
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
    InstallAccessibleControls();
    DataRoot root;
    if (!SetUpDataRoot(root)) return 1;
    // The windows in the script the locale asks for, as the program starts.
    const TextScript script =
        StartingInterfaceScript(IniFile(DataPath(root, "dat/tavrelinit.ini")));
    InstallQtTranslations(application, script);
    InterfaceScript::Install(
        application, script,
        QString::fromStdString(DefaultsFolder(ExecutableFolder()) + "/translations"));
    SeedCases(root);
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

    // A Beijing birth under China's summer time of 1988, five minutes before the hour 午 begins on
    // standard time: the zone note, the information block and the warning above the chart.
    window.Panel().SetDate({1988, 6, 20, 11, 55});
    Choose(Find<QComboBox>(window, "CboProv"), "北京");
    window.CastCommand();
    Save(window, folder, "window-summer-time.png");
    window.Panel().SetDate({1984, 2, 10, 9, 30});
    Choose(Find<QComboBox>(window, "CboProv"), "浙江");
    Choose(Find<QComboBox>(window, "CboCity"), "杭州");
    window.CastCommand();

    // The custom place dialog finding a world place.
    CustomPlace place;
    IniFile placeSettings(DataPath(root, "dat/tavrelinit.ini"));
    CustomPlaceDialog custom(place, placeSettings, DataPath(root, "dat/address.ini"), &window);
    custom.show();
    Find<QLineEdit>(custom, "EdtFindPlace").setText(QString::fromUtf8("圣"));
    Settle();
    Save(custom, folder, "custom-place-world.png");
    custom.hide();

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

    // The case tree by category, then every case as one list by surname, and the category editor.
    auto& tree = window.Tree();
    auto& splitter = Find<QSplitter>(window, "Splitter1");
    const QList<int> sizes = splitter.sizes();
    splitter.setSizes({330, sizes[0] + sizes[1] - 330});
    tree.expandAll();
    tree.setCurrentIndex(tree.FindCaseNode(7));
    Save(window, folder, "window-case-tree.png");
    // The selected case as the second person of a pair chart, then the natal chart again.
    tree.Menu().pairCase->trigger();
    Save(window, folder, "window-pair.png");
    Find<QAbstractButton>(window, "BtoBenMingPan").click();
    tree.Menu().loadAll->trigger();
    while (tree.Loading()) Settle();
    const QList<QAction*> arrangements = tree.Menu().showStyle->actions();
    for (const char* item : {"列表显示", "姓氏升序"}) {
        for (QAction* action : arrangements) {
            if (action->text().startsWith(Ui(item))) {
                action->trigger();
            }
        }
    }
    Save(window, folder, "window-case-list.png");
    splitter.setSizes(sizes);
    CategoryEditorDialog categories(window.Store(), &window);
    categories.show();
    Save(categories, folder, "category-editor.png");
    categories.hide();

    // The case research: a search by two conditions, one picked from the lists and one typed,
    // then the grid of stars and palaces of one category against the other cases.
    window.Menus().research->trigger();
    auto& research = Find<CaseResearchWindow>(window, "FrmResearch");
    research.resize(900, 760);
    while (!research.IndexReady()) Settle();
    Choose(Find<QComboBox>(research, "CboSubject"), "木星");
    Choose(Find<QComboBox>(research, "CboRelation"), "顺");
    Find<QPushButton>(research, "BtnAdd").click();
    Find<QLineEdit>(research, "EdtCondition").setText(QString::fromUtf8("金星 顺"));
    Find<QPushButton>(research, "BtnAddTyped").click();
    Find<QPushButton>(research, "BtnSearch").click();
    Save(research, folder, "research-window.png");
    Choose(Find<QComboBox>(research, "CboCategory"), "家人");
    Find<QTabWidget>(research, "PgcResearch").setCurrentIndex(1);
    Find<QPushButton>(research, "BtnGrid").click();
    Save(research, folder, "research-grid.png");
    research.close();

    Trigger(Find<QMenu>(window, "MnuSkins"), "夜色");
    Save(window, folder, "window-dark-skin.png");

    // A stored case on show with its events beside the comment.
    Trigger(Find<QMenu>(window, "MnuSkins"), "系统默认");
    tree.setCurrentIndex(tree.FindCaseNode(7));
    tree.Menu().viewCase->trigger();
    // The comment row dragged higher, as one does to read a list of events.
    auto& pageSplitter = Find<QSplitter>(window, "Splitter2");
    const QList<int> pageSizes = pageSplitter.sizes();
    pageSplitter.setSizes({pageSizes[0] + pageSizes[1] - 190, 190});
    Save(window, folder, "window-events.png");

    // 校正时辰 of that case from its events: the whole day at two minutes, the best candidate
    // chosen.
    Find<QAction>(window, "ActRectify").trigger();
    auto& rectify = Find<RectificationWindow>(window, "FrmRectify");
    Find<QComboBox>(rectify, "CboRectifyWindow").setCurrentIndex(2);
    Find<QSpinBox>(rectify, "SpnRectifyStep").setValue(2);
    rectify.Start();
    while (rectify.Busy()) Settle();
    if (const TRectificationReport* result = rectify.Result();
        result != nullptr && !result->ranking.intervals.empty()) {
        const TCandidateInterval& best = result->ranking.intervals.front();
        rectify.ChooseCandidate((best.first + best.last) / 2);
    }
    rectify.raise();
    Save(rectify, folder, "rectify-window.png");
    return 0;
}
