#pragma once

#include "chart/build_star_layout.h"
#include "chart/chart_layouts.h"
#include "chart/chart_records.h"

namespace tavrel {

// The pair sheet (合盘): the first person's natal sheet with the second person's fourteen stars
// and life degree as entry 14. Their longitudes are the second person's own cast; the palaces and
// mansions they fall in are read on the first chart's star map (its life palace and mansion
// origin), as a practitioner reads another's stars in the first person's chart.
TPositionSheet PlacePairSheet(const TPositionSheet& natal, const TPositionSheet& second,
                              double mansionOrigin);

// The two layouts of a pair chart: the natal stars on the inner star circle with their own
// aspects, and the second person's stars on the outer one with their own aspects and those
// across the two charts.
void BuildPairLayouts(const StarLayoutContext& context, const TPositionSheet& natalSheet,
                      const TPositionSheet& pairSheet, TChartLayouts& layouts);

}  // namespace tavrel
