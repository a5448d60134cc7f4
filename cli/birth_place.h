#pragma once

#include <string>
#include <string_view>

#include "chart/chart_request.h"
#include "command.h"

namespace tavrel::cli {

// A --place text without --lon/--lat is looked up (LookUpPlace) among the cities of the place
// file of the data root, which then give the province, the city, the coordinates and the place
// text as the window shows them, and the world atlas, whose places count as the custom province
// 未知地. "伦敦,加拿大" or --country CA names the country. Every command that makes a birth entry
// from the options resolves it here, so that a stored case and a cast of the same options are
// the same chart. Without --zone or --tz the place's IANA zone, with its history, reads the
// clock. A failure's exit status with its message: kExitFailed when nothing fits, kExitUsage
// for a bad name or country, or a name shared by close places in several countries (listed).
// The place text is written in the output's script. The prefix picks another person's options
// (--with-place …).
ExitStatus ResolvePlaceOption(const CommandContext& context, TChartRequest& request,
                              ShownText& problem, std::string_view prefix = {});

}  // namespace tavrel::cli
