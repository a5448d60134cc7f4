/*
 * Drives the main window through its panel, buttons, menus, keys and mouse over a scratch copy of
 * the shipped data. The tests check the chart picture, the analysis and sheet pages, the settings
 * written on closing and the message boxes shown. MainWindowTest builds the window only when Open
 * is called, so a test can write settings files first with WriteSettings. RecordedMessages records
 * the boxes and answers the questions, and ScriptedDialogs stands in for the input, choice, save
 * and print dialogs. EnterBirth and Cast fill in and submit the panel, and Find expects every
 * named widget to exist. Two fixture-free tests check a bare open and close and the Song font
 * face.
 */
#include "main/main_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFont>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QSignalSpy>
#include <QSplitter>
#include <QTabWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTimer>
#include <QTreeView>
#include <filesystem>
#include <fstream>

#include "chart/time_grid.h"
#include "chart_view/chart_page.h"
#include "chart_view/image_commands.h"
#include "chart_view/scroll_image.h"
#include "main/input_panel.h"
#include "main/sheet_page.h"
#include "places/coordinate_notation.h"
#include "places/place_file.h"
#include "platform/ini_file.h"
#include "presentation/chart_picture.h"
#include "presentation/chart_view.h"
#include "qt/fonts.h"
#include "support/qt_application.h"
#include "support/recorded_messages.h"
#include "support/scripted_dialogs.h"
#include "support/shipped_data_folder.h"
#include "support/temp_folder.h"

namespace tavrel {
namespace testing {

using Box = RecordedMessages::Box;

// Declared in the same namespace as Box, so gtest finds it by argument-dependent lookup when
// comparing vectors of boxes. All four fields must match.
bool operator==(const Box& a, const Box& b) {
    return a.title == b.title && a.text == b.text && a.icon == b.icon && a.question == b.question;
}

// gtest uses this to print a box in a failure message. The question flag is not printed, so two
// boxes that differ only in that flag print alike.
void PrintTo(const Box& box, std::ostream* out) {
    *out << "{" << box.title << ", " << box.text << ", " << static_cast<int>(box.icon) << "}";
}

}  // namespace testing

namespace {

using testing::QtApplication;
using testing::RecordedMessages;
using testing::ScriptedDialogs;
using testing::ShippedDataFolder;
using Box = RecordedMessages::Box;

Box Notice(const ViewNotice& notice) {
    // A notice is always an information box and never a question.
    return {std::string(notice.title), std::string(notice.text), MessageIcon::kInformation, false};
}

// Pixels of the image that are not white.
int InkedPixels(const QImage& image) {
    int inked = 0;
    for (int y = 0; y < image.height(); ++y) {
        // The comparison is a bool, which adds 1 for every pixel that is not pure white and 0 for
        // the rest. A cleared chart therefore counts 0.
        for (int x = 0; x < image.width(); ++x) inked += image.pixel(x, y) != qRgb(255, 255, 255);
    }
    return inked;
}

// A main window on a scratch data folder, shown; the messages are recorded and the questions
// answered Yes unless a test scripts them.
class MainWindowTest : public ::testing::Test {
  protected:
    // Makes sure the application object exists before any widget is built.
    MainWindowTest() { QtApplication(); }
    ~MainWindowTest() override {
        // window_ is null when a test never opened the window or has already deleted it itself.
        // The Yes answer keeps the closing question from blocking the close.
        if (window_ != nullptr) {
            messages_.Answer({true});
            window_->close();
            delete window_;
        }
    }

    void WriteSettings(const std::string& relative, const std::string& text) {
        // Written in binary mode so the "\r\n" line ends reach the file as given. This must run
        // before Open so the window reads the file.
        std::ofstream(folder_.File(relative), std::ios::binary) << text;
    }

    MainWindow& Open() {
        // The override mode points the window's data root at the scratch folder.
        window_ = new MainWindow({folder_.Root(), DataRootMode::kOverride});
        window_->show();
        window_->activateWindow();
        // Waiting for the window to be exposed gives the pages their real sizes before the test
        // measures or clicks them.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window_));
        QApplication::processEvents();
        return *window_;
    }

    template <typename T>
    T* Find(const char* name) {
        // A missing name is reported with that name through EXPECT, because ASSERT cannot be used
        // in a function that returns a value; the result is then null.
        T* widget = window_->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    void Type(const char* field, const QString& text) { Find<QLineEdit>(field)->setText(text); }
    void Click(const char* button) {
        QTest::mouseClick(Find<QAbstractButton>(button), Qt::LeftButton);
    }

    // 1984-02-10 09:30 in 杭州's coordinates, cast from the panel.
    void EnterBirth() {
        Type("EdtYear", QStringLiteral("1984"));
        Find<QComboBox>("cbom")->setCurrentIndex(1);
        Find<QComboBox>("cbod")->setCurrentIndex(9);
        Find<QComboBox>("cbos")->setCurrentIndex(9);
        Find<QComboBox>("cbomin")->setCurrentIndex(30);
        Type("ledtjing", QStringLiteral("120:10"));
        Type("ledtwei", QStringLiteral("30:15"));
    }
    void Cast() { Click("Btnpai"); }
    // A real standard dialog would wait for a user: one that bypasses the seam is closed again,
    // and the test sees that the seam was not asked.
    static void CloseStrayDialogSoon() {
        // A zero timer fires at the next pass of the event loop, which is inside a modal dialog's
        // own loop if one was opened. It closes that dialog so the test is not left waiting. When
        // the seam handled the request, no modal widget is active and nothing is closed. It must
        // be armed before the click that could open a dialog.
        QTimer::singleShot(0, [] {
            if (QWidget* dialog = QApplication::activeModalWidget()) dialog->close();
        });
    }

    QImage ChartImage() { return Find<ImageWidget>("Img")->Image(); }
    ChartPage& Page() { return *Find<ChartPage>("ChartPage"); }
    // A point of the chart's geometry where it lies on the picture.
    QPoint OnPicture(QPoint chartPoint) { return Page().ToPicture(chartPoint); }

    ShippedDataFolder folder_;
    RecordedMessages messages_;
    // It is declared after the recorder, so messages_ still records and answers while the
    // destructor's body closes the window.
    MainWindow* window_ = nullptr;
};

TEST_F(MainWindowTest, FirstStartShowsTheDefaultsInAWindowThatFitsTheScreen) {
    MainWindow& window = Open();
    EXPECT_EQ(window.windowTitle().toStdString(), "Tavrel 3.5");
    // Checks the 180-pixel tree width on a first start.
    EXPECT_EQ(Find<QTreeView>("Tree")->width(), 180);
    // At least the 80 pixels of old, and as high as four events need (WindowPlacementTest).
    EXPECT_GE(Find<QTextEdit>("RedtPingYu")->height(), 80);
    EXPECT_EQ(Find<QTextEdit>("RedtPingYu")->toPlainText().toStdString(), "输入自己的评语：");
    const QTextEdit* page = Find<QTextEdit>("RedtDuan");
    EXPECT_EQ(page->font().family().toStdString(), "宋体");
    EXPECT_EQ(page->font().pointSize(), 12);
    EXPECT_EQ(page->palette().color(QPalette::Base), QColor(0xD0, 0xCC, 0xC0));

    EXPECT_EQ(Find<QComboBox>("CboProv")->currentText().toStdString(), "未知地");
    EXPECT_EQ(Find<QComboBox>("CboCity")->currentText().toStdString(), "未知地");
    EXPECT_EQ(Find<QLineEdit>("ledtjing")->text().toStdString(), "120:0");
    EXPECT_EQ(Find<QLineEdit>("ledtwei")->text().toStdString(), "30:0");
    EXPECT_EQ(Find<QComboBox>("Cboshiqu")->currentText().toStdString(), "东八区");
    // One entry per hour, so an hour's index is its number.
    EXPECT_EQ(Find<QComboBox>("cbos")->count(), 24);
    EXPECT_EQ(Find<QComboBox>("CboXing")->count(), 28);
    const TDateRec now = LocalClockNow();
    // The date fields start at the clock's date, with month and day indexes one below their
    // numbers.
    EXPECT_EQ(Find<QLineEdit>("EdtYear")->text().toInt(), now.year);
    EXPECT_EQ(Find<QComboBox>("cbom")->currentIndex(), now.month - 1);
    EXPECT_EQ(Find<QComboBox>("cbod")->currentIndex(), now.day - 1);
    EXPECT_EQ(Find<QLineEdit>("EdtName")->text().toStdString(), "某人");
    EXPECT_FALSE(window.ChartValid());

    // Bigger than the 400 × 400 of the settings' default, within the screen.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_GT(window.width(), 400);
    EXPECT_GT(window.height(), 400);
    // The frame, border included, must fit the available screen area.
    EXPECT_LE(window.frameGeometry().width(), screen.width());
    EXPECT_LE(window.frameGeometry().height(), screen.height());
    EXPECT_TRUE(messages_.Boxes().empty());
}

TEST_F(MainWindowTest, CastFromThePanelFillsTheThreePages) {
    MainWindow& window = Open();
    EnterBirth();
    Cast();
    EXPECT_TRUE(messages_.Boxes().empty()) << messages_.LastText();
    ASSERT_TRUE(window.ChartValid());
    EXPECT_EQ(Find<QTabWidget>("PageMain")->currentIndex(), 0);
    EXPECT_EQ(window.CurrentRecord().request.year, 1984);
    EXPECT_EQ(window.CurrentRecord().request.month, 2);
    // 120:10 is read as 120.1667 degrees.
    EXPECT_NEAR(window.CurrentRecord().request.longitude, 120 + 10 / 60.0, 1e-4);

    const QImage chart = ChartImage();
    // The drawn chart must ink more than a twentieth of its pixels.
    EXPECT_GT(InkedPixels(chart), chart.width() * chart.height() / 20);
    const QSize box = Find<QScrollArea>("ScrPic")->viewport()->size();
    const QSize shown = Find<ImageWidget>("Img")->size();
    // The picture is centred in the scroll area's viewport on both axes.
    EXPECT_EQ(Find<ImageWidget>("Img")->pos(),
              QPoint(CentredImageOffset(box.width(), shown.width()),
                     CentredImageOffset(box.height(), shown.height())));

    // The analysis: its four headings bold in blue, one line each.
    std::vector<std::string> headings;
    const QTextDocument* page = Find<QTextEdit>("RedtDuan")->document();
    // Walks every fragment of every block. Each bold fragment must be blue and counts as one
    // heading, in document order.
    for (QTextBlock block = page->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.charFormat().fontWeight() != QFont::Bold) continue;
            EXPECT_EQ(fragment.charFormat().foreground().color(), QColor(Qt::blue));
            headings.push_back(fragment.text().toStdString());
        }
    }
    EXPECT_EQ(headings,
              (std::vector<std::string>{"命主分析：", "入宫分析：", "主星飞宫：", "相位关系："}));

    const QImage sheet = Find<ImageWidget>("ImgBaZiPan")->Image();
    // Measured in device-independent size, so the sheet is 620 × 850 whatever the screen's pixel
    // ratio.
    EXPECT_EQ(sheet.deviceIndependentSize().toSize(), QSize(620, 850));
    EXPECT_GT(InkedPixels(sheet), 5000);
}

TEST_F(MainWindowTest, YearOutsideItsRangeIsRefusedWithTheFocusOnTheYear) {
    Open();
    EnterBirth();
    const Box yearBox{"年份错误", "年份最大范围1600 - 2200", MessageIcon::kWarning, false};
    // The four entries are not a number, one below the lower bound, one above the upper bound, and
    // empty. The focus is first put on the name so the test can see that the refusal moves it back
    // to the year.
    for (const char* text : {"abc", "1599", "2201", ""}) {
        messages_.Clear();
        Find<QLineEdit>("EdtName")->setFocus();
        Type("EdtYear", QString::fromLatin1(text));
        Cast();
        EXPECT_EQ(messages_.Boxes(), std::vector<Box>{yearBox}) << text;
        EXPECT_TRUE(Find<QLineEdit>("EdtYear")->hasFocus()) << text;
        EXPECT_FALSE(window_->ChartValid());
    }
    messages_.Clear();
    // The upper bound 2200 itself is accepted.
    Type("EdtYear", QStringLiteral("2200"));
    Cast();
    EXPECT_TRUE(messages_.Boxes().empty()) << messages_.LastText();
    EXPECT_TRUE(window_->ChartValid());
    EXPECT_EQ(window_->CurrentRecord().request.year, 2200);
}

TEST_F(MainWindowTest, TheUpDownWritesTheYearAndTypingMovesItOnlyAtTheNextCast) {
    Open();
    auto* upDown = Find<QWidget>("UpDyear");
    auto* up = upDown->findChild<QAbstractButton*>(QStringLiteral("Up"));
    EnterBirth();
    // The up-down keeps its own value from the start, so a click shows the clock's year plus one
    // and ignores the 1984 just typed.
    QTest::mouseClick(up, Qt::LeftButton);
    // The up-down still stands at the present year: typing 1984 did not move it.
    EXPECT_EQ(Find<QLineEdit>("EdtYear")->text().toInt(), LocalClockNow().year + 1);
    Type("EdtYear", QStringLiteral("1984"));
    Cast();
    // After the cast the up-down has taken the cast year, so a click goes from 1984 to 1985.
    QTest::mouseClick(up, Qt::LeftButton);
    EXPECT_EQ(Find<QLineEdit>("EdtYear")->text().toStdString(), "1985");

    // 现在时间: 公历 without a leap month at the clock's date.
    Find<QRadioButton>("Rdonl")->setChecked(true);
    Find<QCheckBox>("Chkrun")->setChecked(true);
    Click("SbtoNow");
    const TDateRec now = LocalClockNow();
    EXPECT_TRUE(Find<QRadioButton>("Rdogl")->isChecked());
    EXPECT_FALSE(Find<QCheckBox>("Chkrun")->isChecked());
    EXPECT_EQ(Find<QLineEdit>("EdtYear")->text().toInt(), now.year);
    EXPECT_EQ(Find<QComboBox>("cbom")->currentIndex(), now.month - 1);
    EXPECT_EQ(Find<QComboBox>("cbos")->currentIndex(), now.hour);
}

TEST_F(MainWindowTest, AProvinceFillsTheCitiesAndACityThePlace) {
    MainWindow& window = Open();
    QSignalSpy custom(&window.Panel(), &InputPanel::CustomPlaceRequested);
    auto* province = Find<QComboBox>("CboProv");
    // setCurrentIndex alone does not emit activated, so the signal is emitted by hand as a user's
    // choice would do.
    province->setCurrentIndex(0);
    emit province->activated(0);
    auto* city = Find<QComboBox>("CboCity");
    ASSERT_GT(city->count(), 1);
    const IniFile places(folder_.File("dat/address.ini"));
    const std::vector<City> cities = ReadProvinceCities(places, 0);
    // The first city of the province is selected, and its longitude is shown in the panel's
    // notation.
    EXPECT_EQ(city->currentText().toStdString(), cities[0].name);
    EXPECT_EQ(Find<QLineEdit>("ledtjing")->text().toStdString(),
              ShowCoordinate(cities[0].longitude));
    // The chart on show keeps its place until the panel's place is cast.
    EXPECT_NE(window.CurrentRecord().request.placeText, "福建省" + cities[0].name);

    EnterBirth();
    Cast();
    EXPECT_EQ(window.CurrentRecord().request.provinceIndex, 0);
    // The cast place is the province's name followed by the city's name.
    EXPECT_EQ(window.CurrentRecord().request.placeText, "福建省" + cities[0].name);

    // 未知地 asks for the custom place; its answer shows in the fields.
    province->setCurrentIndex(34);
    emit province->activated(34);
    EXPECT_EQ(custom.count(), 1);
    window.Panel().ApplyCustomPlace({"纽约", -(73 + 58 / 60.0f), 40.7f, {}});
    // -(73 + 58/60) is -73.9667 degrees and is shown as "-73:58".
    EXPECT_EQ(Find<QLineEdit>("ledtjing")->text().toStdString(), "-73:58");
    Cast();
    EXPECT_EQ(window.CurrentRecord().request.placeText, "纽约");
}

TEST_F(MainWindowTest, TheCityIsFoundByTheNameTypedIntoTheInputBox) {
    Open();
    auto* province = Find<QComboBox>("CboProv");
    province->setCurrentIndex(0);
    emit province->activated(0);
    const std::vector<City> cities =
        ReadProvinceCities(IniFile(folder_.File("dat/address.ini")), 0);
    ASSERT_GT(cities.size(), 2u);
    ScriptedDialogs dialogs;
    // The scripted answer is the name of the province's third city, so the search should select
    // index 2.
    dialogs.texts = {QString::fromStdString(cities[2].name)};
    CloseStrayDialogSoon();
    Click("SpeedButton1");
    ASSERT_EQ(dialogs.shownInputs.size(), 1u);
    EXPECT_EQ(dialogs.shownInputs[0].prompt.toStdString(), kFindCityPrompt);
    EXPECT_EQ(Find<QComboBox>("CboCity")->currentIndex(), 2);

    // A city of another province, then a place of the world atlas with its own zone.
    dialogs.texts = {QStringLiteral("杭州")};
    Click("SpeedButton1");
    EXPECT_EQ(province->currentText().toStdString(), "浙江省");
    EXPECT_EQ(Find<QComboBox>("CboCity")->currentText().toStdString(), "杭州");
    EXPECT_EQ(Find<QComboBox>("Cboshiqu")->currentText().toStdString(), "Asia/Shanghai");
    dialogs.texts = {QStringLiteral("New York")};
    // A name outside the province lists falls back to the world atlas: the province shows 未知地, and
    // the atlas gives the coordinates and zone.
    Click("SpeedButton1");
    EXPECT_EQ(province->currentText().toStdString(), "未知地");
    EXPECT_EQ(Find<QLineEdit>("ledtjing")->text().toStdString(), "-74:0");
    EXPECT_EQ(Find<QComboBox>("Cboshiqu")->currentText().toStdString(), "America/New_York");
    EnterBirth();
    // EnterBirth typed its own coordinates, so New York's are typed again before the cast.
    Type("ledtjing", QStringLiteral("-74:0"));
    Type("ledtwei", QStringLiteral("40:43"));
    Cast();
    EXPECT_EQ(window_->CurrentRecord().request.placeText, "美国纽约");
    EXPECT_EQ(window_->CurrentRecord().request.tz, "America/New_York");
}

TEST_F(MainWindowTest, ANameSeveralCountriesShareOffersTheirPlaces) {
    Open();
    ScriptedDialogs dialogs;
    CloseStrayDialogSoon();
    dialogs.texts = {QStringLiteral("Richmond")};
    // Item 1, the second offered place, is picked from the list.
    dialogs.chosenItem = 1;
    Click("SpeedButton1");
    ASSERT_EQ(dialogs.shownChoices.size(), 1u);
    const QStringList& items = dialogs.shownChoices[0].items;
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0].toStdString(), "美国列治文 Richmond（弗吉尼亚州）  US  America/New_York");
    EXPECT_EQ(items[1].toStdString(), "加拿大列治文 Richmond  CA  America/Vancouver");
    EXPECT_EQ(Find<QComboBox>("CboProv")->currentText().toStdString(), "未知地");
    EXPECT_EQ(Find<QComboBox>("Cboshiqu")->currentText().toStdString(), "America/Vancouver");

    // Cancelling the list leaves the place as it was; a country after a comma needs no list.
    dialogs.texts = {QStringLiteral("Richmond")};
    // With no chosen item the list counts as cancelled.
    dialogs.chosenItem.reset();
    Click("SpeedButton1");
    EXPECT_EQ(Find<QComboBox>("Cboshiqu")->currentText().toStdString(), "America/Vancouver");
    dialogs.texts = {QStringLiteral("Richmond,美国")};
    Click("SpeedButton1");
    // The count covers every list shown in the test: one picked, one cancelled, and none for the
    // name with a country, which makes 2.
    EXPECT_EQ(dialogs.shownChoices.size(), 2u);
    EXPECT_EQ(Find<QComboBox>("Cboshiqu")->currentText().toStdString(), "America/New_York");
}

TEST_F(MainWindowTest, ALongNameIsCutToTenCharactersWithItsMessage) {
    Open();
    EnterBirth();
    // Twelve characters are cut to the first ten, and one notice is shown.
    Type("EdtName", QString::fromUtf8("一二三四五六七八九十甲乙"));
    Cast();
    ASSERT_EQ(messages_.Boxes().size(), 1u);
    EXPECT_EQ(messages_.Boxes()[0].text,
              "姓名中包含：\"、*、<、>、?、\\、/、|、'、：等字符。已经处理为合适的文本！");
    EXPECT_EQ(Find<QLineEdit>("EdtName")->text().toStdString(), "一二三四五六七八九十");
    EXPECT_EQ(window_->CurrentRecord().request.name, "一二三四五六七八九十");
    EXPECT_TRUE(window_->ChartValid());
}

TEST_F(MainWindowTest, ChartCommandsBeforeAnyCastAreRefused) {
    MainWindow& window = Open();
    // Each of these commands, before any cast, gives the same notice and nothing else.
    for (const char* button : {"BtoBenMingPan", "Button2", "Button3", "RdoPanStyleSquare",
                               "BtoXiangWei", "SpeedButton2"}) {
        messages_.Clear();
        Click(button);
        EXPECT_EQ(messages_.Boxes(), std::vector<Box>{Notice(kCastFirst)}) << button;
    }
    messages_.Clear();
    // The annual-time button has its own wording instead of the shared notice.
    Click("BtnXian");
    EXPECT_EQ(messages_.Boxes(),
              (std::vector<Box>{{"提示", "请先排一个本命盘。", MessageIcon::kInformation, false}}));
    messages_.Clear();
    window.Menus().zoomIn->trigger();
    EXPECT_EQ(messages_.Boxes(), std::vector<Box>{Notice(kNoCorrectChart)});
    // The refused zoom also leaves the arrows off.
    EXPECT_FALSE(window.View().State().showArrows);
}

// The panel keeps the entry to be mended; the chart on show stays the one the commands act on.
TEST_F(MainWindowTest, AFailedCastKeepsTheChartOnShow) {
    MainWindow& window = Open();
    EnterBirth();
    Cast();
    ASSERT_TRUE(window.ChartValid());
    const QImage before = ChartImage();
    // Index 30 is day 31, which the second month does not have.
    Find<QComboBox>("cbod")->setCurrentIndex(30);  // 2月31日
    Cast();
    ASSERT_EQ(messages_.Boxes().size(), 1u);
    EXPECT_EQ(messages_.Boxes()[0].title, "错误");
    EXPECT_EQ(messages_.Boxes()[0].icon, MessageIcon::kError);
    EXPECT_EQ(messages_.Boxes()[0].text, "不存在这个日期");
    EXPECT_TRUE(window.ChartValid());
    // The refused cast leaves the chart, the record and the picture as they were, while the panel
    // keeps the bad day for mending.
    EXPECT_EQ(window.CurrentRecord().request.day, 10);
    EXPECT_EQ(Find<QComboBox>("cbod")->currentIndex(), 30);
    EXPECT_EQ(ChartImage(), before);
    messages_.Clear();
    // Chart commands still act on the chart on show.
    Click("Button2");
    EXPECT_TRUE(messages_.Boxes().empty()) << messages_.LastText();
}

TEST_F(MainWindowTest, ZoomRedrawsAtTheNewSizeAndStopsAtItsLimits) {
    struct Case {
        int size;
        int delta;
        bool refused;
    };
    // 25 cannot go up and 9 cannot go down, so both are refused; 12 goes up to 13.
    for (const Case& c : {Case{25, +1, true}, Case{9, -1, true}, Case{12, +1, false}}) {
        WriteSettings("dat/set.ini", "[chart]\r\nfontSize=" + std::to_string(c.size) + "\r\n");
        MainWindow& window = Open();
        EnterBirth();
        Cast();
        // The ratio between the shown picture and the chart's geometry is taken before the zoom.
        // After it, the width must equal the new geometry width times that same ratio, within a
        // pixel.
        const double fitted = ChartImage().deviceIndependentSize().width() /
                              static_cast<double>(window.View().State().geometry.imageWidth);
        messages_.Clear();
        (c.delta > 0 ? window.Menus().zoomIn : window.Menus().zoomOut)->trigger();
        const int expected = c.refused ? c.size : c.size + c.delta;
        EXPECT_EQ(window.View().State().geometry.fontSize, expected) << c.size;
        // The picture grows and shrinks with the chart's geometry.
        EXPECT_NEAR(ChartImage().deviceIndependentSize().width(),
                    window.View().State().geometry.imageWidth * fitted, 1)
            << c.size;
        if (c.refused) {
            EXPECT_EQ(messages_.Boxes(), std::vector<Box>{Notice(kZoomLimit)});
        } else {
            EXPECT_TRUE(messages_.Boxes().empty()) << messages_.LastText();
            EXPECT_TRUE(window.ChartValid());
            // An accepted size is written back to the settings file.
            EXPECT_EQ(IniFile(folder_.File("dat/set.ini")).ReadInteger("chart", "fontSize", 0),
                      expected);
        }
        // Each case ends by closing and deleting its own window. window_ is cleared so the next
        // Open builds a fresh window and the destructor does not delete this one again.
        messages_.Answer({true});
        window.close();
        delete window_;
        window_ = nullptr;
    }
}

TEST_F(MainWindowTest, CtrlXZoomsOnlyOnTheChartPage) {
    MainWindow& window = Open();
    EnterBirth();
    Cast();
    const int size = window.View().State().geometry.fontSize;
    auto* comment = Find<QTextEdit>("RedtPingYu");
    comment->setFocus();
    comment->selectAll();
    // In the comment box Ctrl+X cuts the selected text and leaves the zoom alone.
    QTest::keyClick(comment, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(window.View().State().geometry.fontSize, size);
    EXPECT_TRUE(comment->toPlainText().isEmpty());

    auto* image = Find<ImageWidget>("Img");
    image->setFocus();
    // With the picture focused, Ctrl+X zooms out by one step.
    QTest::keyClick(image, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(window.View().State().geometry.fontSize, size - 1);
    // Ctrl+= is sent to the comment box and still zooms back in, unlike Ctrl+X.
    QTest::keyClick(comment, Qt::Key_Equal, Qt::ControlModifier);
    EXPECT_EQ(window.View().State().geometry.fontSize, size);
    EXPECT_TRUE(messages_.Boxes().empty()) << messages_.LastText();
}

TEST_F(MainWindowTest, APressOnThePalaceRingSelectsAndClearsASectorAndOneOutsideDrags) {
    MainWindow& window = Open();
    EnterBirth();
    Cast();
    const DiskGeometry& g = window.View().State().geometry;
    auto* image = Find<ImageWidget>("Img");
    // A quarter of the disk's radius to the right of the centre lands on the palace ring.
    const QPoint ring = OnPicture({g.centreX + g.diskRadius / 4, g.centreY});
    const QImage unselected = ChartImage();
    QTest::mouseClick(image, Qt::LeftButton, {}, ring);
    const int sector = window.View().State().selectedSector;
    EXPECT_GE(sector, 0);
    EXPECT_NE(ChartImage(), unselected);
    // A second press on the same sector clears the selection to -1.
    QTest::mouseClick(image, Qt::LeftButton, {}, ring);
    EXPECT_EQ(window.View().State().selectedSector, -1);

    // A star label: its aspects come into the caption and the picture changes.
    const QImage before = ChartImage();
    Find<QComboBox>("CboXing")->setCurrentIndex(0);
    Click("BtoXiangWei");
    EXPECT_NE(ChartImage(), before);

    // This point is 5 pixels inside the picture's bottom-right corner, outside the disk.
    const QPoint outside = OnPicture({g.imageWidth - 5, g.imageHeight - 5});
    const QPoint start = image->pos();
    QTest::mousePress(image, Qt::LeftButton, {}, outside);
    // The move event is built by hand so that it carries the held left button. The picture must
    // then follow the pointer by the same 40 × 30 pixels.
    QMouseEvent move(QEvent::MouseMove, QPointF(outside - QPoint(40, 30)),
                     image->mapToGlobal(QPointF(outside - QPoint(40, 30))), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(image, &move);
    QTest::mouseRelease(image, Qt::LeftButton, {}, outside - QPoint(40, 30));
    EXPECT_EQ(image->pos(), start - QPoint(40, 30));
}

TEST_F(MainWindowTest, TheChartFillsItsPageAtEveryPageSizeAndPixelRatio) {
    MainWindow& window = Open();
    EnterBirth();
    Cast();
    const DiskGeometry& g = window.View().State().geometry;
    for (const QSize size : {QSize(900, 640), QSize(1500, 1100)}) {
        window.resize(size);
        QApplication::processEvents();
        const QSize room = Page().Scroll().Room();
        for (const double ratio : {1.0, 2.0}) {
            Page().RenderChart(ratio);
            const QImage image = ChartImage();
            // For each window size and pixel ratio, the rendered image fills room × ratio exactly
            // on one axis and stays within it on the other. The geometry's proportions are kept to
            // within 0.01.
            const QSize pixels = room * ratio;
            EXPECT_EQ(image.devicePixelRatio(), ratio);
            EXPECT_TRUE(image.width() == pixels.width() || image.height() == pixels.height())
                << size.width() << " " << ratio << ": " << image.width() << "×" << image.height()
                << " in " << pixels.width() << "×" << pixels.height();
            EXPECT_LE(image.width(), pixels.width());
            EXPECT_LE(image.height(), pixels.height());
            EXPECT_NEAR(image.width() / static_cast<double>(image.height()),
                        g.imageWidth / static_cast<double>(g.imageHeight), 0.01);
        }
        const QRect visible(QPoint(), Find<QScrollArea>("ScrPic")->viewport()->size());
        // The shown picture lies wholly inside the viewport.
        EXPECT_TRUE(visible.contains(Find<ImageWidget>("Img")->geometry())) << size.width();
    }
}

TEST_F(MainWindowTest, APressHitsTheSamePalaceAtEveryScale) {
    MainWindow& window = Open();
    EnterBirth();
    Cast();
    const DiskGeometry& g = window.View().State().geometry;
    const QPoint ring(g.centreX + g.diskRadius / 4, g.centreY);
    // At the chart's own pixels, as the picture was drawn before it fitted the page.
    window.View().ClickRoundChart(ring.x(), ring.y());
    const int expected = window.View().State().selectedSector;
    window.View().ClickRoundChart(ring.x(), ring.y());
    ASSERT_GE(expected, 0);
    for (const QSize size : {QSize(700, 500), QSize(1500, 1100)}) {
        window.resize(size);
        QApplication::processEvents();
        // Each size must give a scale other than 1, so the mapping is really tested.
        EXPECT_NE(Page().ChartScale(), 1.0);
        QTest::mouseClick(Find<ImageWidget>("Img"), Qt::LeftButton, {}, OnPicture(ring));
        EXPECT_EQ(window.View().State().selectedSector, expected) << size.width();
        // Clears the selection before the next size.
        QTest::mouseClick(Find<ImageWidget>("Img"), Qt::LeftButton, {}, OnPicture(ring));
    }
}

TEST_F(MainWindowTest, ClosingWhileMaximisedKeepsTheNormalGeometry) {
    // State 0 is written and the window is then maximised, so the state saved on closing must
    // change to 2 while the normal geometry is kept.
    WriteSettings("dat/tavrelinit.ini",
                  "[winpos]\r\nleft=20\r\ntop=30\r\nwidth=900\r\nheight=700\r\nstate=0\r\n");
    MainWindow& window = Open();
    window.showMaximized();
    QApplication::processEvents();
    messages_.Answer({true});
    EXPECT_TRUE(window.close());
    const IniFile file(folder_.File("dat/tavrelinit.ini"));
    EXPECT_EQ(file.ReadInteger("winpos", "state", -1), 2);
    EXPECT_EQ(file.ReadInteger("winpos", "left", -1), 20);
    EXPECT_EQ(file.ReadInteger("winpos", "top", -1), 30);
    EXPECT_EQ(file.ReadInteger("winpos", "width", -1), 900);
    EXPECT_EQ(file.ReadInteger("winpos", "height", -1), 700);
    // The place on show is written on closing as well.
    EXPECT_EQ(file.ReadString("address", "name", ""), "未知地");
    EXPECT_EQ(file.ReadInteger("address", "iProv", -1), 34);
}

TEST_F(MainWindowTest, CloseAsksAndNoKeepsTheWindowOpen) {
    MainWindow& window = Open();
    messages_.Answer({false});
    EXPECT_FALSE(window.close());
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(messages_.Boxes(),
              (std::vector<Box>{{"关闭", "确定要关闭软件吗？", MessageIcon::kQuestion, true}}));
    // A refused close writes no window position.
    EXPECT_FALSE(IniFile(folder_.File("dat/tavrelinit.ini")).SectionExists("winpos"));
}

TEST_F(MainWindowTest, StoredTreeAndCommentSizesHaveTheirMinimums) {
    WriteSettings("dat/tavrelinit.ini",
                  "[winpos]\r\nwidth=1000\r\nheight=800\r\ntreewid=10\r\npinghei=5\r\n");
    MainWindow& window = Open();
    EXPECT_EQ(Find<QTreeView>("Tree")->width(), 30);
    EXPECT_EQ(Find<QTextEdit>("RedtPingYu")->height(), 20);
    messages_.Answer({true});
    window.close();
    const IniFile file(folder_.File("dat/tavrelinit.ini"));
    EXPECT_EQ(file.ReadInteger("winpos", "treewid", -1), 30);
    EXPECT_EQ(file.ReadInteger("winpos", "pinghei", -1), 20);
}

TEST_F(MainWindowTest, CoordinatesAreReadOrRefusedWithTheirMessage) {
    struct Case {
        const char* longitude;
        const char* latitude;
        std::string_view message;  // empty: read
    };
    Open();
    EnterBirth();
    // The cases run in order. The first succeeds and sets a longitude of 117 + 48/60 = 117.8. The
    // two refused cases must then leave 117.8 unchanged, so the order matters.
    for (const Case& c :
         {Case{"117:48", "25:42", ""}, Case{"180:0", "25:42", kCoordinateRangeMessage},
          Case{"abc", "25:42", kCoordinateFormatHint}}) {
        messages_.Clear();
        Type("ledtjing", QString::fromLatin1(c.longitude));
        Type("ledtwei", QString::fromLatin1(c.latitude));
        Cast();
        if (c.message.empty()) {
            EXPECT_TRUE(messages_.Boxes().empty()) << messages_.LastText();
            EXPECT_NEAR(window_->CurrentRecord().request.longitude, 117.8, 1e-4);
            EXPECT_NEAR(window_->CurrentRecord().request.latitude, 25.7, 1e-4);
        } else {
            EXPECT_EQ(messages_.Boxes(), (std::vector<Box>{{"格式错误", std::string(c.message),
                                                            MessageIcon::kError, false}}))
                << c.longitude;
            EXPECT_NEAR(window_->CurrentRecord().request.longitude, 117.8, 1e-4);
        }
    }
}

// 新建 clears the pages, the warning about a birth near a boundary and the whole entry: the panel
// shows a new person as the program starts it, only the place stays.
TEST_F(MainWindowTest, NewCaseClearsThePagesTheWarningAndTheEntryAfterItsQuestion) {
    MainWindow& window = Open();
    EnterBirth();
    // 11:00: the hour pillar changes at the birth.
    Find<QComboBox>("cbos")->setCurrentIndex(11);
    Find<QComboBox>("cbomin")->setCurrentIndex(0);
    Click("Rdonv");
    Type("EdtName", QStringLiteral("王五"));
    Cast();
    auto* warning = Find<QLabel>("LblBoundaries");
    ASSERT_TRUE(warning->isVisibleTo(&window));
    // The first 新建 is answered No and changes nothing. The second one, answered Yes, clears the
    // chart.
    messages_.Answer({false});
    Click("BtoNew");
    EXPECT_TRUE(window.ChartValid());
    EXPECT_TRUE(warning->isVisibleTo(&window));
    Click("BtoNew");
    EXPECT_EQ(messages_.Boxes().back().text, "确定要开始建立一个新案例吗?这将清除现有评语！");
    EXPECT_FALSE(window.ChartValid());
    EXPECT_TRUE(Find<QTextEdit>("RedtDuan")->toPlainText().isEmpty());
    EXPECT_EQ(InkedPixels(ChartImage()), 0);
    EXPECT_FALSE(warning->isVisibleTo(&window));
    EXPECT_EQ(Find<QLineEdit>("EdtName")->text().toStdString(), "某人");
    // The entry returns to the program's starting defaults, but the longitude typed by EnterBirth
    // stays because the place is kept.
    EXPECT_TRUE(Find<QRadioButton>("Rdona")->isChecked());
    EXPECT_EQ(Find<QLineEdit>("EdtYear")->text().toInt(), LocalClockNow().year);
    EXPECT_EQ(Find<QLineEdit>("ledtjing")->text().toStdString(), "120:10");
}

TEST_F(MainWindowTest, KindButtonsShowTheirChartAndThePickerHooksFire) {
    MainWindow& window = Open();
    QSignalSpy closePicker(&window, &MainWindow::CloseAnnualPicker);
    QSignalSpy openPicker(&window, &MainWindow::AnnualPickerRequested);
    EnterBirth();
    Cast();
    // The picker's close hook fires once on the cast.
    EXPECT_EQ(closePicker.count(), 1);
    // The test starts from the third tab to see the kind button bring back the chart page at index
    // 0.
    Find<QTabWidget>("PageMain")->setCurrentIndex(2);
    const QImage natal = ChartImage();
    Click("Button2");
    EXPECT_EQ(window.View().State().chartKind, 1);
    EXPECT_EQ(Find<QTabWidget>("PageMain")->currentIndex(), 0);
    EXPECT_NE(ChartImage(), natal);
    Click("RdoPanStyleSquare");
    // The style is stored for the kind on show, here index 1.
    EXPECT_EQ(window.View().State().viewStyle[1], 1);
    Click("BtnXian");
    EXPECT_EQ(openPicker.count(), 1);
    EXPECT_TRUE(messages_.Boxes().empty()) << messages_.LastText();
}

TEST_F(MainWindowTest, HintsShowOverThePalaceRingOfTheRoundViewOnly) {
    MainWindow& window = Open();
    auto* image = Find<ImageWidget>("Img");
    const auto hintAt = [&](QPoint point) {
        QMouseEvent move(QEvent::MouseMove, QPointF(point), image->mapToGlobal(QPointF(point)),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(image, &move);
        return image->toolTip().toStdString();
    };
    const DiskGeometry& g0 = window.View().State().geometry;
    // Before any cast, no hint is given even at the ring's position.
    EXPECT_EQ(hintAt(OnPicture({g0.centreX + g0.diskRadius / 4, g0.centreY})), "");
    EnterBirth();
    Cast();
    const DiskGeometry& g = window.View().State().geometry;
    const QPoint ring = OnPicture({g.centreX + g.diskRadius / 4, g.centreY});
    // A hint is given at a quarter of the radius, on the ring, but none at half the radius.
    EXPECT_TRUE(hintAt(ring).starts_with("代表")) << hintAt(ring);
    EXPECT_EQ(hintAt(OnPicture({g.centreX + g.diskRadius / 2, g.centreY})), "");
    Click("RdoPanStyleSquare");
    EXPECT_EQ(hintAt(ring), "");
}

TEST_F(MainWindowTest, TheImageMenusCopyAndSaveThePictures) {
    MainWindow& window = Open();
    auto* chartPage = Find<ChartPage>("ChartPage");
    auto* sheetPage = Find<SheetPage>("Scr_BaZi");
    EXPECT_NE(Find<QMenu>("PopZhangX")->findChild<QAction*>(QStringLiteral("MenuItem3")), nullptr);
    EXPECT_NE(Find<QMenu>("PopBaZiPan")->findChild<QAction*>(QStringLiteral("MenuItem34")),
              nullptr);
    const std::string chosen = folder_.File("chart");
    // Before any cast, saving is refused with the notice.
    EXPECT_FALSE(chartPage->Commands().SaveAs(chosen, 1));
    EXPECT_EQ(messages_.Boxes(), std::vector<Box>{Notice(kNoCorrectChart)});

    EnterBirth();
    Cast();
    messages_.Clear();
    QApplication::clipboard()->clear();
    chartPage->Commands().Copy();
    // The clipboard gets the chart at its own geometry size, not at the size fitted to the page.
    EXPECT_EQ(QApplication::clipboard()->image().size(),
              QSize(window.View().State().geometry.imageWidth,
                    window.View().State().geometry.imageHeight));

    ASSERT_TRUE(chartPage->Commands().SaveAs(chosen, 1));
    // Format 1 adds ".jpg" to the chosen name.
    EXPECT_EQ(QImage(QString::fromStdString(chosen + ".jpg")).width(),
              window.View().State().geometry.imageWidth);
    ASSERT_TRUE(sheetPage->Commands().SaveAs(chosen + ".png", 2));
    // Format 2 adds ".png" even to a name that already ends in it, giving ".png.png".
    EXPECT_EQ(QImage(QString::fromStdString(chosen + ".png.png")).size(), QSize(620, 850));
    EXPECT_EQ(messages_.Boxes(),
              (std::vector<Box>{{"提示", "已保存！", MessageIcon::kInformation, false},
                                {"提示", "已保存！", MessageIcon::kInformation, false}}));

    // A file the dialog did not ask about is replaced only after a Yes.
    messages_.Clear();
    messages_.Answer({false});
    // The same name now exists, so saving asks a question first; the No answer makes SaveAs return
    // false.
    EXPECT_FALSE(chartPage->Commands().SaveAs(chosen, 1));
    ASSERT_EQ(messages_.Boxes().size(), 1u);
    EXPECT_TRUE(messages_.Boxes()[0].question);

    // The menu item asks for the file through the dialog seam, as every other command does.
    ScriptedDialogs dialogs;
    // The scripted save choice gives a path and filter 0, and the test expects a ".bmp" file at
    // that path.
    dialogs.saveChoice = FileChoice{QString::fromStdString(folder_.File("from-menu")), 0};
    for (QAction* item : Find<QMenu>("PopZhangX")->actions()) {
        if (item->text() == QStringLiteral("另存为...")) item->trigger();
    }
    EXPECT_EQ(dialogs.shownSaveTitle, QStringLiteral("另存为Bmp图片"));
    EXPECT_TRUE(std::filesystem::exists(folder_.File("from-menu.bmp")));
}

TEST_F(MainWindowTest, APrintedPictureFillsThePageAtItsProportions) {
    MainWindow& window = Open();
    EnterBirth();
    Cast();
    const DiskGeometry& g = window.View().State().geometry;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(folder_.File("print.pdf")));
    const ImageDrawing drawing{g.imageWidth, g.imageHeight, [&](Canvas& canvas) {
                                   // The drawing works on a copy of the view's state.
                                   ChartDrawState state = window.View().State();
                                   DrawChartPicture(canvas, window.Chart(), state);
                               }};
    ASSERT_TRUE(PrintDrawing(printer, drawing));
    // A written PDF is expected to exceed 10000 bytes.
    EXPECT_GT(std::filesystem::file_size(folder_.File("print.pdf")), 10000u);
}

TEST_F(MainWindowTest, PrintingAsksForThePrinterThroughTheDialogSeam) {
    Open();
    EnterBirth();
    Cast();
    ScriptedDialogs dialogs;
    // A Yes is queued in case printing asks a question before the dialog.
    messages_.Answer({true});
    CloseStrayDialogSoon();
    Find<ChartPage>("ChartPage")->Commands().Print();
    // The print dialog is asked for through the seam exactly once.
    EXPECT_EQ(dialogs.printDialogs, 1);
}

TEST(MainWindow, OpensWithItsTitleAndClosesCleanly) {
    QtApplication();
    const testing::TempFolder folder;
    RecordedMessages messages;
    auto* window = new MainWindow({folder.Path().string(), DataRootMode::kOverride});
    // WA_DeleteOnClose lets close() delete the window. The processEvents that follows runs that
    // deferred deletion.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    QApplication::processEvents();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle().toStdString(), "Tavrel 3.5");
    // No answer is scripted, and the close is still accepted.
    EXPECT_TRUE(window->close());
    QApplication::processEvents();
}

TEST(Fonts, SongFaceResolvesToAnInstalledCjkSerif) {
    QtApplication();
    const QFontInfo info(QFont(QString::fromUtf8("宋体"), 12));
    EXPECT_EQ(info.family().toStdString(), kSongFace);
    // The application's default font resolves to the same family.
    EXPECT_EQ(QFontInfo(QApplication::font()).family().toStdString(), kSongFace);
}

}  // namespace
}  // namespace tavrel

namespace tavrel {
namespace {

// A Beijing place brings the zone with China's history; the note under the zone list says how
// the clock is read as the fields change, a repeated hour is asked about, the answer is kept
// with the chart, and what changes near the birth shows above it.
TEST_F(MainWindowTest, APlacesZoneReadsTheClockWithItsHistoryAndSaysSo) {
    MainWindow& window = Open();
    auto* zone = Find<QComboBox>("Cboshiqu");
    auto* note = Find<QLabel>("LblZoneNote");
    // The note shows UTC+8 before any place is chosen.
    EXPECT_EQ(note->text().toStdString(), "UTC+8");
    auto* province = Find<QComboBox>("CboProv");
    // Index 1 picks Beijing, which brings the Asia/Shanghai zone.
    province->setCurrentIndex(1);  // 北京市
    emit province->activated(1);
    EXPECT_EQ(zone->currentText().toStdString(), "Asia/Shanghai");

    Type("EdtYear", QStringLiteral("1988"));
    Find<QComboBox>("cbom")->setCurrentIndex(5);
    Find<QComboBox>("cbod")->setCurrentIndex(19);
    Find<QComboBox>("cbos")->setCurrentIndex(11);
    Find<QComboBox>("cbomin")->setCurrentIndex(55);
    // Month index 5 and day index 19 give the 20th day of the 6th month, at 11:55. That reading
    // falls in daylight saving, so the note shows UTC+9.
    EXPECT_EQ(note->text().toStdString(), "UTC+9 夏令时");
    EXPECT_EQ(note->toolTip().toStdString(), "夏令时，已减1小时（Asia/Shanghai）");
    Cast();
    EXPECT_TRUE(messages_.Boxes().empty()) << messages_.LastText();
    ASSERT_TRUE(window.ChartValid());
    EXPECT_EQ(window.CurrentRecord().request.tz, "Asia/Shanghai");
    // One hour is taken off for daylight saving: 11:55 becomes 10:55 for the pillars.
    EXPECT_EQ(window.Chart().Time().pillarTime, (TDateRec{1988, 6, 20, 10, 55}));
    auto* warning = Find<QLabel>("LblBoundaries");
    EXPECT_TRUE(warning->isVisible());
    // 10:55 is five minutes before the 11:00 change of the hour pillar, hence the warning's
    // "出生后5分钟".
    EXPECT_TRUE(warning->text().startsWith(QStringLiteral("出生前后15分钟内：时柱：出生后5分钟")))
        << warning->text().toStdString();
    EXPECT_TRUE(Find<QTextEdit>("RedtDuan")
                    ->toPlainText()
                    .startsWith(QStringLiteral("出生时区：夏令时，已减1小时（Asia/Shanghai）")));

    // 1:30 on 11 September 1988 happened twice: No is the second, on standard time.
    Find<QComboBox>("cbom")->setCurrentIndex(8);
    Find<QComboBox>("cbod")->setCurrentIndex(10);
    Find<QComboBox>("cbos")->setCurrentIndex(1);
    Find<QComboBox>("cbomin")->setCurrentIndex(30);
    EXPECT_EQ(note->text().toStdString(), "此时刻出现两次");
    // Answering No to the repeated-hour question picks the second occurrence, on standard time.
    messages_.Answer({false});
    Cast();
    ASSERT_EQ(messages_.Boxes().size(), 1u);
    EXPECT_EQ(messages_.Boxes()[0].title, "出生时间出现两次");
    EXPECT_TRUE(QString::fromStdString(messages_.Boxes()[0].text)
                    .startsWith(QStringLiteral("这个时刻出现了两次")));
    EXPECT_EQ(window.CurrentRecord().request.repeatedHour, RepeatedHour::kStandard);
    EXPECT_EQ(window.Chart().Time().beijingTime, (TDateRec{1988, 9, 11, 1, 30}));
    EXPECT_EQ(note->text().toStdString(), "UTC+8");
    // The kept answer holds for the same reading, so the box count stays at one.
    Cast();  // the choice holds for the same reading
    EXPECT_EQ(messages_.Boxes().size(), 1u);

    // A skipped reading is refused with the change named; the chart on show stays.
    Find<QComboBox>("cbom")->setCurrentIndex(3);
    Find<QComboBox>("cbod")->setCurrentIndex(16);
    Find<QComboBox>("cbos")->setCurrentIndex(2);
    EXPECT_EQ(note->text().toStdString(), "此时刻不存在");
    Cast();
    EXPECT_TRUE(QString::fromStdString(messages_.LastText())
                    .startsWith(QStringLiteral("这个时刻不存在：1988年4月17日2:00")));
    // The refused cast leaves the record at the 9th month of the previous chart.
    EXPECT_EQ(window.CurrentRecord().request.month, 9);
}

}  // namespace
}  // namespace tavrel
