/*
 * Tests the time-rectification window, opened from the main window's case pane over a seeded case
 * database. In SetUp, 张三 gets four dated events, and each test opens the window and then shrinks
 * the scan through its spin boxes. A scan runs until Busy turns false. Its result then fills the
 * ranking tree, the plot and the labels, and a click or ChooseCandidate casts one candidate in the
 * main window. Adopt writes to the store only after a Yes answer. Each check reads the stored
 * record back to see what was kept.
 */
#include "tools/rectification_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>
#include <filesystem>

#include "calendar/display_date.h"
#include "case_window_fixture.h"
#include "chart/time_grid.h"
#include "main/report_dialog.h"
#include "main/timeline_page.h"
#include "research/rectification.h"
#include "support/command_output.h"
#include "support/scripted_dialogs.h"

namespace tavrel {
namespace {

using testing::CaseWindowTest;
using testing::SeedCase;

// The year, month and day are narrowed to 16 bits to fit the event record.
TCaseEvent Event(std::int32_t id, int year, int month, int day, const char* kind) {
    return {id,
            static_cast<std::int16_t>(year),
            static_cast<std::int16_t>(month),
            static_cast<std::int16_t>(day),
            -1,
            0,
            kind,
            ""};
}

// 张三 (1980-05-06 12:30) with four events and 李四 with none; scans are ±10 minutes with a few
// shuffles, so each casts a few dozen charts.
class RectificationWindowTest : public CaseWindowTest {
  protected:
    void SetUp() override {
        Seed({SeedCase("张三", "家人", 1980), SeedCase("李四", "朋友", 1975)});
        SetEvents(1, {Event(1, 2004, 10, 1, "婚姻"), Event(1, 2007, 3, 15, "子女"),
                      Event(1, 2012, 7, 1, "事业"), Event(1, 2018, 9, 20, "迁居")});
        Open();
    }
    // Deletes every stored event of the case one date at a time, then adds the given list, so the
    // case ends up holding exactly these events.
    void SetEvents(std::int32_t id, const std::vector<TCaseEvent>& events) {
        MRecordBase store;
        ASSERT_NE(store.Open(DatabasePath(), folder_.Root(), false), -1);
        std::vector<TCaseEvent> old;
        ASSERT_TRUE(store.ReadCaseEvents(id, old));
        for (const TCaseEvent& event : old) {
            ASSERT_GE(store.DeleteCaseEvents(id, event.year, event.month, event.day, std::nullopt),
                      0);
        }
        for (const TCaseEvent& event : events) ASSERT_TRUE(store.AddCaseEvent(event));
    }
    RectificationWindow* OpenFromPane(std::int32_t id) {
        ViewCase(id);
        Find<QAction>("ActRectify")->trigger();
        // A window of another case closed on the way is deleted later: the one on show counts.
        RectificationWindow* window = nullptr;
        // Of all RectificationWindow children, only the visible one is taken, and more than one
        // visible fails the test.
        for (auto* open : window_->findChildren<RectificationWindow*>()) {
            if (open->isVisible()) {
                EXPECT_EQ(window, nullptr) << "one window at a time";
                window = open;
            }
        }
        EXPECT_NE(window, nullptr);
        if (window == nullptr) return nullptr;
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
        // ±10 minutes around 12:30 gives the 21 candidates from 12:20 to 12:40, and 5 shuffles
        // keep each scan short.
        window->findChild<QSpinBox*>(QStringLiteral("SpnRectifyAround"))->setValue(10);
        window->findChild<QSpinBox*>(QStringLiteral("SpnRectifyShuffles"))->setValue(5);
        return window;
    }
    static void Scan(RectificationWindow& window) {
        QTest::mouseClick(In<QPushButton>(window, "BtnRectifyStart"), Qt::LeftButton);
        // Waits up to two minutes with the event loop running, so the scan's progress and finish
        // reach the window.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !window.Busy(); }, 120000));
    }
    template <typename T>
    static T* In(RectificationWindow& window, const char* name) {
        T* widget = window.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    static std::string Text(RectificationWindow& window, const char* label) {
        return In<QLabel>(window, label)->text().toStdString();
    }
};

TEST_F(RectificationWindowTest, AScanRanksTheCandidatesAndAClickCastsOneWithTheEvents) {
    ViewCase(2);
    // A case without events cannot be rectified, so the action stays disabled.
    EXPECT_FALSE(Find<QAction>("ActRectify")->isEnabled()) << "李四 has no events";

    RectificationWindow* window = OpenFromPane(1);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle().toStdString(), "校正时辰 — 张三");
    EXPECT_EQ(Text(*window, "LblRectifyBirth"), "张三  出生时间 1980-05-06 12:30");
    EXPECT_EQ(Text(*window, "LblRectifyCaveat"), kRectificationCaveat);
    EXPECT_FALSE(In<QPushButton>(*window, "BtnRectifyAdopt")->isEnabled());

    Scan(*window);
    EXPECT_TRUE(messages_.Boxes().empty()) << messages_.LastText();
    ASSERT_NE(window->Result(), nullptr);
    EXPECT_EQ(Text(*window, "LblRectifyStatus"),
              "候选时间 1980-05-06 12:20 — 1980-05-06 12:40，共 21 个");
    auto* ranking = In<QTreeWidget>(*window, "TreeRectifyRanking");
    ASSERT_GT(ranking->topLevelItemCount(), 0);
    EXPECT_TRUE(
        ranking->topLevelItem(0)->text(0).startsWith(QStringLiteral("第 1 名  1980-05-06 ")));
    // Each interval lists its hits in words, as many as the ranking holds.
    EXPECT_EQ(static_cast<std::size_t>(ranking->topLevelItem(0)->childCount()),
              window->Result()->ranking.intervals.front().hits.size());
    if (ranking->topLevelItem(0)->childCount() > 0) {
        EXPECT_TRUE(ranking->topLevelItem(0)->child(0)->text(0).contains(QStringLiteral("：")));
    }
    EXPECT_NE(Text(*window, "LblRectifyLuck").find("随机打乱 5 次"), std::string::npos);
    EXPECT_EQ(In<QProgressBar>(*window, "PrgRectify")->value(),
              In<QProgressBar>(*window, "PrgRectify")->maximum());

    // The last candidate stands at the plot's right end.
    QWidget* plot = In<QWidget>(*window, "PlotRectify");
    // Two pixels in from the right edge hits the last candidate, 12:40. Casting it loads its chart
    // and all four events into the main window.
    QTest::mouseClick(plot, Qt::LeftButton, {}, QPoint(plot->width() - 2, plot->height() / 2));
    EXPECT_EQ(window_->Chart().Request().hour, 12);
    EXPECT_EQ(window_->Chart().Request().minute, 40);
    EXPECT_EQ(Find<TimelinePage>("Scr_ShiJianXian")->Timeline().events.size(), 4U);
    EXPECT_EQ(Text(*window, "LblRectifyChosen").rfind("选定 1980-05-06 12:40  得分 ", 0), 0U);
    EXPECT_TRUE(In<QPushButton>(*window, "BtnRectifyAdopt")->isEnabled());
    // Nothing is stored by a trial.
    EXPECT_EQ(Stored(1).request.minute, 30);

    // Another case's events take the window over.
    SetEvents(2, {Event(2, 2000, 1, 1, "婚姻")});
    RectificationWindow* other = OpenFromPane(2);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->CaseId(), 2);
    EXPECT_EQ(Text(*other, "LblRectifyBirth"), "李四  出生时间 1975-05-06 12:30");
}

TEST_F(RectificationWindowTest, AdoptStoresTheTimeOnlyAfterYesAndKeepsTheOldOneInTheComment) {
    RectificationWindow* window = OpenFromPane(1);
    ASSERT_NE(window, nullptr);
    Scan(*window);
    // Index 0 is the earliest candidate, 12:20.
    window->ChooseCandidate(0);

    messages_.Clear();
    // Answering No must leave both the time and the comment as stored.
    messages_.Answer({false});
    QTest::mouseClick(In<QPushButton>(*window, "BtnRectifyAdopt"), Qt::LeftButton);
    ASSERT_EQ(messages_.Boxes().size(), 1U);
    EXPECT_EQ(messages_.Boxes()[0].title, "校正时辰");
    EXPECT_EQ(messages_.Boxes()[0].text,
              "把“张三”的出生时间从 1980-05-06 12:30 改为 1980-05-06 12:20？\n"
              "原来的时间会记在命例的评语里。");
    EXPECT_EQ(Stored(1).request.minute, 30);
    EXPECT_EQ(Stored(1).remarkText, "评语张三");

    messages_.Answer({true});
    QTest::mouseClick(In<QPushButton>(*window, "BtnRectifyAdopt"), Qt::LeftButton);
    const TRecordData stored = Stored(1);
    EXPECT_EQ(std::tie(stored.request.year, stored.request.month, stored.request.day,
                       stored.request.hour, stored.request.minute),
              std::make_tuple(1980, 5, 6, 12, 20));
    // The added line carries today's date, so the expected text is built in the same way.
    const std::string line = "出生时间原为 1980-05-06 12:30，" +
                             FormatDisplayDate(LocalClockNow()) +
                             " 校正时辰改为 1980-05-06 12:20。";
    EXPECT_EQ(stored.remarkText, "评语张三\n" + line);
    // The remark is also kept in a comment file under tavrel_f, which must hold both the old
    // remark and the new line.
    const auto file = FindCommentFileIn(folder_.Root() + "/tavrel_f", stored.remarkFile);
    ASSERT_TRUE(file.has_value());
    EXPECT_EQ(ReadCommentText(*file).value_or("").find(line) != std::string::npos, true)
        << ReadCommentText(*file).value_or("");
    EXPECT_NE(ReadCommentText(*file).value_or("").find("评语张三"), std::string::npos);
    // The main window shows the case as stored now, its events with it.
    EXPECT_EQ(window_->Chart().Request().minute, 20);
    EXPECT_TRUE(Comment().toPlainText().contains(QString::fromStdString(line)));
    EXPECT_TRUE(Find<QAction>("ActRectify")->isEnabled());
    EXPECT_FALSE(In<QPushButton>(*window, "BtnRectifyAdopt")->isEnabled());
}

TEST_F(RectificationWindowTest, CancelStopsTheScanAndLeavesNothingToAdopt) {
    RectificationWindow* window = OpenFromPane(1);
    ASSERT_NE(window, nullptr);
    QTest::mouseClick(In<QPushButton>(*window, "BtnRectifyStart"), Qt::LeftButton);
    EXPECT_FALSE(In<QPushButton>(*window, "BtnRectifyStart")->isEnabled());
    QTest::mouseClick(In<QPushButton>(*window, "BtnRectifyCancel"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->Busy(); }, 120000));
    EXPECT_EQ(Text(*window, "LblRectifyStatus"), "已取消，没有结果。");
    EXPECT_EQ(window->Result(), nullptr);
    EXPECT_EQ(In<QTreeWidget>(*window, "TreeRectifyRanking")->topLevelItemCount(), 0);
    EXPECT_TRUE(In<QPushButton>(*window, "BtnRectifyStart")->isEnabled());
    EXPECT_FALSE(In<QPushButton>(*window, "BtnRectifyAdopt")->isEnabled());
    EXPECT_TRUE(messages_.Boxes().empty()) << messages_.LastText();
}

TEST_F(RectificationWindowTest, EventsThatCannotRankATimeAreNamedAndNothingIsStored) {
    const struct {
        std::vector<TCaseEvent> events;
        const char* message;  // empty: ranked, with the warning
        const char* status;
    } cases[] = {
        {{}, "没有事件，无从校正时辰", "没有事件，无从校正时辰"},
        {{Event(1, 1979, 1, 1, "婚姻"), Event(1, 2004, 10, 1, "子女")},
         "事件 1979-01-01 婚姻 在出生之前",
         "事件 1979-01-01 婚姻 在出生之前"},
        {{Event(1, 2004, 10, 1, "婚姻")}, "", "注意：只有一个计分的事件，排名几乎只看这一件事"},
    };
    RectificationWindow* window = OpenFromPane(1);
    ASSERT_NE(window, nullptr);
    // A window of ±2 minutes keeps each scan small, since only the event checks matter here.
    window->findChild<QSpinBox*>(QStringLiteral("SpnRectifyAround"))->setValue(2);
    for (const auto& c : cases) {
        SetEvents(1, c.events);
        messages_.Clear();
        Scan(*window);
        EXPECT_EQ(messages_.LastText(), c.message);
        EXPECT_NE(Text(*window, "LblRectifyStatus").find(c.status), std::string::npos)
            << Text(*window, "LblRectifyStatus");
        // A result exists exactly when no message box was shown, which here is only the
        // single-event case with its warning.
        EXPECT_EQ(window->Result() != nullptr, *c.message == '\0') << c.status;
    }
    EXPECT_EQ(Stored(1).request.minute, 30);
    EXPECT_EQ(Stored(1).remarkText, "评语张三");
}

TEST_F(RectificationWindowTest, TheReportHasARectificationSectionForTheCaseOnShow) {
    ViewCase(1);
    testing::ScriptedDialogs dialogs;
    // Deletes windows still waiting for deferred deletion, so only the main window's report dialog
    // is found.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    window_->Menus().exportReport->trigger();
    auto* dialog = window_->findChild<ReportDialog*>();
    ASSERT_NE(dialog, nullptr);
    auto* list = dialog->findChild<QListWidget*>(QStringLiteral("LstReportPages"));
    // Every row from 1 onward is unchecked except the rectification page. That page must be
    // enabled, because a case is on show.
    for (int row = 1; row < list->count(); ++row) {
        const bool rectification = list->item(row)->text() == QStringLiteral("校正时辰");
        if (rectification) {
            EXPECT_TRUE(list->item(row)->flags() & Qt::ItemIsEnabled);
        }
        list->item(row)->setCheckState(rectification ? Qt::Checked : Qt::Unchecked);
    }
    const std::string pdf = folder_.File("校正.pdf");
    dialogs.saveChoice = FileChoice{QString::fromStdString(pdf), 0};
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("BtnExportPdf")),
                      Qt::LeftButton);
    ASSERT_TRUE(std::filesystem::exists(pdf)) << messages_.LastText();
    // Pulls the text out of the PDF with pdftotext so the section headings and phrases can be
    // searched.
    const std::string text = testing::CommandOutput("pdftotext -layout '" + pdf + "' - 2>&1");
    for (const char* part : {"校正时辰", "得分与候选出生时间", "第 1 名", "随机打乱 200 次",
                             "此结果只为候选时间排名"}) {
        EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
    }
}

// The plot's labels and caption in the window's script, as the rest of the window is.
TEST_F(RectificationWindowTest, ThePlotIsDrawnInTheScriptOfTheWindow) {
    TRectificationPlot plot;
    plot.scores = {0, 2, 1};
    plot.times = {"10:00", "10:01", "10:02"};
    plot.boundaries = {{0, "命宫午", true}, {0, "时柱壬午", false}, {2, "命宫巳", true}};
    // The best range covers a single candidate, index 1, the highest of the three scores.
    plot.bestFirst = plot.bestLast = 1;
    std::vector<QImage> drawn;
    for (const TextScript script : {TextScript::kSimplified, TextScript::kTaiwan}) {
        SetTextScript(script);
        RectificationPlotView view;
        view.resize(kRectificationPlotWidth, kRectificationPlotHeight);
        view.Show(plot);
        drawn.push_back(view.grab().toImage());
    }
    // The simplified script is set back so that anything run afterwards starts in it.
    SetTextScript(TextScript::kSimplified);
    // The two images differ only because the labels and caption were drawn in different scripts.
    EXPECT_NE(drawn[0], drawn[1]);
}

}  // namespace
}  // namespace tavrel
