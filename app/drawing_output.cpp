/*
 * Turns a DrawingFunction into a raster image or a BMP, JPEG, PNG, SVG or PDF file. Every output
 * paints through a QtCanvas on a QPainter, sized to the drawing's logical width and height. Raster
 * formats first render a white RGB32 image at scale 1, while SVG and PDF are painted directly, so
 * they keep lines and text. SaveDrawing writes through QSaveFile, so the target file changes only
 * at commit, and any failure fills `error`.
 */
#include "drawing_output.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QString>
#include <QSvgGenerator>
#include <algorithm>
#include <cctype>
#include <cmath>

#include "qt_canvas.h"

namespace tavrel {
namespace {

constexpr int kScreenDpi = 96;
constexpr int kJpegQuality = 92;

// Only the part after a last dot that comes after the last '/' counts: "Chart.PNG" gives "png",
// "a.dir/chart" gives "". Only '/' is treated as a separator.
std::string LowerExtension(std::string_view path) {
    const std::size_t slash = path.find_last_of('/');
    const std::size_t dot = path.find_last_of('.');
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) {
        return {};
    }
    std::string extension(path.substr(dot + 1));
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

void Paint(QPainter& painter, int width, int height, const DrawingFunction& draw) {
    QtCanvas canvas(painter, width, height);
    draw(canvas);
}

// Any format other than BMP or JPEG is written as PNG; SaveDrawing sends SVG and PDF elsewhere.
bool WriteRaster(QSaveFile& file, DrawingFormat format, int width, int height,
                 const DrawingFunction& draw) {
    const QImage image = RenderDrawing(width, height, 1.0, draw);
    switch (format) {
        case DrawingFormat::kBmp:
            return image.save(&file, "BMP");
        case DrawingFormat::kJpeg:
            return image.save(&file, "JPEG", kJpegQuality);
        default:
            return image.save(&file, "PNG");
    }
}

bool WriteSvg(QSaveFile& file, int width, int height, const DrawingFunction& draw) {
    QSvgGenerator generator;
    generator.setOutputDevice(&file);
    generator.setSize(QSize(width, height));
    generator.setViewBox(QRect(0, 0, width, height));
    generator.setResolution(kScreenDpi);
    generator.setTitle(QStringLiteral("Tavrel"));
    QPainter painter;
    if (!painter.begin(&generator)) return false;
    Paint(painter, width, height, draw);
    return painter.end();
}

bool WritePdf(QSaveFile& file, int width, int height, const DrawingFunction& draw) {
    QPdfWriter writer(&file);
    writer.setCreator(QStringLiteral("Tavrel"));
    writer.setResolution(kScreenDpi);
    // 72 points per inch against 96 pixels per inch: a 960×720 drawing gets a 720×540-point page.
    // ExactMatch keeps that size rather than a standard page, and the margins are zero.
    const QPageSize page(QSizeF(width * 72.0 / kScreenDpi, height * 72.0 / kScreenDpi),
                         QPageSize::Point, QString(), QPageSize::ExactMatch);
    writer.setPageLayout(QPageLayout(page, QPageLayout::Portrait, QMarginsF()));
    QPainter painter;
    if (!painter.begin(&writer)) return false;
    Paint(painter, width, height, draw);
    return painter.end();
}

}  // namespace

std::optional<DrawingFormat> DrawingFormatOf(std::string_view path) {
    const std::string extension = LowerExtension(path);
    if (extension == "png") return DrawingFormat::kPng;
    if (extension == "bmp") return DrawingFormat::kBmp;
    // Both spellings give JPEG.
    if (extension == "jpg" || extension == "jpeg") return DrawingFormat::kJpeg;
    if (extension == "svg") return DrawingFormat::kSvg;
    if (extension == "pdf") return DrawingFormat::kPdf;
    return std::nullopt;
}

QImage RenderDrawing(int width, int height, double scale, const DrawingFunction& draw) {
    // Rounded up so a fractional size is covered: 601 at 1.5 gives 902. The ratio set to `scale`
    // lets the painter work in logical units, and the white fill replaces the image's
    // uninitialised pixels.
    QImage image(static_cast<int>(std::ceil(width * scale)),
                 static_cast<int>(std::ceil(height * scale)), QImage::Format_RGB32);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::white);
    QPainter painter(&image);
    Paint(painter, width, height, draw);
    return image;
}

bool SaveDrawing(const std::string& path, DrawingFormat format, int width, int height,
                 const DrawingFunction& draw, std::string& error) {
    QSaveFile file(QString::fromStdString(path));
    // A folder that does not allow a rename in place gets no direct write either: all or nothing.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly)) {
        error = "无法写入 " + path + "：" + file.errorString().toStdString();
        return false;
    }
    bool written = false;
    switch (format) {
        case DrawingFormat::kSvg:
            written = WriteSvg(file, width, height, draw);
            break;
        case DrawingFormat::kPdf:
            written = WritePdf(file, width, height, draw);
            break;
        default:
            written = WriteRaster(file, format, width, height, draw);
            break;
    }
    // Painting can succeed while the file has a write error, so both are checked; cancelWriting
    // discards the temporary file and leaves any existing file as it was.
    if (!written || file.error() != QFileDevice::NoError) {
        error = "无法写入 " + path + "：" + file.errorString().toStdString();
        file.cancelWriting();
        return false;
    }
    // commit replaces the target; if it fails, the error text comes from the file.
    if (!file.commit()) {
        error = "无法写入 " + path + "：" + file.errorString().toStdString();
        return false;
    }
    return true;
}

}  // namespace tavrel
