/*
 * Lays out and draws report pages. It places a section's drawings down its pages at one common
 * scale, counts the pages they take, and draws the title page and the header and footer of later
 * pages. Every drawing helper sets its font or pen before writing. DrawLines relies on
 * WrappedLines to keep values within the margins. All coordinates are logical pixels of the page
 * canvas.
 */
#include "presentation/report_pages.h"

#include <algorithm>

#include "platform/utf8.h"

namespace tavrel {
namespace {

constexpr int kDrawingGap = 24;
constexpr WindowsColour kRuleColour = 0x808080;
constexpr WindowsColour kLabelColour = 0x505050;

int BodyWidth(const PixelRect& body) { return body.right - body.left; }
int BodyHeight(const PixelRect& body) { return body.bottom - body.top; }

double ScaleInto(const ReportDrawing& drawing, const PixelRect& body) {
    if (drawing.width <= 0 || drawing.height <= 0) return 1;
    // This is the largest scale that fits both ways. On the report body of 682×955, a 960×420
    // drawing gets min(0.710, 2.27) = 0.710. A drawing with no size keeps scale 1.
    return std::min(static_cast<double>(BodyWidth(body)) / drawing.width,
                    static_cast<double>(BodyHeight(body)) / drawing.height);
}

void UseFont(Canvas& canvas, int size, bool bold, WindowsColour colour = kBlack) {
    canvas.SetFont(CanvasFont{"宋体", size, bold, colour, 0});
}

void CentredText(Canvas& canvas, int y, std::string_view text) {
    canvas.TextOut((canvas.Width() - canvas.TextWidth(text)) / 2, y, text);
}

void CentredTypedText(Canvas& canvas, int y, std::string_view text) {
    // A typed text is measured the same way it is drawn, so it centres correctly.
    canvas.TextOutAsTyped((canvas.Width() - canvas.MeasureTypedText(text).width) / 2, y, text);
}

// The text broken before the character that would pass `width`; a typed text is measured as
// it is drawn.
std::vector<std::string> WrappedLines(const Canvas& canvas, std::string_view text, int width,
                                      bool typed) {
    const auto measured = [&](const std::string& part) {
        return typed ? canvas.MeasureTypedText(part).width : canvas.TextWidth(part);
    };
    // Starts with one empty line, so empty text returns a single empty line.
    std::vector<std::string> lines(1);
    for (std::size_t pos = 0; pos < text.size();) {
        // At least one byte is taken, so a zero length from a bad sequence still moves on.
        const std::size_t length = std::max<std::size_t>(1, Utf8SequenceLength(text, pos));
        const std::string_view character = text.substr(pos, length);
        // A break happens only after the line holds something. A single character wider than the
        // width therefore stays on a line of its own, and no empty lines are made.
        if (!lines.back().empty() && measured(lines.back() + std::string(character)) > width) {
            lines.emplace_back();
        }
        lines.back() += character;
        pos += length;
    }
    return lines;
}

void Rule(Canvas& canvas, int left, int right, int y) {
    canvas.SetPen(CanvasPen{kRuleColour, 1, PenStyle::kSolid});
    canvas.Line({left, y}, {right, y});
}

// Label and value rows from `y`, the values wrapped within the page's margins; the y after them.
int DrawLines(Canvas& canvas, const std::vector<ReportLine>& lines, int y) {
    constexpr int kLabelLeft = 150;
    constexpr int kValueLeft = 290;
    constexpr int kLineStep = 28;
    // Values run from x 290 to 120 px short of the right edge: 384 px on a 794-wide page.
    const int valueWidth = canvas.Width() - 120 - kValueLeft;
    for (const ReportLine& line : lines) {
        UseFont(canvas, 12, false, kLabelColour);
        canvas.TextOut(kLabelLeft, y, line.label + "：");
        UseFont(canvas, 12, false);
        // Each wrapped part takes its own 28 px row, and the label sits only beside the first.
        for (const std::string& part : WrappedLines(canvas, line.value, valueWidth, line.typed)) {
            if (line.typed) {
                canvas.TextOutAsTyped(kValueLeft, y, part);
            } else {
                canvas.TextOut(kValueLeft, y, part);
            }
            y += kLineStep;
        }
    }
    return y;
}

}  // namespace

std::vector<DrawingPlace> PlaceDrawings(const std::vector<ReportDrawing>& drawings,
                                        const PixelRect& body) {
    // One scale for all, so the strips of a timeline keep one width for a year, and one left
    // edge, that of the widest, so their years line up.
    double scale = 0;
    int widest = 0;
    for (const ReportDrawing& drawing : drawings) {
        const double fit = ScaleInto(drawing, body);
        scale = scale == 0 ? fit : std::min(scale, fit);
        widest = std::max(widest, drawing.width);
    }
    // The widest drawing is centred, and narrower ones share its left edge instead of being
    // centred themselves.
    const int left = body.left + (BodyWidth(body) - static_cast<int>(widest * scale)) / 2;
    std::vector<DrawingPlace> places;
    int page = 0;
    int y = body.top;
    for (const ReportDrawing& drawing : drawings) {
        const int height = static_cast<int>(drawing.height * scale);
        // A drawing moves to a new page only when the current page already holds one, so the first
        // drawing of a page is never pushed on.
        if (y > body.top && y + height > body.bottom) {
            ++page;
            y = body.top;
        }
        places.push_back({page, left, y, scale});
        y += height + kDrawingGap;
    }
    if (drawings.size() == 1) {
        const int height = static_cast<int>(drawings.front().height * places.front().scale);
        // A lone drawing is centred vertically on its page.
        places.front().top = body.top + (BodyHeight(body) - height) / 2;
    }
    return places;
}

int PageCountOf(const std::vector<DrawingPlace>& places) {
    // A section with no drawings, such as text only, still counts as one page.
    return places.empty() ? 1 : places.back().page + 1;
}

std::string PageNumberText(int page, int pages) {
    return "第 " + std::to_string(page) + " 页 / 共 " + std::to_string(pages) + " 页";
}

void DrawReportTitle(Canvas& canvas, const ReportTitle& title) {
    canvas.SetBrush(CanvasBrush{kWhite, BrushStyle::kClear});
    UseFont(canvas, 26, true);
    CentredText(canvas, 150, "七政四余 星命报告");
    Rule(canvas, 120, canvas.Width() - 120, 210);
    UseFont(canvas, 20, true);
    if (title.name.empty()) {
        CentredText(canvas, 240, "（未署名）");
    } else {
        CentredTypedText(canvas, 240, title.name);
    }
    // Birth lines start at y 320. The settings heading sits 20 px below them and the settings
    // lines start 60 px below.
    int y = DrawLines(canvas, title.birth, 320);
    UseFont(canvas, 14, true);
    canvas.TextOut(150, y + 20, "排盘设置");
    y = DrawLines(canvas, title.settings, y + 60);
    // The footer rule and the date are placed from the page's bottom, whatever the lines above
    // took.
    Rule(canvas, 120, canvas.Width() - 120, canvas.Height() - 150);
    UseFont(canvas, 12, false, kLabelColour);
    CentredText(canvas, canvas.Height() - 130, "制作日期：" + title.made);
}

void DrawReportFrame(Canvas& canvas, std::string_view name, std::string_view section, int page,
                     int pages) {
    canvas.SetBrush(CanvasBrush{kWhite, BrushStyle::kClear});
    const int left = kReportBody.left;
    const int right = kReportBody.right;
    UseFont(canvas, 9, false, kLabelColour);
    // The header sits 40 px above the body, the rules 16 px outside it, and the page number 30 px
    // below it.
    const int headerY = kReportBody.top - 40;
    if (name.empty()) {
        canvas.TextOut(left, headerY, "（未署名）");
    } else {
        canvas.TextOutAsTyped(left, headerY, name);
    }
    // The section name is right-aligned to the body's right edge.
    canvas.TextOut(right - canvas.TextWidth(section), headerY, section);
    Rule(canvas, left, right, kReportBody.top - 16);
    Rule(canvas, left, right, kReportBody.bottom + 16);
    CentredText(canvas, kReportBody.bottom + 30, PageNumberText(page, pages));
}

}  // namespace tavrel
