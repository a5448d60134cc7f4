#pragma once

#include "command.h"

namespace tavrel::cli {

// The printable report of a birth or a stored case: a PDF of A4 pages with the title page, the
// chart, the analysis, the four-pillars sheet and, when asked, the annual chart and the timeline.
Command ReportCommand();

}  // namespace tavrel::cli
