#include "chart_view/annual_picker_window.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include "presentation/font_settings.h"
#include "qt/qt_font_metrics.h"
#include "support/birth_request.h"
#include "support/qt_application.h"
#include "support/recorded_messages.h"
#include "support/temp_folder.h"

namespace tavrel {
namespace {

// A man born 1990-06-15 at noon, his running limits from December 2004; the picker opened on
// 2010-03-01 10:05, the grid's moment after the natal cast.
class AnnualPickerWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(chart.Cast(testing::BirthAt(1990, 6, 15, 12, 0), DefaultChartConfiguration()))
            << chart.lastError();
        ASSERT_TRUE(chart.DefaultAnnualMoment({2010, 3, 1, 10, 5})) << chart.lastError();
        QObject::connect(&picker, &AnnualPickerWindow::AnnualChartCast, [this] { ++casts; });
    }

    template <typename T>
    T* Find(const char* name) {
        T* widget = picker.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    QWidget* Img() { return Find<QWidget>("Img"); }
    // The middle of cell `cell` of grid level `level` (0 = age limits … 4 = double hours).
    QPoint Cell(int level, int cell) const {
        const PixelRect& box = picker.Boxes()[static_cast<size_t>(level)];
        const int width = (box.right - box.left) / kGridCells;
        return {box.left + cell * width + width / 2, (box.top + box.bottom) / 2};
    }
    TDateRec AnnualMoment() const { return MYiDateEx::DateOfJd(chart.Annual().jdBeijing); }
    void TypeYear(const char* text) {
        QLineEdit* year = Find<QLineEdit>("EdtLiuYear");
        year->clear();
        QTest::keyClicks(year, QString::fromLatin1(text));
        QTest::keyClick(year, Qt::Key_Return);
    }

    QApplication& application = testing::QtApplication();
    testing::RecordedMessages messages;
    testing::TempFolder folder;
    QtFontMetrics metrics;
    CZxChina chart;
    TDateRec clock{2015, 5, 5, 10, 0};
    AnnualPickerWindow picker{chart, nullptr, [this] { return clock; }};
    int casts = 0;
};

TEST_F(AnnualPickerWindowTest, OpensBelowTheDiskOnTheChosenMomentAndCastsIt) {
    // The test screen is narrower than the picker beside any left margin: a point at its left
    // edge is kept as it is, with or without the fitting of windows onto the screen.
    picker.Open({0, 300});
    EXPECT_TRUE(picker.isVisible());
    EXPECT_TRUE(picker.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(picker.pos(), QPoint(0, 300));
    EXPECT_EQ(picker.windowTitle().toStdString(), "大限-流年-流月-流日-流时选择");
    EXPECT_EQ(casts, 1);
    EXPECT_EQ(chart.chartKind(), 1);
    EXPECT_EQ(AnnualMoment(), (TDateRec{2010, 3, 1, 10, 5}));
    EXPECT_EQ(Find<QLineEdit>("EdtLiuYear")->text().toStdString(), "2010");
    EXPECT_EQ(Find<QComboBox>("CboLiuMonth")->currentText().toStdString(), "3月");
    EXPECT_EQ(Find<QComboBox>("CboLiuDay")->currentText().toStdString(), "1日");
    EXPECT_EQ(Find<QComboBox>("CboLiuHour")->currentText().toStdString(), "10时巳");
    EXPECT_EQ(Find<QComboBox>("CboLiuMinute")->currentText().toStdString(), "5分");
    // The grid is drawn and its levels placed on the image one below the other.
    EXPECT_FALSE(picker.GridImage().isNull());
    const QColor shade = picker.GridImage().pixelColor(Cell(0, 1) + QPoint(0, 2));
    EXPECT_EQ(shade, QColor(0xC0, 0xC0, 0xC0));  // the 2004-2014 limit holds the moment
    for (int level = 1; level < kGridLevelCount; ++level) {
        EXPECT_EQ(picker.Boxes()[static_cast<size_t>(level)].top,
                  picker.Boxes()[static_cast<size_t>(level - 1)].bottom);
    }
    const DiskGeometry g = MeasuredDisk(kDefaultChartFontSize, metrics);
    EXPECT_EQ(PickerImagePoint(g).y(), g.centreY + g.diskRadius + 2 * g.cellHeight);
    EXPECT_TRUE(messages.Boxes().empty());
}

TEST_F(AnnualPickerWindowTest, ACellClickCastsTheAnnualChartOfItsMoment) {
    picker.Open({0, 0});
    const QImage before = picker.GridImage();
    QTest::mouseClick(Img(), Qt::LeftButton, {}, Cell(4, 6));  // 午
    EXPECT_EQ(casts, 2);
    EXPECT_EQ(AnnualMoment(), (TDateRec{2010, 3, 1, 12, 0}));
    EXPECT_EQ(Find<QComboBox>("CboLiuHour")->currentIndex(), 12);
    EXPECT_EQ(Find<QComboBox>("CboLiuMinute")->currentIndex(), 0);
    EXPECT_NE(picker.GridImage(), before);  // the shade moved
    // Another year of the limit: the middle of its first double hour, which 立春 cuts short.
    const TGridRow year = chart.Grid().levels[1].rows[8];
    QTest::mouseClick(Img(), Qt::LeftButton, {}, Cell(1, 8));
    EXPECT_EQ(casts, 3);
    EXPECT_EQ(chart.Grid().selections[1].selected, 8);
    EXPECT_EQ(chart.Annual().age, year.age);
    EXPECT_EQ(Find<QLineEdit>("EdtLiuYear")->text().toStdString(), std::to_string(year.pillarYear));
    const TGridRow& hour = chart.Grid().levels[4].rows[0];
    EXPECT_DOUBLE_EQ(hour.start, year.start);
    EXPECT_NEAR(chart.Annual().jdBeijing, (hour.start + hour.end) / 2, 1.0 / 1440);
    // Only the left button chooses.
    QTest::mouseClick(Img(), Qt::RightButton, {}, Cell(4, 3));
    EXPECT_EQ(casts, 3);
    EXPECT_TRUE(messages.Boxes().empty());
}

TEST_F(AnnualPickerWindowTest, EmptyCellsAndPointsBelowTheGrid) {
    picker.Open({0, 0});
    QTest::mouseClick(Img(), Qt::LeftButton, {}, Cell(1, 11));  // ten years, eleven rows
    ASSERT_EQ(messages.Boxes().size(), 1u);
    EXPECT_EQ(messages.Boxes()[0].title, "提示");
    EXPECT_EQ(messages.Boxes()[0].text, "空白格子没有时间可以选择！");
    QTest::mouseClick(Img(), Qt::LeftButton, {}, QPoint(10, picker.Boxes()[4].bottom + 2));
    EXPECT_EQ(messages.Boxes().size(), 1u);
    EXPECT_EQ(casts, 1);
}

TEST_F(AnnualPickerWindowTest, APagingCellTurnsThePage) {
    ASSERT_TRUE(chart.SetAnnualMoment({2010, 2, 10, 10, 0}));
    picker.Open({0, 0});
    ASSERT_EQ(chart.Grid().levels[3].paged, 1);  // 31 days of the 寅 month
    QTest::mouseClick(Img(), Qt::LeftButton, {}, Cell(3, 11));
    EXPECT_EQ(chart.Grid().selections[3].firstShown, 10);
    // The page's first day is chosen and its annual chart cast, as for any chosen cell.
    EXPECT_EQ(casts, 2);
    EXPECT_EQ(AnnualMoment().day, 14);
}

TEST_F(AnnualPickerWindowTest, TypedYearsAreCheckedThenCast) {
    picker.Open({0, 0});
    TypeYear("1599");
    TypeYear("abc");
    ASSERT_EQ(messages.Boxes().size(), 2u);
    EXPECT_EQ(messages.Boxes()[0].text, "流年年份在1600-2400年之间！");
    EXPECT_EQ(messages.Boxes()[0].title, "提示");
    EXPECT_EQ(messages.Boxes()[1].text, "不是有效的年份！'abc'不是有效的整数。");
    EXPECT_EQ(casts, 1);
    EXPECT_EQ(AnnualMoment(), (TDateRec{2010, 3, 1, 10, 5}));

    TypeYear("2011");
    EXPECT_EQ(casts, 2);
    EXPECT_EQ(AnnualMoment(), (TDateRec{2011, 3, 1, 10, 5}));
    // A choice in a list casts at once.
    QComboBox* day = Find<QComboBox>("CboLiuDay");
    QTest::keyClick(day, Qt::Key_Down);
    EXPECT_EQ(casts, 3);
    EXPECT_EQ(AnnualMoment(), (TDateRec{2011, 3, 2, 10, 5}));
    // The up-down steps the year.
    QTest::mouseClick(Find<QToolButton>("UpYearUp"), Qt::LeftButton);
    EXPECT_EQ(Find<QLineEdit>("EdtLiuYear")->text().toStdString(), "2012");
    EXPECT_EQ(AnnualMoment(), (TDateRec{2012, 3, 2, 10, 5}));
    EXPECT_EQ(messages.Boxes().size(), 2u);
}

TEST_F(AnnualPickerWindowTest, AMomentOutsideTheLimitsKeepsTheGridAndCastsTheChosenMoment) {
    picker.Open({0, 0});
    TypeYear("1700");
    EXPECT_TRUE(messages.Boxes().empty());
    EXPECT_EQ(casts, 2);
    EXPECT_EQ(AnnualMoment(), (TDateRec{2010, 3, 1, 10, 5}));
}

TEST_F(AnnualPickerWindowTest, TheNowButtonTakesTheClockWithinTheYears) {
    picker.Open({0, 0});
    QToolButton* now = Find<QToolButton>("SbtoNow");
    EXPECT_EQ(now->toolTip().toStdString(), "现在时间");
    clock = {2401, 1, 1, 0, 0};
    QTest::mouseClick(now, Qt::LeftButton);
    EXPECT_EQ(casts, 1);
    EXPECT_EQ(Find<QLineEdit>("EdtLiuYear")->text().toStdString(), "2010");
    clock = {2015, 5, 5, 10, 0};
    QTest::mouseClick(now, Qt::LeftButton);
    EXPECT_EQ(casts, 2);
    EXPECT_EQ(AnnualMoment(), clock);
    EXPECT_EQ(Find<QLineEdit>("EdtLiuYear")->text().toStdString(), "2015");
    EXPECT_TRUE(messages.Boxes().empty());
}

}  // namespace
}  // namespace tavrel
