/*
 * Tests saving and rendering drawings. DrawingFormatOf picks a format from a file's extension,
 * SaveDrawing writes a sample drawing as PNG, BMP, JPEG, SVG or PDF, and RenderDrawing paints it
 * into an image at a device scale. Saved files are checked by reading them back with Qt, by
 * searching the SVG text, and through the external pdftotext, pdfinfo and pdffonts programs. A
 * failing write must leave nothing behind and must name its path.
 */
#include "qt/drawing_output.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QRegularExpression>
#include <QString>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "support/command_output.h"
#include "support/qt_application.h"
#include "support/temp_folder.h"

namespace tavrel {
namespace {

// A small drawing with Chinese and Latin text, a circle and a line.
void Sample(Canvas& canvas) {
    // A solid white rectangle over the whole canvas gives a light background, so the edge scan
    // meets dark pixels only where the frame or a shape was drawn.
    canvas.SetBrush({kWhite, BrushStyle::kSolid});
    canvas.Rectangle({0, 0, canvas.Width(), canvas.Height()});
    canvas.Ellipse({10, 10, 110, 110});
    canvas.Line({10, 60}, {110, 20});
    canvas.SetBrush({kWhite, BrushStyle::kClear});
    canvas.TextOut(30, 50, "命宫");
    canvas.TextOut(30, 80, "Tavrel 12");
}

class DrawingOutputTest : public ::testing::Test {
  protected:
    DrawingOutputTest() { testing::QtApplication(); }
    bool Save(const std::string& name, std::string& error) {
        const std::string path = folder_.File(name);
        // Every name saved here has an extension DrawingFormatOf knows, so the dereference holds;
        // each drawing is 160 by 120.
        return SaveDrawing(path, *DrawingFormatOf(path), 160, 120, Sample, error);
    }
    testing::TempFolder folder_;
};

TEST(DrawingFormatOf, TheExtensionChoosesInAnyCase) {
    EXPECT_EQ(DrawingFormatOf("a/chart.PNG"), DrawingFormat::kPng);
    EXPECT_EQ(DrawingFormatOf("chart.bmp"), DrawingFormat::kBmp);
    EXPECT_EQ(DrawingFormatOf("chart.jpg"), DrawingFormat::kJpeg);
    EXPECT_EQ(DrawingFormatOf("chart.jpeg"), DrawingFormat::kJpeg);
    EXPECT_EQ(DrawingFormatOf("chart.svg"), DrawingFormat::kSvg);
    EXPECT_EQ(DrawingFormatOf("chart.Pdf"), DrawingFormat::kPdf);
    EXPECT_EQ(DrawingFormatOf("chart.gif"), std::nullopt);
    EXPECT_EQ(DrawingFormatOf("chart"), std::nullopt);
    // A dot in a folder name does not make an extension.
    EXPECT_EQ(DrawingFormatOf("v1.2/chart"), std::nullopt);
}

TEST_F(DrawingOutputTest, RasterFilesHaveTheImageSize) {
    for (const char* name : {"chart.png", "chart.bmp", "chart.jpg"}) {
        std::string error;
        ASSERT_TRUE(Save(name, error)) << error;
        const QImage image(QString::fromStdString(folder_.File(name)));
        EXPECT_EQ(image.size(), QSize(160, 120)) << name;
    }
}

TEST_F(DrawingOutputTest, SvgKeepsTextsAsText) {
    std::string error;
    ASSERT_TRUE(Save("chart.svg", error)) << error;
    const std::string svg = testing::FileBytes(folder_.File("chart.svg"));
    EXPECT_NE(svg.find("viewBox=\"0 0 160 120\""), std::string::npos);
    for (const char* text : {">命宫</text>", ">Tavrel 12</text>"}) {
        EXPECT_NE(svg.find(text), std::string::npos) << text;
    }
}

TEST_F(DrawingOutputTest, PdfIsOnePageOfTheImageSizeWithSelectableText) {
    std::string error;
    ASSERT_TRUE(Save("chart.pdf", error)) << error;
    const std::string pdf = folder_.File("chart.pdf");
    const std::string text = testing::CommandOutput("pdftotext -layout '" + pdf + "' - 2>&1");
    EXPECT_NE(text.find("命宫"), std::string::npos) << text;
    EXPECT_NE(text.find("Tavrel 12"), std::string::npos) << text;
    // The page size follows from 72 points per inch: 160 × 72 / 96 = 120 points wide and 120 × 72
    // / 96 = 90 points high.
    const std::string info = testing::CommandOutput("pdfinfo '" + pdf + "' 2>&1");
    EXPECT_TRUE(std::regex_search(info, std::regex("Pages: +1\n"))) << info;
    // 160 × 120 pixels at 96 dpi
    EXPECT_TRUE(std::regex_search(info, std::regex("Page size: +120 x 90 pts"))) << info;
    // pdffonts must list the CJK face with Identity-H encoding and its embedded column set to yes,
    // and the size limit keeps the file to the glyphs used.
    const std::string fonts = testing::CommandOutput("pdffonts '" + pdf + "' 2>&1");
    EXPECT_NE(fonts.find("NotoSerifCJK"), std::string::npos) << fonts;
    EXPECT_NE(fonts.find("Identity-H       yes"), std::string::npos) << fonts;  // embedded
    EXPECT_LT(std::filesystem::file_size(pdf), 100'000u);  // a subset, not the whole face
}

TEST_F(DrawingOutputTest, AFailedWriteLeavesNoFileAndNamesThePath) {
    // A regular file named plain makes plain/chart.svg fail, because its folder is a file;
    // missing/ names a folder that does not exist.
    std::ofstream(folder_.File("plain")) << "not a folder";
    for (const char* name : {"missing/chart.png", "plain/chart.svg", "missing/chart.pdf"}) {
        std::string error;
        EXPECT_FALSE(Save(name, error)) << name;
        EXPECT_NE(error.find(folder_.File(name)), std::string::npos) << error;
    }
    // Counting the folder's entries afterwards shows that no failed save left a file or created a
    // folder.
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder_.Path())) {
        ++entries;
    }
    EXPECT_EQ(entries, 1u);  // only the plain file
}

TEST_F(DrawingOutputTest, AnImageKeepsItsGeometryAtAnyScale) {
    // A high-density screen, and a chart fitted into a page smaller than itself.
    struct Case {
        double scale;
        QSize pixels;
        int edge;
    };
    for (const Case& c : {Case{2.0, {320, 240}, 20}, Case{0.5, {80, 60}, 5}}) {
        const QImage image = RenderDrawing(160, 120, c.scale, Sample);
        EXPECT_EQ(image.size(), c.pixels);
        EXPECT_EQ(image.deviceIndependentSize(), QSizeF(160, 120));
        // The circle's left edge at x = 10, on the row through its centre, past the frame.
        const int row = c.pixels.height() / 2;
        // The scan starts at x = 2 and stops at the first pixel with gray 200 or less, so logical
        // x = 10 gives 20 at scale 2 and 5 at scale 0.5.
        int first = 2;
        while (first < image.width() && qGray(image.pixel(first, row)) > 200) ++first;
        EXPECT_EQ(first, c.edge) << c.scale;
    }
}

}  // namespace
}  // namespace tavrel
