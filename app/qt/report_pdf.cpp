/*
 * Lays out a Report for a paged device and paints it. LayOut first places each part's drawings on
 * their own pages and paginates its text to the report body. The total page count is therefore
 * known before painting starts, and each header can show it. PaintReport then fixes A4 portrait
 * with no margins and paints the title page. It hands each part to PaintPart, which opens one
 * device page per part page, draws the frame, and then either the drawings placed on that page or
 * one slice of the text. All geometry is in logical pixels at kLogicalDpi, scaled to the device.
 */
#include "qt/report_pdf.h"

#include <QAbstractTextDocumentLayout>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QTextDocument>
#include <functional>
#include <memory>
#include <vector>

#include "platform/script_texts.h"
#include "presentation/report_pages.h"
#include "presentation/script_canvas.h"
#include "qt/drawing_output.h"
#include "qt/qt_canvas.h"
#include "qt/rich_text_document.h"

namespace tavrel {
namespace {

// Report coordinates are pixels at this dpi. The PDF writer is set to it, so PDF pages need no
// scaling, while a device whose logical dpi is 600 gets a scale of 600 / 96 = 6.25.
constexpr int kLogicalDpi = 96;

// A part laid out: where its drawings go, then its text paginated for the device.
struct LaidOutPart {
    const ReportPart* part = nullptr;
    std::vector<DrawingPlace> places;
    int drawingPages = 0;
    // Null for a part of drawings alone; PaintPart only dereferences it on pages past
    // drawingPages, which such a part does not have.
    std::unique_ptr<QTextDocument> text;
    int pages = 1;
};

// Logical pixels to the device's.
double DeviceScale(const QPaintDevice& device) {
    return static_cast<double>(device.logicalDpiX()) / kLogicalDpi;
}

QSizeF BodySize(double scale) {
    return {(kReportBody.right - kReportBody.left) * scale,
            (kReportBody.bottom - kReportBody.top) * scale};
}

std::unique_ptr<QTextDocument> PaginatedText(QPagedPaintDevice& device,
                                             const RichTextDocument& text) {
    auto document = std::make_unique<QTextDocument>();
    // With the device as paint device, the layout measures fonts at the device's resolution, so
    // the pagination matches what is painted.
    document->documentLayout()->setPaintDevice(&device);
    document->setDocumentMargin(0);
    SetRichText(*document, text);
    // The page size is the body in device pixels, so pageCount tells how many body-high slices the
    // text needs.
    document->setPageSize(BodySize(DeviceScale(device)));
    return document;
}

std::vector<LaidOutPart> LayOut(QPagedPaintDevice& device, const Report& report) {
    std::vector<LaidOutPart> parts;
    for (const ReportPart& part : report.parts) {
        LaidOutPart laid;
        laid.part = &part;
        if (!part.drawings.empty()) {
            laid.places = PlaceDrawings(part.drawings, kReportBody);
            laid.drawingPages = PageCountOf(laid.places);
        }
        // A part of drawings alone has no page of text.
        if (part.drawings.empty() || !part.text.paragraphs.empty()) {
            laid.text = PaginatedText(device, part.text);
        }
        laid.pages = laid.drawingPages + (laid.text ? laid.text->pageCount() : 0);
        parts.push_back(std::move(laid));
    }
    return parts;
}

// Runs `draw` on a canvas of the page's logical size, its texts in the program's script.
void OnPage(QPainter& painter, double scale, const ScriptTexts& texts,
            const std::function<void(Canvas&)>& draw) {
    painter.save();
    // Scaling before the canvas is built lets the canvas work in logical pixels; save and restore
    // keep the scale from piling up across pages.
    painter.scale(scale, scale);
    QtCanvas canvas(painter, kReportPageWidth, kReportPageHeight);
    ScriptCanvas shown(canvas, texts);
    draw(shown);
    painter.restore();
}

void PaintDrawing(QPainter& painter, double scale, const ScriptTexts& texts,
                  const ReportDrawing& drawing, const DrawingPlace& place) {
    painter.save();
    painter.scale(scale, scale);
    // Order matters: device scale, then the drawing's place on the page in logical pixels, then
    // its own scale. The clip is set in the drawing's own coordinates, so nothing spills past its
    // width and height.
    painter.translate(place.left, place.top);
    painter.scale(place.scale, place.scale);
    painter.setClipRect(QRect(0, 0, drawing.width, drawing.height));
    QtCanvas canvas(painter, drawing.width, drawing.height);
    ScriptCanvas shown(canvas, texts);
    drawing.draw(shown);
    painter.restore();
}

void PaintTextPage(QPainter& painter, double scale, QTextDocument& text, int page) {
    const QSizeF body = BodySize(scale);
    painter.save();
    // Shifting up by the page's offset while drawing the rectangle that starts at that offset puts
    // slice `page` of the continuous text at the body's top. For example, page 2 of a body 1000
    // device pixels high shows text from y 2000 to 3000.
    painter.translate(kReportBody.left * scale, kReportBody.top * scale - page * body.height());
    text.drawContents(&painter, QRectF(QPointF(0, page * body.height()), body));
    painter.restore();
}

// The pages of one part from page number `first`.
bool PaintPart(QPagedPaintDevice& device, QPainter& painter, const ScriptTexts& texts,
               const LaidOutPart& laid, const std::string& name, int first, int total) {
    const double scale = DeviceScale(device);
    const std::string section(ReportSectionName(laid.part->section));
    for (int page = 0; page < laid.pages; ++page) {
        // The title page is the device's first page, so each part page begins with newPage; false
        // when the device cannot start one.
        if (!device.newPage()) return false;
        OnPage(painter, scale, texts, [&](Canvas& canvas) {
            DrawReportFrame(canvas, name, section, first + page, total);
        });
        // Drawing pages come first: with drawingPages 2, part pages 2, 3, … are text pages 0, 1,
        // ….
        if (page >= laid.drawingPages) {
            PaintTextPage(painter, scale, *laid.text, page - laid.drawingPages);
            continue;
        }
        for (std::size_t i = 0; i < laid.places.size(); ++i) {
            // places[i] belongs to drawings[i], and each drawing is painted only on the page it
            // was placed on.
            if (laid.places[i].page == page) {
                PaintDrawing(painter, scale, texts, laid.part->drawings[i], laid.places[i]);
            }
        }
    }
    return true;
}

}  // namespace

bool PaintReport(QPagedPaintDevice& device, const Report& report, int& pages) {
    // A printer may keep margins of its own; the pages are laid out from the paper's corner.
    device.setPageMargins(QMarginsF());
    if (!device.setPageSize(QPageSize(QPageSize::A4)) ||
        !device.setPageOrientation(QPageLayout::Portrait)) {
        return false;
    }
    const std::vector<LaidOutPart> parts = LayOut(device, report);
    // One for the title page, which the page numbers in the headers count too.
    pages = 1;
    for (const LaidOutPart& laid : parts) pages += laid.pages;
    QPainter painter;
    if (!painter.begin(&device)) return false;
    const double scale = DeviceScale(device);
    const ScriptTexts texts(CurrentTextScript());
    OnPage(painter, scale, texts, [&](Canvas& canvas) { DrawReportTitle(canvas, report.title); });
    // Part pages are numbered from 2, after the title page.
    int first = 2;
    for (const LaidOutPart& laid : parts) {
        if (!PaintPart(device, painter, texts, laid, report.title.name, first, pages)) {
            return false;
        }
        first += laid.pages;
    }
    return painter.end();
}

bool SaveReportPdf(const std::string& path, const Report& report, int& pages, std::string& error) {
    return SavePdf(
        path,
        [&](QPdfWriter& writer) {
            // One device pixel per logical pixel, so DeviceScale is 1 for the PDF.
            writer.setResolution(kLogicalDpi);
            writer.setTitle(QString::fromStdString(report.title.name + " 星命报告"));
            return PaintReport(writer, report, pages);
        },
        error);
}

}  // namespace tavrel
