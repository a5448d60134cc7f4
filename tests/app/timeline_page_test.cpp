/*
 * Tests the life-timeline tab of the main window: the span of years it draws, its width, and what
 * a click on its picture leads to. The fixture casts a birth through the panel's year field and
 * combos and presses the cast button. The click helpers place points with the same layout
 * functions and font metrics the page draws with (NaturalTimelineSize, TimelineX,
 * HitLifeTimeline), so a point lands on what was drawn there. The last test uses the case-window
 * fixture to show a stored case's events on the timeline and follow additions from the events
 * pane.
 */
#include "main/timeline_page.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "case_window_fixture.h"
#include "chart/time_grid.h"
#include "main/main_window.h"
#include "support/qt_application.h"
#include "support/recorded_messages.h"
#include "support/shipped_data_folder.h"

namespace tavrel {
namespace {

using testing::RecordedMessages;

// The main window on a scratch data folder with a man born 1984-02-10 09:30 cast from the panel.
class TimelinePageTest : public ::testing::Test {
  protected:
    TimelinePageTest() {
        testing::QtApplication();
        window_ = std::make_unique<MainWindow>(DataRoot{folder_.Root(), DataRootMode::kOverride});
        window_->show();
        // Waits until the window is exposed so the clicks below reach painted widgets.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
        Find<QLineEdit>("EdtYear")->setText(QStringLiteral("1984"));
        // Combo indices count from zero: month index 1 is February, day index 9 is the 10th, hour
        // index 9 is 09 and minute index 30 is :30, giving 1984-02-10 09:30.
        Find<QComboBox>("cbom")->setCurrentIndex(1);
        Find<QComboBox>("cbod")->setCurrentIndex(9);
        Find<QComboBox>("cbos")->setCurrentIndex(9);
        Find<QComboBox>("cbomin")->setCurrentIndex(30);
        QTest::mouseClick(Find<QPushButton>("Btnpai"), Qt::LeftButton);
    }
    ~TimelinePageTest() override {
        // Queues a yes for a question that closing may ask.
        messages_.Answer({true});
        window_->close();
    }

    template <typename T>
    T* Find(const char* name) {
        T* widget = window_->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    TimelinePage& Page() { return *Find<TimelinePage>("Scr_ShiJianXian"); }
    // A click on the timeline's picture, where the page's own drawing put the point.
    void ClickPicture(QPoint point) {
        QTest::mouseClick(&Page().Picture(), Qt::LeftButton, {}, point);
    }
    // The middle of a year's column, on the axis of years.
    QPoint OnYear(int year) {
        const QtFontMetrics metrics;
        const TimelineSize size = NaturalTimelineSize(Page().Timeline(), Page().View(), metrics);
        const int x = TimelineX(Page().Timeline(), Page().View(), metrics, YearStartJd(year));
        // Half of pixelsPerYear past the column's start gives its middle; 4 pixels above the
        // bottom edge is on the axis. For example, with x at 400 and 20 pixels per year, the point
        // is (410, height-4).
        return {x + Page().View().pixelsPerYear / 2, size.height - 4};
    }

    testing::ShippedDataFolder folder_;
    RecordedMessages messages_;
    std::unique_ptr<MainWindow> window_;
};

TEST_F(TimelinePageTest, TheTabShowsTheLifeFromBirthToTenYearsAhead) {
    ASSERT_TRUE(window_->ChartValid());
    auto* pages = Find<QTabWidget>("PageMain");
    const int tab = pages->indexOf(&Page());
    ASSERT_GE(tab, 0);
    EXPECT_EQ(pages->tabText(tab).toStdString(), "人生时间线");
    EXPECT_EQ(Page().Timeline().fromYear, 1984);
    // The span runs from the birth year to kTimelineYearsAhead years past the current one, which
    // is the year marked.
    EXPECT_EQ(Page().Timeline().toYear, LocalClockNow().year + kTimelineYearsAhead);
    EXPECT_EQ(Page().View().currentYear, LocalClockNow().year);
    // The device-independent size keeps the comparison free of screen scaling.
    const QSize shown = Page().Picture().Image().deviceIndependentSize().toSize();
    EXPECT_EQ(shown.width(),
              NaturalTimelineSize(Page().Timeline(), Page().View(), QtFontMetrics()).width);
    // Wider than the page: it scrolls sideways.
    pages->setCurrentIndex(tab);
    EXPECT_GT(shown.width(), Page().viewport()->width());

    // A new case clears the timeline's periods.
    Find<QPushButton>("BtoNew")->click();
    EXPECT_TRUE(Page().Timeline().periods.empty());
}

TEST_F(TimelinePageTest, AClickOnAYearShowsItsAnnualChart) {
    auto* pages = Find<QTabWidget>("PageMain");
    pages->setCurrentWidget(&Page());
    ClickPicture(OnYear(2030));
    EXPECT_TRUE(messages_.Boxes().empty()) << messages_.LastText();
    // The click switches to the first tab and to chart kind 1.
    EXPECT_EQ(pages->currentIndex(), 0);
    EXPECT_EQ(window_->View().State().chartKind, 1);
    // The birthday of 2030 at the birth's clock.
    const TDateRec moment = DateOfJd(window_->Chart().Annual().jdBeijing);
    EXPECT_EQ(moment.year, 2030);
    EXPECT_EQ(moment.month, 2);
    EXPECT_EQ(moment.day, 10);
    // Age counts from 1 in the birth year: 2030 - 1984 + 1 = 47.
    EXPECT_EQ(window_->Chart().Annual().age, 2030 - 1984 + 1);
}

TEST_F(TimelinePageTest, AClickOnAnEventShowsItsNote) {
    TCaseEvent wedding;
    wedding.year = 2010;
    wedding.month = 10;
    wedding.day = 1;
    wedding.kind = "婚姻";
    wedding.note = "在杭州成婚";
    Page().DrawTimeline(1, {wedding});
    const QtFontMetrics metrics;
    const int x = TimelineX(Page().Timeline(), Page().View(), metrics, EventJd(wedding));
    const TimelineSize size = NaturalTimelineSize(Page().Timeline(), Page().View(), metrics);
    // Scans down the event's column from the top for the first pixel the hit test reports as the
    // event; the assert fails if none exists.
    int y = 0;
    while (y < size.height &&
           HitLifeTimeline(Page().Timeline(), Page().View(), metrics, x, y).what !=
               TimelineHit::What::kEvent) {
        ++y;
    }
    ASSERT_LT(y, size.height);
    ClickPicture({x, y});
    ASSERT_EQ(messages_.Boxes().size(), 1u);
    // The title is the kind, two spaces, then the zero-padded date.
    EXPECT_EQ(messages_.Boxes()[0].title, "婚姻  2010-10-01");
    EXPECT_EQ(messages_.Boxes()[0].text, "在杭州成婚");
    // A click on an event only shows its note and leaves the chart kind at 0.
    EXPECT_EQ(window_->View().State().chartKind, 0);
}

// A stored case on show brings its events to the timeline, which follows the events pane.
class StoredCaseTimelineTest : public testing::CaseWindowTest {};

TEST_F(StoredCaseTimelineTest, TheCasesEventsShowAndFollowThePane) {
    Seed({testing::SeedCase("张三", "家人", 1980)});
    const TCaseEvent job{1, 2005, 6, 1, -1, 0, "事业", "入职"};
    {
        MRecordBase store;
        ASSERT_NE(store.Open(DatabasePath(), folder_.Root(), false), -1);
        ASSERT_TRUE(store.AddCaseEvent(job));
    }
    Open();
    ViewCase(1);
    auto* page = Find<TimelinePage>("Scr_ShiJianXian");
    EXPECT_EQ(page->Timeline().fromYear, 1980);
    EXPECT_EQ(page->Timeline().events, std::vector<TCaseEvent>{job});

    Find<QLineEdit>("EdtEventDate")->setText(QStringLiteral("2010-3-3"));
    Find<QComboBox>("CboEventKind")->setCurrentText(QStringLiteral("婚姻"));
    Find<QLineEdit>("EdtEventNote")->setText(QStringLiteral("结婚"));
    QTest::mouseClick(Find<QAbstractButton>("BtnAddEvent"), Qt::LeftButton);
    QApplication::processEvents();
    // An event added through the pane reaches the timeline without reopening the case, after the
    // 2005 one.
    ASSERT_EQ(page->Timeline().events.size(), 2u);
    EXPECT_EQ(page->Timeline().events[1].note, "结婚");
    EXPECT_TRUE(messages_.Boxes().empty()) << messages_.LastText();

    // Another birth cast from the panel has no events of its own.
    CastNew("王五");
    EXPECT_EQ(page->Timeline().fromYear, 1984);
    EXPECT_TRUE(page->Timeline().events.empty());
}

}  // namespace
}  // namespace tavrel
