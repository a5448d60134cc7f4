/*
 * Tests that chart pictures and the pillar sheet keep their texts when they are saved as files.
 * The ChartFiles fixture casts one birth chart and an annual chart, then prepares the draw state.
 * Its Save writes a drawing through SaveDrawing while a TextTee, wrapped round the file's canvas,
 * records each text drawn. The SVG test reads the text elements back with an XML reader and
 * compares them, blank texts dropped, with what was drawn. The PDF test runs the external
 * pdftotext program and looks for expected labels.
 */
#include <gtest/gtest.h>

#include <QString>
#include <QXmlStreamReader>
#include <algorithm>
#include <string>
#include <vector>

#include "presentation/chart_picture.h"
#include "presentation/font_settings.h"
#include "presentation/pillar_sheet.h"
#include "qt/drawing_output.h"
#include "qt/qt_font_metrics.h"
#include "support/birth_request.h"
#include "support/command_output.h"
#include "support/qt_application.h"
#include "support/temp_folder.h"

namespace tavrel {
namespace {

// Passes every call on to the canvas it wraps and keeps the texts, so a test knows what a
// drawing wrote into a file.
class TextTee final : public Canvas {
  public:
    explicit TextTee(Canvas& target) : target_(target) {}
    int Width() const override { return target_.Width(); }
    int Height() const override { return target_.Height(); }
    void TextOut(int x, int y, std::string_view text) override {
        Sync().TextOut(x, y, text);
        texts_.emplace_back(text);
    }
    void Line(PixelPoint from, PixelPoint to) override { Sync().Line(from, to); }
    void Rectangle(const PixelRect& box) override { Sync().Rectangle(box); }
    void Ellipse(const PixelRect& box) override { Sync().Ellipse(box); }
    void Arc(const PixelRect& box, PixelPoint start, PixelPoint end,
             ArcDirection direction) override {
        Sync().Arc(box, start, end, direction);
    }
    void Polygon(std::span<const PixelPoint> points) override { Sync().Polygon(points); }
    const std::vector<std::string>& Texts() const { return texts_; }

  protected:
    // Texts drawn through the tee are measured with Qt font metrics that the tee holds itself.
    const FontMetrics& Metrics() const override { return metrics_; }

  private:
    // The tee's own pen, brush and font are copied to the target before every drawing call,
    // because the caller sets them on the tee and the target would otherwise draw with its own.
    Canvas& Sync() {
        target_.SetPen(Pen());
        target_.SetBrush(Brush());
        target_.SetFont(Font());
        return target_;
    }
    Canvas& target_;
    QtFontMetrics metrics_;
    std::vector<std::string> texts_;
};

// The texts of an SVG's text elements, in file order.
std::vector<std::string> SvgTexts(const std::string& path) {
    // FileBytes reads the whole file, the reader walks it one start element at a time, and
    // readElementText takes the content of each text element.
    QXmlStreamReader reader(QString::fromStdString(testing::FileBytes(path)));
    std::vector<std::string> texts;
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == u"text") {
            texts.push_back(reader.readElementText().toStdString());
        }
    }
    return texts;
}

// Drops texts made only of spaces and the bytes of the ideographic space, so the comparisons count
// only texts that leave ink; the rest keep their order.
std::vector<std::string> Inked(std::vector<std::string> texts) {
    std::erase_if(texts, [](const std::string& text) {
        return text.find_first_not_of(" \u3000") == std::string::npos ||
               std::all_of(text.begin(), text.end(), [](char c) { return c == ' '; });
    });
    return texts;
}

class ChartFiles : public ::testing::Test {
  protected:
    // The annual chart is cast on the same object after the birth chart, and the geometry is
    // measured with the fixture's Qt metrics before the draw state is reset from the chart.
    ChartFiles() {
        TChartRequest birth = testing::BirthAt(1984, 2, 10, 9, 30);
        birth.placeText = "浙江省杭州";
        EXPECT_TRUE(chart_.Cast(birth, LoadSettingsFile(settings_)));
        TDateRec moment{2020, 5, 1, 12, 0};
        EXPECT_TRUE(chart_.CastAnnualChart(JdOfDate(moment)));
        state_.geometry = MeasuredDisk(kDefaultChartFontSize, metrics_);
        ResetDrawState(state_, chart_);
    }
    // Saves a drawing and returns the texts it drew.
    std::vector<std::string> Save(const std::string& path, int width, int height,
                                  const std::function<void(Canvas&)>& draw) {
        std::vector<std::string> drawn;
        std::string error;
        // DrawingFormatOf is dereferenced, so each path here needs an extension it knows; a failed
        // save fails the test and prints the error it reports.
        EXPECT_TRUE(SaveDrawing(
            path, *DrawingFormatOf(path), width, height,
            [&](Canvas& canvas) {
                // The texts are copied out before the tee goes out of scope at the end of the
                // callback.
                TextTee tee(canvas);
                draw(tee);
                drawn = tee.Texts();
            },
            error))
            << error;
        return drawn;
    }

    // Fonts are measured once the application is there.
    QApplication& application_ = testing::QtApplication();
    testing::TempFolder folder_;
    std::string settings_ = folder_.File("set.ini");
    QtFontMetrics metrics_;
    CZxChina chart_;
    ChartDrawState state_;
};

TEST_F(ChartFiles, EveryTextOfEveryChartAndOfTheSheetIsTextInTheSvg) {
    const DiskGeometry& g = state_.geometry;
    // Three chart kinds, each in round and in square view, give six drawings, and each one is
    // saved over the same file name.
    for (int kind = 0; kind < 3; ++kind) {
        for (int style : {kRoundView, kSquareView}) {
            ShowDrawKind(state_, chart_, static_cast<ChartKind>(kind));
            state_.viewStyle[static_cast<std::size_t>(kind)] = style;
            const std::string path = folder_.File("chart.svg");
            const auto drawn = Save(path, g.imageWidth, g.imageHeight, [&](Canvas& canvas) {
                DrawChartPicture(canvas, chart_, state_);
            });
            EXPECT_GT(drawn.size(), 100u);
            // Both sides keep file order, so a text that is missing, added or moved in the SVG
            // fails the test.
            EXPECT_EQ(Inked(SvgTexts(path)), Inked(drawn)) << kind << " " << style;
        }
    }
    const std::string sheet = folder_.File("sheet.svg");
    const auto drawn = Save(sheet, kPillarSheetWidth, kPillarSheetHeight,
                            [&](Canvas& canvas) { DrawPillarSheet(canvas, chart_); });
    EXPECT_GT(drawn.size(), 100u);
    EXPECT_EQ(Inked(SvgTexts(sheet)), Inked(drawn));
}

TEST_F(ChartFiles, APdfOfTheChartGivesItsTextsToPdftotext) {
    const DiskGeometry& g = state_.geometry;
    const std::string path = folder_.File("chart.pdf");
    Save(path, g.imageWidth, g.imageHeight,
         [&](Canvas& canvas) { DrawChartPicture(canvas, chart_, state_); });
    // Needs the pdftotext program on the path; the path is single-quoted so spaces in it survive,
    // and '-' sends the text to standard output.
    const std::string text = testing::CommandOutput("pdftotext -layout '" + path + "' -");
    for (const char* expected :
         {"本命盘", "姓名:甲", "地名:浙江省杭州", "星图:黄道制", "时区:东八区"}) {
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    }
}

}  // namespace
}  // namespace tavrel
