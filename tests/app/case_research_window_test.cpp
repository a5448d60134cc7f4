/*
 * Drives the research window through its widgets, found by object name, against a main window
 * seeded with nine cases. The window indexes the store in the background and keeps its search
 * button disabled until IndexReady, so every test goes through OpenResearch first. From the index
 * it searches by conditions picked from lists or typed, and exports the rows as CSV. It also
 * counts a feature in a group against a control, draws a grid of stars by palaces with a heat map,
 * and keeps named searches in the window settings file. Message boxes and save or text prompts are
 * scripted through messages_ and dialogs_.
 */
#include "tools/case_research_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QThread>
#include <algorithm>
#include <fstream>
#include <iterator>

#include "calendar/calendar_names.h"
#include "case_window_fixture.h"
#include "cases/case_results_dialog.h"
#include "main/window_settings.h"
#include "platform/ini_file.h"
#include "presentation/feature_heat_map.h"
#include "qt/qt_font_metrics.h"
#include "support/scripted_dialogs.h"

namespace tavrel {
namespace {

using testing::CaseWindowTest;
using testing::ScriptedDialogs;
using testing::SeedCase;

// Reads the file as raw bytes so the byte order mark and CRLF line ends are compared exactly; a
// file that cannot be opened gives an empty string.
std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Six births on 6 May (three 家人, three 科学家) and three in November (家人): the Sun stands in
// one sign for the May births and in another for the November ones.
class CaseResearchWindowTest : public CaseWindowTest {
  protected:
    // The first loop seeds 五月1 to 五月6 born in 1970, 1973, 1976, 1979, 1982 and 1985, the first
    // three in 家人; the second seeds 冬1 to 冬3 in 1981 to 1983. The result rows below show ids 1 to
    // 3 for 五月1 to 五月3.
    void SetUp() override {
        std::vector<TRecordData> cases;
        for (int i = 0; i < 6; ++i) {
            cases.push_back(
                SeedCase("五月" + std::to_string(i + 1), i < 3 ? "家人" : "科学家", 1970 + i * 3));
        }
        for (int i = 0; i < 3; ++i) {
            cases.push_back(SeedCase("冬" + std::to_string(i + 1), "家人", 1981 + i, 11, 20));
        }
        Seed(cases);
        Open();
    }

    // Opens the window from the main menu and finds it among the main window's children. It then
    // waits until the window is shown and its background index is ready, up to 60 seconds.
    CaseResearchWindow& OpenResearch() {
        window_->Menus().research->trigger();
        auto* research = window_->findChild<CaseResearchWindow*>(QStringLiteral("FrmResearch"));
        EXPECT_NE(research, nullptr);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(research));
        EXPECT_TRUE(QTest::qWaitFor([research] { return research->IndexReady(); }, 60000));
        return *research;
    }

    // Looks a widget up by object name and type; on a miss the failure names the widget and
    // nullptr is returned.
    template <typename T>
    static T* In(CaseResearchWindow& research, const char* name) {
        T* widget = research.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    // A simulated mouse click, unlike calling click(), does nothing on a disabled button, so
    // presses follow the window's enabling rules.
    static void Press(CaseResearchWindow& research, const char* button) {
        QTest::mouseClick(In<QPushButton>(research, button), Qt::LeftButton);
    }
    // Selects the entry whose text matches exactly, which fires the box's change signals as a
    // user's choice would; an absent entry fails the test and leaves the box unchanged.
    static void Choose(CaseResearchWindow& research, const char* list, const std::string& text) {
        QComboBox* box = In<QComboBox>(research, list);
        const int index = box->findText(QString::fromStdString(text));
        ASSERT_GE(index, 0) << list << " " << text;
        box->setCurrentIndex(index);
    }
    static std::vector<std::string> Conditions(CaseResearchWindow& research) {
        std::vector<std::string> texts;
        auto* list = In<QListWidget>(research, "LstConditions");
        for (int i = 0; i < list->count(); ++i)
            texts.push_back(list->item(i)->text().toStdString());
        return texts;
    }
    // The result table, a line per row: 编号 姓名 类别 出生时间.
    static std::vector<std::string> Rows(CaseResearchWindow& research) {
        std::vector<std::string> rows;
        const QAbstractItemModel* model = In<QTableView>(research, "GrdResults")->model();
        for (int r = 0; r < model->rowCount(); ++r) {
            std::string line;
            for (int c = 0; c < model->columnCount(); ++c) {
                line += (c > 0 ? " " : "") + model->index(r, c).data().toString().toStdString();
            }
            rows.push_back(line);
        }
        return rows;
    }
    // The sign the Sun of the May births stands in, as the lists name it.
    static std::string MaySunSign(const CaseResearchWindow& research) {
        const auto& cases = research.IndexedCases();
        const auto may = std::find_if(cases.begin(), cases.end(),
                                      [](const TIndexedCase& c) { return c.name == "五月1"; });
        return std::string(BRANCH_NAME[may->features.stars[0].sign]);
    }
    // 太阳 在 <the May sign>, picked from the lists, within 家人.
    void SearchMaySunInFamily(CaseResearchWindow& research) {
        Choose(research, "CboSubject", "太阳");
        Choose(research, "CboRelation", "在");
        Choose(research, "CboValue", MaySunSign(research));
        Press(research, "BtnAdd");
        // Choosing 家人 after adding the condition leaves 五月1 to 五月3 of the six May births; the 科学家
        // ones and the November 家人 drop out.
        Choose(research, "CboCategory", "家人");
        Press(research, "BtnSearch");
    }

    // Supplies the scripted file names, filter choices and typed texts for the save prompts.
    ScriptedDialogs dialogs_;
};

TEST_F(CaseResearchWindowTest, SearchWaitsForTheIndexThenFindsTheCasesOfTheConditions) {
    window_->Menus().research->trigger();
    // The window is looked up at once, before the index is built, to see the search button still
    // disabled.
    auto* opening = window_->findChild<CaseResearchWindow*>(QStringLiteral("FrmResearch"));
    ASSERT_NE(opening, nullptr);
    EXPECT_FALSE(In<QPushButton>(*opening, "BtnSearch")->isEnabled());
    EXPECT_EQ(opening->windowTitle().toStdString(), "命例研究");

    CaseResearchWindow& research = OpenResearch();
    EXPECT_TRUE(In<QPushButton>(research, "BtnSearch")->isEnabled());
    EXPECT_EQ(In<QLabel>(research, "LabIndex")->text().toStdString(), "索引：9个命例，已更新");
    ASSERT_EQ(research.IndexedCases().size(), 9U);
    const std::string sign = MaySunSign(research);
    // Each indexed case is in the May sign exactly when its name starts with 五月, which is the
    // split the conditions rely on.
    for (const TIndexedCase& indexed : research.IndexedCases()) {
        EXPECT_EQ(BRANCH_NAME[indexed.features.stars[0].sign] == sign,
                  indexed.name.starts_with("五月"))
            << indexed.name;
    }

    SearchMaySunInFamily(research);
    EXPECT_EQ(Conditions(research), std::vector<std::string>{"太阳 在 " + sign});
    EXPECT_EQ(Rows(research), (std::vector<std::string>{"1 五月1 家人 1970-5-6 12:30",
                                                        "2 五月2 家人 1973-5-6 12:30",
                                                        "3 五月3 家人 1976-5-6 12:30"}));
    EXPECT_EQ(In<QLabel>(research, "LabFound")->text().toStdString(), "找到3个命例");

    // A typed condition narrows the search; the year pillar of 1973 is 癸丑.
    In<QLineEdit>(research, "EdtCondition")->setText(QStringLiteral("年柱 = 癸丑"));
    // Return adds the typed text to the condition list, so the second search applies both
    // conditions and keeps only the 1973 birth.
    QTest::keyClick(In<QLineEdit>(research, "EdtCondition"), Qt::Key_Return);
    Press(research, "BtnSearch");
    EXPECT_EQ(Rows(research), std::vector<std::string>{"2 五月2 家人 1973-5-6 12:30"});
    EXPECT_TRUE(messages_.Boxes().empty());
}

TEST_F(CaseResearchWindowTest, AnUnknownWordIsToldAndNothingIsAdded) {
    CaseResearchWindow& research = OpenResearch();
    auto* typed = In<QLineEdit>(research, "EdtCondition");
    typed->setText(QStringLiteral("金牛 在 命宫"));
    // Return with an unknown word shows one box naming the word, adds nothing and leaves the typed
    // text for the user to correct.
    QTest::keyClick(typed, Qt::Key_Return);
    ASSERT_EQ(messages_.Boxes().size(), 1U);
    EXPECT_EQ(messages_.Boxes()[0].title, "命例研究");
    EXPECT_NE(messages_.LastText().find("金牛"), std::string::npos) << messages_.LastText();
    EXPECT_TRUE(Conditions(research).empty());
    EXPECT_EQ(typed->text().toStdString(), "金牛 在 命宫");
}

TEST_F(CaseResearchWindowTest, AResultOpensInTheMainWindowAndGoesToTheCaseTree) {
    CaseResearchWindow& research = OpenResearch();
    SearchMaySunInFamily(research);
    auto* table = In<QTableView>(research, "GrdResults");
    // Targets row 1, column 1: the name cell of 五月2, which has id 2.
    const QPoint second = table->visualRect(table->model()->index(1, 1)).center();
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, second);
    // Clicks once and then double-clicks the cell, as a user would; the double click opens case 2
    // in the main window.
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, second);
    EXPECT_EQ(window_->CurrentId(), 2);
    EXPECT_EQ(Find<QLineEdit>("EdtName")->text().toStdString(), "五月2");
    EXPECT_TRUE(window_->ChartValid());

    // Sending to the tree passes every result row, ids 1 to 3, not only the selected one, through
    // the results dialog.
    Press(research, "BtnSendToTree");
    auto* results = window_->findChild<CaseResultsDialog*>();
    ASSERT_NE(results, nullptr);
    EXPECT_EQ(results->Ids(), (std::vector<std::int32_t>{1, 2, 3}));
    results->findChild<QCheckBox*>(QStringLiteral("ChkShow"))->setChecked(true);
    results->findChild<QCheckBox*>(QStringLiteral("ChkClear"))->setChecked(true);
    QTest::mouseClick(results->findChild<QPushButton*>(QStringLiteral("BtnView")), Qt::LeftButton);
    QApplication::processEvents();
    std::vector<std::int32_t> shown = Tree().GetShownIds();
    // Sorted because only which ids the tree shows is checked, not their order.
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, (std::vector<std::int32_t>{1, 2, 3}));
}

TEST_F(CaseResearchWindowTest, TheResultListIsExportedAsCsvReplacingAFileOnlyWhenAsked) {
    CaseResearchWindow& research = OpenResearch();
    SearchMaySunInFamily(research);
    const std::string path = folder_.Root() + "/结果";
    // The chosen name has no extension; the export adds .csv, writes a UTF-8 byte order mark and
    // ends each line with CRLF.
    dialogs_.saveChoice = FileChoice{QString::fromStdString(path), 0};
    Press(research, "BtnExport");
    const std::string all = ReadBytes(path + ".csv");
    EXPECT_EQ(all,
              "\xEF\xBB\xBF编号,姓名,类别,出生时间\r\n1,五月1,家人,1970-5-6 12:30\r\n"
              "2,五月2,家人,1973-5-6 12:30\r\n3,五月3,家人,1976-5-6 12:30\r\n");

    // The file is there now: it is replaced only when the user says so.
    In<QLineEdit>(research, "EdtCondition")->setText(QStringLiteral("年柱 = 癸丑"));
    Press(research, "BtnAddTyped");
    Press(research, "BtnSearch");
    // The first overwrite question is answered no, so the file keeps the three rows; the second
    // press finds no refusal queued and replaces it with the single 1973 row.
    messages_.Answer({false});
    Press(research, "BtnExport");
    EXPECT_EQ(messages_.LastText(), path + ".csv 已存在，要替换它吗？");
    EXPECT_EQ(ReadBytes(path + ".csv"), all);
    Press(research, "BtnExport");
    EXPECT_EQ(ReadBytes(path + ".csv"),
              "\xEF\xBB\xBF编号,姓名,类别,出生时间\r\n2,五月2,家人,1973-5-6 12:30\r\n");
}

TEST_F(CaseResearchWindowTest, TheFeatureIsCountedInTheFoundCasesAgainstTheRest) {
    CaseResearchWindow& research = OpenResearch();
    SearchMaySunInFamily(research);
    // The group is the three found cases, all with the Sun in the May sign: 3 of 3 is 100.0%. The
    // control, the other six cases, holds 五月4 to 五月6 with the feature: 3 of 6 is 50.0%, and 100/50
    // gives the ratio 2.00.
    Choose(research, "CboGroup", "查找到的命例");
    Press(research, "BtnCount");
    const std::string figures = In<QLabel>(research, "LabStats")->text().toStdString();
    EXPECT_TRUE(
        figures.starts_with("组：3个命例，其中3个有此特征（100.0%）\n"
                            "对照（其余命例）：6个，其中3个有此特征（50.0%）\n"
                            "比值：2.00（95%置信区间 "))
        << figures;
    // Only the wording around the interval and p values is checked, with 10000 permutation rounds.
    EXPECT_NE(figures.find("（费希尔精确检验）　置换检验p值："), std::string::npos) << figures;
    EXPECT_TRUE(figures.ends_with("（10000次）")) << figures;
    // The rest of the store is drawn from no seed.
    EXPECT_FALSE(In<QSpinBox>(research, "SpnSeed")->isEnabled());
    EXPECT_EQ(In<QLabel>(research, "LabKeeps")->text().toStdString(),
              "对照：" + std::string(ControlNameOf(ControlKind::kRest).keeps));
}

TEST_F(CaseResearchWindowTest, CasesThatCannotBeCastAreSaidToBeLeftOut) {
    // Year 1500 is set on an otherwise ordinary case so it cannot be cast; it is seeded after the
    // fixture, before the research window builds its index.
    TRecordData early = SeedCase("太早", "家人", 1970);
    early.request.year = 1500;
    Seed({early});
    CaseResearchWindow& research = OpenResearch();
    EXPECT_NE(
        In<QLabel>(research, "LabIndex")->text().toStdString().find("1个命例无法排盘，未计入"),
        std::string::npos);
    SearchMaySunInFamily(research);
    // The uncast case is counted apart: it does not reduce the three found, and the count names it
    // by id.
    EXPECT_EQ(In<QLabel>(research, "LabFound")->text().toStdString(),
              "找到3个命例（另有1个命例无法排盘，未参与查找）");
    Choose(research, "CboGroup", "查找到的命例");
    Press(research, "BtnCount");
    const std::string figures = In<QLabel>(research, "LabStats")->text().toStdString();
    EXPECT_NE(figures.find("\n未计入：1个命例无法排盘（编号"), std::string::npos) << figures;
}

TEST_F(CaseResearchWindowTest, TheFeatureIsCountedAgainstMomentsMadeFromTheGroup) {
    CaseResearchWindow& research = OpenResearch();
    SearchMaySunInFamily(research);
    Choose(research, "CboGroup", "查找到的命例");
    // Shuffling the group makes the control from the group itself, so a seed applies and its box
    // is enabled with the default seed.
    Choose(research, "CboControl", "重组本组");
    EXPECT_EQ(In<QLabel>(research, "LabKeeps")->text().toStdString(),
              "对照：" + std::string(ControlNameOf(ControlKind::kShuffle).keeps));
    auto* seed = In<QSpinBox>(research, "SpnSeed");
    EXPECT_TRUE(seed->isEnabled());
    EXPECT_EQ(seed->value(), static_cast<int>(kDefaultControlSeed));
    seed->setValue(42);
    In<QSpinBox>(research, "SpnSamples")->setValue(100);
    // The count finishes asynchronously and signals CountFinished, which the spy waits for up to
    // 120 seconds.
    QSignalSpy counted(&research, &CaseResearchWindow::CountFinished);
    Press(research, "BtnCount");
    // Counting and rebuilding the index stay disabled while the moments are cast.
    EXPECT_FALSE(In<QPushButton>(research, "BtnCount")->isEnabled());
    EXPECT_FALSE(In<QPushButton>(research, "BtnRefreshIndex")->isEnabled());
    // The lists may change while the moments are cast; what was asked for is counted.
    Choose(research, "CboControl", "其余命例");
    ASSERT_TRUE(counted.wait(120000));
    const std::string figures = In<QLabel>(research, "LabStats")->text().toStdString();
    // The control line reports what was asked before the switch: shuffle, seed 42, 100 samples.
    EXPECT_TRUE(figures.starts_with(
        "组：3个命例，其中3个有此特征（100.0%）\n对照（重组本组，种子42）：100个"))
        << figures;
    EXPECT_TRUE(In<QPushButton>(research, "BtnCount")->isEnabled());
}

TEST_F(CaseResearchWindowTest, ClosingTheWindowStopsRandomMomentsBeingCast) {
    CaseResearchWindow& research = OpenResearch();
    SearchMaySunInFamily(research);
    Choose(research, "CboGroup", "查找到的命例");
    Choose(research, "CboControl", "均匀年份");
    // The largest sample count keeps the worker busy long enough to be caught running.
    In<QSpinBox>(research, "SpnSamples")->setValue(In<QSpinBox>(research, "SpnSamples")->maximum());
    Press(research, "BtnCount");
    QPointer<QThread> worker;
    // The worker is found as a running QThread child of the window; QPointer clears itself when
    // that object is destroyed.
    for (QThread* thread : research.findChildren<QThread*>()) {
        if (thread->isRunning()) worker = thread;
    }
    ASSERT_FALSE(worker.isNull());
    // A worker left running would outlive the program's data when it ends.
    delete &research;
    // A null pointer here shows the thread object went with the window.
    EXPECT_TRUE(worker.isNull());
}

TEST_F(CaseResearchWindowTest, CountsWithoutAGroupOrFeatureAreRefused) {
    CaseResearchWindow& research = OpenResearch();
    struct Refusal {
        const char* category;
        const char* group;
        bool condition;
        std::string_view message;
    };
    // Each row is one refusal: 所选类别的命例 under 全部类别 has no category to take, 查找到的命例 is empty because
    // no search has run in this test, and 家人 without a condition has no feature to count.
    const Refusal refusals[] = {
        {"全部类别", "所选类别的命例", true, kNoGroupCategory},
        {"全部类别", "查找到的命例", true, kEmptyGroup},
        {"家人", "所选类别的命例", false, kNoConditions},
    };
    for (const Refusal& refusal : refusals) {
        SCOPED_TRACE(refusal.message);
        // Clearing first keeps conditions from one row out of the next; 太阳 顺 is a condition the
        // typed box accepts.
        Press(research, "BtnClearConditions");
        if (refusal.condition) {
            In<QLineEdit>(research, "EdtCondition")->setText(QStringLiteral("太阳 顺"));
            Press(research, "BtnAddTyped");
        }
        Choose(research, "CboCategory", refusal.category);
        Choose(research, "CboGroup", refusal.group);
        // Cleared so LastText is this row's message and not the previous one's.
        messages_.Clear();
        Press(research, "BtnCount");
        EXPECT_EQ(messages_.LastText(), refusal.message);
    }
}

TEST_F(CaseResearchWindowTest, AGridOfStarsAndPalacesIsShownWithItsWarningAndSaved) {
    CaseResearchWindow& research = OpenResearch();
    // Tab 1 holds the grid controls; the warning stays hidden until a grid is drawn.
    In<QTabWidget>(research, "PgcResearch")->setCurrentIndex(1);
    Choose(research, "CboCategory", "家人");
    auto* warning = In<QLabel>(research, "LabWarning");
    EXPECT_FALSE(warning->isVisible());
    Choose(research, "CboGrid", "星曜×宫位");
    Press(research, "BtnGrid");
    const TFeatureGrid& grid = research.Grid();
    EXPECT_EQ(grid.kind, GridKind::kPalaces);
    auto* table = In<QTableWidget>(research, "GrdFeatures");
    EXPECT_EQ(table->rowCount(), static_cast<int>(grid.rows.size()));
    EXPECT_EQ(table->columnCount(), 12);
    EXPECT_EQ(table->horizontalHeaderItem(0)->text().toStdString(), grid.columns[0]);
    // Group 家人 is 五月1 to 五月3 and 冬1 to 冬3, six cases; the control is the three 科学家.
    EXPECT_EQ(grid.Cell(0, 0).counts.groupSize, 6U);
    EXPECT_EQ(grid.Cell(0, 0).counts.controlSize, 3U);
    const std::string title = "星曜×宫位：家人（6个）对其余命例（3个）";
    // With no cell below the Bonferroni limit of 0.05 divided by the number of cells, the label
    // reports 0 marked cells.
    EXPECT_EQ(In<QLabel>(research, "LabStats")->text().toStdString(),
              title + "\n标记（邦费罗尼校正：p值小于0.05除以格数）：0格");
    EXPECT_EQ(grid.rule, GridRule::kBonferroni);
    EXPECT_TRUE(warning->isVisible());
    EXPECT_EQ(warning->text().toStdString(), kMultipleComparisonsWarning);
    // The heat map is drawn at the size NaturalHeatMapSize gives for this grid and title with Qt
    // font metrics.
    const HeatMapSize natural = NaturalHeatMapSize(grid, title, QtFontMetrics());
    EXPECT_EQ(In<QLabel>(research, "ImgHeatMap")->pixmap().deviceIndependentSize().toSize(),
              QSize(natural.width, natural.height));

    const std::string csv = folder_.Root() + "/网格.csv";
    dialogs_.saveChoice = FileChoice{QString::fromStdString(csv), 0};
    Press(research, "BtnExportCsv");
    EXPECT_EQ(ReadBytes(csv), "\xEF\xBB\xBF" + FeatureGridCsv(grid));

    struct Picture {
        int filter;
        const char* extension;
        std::string start;
    };
    // The filter index picks the format and its extension is added to the chosen name; each file
    // is checked by its leading bytes.
    const Picture pictures[] = {{0, ".png", "\x89PNG"}, {1, ".svg", "<?xml"}, {2, ".pdf", "%PDF"}};
    for (const Picture& picture : pictures) {
        const std::string path = folder_.Root() + "/热图";
        dialogs_.saveChoice = FileChoice{QString::fromStdString(path), picture.filter};
        Press(research, "BtnSavePicture");
        EXPECT_TRUE(ReadBytes(path + picture.extension).starts_with(picture.start))
            << picture.extension;
    }
    EXPECT_TRUE(messages_.Boxes().empty()) << messages_.LastText();
}

TEST_F(CaseResearchWindowTest, ASavedSearchComesBackInTheNextWindow) {
    CaseResearchWindow* research = &OpenResearch();
    for (const char* condition : {"太阳 顺", "年柱 = 癸丑"}) {
        In<QLineEdit>(*research, "EdtCondition")->setText(QString::fromUtf8(condition));
        Press(*research, "BtnAddTyped");
    }
    Choose(*research, "CboCategory", "家人");
    // Supplies the name the save prompt asks for.
    dialogs_.texts = {QStringLiteral("癸丑年家人")};
    Press(*research, "BtnSaveSearch");
    const std::vector<TSavedSearch> kept = {{"癸丑年家人", "家人", {"太阳 顺", "年柱 = 癸丑"}}};
    // The search is written to the window settings file as its name, category and condition texts.
    EXPECT_EQ(ReadSavedSearches(IniFile(folder_.Root() + "/" + std::string(kWindowSettingsPath))),
              kept);
    research->close();
    // Delivering deferred deletes lets the closed window be destroyed before OpenResearch looks a
    // window up by object name.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    research = &OpenResearch();
    auto* saved = In<QComboBox>(*research, "CboSaved");
    ASSERT_EQ(saved->count(), 1);
    // Reopening lists the saved search but applies nothing until it is chosen.
    EXPECT_TRUE(Conditions(*research).empty());
    saved->setCurrentIndex(0);
    EXPECT_EQ(Conditions(*research), kept[0].conditions);
    EXPECT_EQ(In<QComboBox>(*research, "CboCategory")->currentText().toStdString(), "家人");

    // Deleting removes it from the box and from the settings file.
    Press(*research, "BtnDeleteSearch");
    EXPECT_EQ(saved->count(), 0);
    EXPECT_TRUE(ReadSavedSearches(IniFile(folder_.Root() + "/" + std::string(kWindowSettingsPath)))
                    .empty());
}

}  // namespace
}  // namespace tavrel
