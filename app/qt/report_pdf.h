#pragma once

#include <string>

#include "presentation/report.h"

class QPagedPaintDevice;

namespace tavrel {

// Paints the report page after page on `device` (a PDF writer or a printer), A4 portrait: the
// title page, then each part under a header with the name and above the page number, its
// drawings scaled into the body through the chart canvas and its text flowing over as many
// pages as it needs. `pages` is the number of pages painted; false when painting failed.
bool PaintReport(QPagedPaintDevice& device, const Report& report, int& pages);

// The report as a PDF file with its fonts embedded and its texts extractable as drawn, written
// under a temporary name and renamed when complete; false with the reason in `error`.
bool SaveReportPdf(const std::string& path, const Report& report, int& pages, std::string& error);

}  // namespace tavrel
