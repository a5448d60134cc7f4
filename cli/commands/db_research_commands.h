#pragma once

#include "command.h"

namespace tavrel::cli {

// db chart-index [--threads N] [--settings FILE]: brings the chart index up to date.
int RunDbChartIndex(CommandContext& context);
// db chart-search --where COND [--where COND…] [--category C]
int RunDbChartSearch(CommandContext& context);
// db chart-stats --where COND… | --grid palaces|mansions|signs [--csv FILE] [--out PICTURE]
//                [--category C] [--group COND…] [--control rest|random] [--samples N] [--seed S]
int RunDbChartStats(CommandContext& context);

}  // namespace tavrel::cli
