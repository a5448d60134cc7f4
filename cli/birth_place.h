#pragma once

#include <string>
#include <string_view>

#include "chart/chart_request.h"
#include "command.h"

namespace tavrel::cli {

// A --place text without --lon/--lat is looked up in the place file of the data root, which then
// gives the province, the city, the coordinates and the place text as the window shows them;
// a text the place file does not know is looked up in the world atlas, whose places count as the
// custom province 未知地. Every command that makes a birth entry from the options resolves it
// here, so that a stored case and a cast of the same options are the same chart. Without --zone
// or --tz the place's IANA zone, with its history, reads the clock. False with a message when
// nothing fits.
// The prefix picks another person's options (--with-place …).
bool ResolvePlaceOption(const CommandContext& context, TChartRequest& request, std::string& problem,
                        std::string_view prefix = {});

}  // namespace tavrel::cli
