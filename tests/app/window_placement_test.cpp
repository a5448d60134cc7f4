// Where windows open and how they grow with the interface font: dialogs centred on the window
// they belong to and kept inside the screen's work area, the calendar not kept above the others
// and its month as large as its texts need, the events list with room for several events, the
// main window's size the same from one start to the next.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFontInfo>
#include <QHeaderView>
#include <QScreen>
#include <QTableWidget>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "main/main_window.h"
#include "platform/ini_file.h"
#include "presentation/canvas.h"
#include "presentation/month_grid.h"
#include "qt/qt_font_metrics.h"
#include "qt/screen_fit.h"
#include "qt/ui_font.h"
#include "records/case_store.h"
#include "support/qt_application.h"
#include "support/recorded_messages.h"
#include "support/shipped_data_folder.h"
#include "tools/perpetual_calendar_window.h"

namespace tavrel {
namespace {

using testing::QtApplication;
using testing::RecordedMessages;
using testing::ShippedDataFolder;

// The texts a drawing puts down, measured with the installed fonts as the window draws them.
class MeasuringCanvas final : public Canvas {
  public:
    struct Text {
        std::string text;
        QRect box;
    };
    MeasuringCanvas(int width, int height) : width_(width), height_(height) {}
    int Width() const override { return width_; }
    int Height() const override { return height_; }
    void TextOut(int x, int y, std::string_view text) override {
        const TextExtent extent = MeasureText(text);
        texts.push_back({std::string(text), QRect(x, y, extent.width, extent.height)});
    }
    void Line(PixelPoint, PixelPoint) override {}
    void Rectangle(const PixelRect&) override {}
    void Ellipse(const PixelRect&) override {}
    void Arc(const PixelRect&, PixelPoint, PixelPoint, ArcDirection) override {}
    void Polygon(std::span<const PixelPoint>) override {}

    std::vector<Text> texts;

  protected:
    const FontMetrics& Metrics() const override { return metrics_; }

  private:
    int width_;
    int height_;
    QtFontMetrics metrics_;
};

class WindowPlacementTest : public ::testing::Test {
  protected:
    WindowPlacementTest() { QtApplication(); }
    ~WindowPlacementTest() override { Close(); }

    MainWindow& Open(int fontDelta) {
        IniFile(folder_.File("dat/set.ini")).WriteInteger("set", "iFontSizeVar", fontDelta);
        window_ = std::make_unique<MainWindow>(DataRoot{folder_.Root(), DataRootMode::kOverride});
        window_->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
        return *window_;
    }
    void Close() {
        if (window_ == nullptr) return;
        messages_.Answer({true});
        window_->close();
        window_.reset();
    }
    // The window a command opened.
    QWidget* Opened(QAction* command) {
        const QWidgetList before = QApplication::topLevelWidgets();
        command->trigger();
        QApplication::processEvents();
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->isVisible() && !before.contains(widget) && !widget->inherits("QMenu")) {
                return widget;
            }
        }
        return nullptr;
    }

    ShippedDataFolder folder_;
    RecordedMessages messages_;
    std::unique_ptr<MainWindow> window_;
};

TEST_F(WindowPlacementTest, DialogsOpenCentredOnTheMainWindowAndInsideTheWorkArea) {
    MainWindow& window = Open(0);
    const QRect area = window.screen()->availableGeometry();
    struct Place {
        const char* where;
        QRect main;
    };
    // In the middle every dialog that fits is centred; at the edge they are pushed in.
    const Place places[] = {
        {"middle", QRect(area.center() - QPoint(300, 220), QSize(600, 440))},
        {"right edge", QRect(area.right() - 200, area.top() + 20, 600, 440)},
    };
    for (const Place& place : places) {
        window.setGeometry(place.main);
        for (QAction* command : {window.Menus().pillarSearch, window.Menus().chartSettings,
                                 window.Menus().calendar, window.Menus().about}) {
            SCOPED_TRACE(std::string(place.where) + " " + command->text().toStdString());
            QWidget* opened = Opened(command);
            ASSERT_NE(opened, nullptr);
            const QRect frame = opened->frameGeometry();
            EXPECT_TRUE(area.contains(frame))
                << frame.x() << "," << frame.y() << " " << frame.width() << "×" << frame.height();
            QRect centred(QPoint(), frame.size());
            centred.moveCenter(window.frameGeometry().center());
            if (area.contains(centred)) {
                EXPECT_LE((frame.topLeft() - centred.topLeft()).manhattanLength(), 2);
            }
            opened->close();
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
}

// The calendar is a window among the others, closed from its own title bar; its month grows
// with the interface font until every text keeps to its cell, measured as the window draws it.
TEST_F(WindowPlacementTest, TheCalendarIsAnOrdinaryWindowWhoseMonthGrowsWithTheFont) {
    QSize previous;
    for (const int delta : {0, 4}) {
        SCOPED_TRACE(delta);
        MUiFont fonts({delta, false});
        PerpetualCalendarWindow calendar(fonts);
        calendar.Open({2024, 1, 6, 12, 0});
        calendar.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&calendar));
        EXPECT_FALSE(calendar.windowFlags() & Qt::WindowStaysOnTopHint);
        EXPECT_TRUE(calendar.windowFlags() & Qt::WindowCloseButtonHint);
        EXPECT_TRUE(calendar.size().expandedTo(previous) == calendar.size())
            << calendar.width() << "×" << calendar.height() << " after " << previous.width() << "×"
            << previous.height();
        previous = calendar.size();

        const GridSize size = calendar.ImageSize();
        EXPECT_EQ(calendar.Image().deviceIndependentSize().toSize(),
                  QSize(size.width, size.height));
        MeasuringCanvas canvas(size.width, size.height);
        DrawMonthGrid(canvas, calendar.View(), QFontInfo(calendar.font()).pointSize());
        const int cw = size.width / 7;
        const int rh = size.height / 7;
        ASSERT_GE(canvas.texts.size(), 7u + 31u * 2u);
        for (std::size_t i = 0; i < canvas.texts.size(); ++i) {
            const MeasuringCanvas::Text& text = canvas.texts[i];
            const QRect cell(text.box.x() / cw * cw, text.box.y() / rh * rh, cw, rh);
            EXPECT_TRUE(cell.contains(text.box)) << text.text;
            for (std::size_t j = i + 1; j < canvas.texts.size(); ++j) {
                EXPECT_FALSE(text.box.intersects(canvas.texts[j].box))
                    << text.text << " " << canvas.texts[j].text;
            }
        }
    }
}

// At the first start's layout the events of a case have room for four rows, at any interface
// font; and the window a user closed opens again at the size it had.
TEST_F(WindowPlacementTest, TheEventsListShowsFourRowsAndTheWindowKeepsItsSize) {
    {
        MRecordBase store;
        ASSERT_EQ(store.Open(folder_.File("dat/tavrel.db"), folder_.Root(), false), 0);
        TRecordData record;
        record.request.name = "张三";
        record.request.year = 1980;
        record.request.month = 5;
        record.request.day = 6;
        record.request.zone = 8;
        record.request.longitude = 120.5F;
        record.request.latitude = 30.25F;
        record.className = "家人";
        ASSERT_EQ(store.InsertCase(record), 1);
    }
    for (const int delta : {0, 4}) {
        SCOPED_TRACE(delta);
        std::filesystem::remove(folder_.File("dat/tavrelinit.ini"));
        MainWindow& window = Open(delta);
        window.ViewCase(1);
        ASSERT_EQ(window.CurrentId(), 1) << messages_.LastText();
        QApplication::processEvents();
        auto* events = window.findChild<QTableWidget*>(QStringLiteral("GridEvents"));
        ASSERT_NE(events, nullptr);
        EXPECT_GE(events->viewport()->height(),
                  kEventRowsShown * events->verticalHeader()->defaultSectionSize());
        EXPECT_GE(events->verticalHeader()->defaultSectionSize(), events->fontMetrics().height());
        window.resize(window.width() - 50, window.height() - 40);
        const QSize closed = window.size();
        Close();
        MainWindow& again = Open(delta);
        EXPECT_EQ(again.size(), closed);
        Close();
    }
}

}  // namespace
}  // namespace tavrel
