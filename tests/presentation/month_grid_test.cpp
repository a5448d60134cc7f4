#include "presentation/month_grid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/fixed_font_metrics.h"
#include "presentation/recording_canvas.h"
#include "support/text_boxes.h"

namespace tavrel {
namespace {

// The window's image: 450 × 330 makes cells of 64 × 47; the window font is 12 points.
constexpr int kWidth = 450;
constexpr int kHeight = 330;
constexpr int kFontSize = 12;

RecordingCanvas Draw(const MonthRequest& request) {
    MonthModel model;
    MonthView view;
    EXPECT_TRUE(model.ShowMonth(request, view)) << model.lastError;
    RecordingCanvas canvas(kWidth, kHeight);
    DrawMonthGrid(canvas, view, kFontSize);
    return canvas;
}

std::vector<CanvasCall> Texts(const RecordingCanvas& canvas) {
    std::vector<CanvasCall> texts;
    std::ranges::copy_if(canvas.Calls(), std::back_inserter(texts), [](const CanvasCall& call) {
        return call.operation == CanvasOperation::kTextOut;
    });
    return texts;
}

const CanvasCall* TextInCell(const RecordingCanvas& canvas, int row, int column, bool upper) {
    for (const CanvasCall& call : canvas.Calls()) {
        if (call.operation != CanvasOperation::kTextOut) continue;
        const int cellTop = row * (kHeight / 7);
        const bool inUpperHalf = call.from.y < cellTop + kHeight / 7 / 2;
        if (call.from.x / (kWidth / 7) == column && call.from.y / (kHeight / 7) == row &&
            inUpperHalf == upper) {
            return &call;
        }
    }
    return nullptr;
}

TEST(MonthGrid, GridLinesAndWeekdayHeader) {
    const RecordingCanvas canvas = Draw({2024, 1, 1, 12, 0});
    int lines = 0;
    for (const CanvasCall& call : canvas.Calls()) {
        if (call.operation != CanvasOperation::kLine) continue;
        ++lines;
        EXPECT_EQ(call.pen, (CanvasPen{kBlack, 1, PenStyle::kSolid}));
    }
    EXPECT_EQ(lines, 12);
    const std::vector<CanvasCall> texts = Texts(canvas);
    ASSERT_GE(texts.size(), 7u);
    EXPECT_EQ(texts[0].text, "星期一");
    EXPECT_EQ(texts[0].font.size, kFontSize + 3);
    EXPECT_EQ(texts[0].font.colour, 0x008000u);
    EXPECT_EQ(texts[6].text, "星期日");
    EXPECT_EQ(texts[6].font.colour, 0x0000FFu);
    // 星期一 at 15 points is 20 pixels a character: centred in the 64-pixel cell.
    EXPECT_EQ(texts[0].from, (PixelPoint{(64 - 60) / 2, (47 - 20) / 2}));
}

TEST(MonthGrid, January2024BeginsInTheFirstColumnWithItsTermDaysInRed) {
    const RecordingCanvas canvas = Draw({2024, 1, 1, 12, 0});
    const CanvasCall* first = TextInCell(canvas, 1, 0, true);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->text, "1月");
    EXPECT_EQ(first->font.colour, 0xFF0000u);
    EXPECT_EQ(first->font.size, kFontSize + 5);

    std::vector<std::string> red;
    for (const CanvasCall& call : Texts(canvas)) {
        if (call.font.colour == 0x0000FF && call.font.size == kFontSize + 1)
            red.push_back(call.text);
    }
    EXPECT_EQ(red, (std::vector<std::string>{"6 小寒", "20 大寒"}));
    // The lunar date under a term day is red too.
    const std::vector<CanvasCall> texts = Texts(canvas);
    const auto term =
        std::ranges::find_if(texts, [](const CanvasCall& call) { return call.text == "6 小寒"; });
    ASSERT_NE(term, texts.end());
    ASSERT_NE(term + 1, texts.end());
    EXPECT_EQ((term + 1)->text, "十一月廿五");
    EXPECT_EQ((term + 1)->font.colour, 0x0000FFu);
    EXPECT_EQ((term + 1)->font.size, kFontSize);
}

TEST(MonthGrid, October1582SkipsTenDaysAndFramesTheChosenDay) {
    const RecordingCanvas canvas = Draw({1582, 10, 15, 12, 0});
    std::vector<std::string> upper;
    for (const CanvasCall& call : Texts(canvas)) {
        if (call.font.size == kFontSize + 5 || call.font.size == kFontSize + 1)
            upper.push_back(call.text);
    }
    ASSERT_EQ(upper.size(), 21u);
    EXPECT_EQ(upper[0], "10月");
    EXPECT_EQ(upper[3], "4");
    EXPECT_EQ(upper[4].substr(0, 2), "15");
    EXPECT_EQ(upper[20], "31");

    // 1 October 1582 was a Monday (Julian): the fifth day, 15 October, sits in column 4.
    const auto frame = std::ranges::find_if(canvas.Calls(), [](const CanvasCall& call) {
        return call.operation == CanvasOperation::kRectangle && call.pen.width == 3;
    });
    ASSERT_NE(frame, canvas.Calls().end());
    EXPECT_EQ(frame->box, (PixelRect{4 * 64, 47, 5 * 64, 2 * 47}));
    EXPECT_EQ(frame->pen.colour, 0x0000FFu);
    EXPECT_EQ(frame->brush.style, BrushStyle::kClear);
}

TEST(MonthGrid, LateHourFramesTheChosenCalendarDay) {
    // At 23:30 the pillars move to the next day; the grid keeps the chosen day.
    const RecordingCanvas canvas = Draw({2024, 1, 10, 23, 30});
    const auto frame = std::ranges::find_if(canvas.Calls(), [](const CanvasCall& call) {
        return call.operation == CanvasOperation::kRectangle && call.pen.width == 3;
    });
    ASSERT_NE(frame, canvas.Calls().end());
    // 10 January 2024: a Wednesday of the second week.
    EXPECT_EQ(frame->box, (PixelRect{2 * 64, 2 * 47, 3 * 64, 3 * 47}));
}

// An enlarged interface font enlarges the image until every text keeps inside its cell: the
// weekday names no longer run together and the lunar dates no longer cover each other.
TEST(MonthGrid, TheImageGrowsWithTheFontUntilEveryTextKeepsInsideItsCell) {
    const FixedFontMetrics metrics;
    MonthModel model;
    MonthView view;
    // 小寒 and 大寒 as upper texts, lunar dates of five characters below.
    ASSERT_TRUE(model.ShowMonth({2024, 1, 1, 12, 0}, view));
    GridSize previous{0, 0};
    for (const int fontSize : {8, 9, 12, 13, 16, 22}) {
        SCOPED_TRACE(fontSize);
        const GridSize size = MonthGridSize(metrics, fontSize);
        EXPECT_GE(size.width, std::max(previous.width, kMonthGridSize.width));
        EXPECT_GE(size.height, std::max(previous.height, kMonthGridSize.height));
        previous = size;
        RecordingCanvas canvas(size.width, size.height);
        DrawMonthGrid(canvas, view, fontSize);
        const int cw = size.width / 7;
        const int rh = size.height / 7;
        const std::vector<CanvasCall> texts = Texts(canvas);
        for (std::size_t i = 0; i < texts.size(); ++i) {
            const PixelRect box = testing::TextBox(texts[i]);
            const int column = texts[i].from.x / cw;
            const int row = texts[i].from.y / rh;
            EXPECT_TRUE(testing::Inside(
                box, {column * cw + 1, row * rh + 1, (column + 1) * cw, (row + 1) * rh}))
                << texts[i].text;
            for (std::size_t j = i + 1; j < texts.size(); ++j) {
                EXPECT_FALSE(testing::Overlap(box, testing::TextBox(texts[j])))
                    << texts[i].text << " " << texts[j].text;
            }
        }
    }
    // A font small enough for the designed cells keeps the designed image.
    EXPECT_EQ(MonthGridSize(metrics, 8).width, kMonthGridSize.width);
    EXPECT_EQ(MonthGridSize(metrics, 8).height, kMonthGridSize.height);
}

}  // namespace
}  // namespace tavrel
