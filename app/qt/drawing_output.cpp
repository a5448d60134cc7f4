#include "qt/drawing_output.h"

#include <QBuffer>
#include <QHash>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRawFont>
#include <QRegularExpression>
#include <QSaveFile>
#include <QString>
#include <QSvgGenerator>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>

#include "platform/script_texts.h"
#include "presentation/script_canvas.h"
#include "qt/qt_canvas.h"
#include "qt/qt_font_metrics.h"

namespace tavrel {
namespace {

constexpr int kScreenDpi = 96;
constexpr int kJpegQuality = 92;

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

// The drawing with its texts in the process's script; the texts it converts are shared by every
// pass over it.
DrawingFunction InScriptDrawing(const DrawingFunction& draw, std::span<const std::string> keep) {
    if (CurrentTextScript() == TextScript::kSimplified) return draw;
    return [&draw, texts = std::make_shared<const ScriptTexts>(CurrentTextScript(), keep)](
               Canvas& canvas) {
        ScriptCanvas scripted(canvas, *texts);
        draw(scripted);
    };
}

QImage RenderImage(int width, int height, double scale, const DrawingFunction& draw) {
    // A scale chosen to fill so many pixels gives that many, not one more by a rounding error.
    const auto pixels = [scale](int length) {
        return static_cast<int>(std::ceil(length * scale - 1e-6));
    };
    QImage image(pixels(width), pixels(height), QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The painter scales, not the image's pixel ratio: a ratio below 1 (a chart fitted into
        // a small page) would leave the drawing at full size, cut at the image's edges.
        QPainter painter(&image);
        painter.scale(scale, scale);
        Paint(painter, width, height, draw);
    }
    image.setDevicePixelRatio(scale);
    return image;
}

bool WriteRaster(QSaveFile& file, DrawingFormat format, int width, int height,
                 const DrawingFunction& draw) {
    const QImage image = RenderImage(width, height, 1.0, draw);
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

// One vector page of the drawing's size at 96 dpi.
bool PaintDrawingPdf(QPdfWriter& writer, int width, int height, const DrawingFunction& draw) {
    writer.setResolution(kScreenDpi);
    const QPageSize page(QSizeF(width * 72.0 / kScreenDpi, height * 72.0 / kScreenDpi),
                         QPageSize::Point, QString(), QPageSize::ExactMatch);
    writer.setPageLayout(QPageLayout(page, QPageLayout::Portrait, QMarginsF()));
    QPainter painter;
    if (!painter.begin(&writer)) return false;
    Paint(painter, width, height, draw);
    return painter.end();
}

// The unified ideograph drawn with the same glyph as each CJK radical (U+2E80 … U+2FDF) in the
// chart face: ⽇ U+2F47 and 日 U+65E5 share one glyph.
const QHash<char16_t, char16_t>& UnifiedIdeographOfRadical() {
    static const QHash<char16_t, char16_t> table = [] {
        const QRawFont font = QRawFont::fromFont(ChartQFont("宋体", 12, false));
        QString ideographs;
        for (char16_t c = 0x4E00; c <= 0x9FFF; ++c) ideographs.append(QChar(c));
        const QList<quint32> ideographGlyphs = font.glyphIndexesForString(ideographs);
        QHash<quint32, char16_t> ideographOfGlyph;
        for (qsizetype i = ideographGlyphs.size() - 1; i >= 0; --i) {
            if (ideographGlyphs[i] != 0) {
                ideographOfGlyph[ideographGlyphs[i]] = ideographs[i].unicode();
            }
        }
        QString radicals;
        for (char16_t c = 0x2E80; c <= 0x2FDF; ++c) radicals.append(QChar(c));
        const QList<quint32> radicalGlyphs = font.glyphIndexesForString(radicals);
        QHash<char16_t, char16_t> unified;
        for (qsizetype i = 0; i < radicalGlyphs.size(); ++i) {
            const auto found = ideographOfGlyph.constFind(radicalGlyphs[i]);
            if (radicalGlyphs[i] != 0 && found != ideographOfGlyph.constEnd()) {
                unified[radicals[i].unicode()] = *found;
            }
        }
        return unified;
    }();
    return table;
}

// The destination code points of one line of a ToUnicode map that name a single glyph:
// "<g> <u>", "<g> <g> <u>" and each of "<g0> <g1> [<u0> <u1> …]"; a range "<g0> <g1> <u0>" with
// g0 < g1 counts up from u0 and is left alone.
QList<QRegularExpressionMatch> SingleGlyphNames(const QString& line) {
    static const QRegularExpression code(QStringLiteral("<([0-9A-F]{4})>"));
    QList<QRegularExpressionMatch> codes;
    for (auto match = code.globalMatch(line); match.hasNext();) codes.append(match.next());
    const qsizetype bracket = line.indexOf(u'[');
    if (bracket >= 0) {
        QList<QRegularExpressionMatch> listed;
        for (const QRegularExpressionMatch& m : codes) {
            if (m.capturedStart() > bracket) listed.append(m);
        }
        return listed;
    }
    if (codes.size() == 2) return {codes[1]};
    if (codes.size() == 3 && codes[0].captured(1) == codes[1].captured(1)) return {codes[2]};
    return {};
}

// Qt names each embedded glyph, for text extraction and copying, by the lowest code point that
// maps to it, which in CJK faces is often a radical: a reader copying 日 from the PDF would get
// ⽇. Those names are rewritten in place to the ideographs drawn; each keeps its four hex
// digits, so no offset in the file moves.
void NameGlyphsByIdeographs(QByteArray& pdf) {
    const QHash<char16_t, char16_t>& unified = UnifiedIdeographOfRadical();
    for (qsizetype begin = pdf.indexOf("begincmap"); begin >= 0;
         begin = pdf.indexOf("begincmap", begin + 1)) {
        const qsizetype end = pdf.indexOf("endcmap", begin);
        if (end < 0) return;
        for (qsizetype line = begin; line < end;) {
            qsizetype next = pdf.indexOf('\n', line);
            if (next < 0 || next > end) next = end;
            const QString text = QString::fromLatin1(pdf.mid(line, next - line));
            for (const QRegularExpressionMatch& m : SingleGlyphNames(text)) {
                const auto found =
                    unified.constFind(static_cast<char16_t>(m.captured(1).toUInt(nullptr, 16)));
                if (found == unified.constEnd()) continue;
                pdf.replace(line + m.capturedStart(1), 4,
                            QByteArray::number(static_cast<int>(*found), 16)
                                .toUpper()
                                .rightJustified(4, '0'));
            }
            line = next + 1;
        }
    }
}

// The page's size in points as it was defined, before Qt rounds it.
QSizeF ExactPoints(const QPageSize& page) {
    switch (page.definitionUnits()) {
        case QPageSize::Millimeter:
            return page.definitionSize() * 72 / 25.4;
        case QPageSize::Inch:
            return page.definitionSize() * 72;
        case QPageSize::Point:
            return page.definitionSize();
        default:
            return QSizeF(page.sizePoints());
    }
}

QByteArray MediaBox(double width, double height) {
    return "/MediaBox [0 0 " + QByteArray::number(width, 'f', 6) + ' ' +
           QByteArray::number(height, 'f', 6) + ']';
}

// Qt writes each page's box in whole points (A4 as 595 × 842); the page's size to the hundredth
// of a point (A4 as 595.28 × 841.89, as other writers give it) goes in its place when it takes
// as many digits, so no offset in the file moves.
void WriteExactPageBoxes(QByteArray& pdf, QSizeF points) {
    const auto hundredths = [](double value) { return std::round(value * 100) / 100; };
    const QByteArray rounded = MediaBox(std::round(points.width()), std::round(points.height()));
    const QByteArray exact = MediaBox(hundredths(points.width()), hundredths(points.height()));
    if (exact.size() == rounded.size()) pdf.replace(rounded, exact);
}

bool WritePdf(QSaveFile& file, const PdfPainting& paint) {
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    QSizeF points;
    {
        QPdfWriter writer(&buffer);
        writer.setCreator(QStringLiteral("Tavrel"));
        if (!paint(writer)) return false;
        points = ExactPoints(writer.pageLayout().pageSize());
    }
    WriteExactPageBoxes(pdf, points);
    NameGlyphsByIdeographs(pdf);
    return file.write(pdf) == pdf.size();
}

// Writes `path` through `write` under a temporary name and renames it when complete.
bool WriteAtomically(const std::string& path, const std::function<bool(QSaveFile&)>& write,
                     std::string& error) {
    QSaveFile file(QString::fromStdString(path));
    // A folder that does not allow a rename in place gets no direct write either: all or nothing.
    file.setDirectWriteFallback(false);
    const auto fail = [&] {
        error = "无法写入 " + path + "：" + file.errorString().toStdString();
        return false;
    };
    if (!file.open(QIODevice::WriteOnly)) return fail();
    if (!write(file) || file.error() != QFileDevice::NoError) {
        fail();
        file.cancelWriting();
        return false;
    }
    return file.commit() || fail();
}
}  // namespace

std::optional<DrawingFormat> DrawingFormatOf(std::string_view path) {
    const std::string extension = LowerExtension(path);
    if (extension == "png") return DrawingFormat::kPng;
    if (extension == "bmp") return DrawingFormat::kBmp;
    if (extension == "jpg" || extension == "jpeg") return DrawingFormat::kJpeg;
    if (extension == "svg") return DrawingFormat::kSvg;
    if (extension == "pdf") return DrawingFormat::kPdf;
    return std::nullopt;
}

QImage RenderDrawing(int width, int height, double scale, const DrawingFunction& draw,
                     std::span<const std::string> keep) {
    return RenderImage(width, height, scale, InScriptDrawing(draw, keep));
}

bool SaveDrawing(const std::string& path, DrawingFormat format, int width, int height,
                 const DrawingFunction& unscripted, std::string& error,
                 std::span<const std::string> keep) {
    const DrawingFunction draw = InScriptDrawing(unscripted, keep);
    return WriteAtomically(
        path,
        [&](QSaveFile& file) {
            switch (format) {
                case DrawingFormat::kSvg:
                    return WriteSvg(file, width, height, draw);
                case DrawingFormat::kPdf:
                    return WritePdf(file, [&](QPdfWriter& writer) {
                        return PaintDrawingPdf(writer, width, height, draw);
                    });
                default:
                    return WriteRaster(file, format, width, height, draw);
            }
        },
        error);
}

bool SavePdf(const std::string& path, const PdfPainting& paint, std::string& error) {
    return WriteAtomically(
        path, [&](QSaveFile& file) { return WritePdf(file, paint); }, error);
}

}  // namespace tavrel
