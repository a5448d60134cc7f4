/*
 * Tests drive the tool windows through a real main window opened on a scratch copy of the shipped
 * data folder, finding controls by object name and working them as a user would. Most tests open a
 * tool through the main window's menu actions, then check the controls, the message boxes captured
 * by RecordedMessages, the settings file on disk or the chart the main window casts. The aspect
 * tests instead build AspectSettingsDialog directly over an IniFile and a default MUiFont. Answers
 * to questions asked through message boxes are queued on RecordedMessages with Answer before the
 * action that asks them.
 */
#include "tools/tool_windows.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "chart/xiang_settings.h"
#include "main/cast_entry.h"
#include "main/input_panel.h"
#include "main/main_window.h"
#include "platform/ini_file.h"
#include "presentation/chart_picture.h"
#include "presentation/recording_canvas.h"
#include "qt/ui_font.h"
#include "support/qt_application.h"
#include "support/recorded_messages.h"
#include "support/shipped_data_folder.h"
#include "tools/chart_settings_dialog.h"
#include "tools/perpetual_calendar_window.h"
#include "tools/pillar_search_window.h"
#include "tools/xiang_angle_window.h"
#include "tools/xiang_settings_dialog.h"

namespace tavrel {
namespace {

using testing::QtApplication;
using testing::RecordedMessages;
using testing::ShippedDataFolder;

// Reads the whole file as raw bytes so a settings file can be compared byte for byte before and
// after a dialog runs; a file that cannot be opened yields an empty string.
std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// A main window on a scratch data folder; it connects its tool windows itself.
class ToolWindowsTest : public ::testing::Test {
  protected:
    // QtApplication() has to run before any widget is built. Showing the window and processing
    // events lets it finish its first layout and any queued startup work before a test touches it.
    // The window is given the scratch folder's root with kOverride.
    ToolWindowsTest() {
        QtApplication();
        window_ = new MainWindow({folder_.Root(), DataRootMode::kOverride});
        window_->show();
        QApplication::processEvents();
    }
    // A yes answer is queued before closing so that any question the window asks while closing
    // gets an answer instead of holding up teardown.
    ~ToolWindowsTest() override {
        messages_.Answer({true});
        window_->close();
        delete window_;
    }

    // Uses EXPECT rather than ASSERT because gtest's ASSERT macros cannot be used in a function
    // that returns a value. A failure reports the object name, and null is still returned to the
    // caller.
    template <typename T>
    T* Find(QWidget* parent, const char* name) {
        T* widget = parent->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    void Click(QWidget* parent, const char* button) {
        QTest::mouseClick(Find<QAbstractButton>(parent, button), Qt::LeftButton);
    }
    // A list changed as by the user.
    void Choose(QWidget* parent, const char* list, int index) {
        QComboBox* box = Find<QComboBox>(parent, list);
        box->setCurrentIndex(index);
        // setCurrentIndex alone never emits activated, which Qt emits only for user interaction,
        // so it is emitted by hand to reach the handlers connected to that signal.
        emit box->activated(index);
    }
    QString Text(QWidget* parent, const char* name) {
        return Find<QLineEdit>(parent, name)->text();
    }
    std::string SettingsFile() const { return folder_.File("dat/set.ini"); }

    PerpetualCalendarWindow* OpenCalendar() {
        window_->Menus().calendar->trigger();
        return window_->findChild<PerpetualCalendarWindow*>(QStringLiteral("FrmWnl"));
    }
    // The calendar on a moment typed into its controls.
    void ShowMoment(PerpetualCalendarWindow* calendar, const char* year, int month, int day,
                    int hour = 12, int minute = 0) {
        // Month and day are one-based here and map to zero-based list positions, while the hour
        // list starts at hour 0, so the hour is its own index. The minute goes last and through
        // Choose, so its activated signal fires only after the other controls hold the whole
        // moment.
        Find<QLineEdit>(calendar, "EdtYear")->setText(QString::fromLatin1(year));
        Find<QComboBox>(calendar, "CboM")->setCurrentIndex(month - 1);
        Find<QComboBox>(calendar, "CboD")->setCurrentIndex(day - 1);
        Find<QComboBox>(calendar, "CboH")->setCurrentIndex(hour);
        Choose(calendar, "CboMinute", minute);
    }

    PillarSearchDialog* OpenSearch() {
        window_->Menus().pillarSearch->trigger();
        return window_->findChild<PillarSearchDialog*>(QStringLiteral("FrmFanTui"));
    }
    ChartSettingsDialog* OpenSettings() {
        window_->Menus().chartSettings->trigger();
        return window_->findChild<ChartSettingsDialog*>(QStringLiteral("FrmSetcan"));
    }

    ShippedDataFolder folder_;
    RecordedMessages messages_;
    MainWindow* window_ = nullptr;
};

using Box = RecordedMessages::Box;

// Checks only the most recent box. ASSERT here returns from this helper, not from the test, but it
// keeps back() from being called on an empty list.
void ExpectBox(const RecordedMessages& messages, std::string_view title, std::string_view text,
               MessageIcon icon) {
    ASSERT_FALSE(messages.Boxes().empty());
    const Box& box = messages.Boxes().back();
    EXPECT_EQ(box.title, title);
    EXPECT_EQ(box.text, text);
    EXPECT_EQ(box.icon, icon);
}

// Stepping back one month from January of year 1 has to skip year 0. The display goes to -1
// December, while View().chosen.year reads 0, so the shown year and the stored year differ below
// year 1. Stepping forward again returns to year 1 January without any message box.
TEST_F(ToolWindowsTest, CalendarStepsOverTheMissingYearZero) {
    PerpetualCalendarWindow* calendar = OpenCalendar();
    ASSERT_NE(calendar, nullptr);
    EXPECT_TRUE(calendar->isVisible());
    ShowMoment(calendar, "1", 1, 20);
    Click(calendar, "BitBtn2");
    EXPECT_EQ(Text(calendar, "EdtYear"), "-1");
    EXPECT_EQ(Find<QComboBox>(calendar, "CboM")->currentIndex(), 11);
    EXPECT_EQ(Find<QComboBox>(calendar, "CboD")->currentIndex(), 0);
    EXPECT_EQ(Find<QLabel>(calendar, "LabShow")->text().toStdString(), "-1年12月");
    EXPECT_EQ(calendar->View().chosen.year, 0);
    Click(calendar, "BitBtn1");
    EXPECT_EQ(Text(calendar, "EdtYear"), "1");
    EXPECT_EQ(Find<QLabel>(calendar, "LabShow")->text().toStdString(), "1年1月");
    EXPECT_TRUE(messages_.Boxes().empty()) << messages_.LastText();
}

// Moving from 31 January to April, which has 30 days, is refused with an information box. The
// picture and the month label keep showing January.
TEST_F(ToolWindowsTest, CalendarKeepsThePictureOfAMissingDay) {
    PerpetualCalendarWindow* calendar = OpenCalendar();
    ShowMoment(calendar, "2024", 1, 31);
    const QImage before = calendar->Image();
    Choose(calendar, "CboM", 3);  // April has 30 days
    ExpectBox(messages_, kMissingDayCaption, kMissingDayMessage, MessageIcon::kInformation);
    EXPECT_EQ(calendar->Image(), before);
    EXPECT_EQ(Find<QLabel>(calendar, "LabShow")->text().toStdString(), "2024年1月");

    messages_.Clear();
    // Return in the year field submits the typed year, and 0 is refused with its own reason.
    Find<QLineEdit>(calendar, "EdtYear")->setText(QStringLiteral("0"));
    QTest::keyClick(Find<QLineEdit>(calendar, "EdtYear"), Qt::Key_Return);
    ExpectBox(messages_, kEnteredYearCaption, kEnteredYearMessage, MessageIcon::kError);
    // Year 0 is refused for being year 0, and the message says so.
    EXPECT_NE(messages_.LastText().find("没有公元0年"), std::string::npos);
    messages_.Clear();
    // The year field still reads 0, so the next list change is refused on the calendar's year
    // range instead.
    Choose(calendar, "CboD", 0);
    ExpectBox(messages_, kYearRangeCaption, kCalendarYearRangeMessage, MessageIcon::kError);
}

// October 1582 has 21 days, because the days after 4 October are numbered from 15, so the fifth
// cell is the 15th.
TEST_F(ToolWindowsTest, CalendarClicksSelectDaysAndLateHoursMoveThePillars) {
    PerpetualCalendarWindow* calendar = OpenCalendar();
    ShowMoment(calendar, "1582", 10, 1);
    // The fifth day cell of October 1582 is 15 October.
    const int cw = calendar->ImageSize().width / 7;
    const int rh = calendar->ImageSize().height / 7;
    // The picture is a 7 × 7 grid whose first row is skipped as a heading row, and day cells start
    // at firstColumn. If firstColumn were 5, the fifth day (offset 4) would be at column (5 + 4) %
    // 7 = 2 and row 1 + 9 / 7 = 2. The click goes to the centre of that cell.
    const int column = (calendar->View().firstColumn + 4) % 7;
    const int row = 1 + (calendar->View().firstColumn + 4) / 7;
    QTest::mouseClick(Find<QLabel>(calendar, "Img"), Qt::LeftButton, {},
                      QPoint(column * cw + cw / 2, row * rh + rh / 2));
    EXPECT_EQ(Find<QComboBox>(calendar, "CboD")->currentText().toStdString(), "15日");
    EXPECT_EQ(calendar->View().dayCount, 21);

    // 22:59 and 23:30 on the same date straddle 23:00. The first line of the pillar text stays the
    // same, the third line changes, and the last line names the 子 hour.
    ShowMoment(calendar, "2024", 1, 10, 22, 59);
    const QStringList before =
        Find<QPlainTextEdit>(calendar, "MeoGanZhi")->toPlainText().split('\n');
    ShowMoment(calendar, "2024", 1, 10, 23, 30);
    const QStringList after =
        Find<QPlainTextEdit>(calendar, "MeoGanZhi")->toPlainText().split('\n');
    ASSERT_EQ(after.size(), 4);
    EXPECT_EQ(after[0], before[0]);
    EXPECT_NE(after[2], before[2]);
    EXPECT_TRUE(after[3].endsWith(QStringLiteral("子时")));
    EXPECT_TRUE(messages_.Boxes().empty()) << messages_.LastText();
}

TEST_F(ToolWindowsTest, CalendarCastsTheChosenMomentAndIsMadeAgainAfterClosing) {
    // The calendar's moment is a solar one, whatever calendar the panel held.
    InputPanel& panel = window_->Panel();
    Find<QRadioButton>(&panel, "Rdonl")->setChecked(true);
    Find<QCheckBox>(&panel, "Chkrun")->setChecked(true);
    PerpetualCalendarWindow* calendar = OpenCalendar();
    ShowMoment(calendar, "2024", 1, 10, 9, 30);
    // 排盘 casts the chosen moment into the main window, hides the calendar and copies the moment
    // into the panel.
    Click(calendar, "BtnPai");
    EXPECT_FALSE(calendar->isVisible());
    EXPECT_TRUE(messages_.Boxes().empty()) << messages_.LastText();
    ASSERT_TRUE(window_->ChartValid());
    const TChartRequest& cast = window_->CurrentRecord().request;
    EXPECT_EQ(std::tuple(cast.year, cast.month, cast.day, cast.hour, cast.minute),
              std::tuple(2024, 1, 10, 9, 30));
    EXPECT_EQ(std::tuple(cast.isLunar, cast.isLeapMonth), std::tuple(0, 0));
    EXPECT_TRUE(Find<QRadioButton>(&panel, "Rdogl")->isChecked());
    EXPECT_FALSE(Find<QCheckBox>(&panel, "Chkrun")->isChecked());
    EXPECT_EQ(Text(&panel, "EdtYear").toStdString(), "2024");
    // Hidden by 排盘 it stays; closed it is made anew.
    EXPECT_EQ(OpenCalendar(), calendar);
    calendar->close();
    // Runs the deletions posted when the calendar closed, so the next open has to build a new
    // calendar window.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    PerpetualCalendarWindow* again = OpenCalendar();
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->isVisible());
}

TEST_F(ToolWindowsTest, ReverseSearchPresetsFindsAndRefuses) {
    // A fresh search presets 癸 stems and 亥 branches, and the cast button stays disabled until a
    // search has found something.
    PillarSearchDialog* search = OpenSearch();
    ASSERT_NE(search, nullptr);
    EXPECT_TRUE(search->isVisible());
    for (const char* list : {"cbotian0", "cbotian2"}) {
        EXPECT_EQ(Find<QComboBox>(search, list)->currentText().toStdString(), "癸");
    }
    for (const char* list : {"cbodi0", "cbodi1", "cbodi2", "cbodi3"}) {
        EXPECT_EQ(Find<QComboBox>(search, list)->currentText().toStdString(), "亥");
    }
    EXPECT_FALSE(Find<QPushButton>(search, "Btnpai")->isEnabled());

    // 甲丑 is no year pillar.
    Find<QComboBox>(search, "cbotian0")->setCurrentIndex(0);
    Find<QComboBox>(search, "cbodi0")->setCurrentIndex(1);
    Click(search, "Btncha");
    ExpectBox(messages_, kInvalidPillarCaption, "不存在这个年柱！", MessageIcon::kError);
    EXPECT_TRUE(Find<QPlainTextEdit>(search, "Memo1")->toPlainText().isEmpty());

    // The pillars of 1984-03-01 10:00, a 甲子 year: found from 1950.
    MonthModel model;
    MonthView view;
    // The expected pillars are computed by MonthModel and turned into list positions by
    // PresetChoice, so no indices are written into the test by hand.
    ASSERT_TRUE(model.ShowMonth({1984, 3, 1, 10, 0}, view));
    const PillarChoice choice = PresetChoice(
        {static_cast<std::uint8_t>(view.pillars[0]), static_cast<std::uint8_t>(view.pillars[1]),
         static_cast<std::uint8_t>(view.pillars[2]), static_cast<std::uint8_t>(view.pillars[3])});
    Find<QComboBox>(search, "cbotian0")->setCurrentIndex(choice.yearStem);
    Find<QComboBox>(search, "cbodi0")->setCurrentIndex(choice.yearBranch);
    Find<QComboBox>(search, "cbodi1")->setCurrentIndex(choice.monthBranch);
    Find<QComboBox>(search, "cbotian2")->setCurrentIndex(choice.dayStem);
    Find<QComboBox>(search, "cbodi2")->setCurrentIndex(choice.dayBranch);
    Find<QComboBox>(search, "cbodi3")->setCurrentIndex(choice.hourBranch);
    EXPECT_EQ(Find<QComboBox>(search, "cbotian0")->currentText().toStdString(), "甲");
    EXPECT_EQ(Find<QComboBox>(search, "cbodi0")->currentText().toStdString(), "子");
    Click(search, "Btncha");
    // A search from the default start year, 1950 per the comment above, finds exactly the one
    // moment and enables casting it.
    EXPECT_EQ(Find<QPlainTextEdit>(search, "Memo1")->toPlainText().toStdString(),
              "符合四柱：\n1984年 3月 1日 10时 0分\n\n");
    EXPECT_TRUE(Find<QPushButton>(search, "Btnpai")->isEnabled());

    messages_.Clear();
    // A start year of 0 is warned about, but the earlier find is kept, so casting stays enabled.
    Find<QLineEdit>(search, "Edtyear")->setText(QStringLiteral("0"));
    Click(search, "Btncha");
    ExpectBox(messages_, kStartYearCaption, kStartYearMessage, MessageIcon::kWarning);
    EXPECT_TRUE(Find<QPushButton>(search, "Btnpai")->isEnabled());

    // 本命盘 casts the find; the next use presets its pillars.
    messages_.Clear();
    // The female radio button makes the cast record isMale 0, and the next dialog opens with that
    // choice still set.
    Find<QRadioButton>(search, "Rdonv1")->setChecked(true);
    Click(search, "Btnpai");
    QApplication::processEvents();
    EXPECT_TRUE(messages_.Boxes().empty()) << messages_.LastText();
    ASSERT_TRUE(window_->ChartValid());
    const TChartRequest& cast = window_->CurrentRecord().request;
    EXPECT_EQ(std::tuple(cast.year, cast.month, cast.day, cast.hour, cast.minute),
              std::tuple(1984, 3, 1, 10, 0));
    EXPECT_EQ(cast.isMale, 0);
    // Posted deletions are run so that OpenSearch builds a new dialog, which must take its presets
    // from the last cast.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    PillarSearchDialog* next = OpenSearch();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(Find<QComboBox>(next, "cbotian0")->currentText().toStdString(), "甲");
    EXPECT_EQ(Find<QComboBox>(next, "cbodi3")->currentIndex(), choice.hourBranch);
    EXPECT_TRUE(Find<QRadioButton>(next, "Rdonv1")->isChecked());
    next->reject();
}

// Starting from 1400, the search finds a moment and enables casting. Casting it is refused with
// the year error box, and no chart becomes valid. The panel's year is still below 1600, which
// shows the found year was passed to the panel before the refusal.
TEST_F(ToolWindowsTest, ReverseSearchHandsOverYearsBefore1600ToTheCastsRefusal) {
    PillarSearchDialog* search = OpenSearch();
    Find<QComboBox>(search, "cbotian0")->setCurrentIndex(0);  // 甲子 year, 丑 month
    Find<QComboBox>(search, "cbodi0")->setCurrentIndex(0);
    Find<QComboBox>(search, "cbodi1")->setCurrentIndex(1);
    Find<QComboBox>(search, "cbotian2")->setCurrentIndex(0);  // 甲子 day, 亥 hour
    Find<QComboBox>(search, "cbodi2")->setCurrentIndex(0);
    Find<QComboBox>(search, "cbodi3")->setCurrentIndex(11);
    Find<QLineEdit>(search, "Edtyear")->setText(QStringLiteral("1400"));
    Click(search, "Btncha");
    ASSERT_TRUE(Find<QPushButton>(search, "Btnpai")->isEnabled());
    Click(search, "Btnpai");
    QApplication::processEvents();
    ExpectBox(messages_, kYearErrorTitle, kYearErrorMessage, MessageIcon::kWarning);
    EXPECT_FALSE(window_->ChartValid());
    EXPECT_LT(Find<QLineEdit>(&window_->Panel(), "EdtYear")->text().toInt(), 1600);
}

TEST_F(ToolWindowsTest, SettingsDefaultsThenCancelWriteNothing) {
    {
        // Writes a settings file with CRLF line ends. guidao=1 is shown as the second style
        // button, npos=7 as the LedtRangle text, and iFontSizeVar=15 as the size list text.
        std::ofstream(SettingsFile(), std::ios::binary)
            << "[tavrel]\r\nguidao=1\r\nnpos=7\r\n[set]\r\niFontSizeVar=15\r\n";
    }
    const std::string before = ReadBytes(SettingsFile());
    ChartSettingsDialog* dialog = OpenSettings();
    ASSERT_NE(dialog, nullptr);
    const auto* style = Find<QGroupBox>(dialog, "Rdozx_style");
    EXPECT_TRUE(style->findChildren<QRadioButton*>()[1]->isChecked());
    EXPECT_EQ(Text(dialog, "LedtRangle"), "7");
    QComboBox* uiSize = Find<QComboBox>(dialog, "CboUiSize");
    EXPECT_EQ(uiSize->currentText().toStdString(), "15");
    EXPECT_EQ(uiSize->count(), 22);

    // Button2 resets the controls to their defaults without writing anything. BitBtn2 then
    // cancels, and the file must match its earlier bytes exactly.
    Click(dialog, "Button2");
    EXPECT_TRUE(style->findChildren<QRadioButton*>()[0]->isChecked());
    EXPECT_EQ(Text(dialog, "LedtRangle"), "3");
    EXPECT_TRUE(Find<QCheckBox>(dialog, "ChkTilt")->isChecked());
    EXPECT_TRUE(Find<QCheckBox>(dialog, "ChkSiZheng")->isChecked());
    EXPECT_EQ(uiSize->currentIndex(), 10);
    Click(dialog, "BitBtn2");
    EXPECT_EQ(ReadBytes(SettingsFile()), before);
    EXPECT_TRUE(messages_.Boxes().empty());
}

TEST_F(ToolWindowsTest, SettingsFromAMissingFileSaveEveryKeyAndSteerTheNextCast) {
    // With no settings file, the dialog shows its built-in defaults, and saving then writes every
    // key: 21 under tavrel and 2 under set.
    std::filesystem::remove(SettingsFile());
    ChartSettingsDialog* dialog = OpenSettings();
    EXPECT_TRUE(Find<QGroupBox>(dialog, "RdoLayer")->findChildren<QRadioButton*>()[1]->isChecked());
    EXPECT_FALSE(Find<QCheckBox>(dialog, "ChkHide")->isChecked());
    EXPECT_EQ(Find<QComboBox>(dialog, "CboZiShi")->currentIndex(), 0);
    QSpinBox* boundary = Find<QSpinBox>(dialog, "SpnBoundary");
    EXPECT_EQ(boundary->value(), 15);
    boundary->setValue(0);
    // A boundary of 0 is shown as a word instead of a number, and it is saved as 0 in
    // iBoundaryMinutes.
    EXPECT_EQ(boundary->text().toStdString(), "不提醒");
    Find<QGroupBox>(dialog, "Rdozx_style")->findChildren<QRadioButton*>()[1]->setChecked(true);
    Click(dialog, "BitBtn1");
    ExpectBox(messages_, "提示", kSettingsSavedMessage, MessageIcon::kInformation);
    EXPECT_FALSE(dialog->isVisible());

    const IniFile ini(SettingsFile());
    EXPECT_EQ(ini.ReadSection("tavrel").size(), 21u);
    EXPECT_EQ(ini.ReadSection("set").size(), 2u);
    EXPECT_EQ(ini.ReadInteger("tavrel", "guidao", -1), 1);
    EXPECT_EQ(ini.ReadInteger("tavrel", "iTilt", -1), 0);
    EXPECT_EQ(ini.ReadInteger("tavrel", "iBoundaryMinutes", -1), 0);

    messages_.Clear();
    Find<QLineEdit>(&window_->Panel(), "EdtYear")->setText(QStringLiteral("1984"));
    Click(&window_->Panel(), "Btnpai");
    ASSERT_TRUE(window_->ChartValid()) << messages_.LastText();
    // RecordingCanvas keeps the drawing calls rather than pixels, so the test can search for the
    // text that the saved guidao=1 style makes the chart draw.
    RecordingCanvas canvas(window_->View().State().geometry.imageWidth,
                           window_->View().State().geometry.imageHeight);
    ChartDrawState state = window_->View().State();
    DrawChartPicture(canvas, window_->Chart(), state);
    bool drawn = false;
    for (const CanvasCall& call : canvas.Calls()) drawn |= call.text == "星图:赤道制";
    EXPECT_TRUE(drawn);
    // A boundary of 0 turns the boundary warnings off, so the main window's warning label stays
    // hidden after the cast.
    EXPECT_FALSE(Find<QLabel>(window_, "LblBoundaries")->isVisible()) << "warnings turned off";
}

// The aspect dialog on a scratch settings file with the default definitions.
class AspectSettingsTest : public ::testing::Test {
  protected:
    AspectSettingsTest() { QtApplication(); }

    AspectSettingsDialog& Open() {
        // Each call builds a new dialog over the same settings file and font object, replacing any
        // earlier one.
        dialog_ = std::make_unique<AspectSettingsDialog>(ini_, fonts_);
        return *dialog_;
    }
    std::vector<std::string> Items() {
        std::vector<std::string> items;
        auto* list = dialog_->findChild<QComboBox*>(QStringLiteral("CboXiang"));
        for (int i = 0; i < list->count(); ++i) items.push_back(list->itemText(i).toStdString());
        return items;
    }
    // The angle list position is used as the angle in degrees: index 45 is stored as 45 in the
    // definition string. BitBtn1 saves the name and angle.
    void Save(const QString& name, int angle) {
        dialog_->findChild<QLineEdit*>(QStringLiteral("EdtXiang"))->setText(name);
        dialog_->findChild<QComboBox*>(QStringLiteral("CboAngle"))->setCurrentIndex(angle);
        QTest::mouseClick(dialog_->findChild<QPushButton*>(QStringLiteral("BitBtn1")),
                          Qt::LeftButton);
    }

    ShippedDataFolder folder_;
    IniFile ini_{folder_.File("dat/set.ini")};
    RecordedMessages messages_;
    MUiFont fonts_{UiFontSettings{}};
    std::unique_ptr<AspectSettingsDialog> dialog_;
};

TEST_F(AspectSettingsTest, ANewAspectIsSortedInByItsAngle) {
    AspectSettingsDialog& dialog = Open();
    // The eight defaults are listed in angle order, with the 【新增】 entry last for adding a new
    // aspect.
    EXPECT_EQ(Items(), (std::vector<std::string>{"守", "夹", "刑", "辅", "关", "拱", "刑", "对",
                                                 "【新增】"}));
    // A 45° aspect goes after the third definition. It is stored under xiangWei3, the following
    // definitions move one key later, and it becomes the selected entry.
    Save(QStringLiteral("半"), 45);
    EXPECT_TRUE(messages_.Boxes().empty()) << messages_.LastText();
    EXPECT_EQ(Items(), (std::vector<std::string>{"守", "夹", "刑", "半", "辅", "关", "拱", "刑",
                                                 "对", "【新增】"}));
    EXPECT_EQ(dialog.findChild<QComboBox*>(QStringLiteral("CboXiang"))->currentIndex(), 3);
    EXPECT_EQ(ini_.ReadString("xiang", "xiangWei3", ""), "半*45*3*0");
    EXPECT_EQ(ini_.ReadString("xiang", "xiangWei4", ""), "辅*60*3*16711808");
}

TEST_F(AspectSettingsTest, NamesMustBeOneChineseCharacter) {
    Open();
    // A two-character name, a Latin letter and an empty name are each refused with the same
    // information box, and the list keeps its nine entries.
    for (const QString& name : {QStringLiteral("相冲"), QStringLiteral("A"), QStringLiteral("")}) {
        messages_.Clear();
        Save(name, 45);
        ExpectBox(messages_, "提示", kAspectNameMessage, MessageIcon::kInformation);
    }
    EXPECT_EQ(Items().size(), 9u);
}

TEST_F(AspectSettingsTest, ReplacingAsksAndDeletingMovesTheFollowingKeysDown) {
    Open();
    auto* list = dialog_->findChild<QComboBox*>(QStringLiteral("CboXiang"));
    list->setCurrentIndex(1);
    emit list->activated(1);
    // Saving an existing name asks whether to replace it. The queued no answer declines, so
    // nothing is written, not even the defaults the dialog is showing.
    messages_.Answer({false});
    Save(QStringLiteral("夹"), 31);
    ASSERT_EQ(messages_.Boxes().size(), 1u);
    EXPECT_EQ(messages_.Boxes()[0].title, kReplaceAspectTitle);
    EXPECT_EQ(messages_.Boxes()[0].text, "要修改“夹”的相位数据吗？");
    // Declined: the defaults on show are still not the user's file's.
    EXPECT_FALSE(ini_.ValueExists("xiang", "xiangWei0"));

    list->setCurrentIndex(1);
    emit list->activated(1);
    // Button1 deletes the selected definition after asking. The later keys move down one place,
    // the last key is removed, and the selection goes to 【新增】.
    QTest::mouseClick(dialog_->findChild<QPushButton*>(QStringLiteral("Button1")), Qt::LeftButton);
    EXPECT_EQ(messages_.Boxes().back().text, "要删除“夹”的相位数据吗？");
    EXPECT_EQ(ini_.ReadString("xiang", "xiangWei1", ""), "刑*45*3*16744703");
    EXPECT_EQ(ini_.ReadString("xiang", "xiangWei6", ""), "对*180*3*255");
    EXPECT_FALSE(ini_.ValueExists("xiang", "xiangWei7"));
    EXPECT_EQ(Items().back(), "【新增】");
    EXPECT_EQ(list->currentIndex(), list->count() - 1);

    messages_.Clear();
    // Deleting while 【新增】 is selected is refused with an information box.
    QTest::mouseClick(dialog_->findChild<QPushButton*>(QStringLiteral("Button1")), Qt::LeftButton);
    ExpectBox(messages_, "提示", kDeleteNewAspectMessage, MessageIcon::kInformation);
}

TEST_F(AspectSettingsTest, ThirtyDefinitionsOfferNoNewItem) {
    // Filling the file with kMaxAspectDefinitions definitions (30, per the item count checked
    // below) leaves no 【新增】 entry, so a full list cannot grow.
    for (int i = 0; i < kMaxAspectDefinitions; ++i) {
        ASSERT_TRUE(ini_.WriteString("xiang", "xiangWei" + std::to_string(i),
                                     "守*" + std::to_string(i) + "*1*0"));
    }
    Open();
    EXPECT_EQ(Items().size(), 30u);
    EXPECT_EQ(std::ranges::count(Items(), "【新增】"), 0);
}

TEST_F(ToolWindowsTest, AngleViewNeedsAChartAndFollowsTheMouse) {
    // Without a valid chart, the request is answered with a hint box and no angle window is
    // created.
    emit window_->AspectAngleRequested();
    ExpectBox(messages_, "提示", "请先在右边面板输入时间，排一个本命盘。",
              MessageIcon::kInformation);
    EXPECT_EQ(window_->findChild<AspectAngleWindow*>(), nullptr);

    messages_.Clear();
    Find<QLineEdit>(&window_->Panel(), "EdtYear")->setText(QStringLiteral("1984"));
    Click(&window_->Panel(), "Btnpai");
    ASSERT_TRUE(window_->ChartValid()) << messages_.LastText();
    emit window_->AspectAngleRequested();
    auto* angles = window_->findChild<AspectAngleWindow*>(QStringLiteral("FrmXiangAngle"));
    ASSERT_NE(angles, nullptr);
    // Waits until the window is on screen. Img is painted once before the table geometry is read
    // and the mouse is moved.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(angles));
    EXPECT_EQ(Find<QComboBox>(angles, "CboPanel")->currentIndex(), 0);
    EXPECT_EQ(Find<QComboBox>(angles, "CboPanel")->count(), 7);
    QWidget* img = Find<QWidget>(angles, "Img");
    img->repaint();
    const AngleTableGeometry geometry = angles->Geometry();
    ASSERT_EQ(geometry.cells, 16);
    ASSERT_GT(geometry.cellWidth, 10);
    // The point is 2 pixels inside the cell at column 4, row 2, counted from the table's top-left
    // corner, so it is clear of cell borders.
    QMouseEvent move(QEvent::MouseMove,
                     QPointF(geometry.left + 4 * geometry.cellWidth + 2,
                             geometry.top + 2 * geometry.cellHeight + 2),
                     QPointF(), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(img, &move);
    ASSERT_TRUE(angles->Pointed().has_value());
    EXPECT_EQ(*angles->Pointed(), (AngleCell{4, 2}));

    QStringList items;
    for (QAction* action : Find<QMenu>(angles, "MenuXiang")->actions()) items << action->text();
    EXPECT_EQ(items, (QStringList{"复制", "另存为...", "打印"}));
    angles->accept();
}

}  // namespace
}  // namespace tavrel
