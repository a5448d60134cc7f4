#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "presentation/canvas.h"
#include "presentation/report.h"

namespace tavrel {

// An A4 page in portrait at 96 logical pixels to the inch, and the body the sections fill
// between the header and the footer.
inline constexpr int kReportPageWidth = 794;
inline constexpr int kReportPageHeight = 1123;
inline constexpr PixelRect kReportBody{56, 84, kReportPageWidth - 56, kReportPageHeight - 84};

// Where a drawing of a section goes: the page of the section (from 0) and the box it is scaled
// into.
struct DrawingPlace {
    int page = 0;
    int left = 0;
    int top = 0;
    double scale = 1;
    friend bool operator==(const DrawingPlace&, const DrawingPlace&) = default;
};

// The drawings of a section down its pages, all at one scale, the largest at which each fits
// the body, and from one left edge, the widest centred across the body; the next below the one
// before while it fits, else on a new page. A section with one drawing is centred on its page.
std::vector<DrawingPlace> PlaceDrawings(const std::vector<ReportDrawing>& drawings,
                                        const PixelRect& body);
// The pages the places take: one more than the last place's page, one for none.
int PageCountOf(const std::vector<DrawingPlace>& places);

// "第 N 页 / 共 M 页".
std::string PageNumberText(int page, int pages);

// The title page on a canvas of the page's size.
void DrawReportTitle(Canvas& canvas, const ReportTitle& title);

// The header (the person's name and the section) and the footer (the page number) of every
// page after the title page.
void DrawReportFrame(Canvas& canvas, std::string_view name, std::string_view section, int page,
                     int pages);

}  // namespace tavrel
