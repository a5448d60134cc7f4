/*
 * Makes the pair sheet with the annual-chart placement and builds both pair layouts. The natal one
 * is built first, because the second layout's lists refer to it.
 */
#include "chart/pair_chart.h"

#include "chart/annual_chart.h"
#include "chart/star_list.h"
#include "chart/xiang_lists.h"

namespace tavrel {

TPositionSheet PlacePairSheet(const TPositionSheet& natal, const TPositionSheet& second,
                              double mansionOrigin) {
    TPositionSheet sheet =
        PlaceAnnualSheet(natal, second, second.points[kLifeDegree].longitude, mansionOrigin);
    // The placement is given only the second person's life-degree longitude; its latitude is taken
    // from the second sheet here.
    sheet.points[kLifeDegree].latitude = second.points[kLifeDegree].latitude;
    return sheet;
}

void BuildPairLayouts(const StarLayoutContext& context, const TPositionSheet& natalSheet,
                      const TPositionSheet& pairSheet, TChartLayouts& layouts) {
    // Each layout is cleared before its labels are placed. The natal stars take ring kSecond and
    // the second person's stars take ring kNatal.
    layouts.pairNatal = StarLayout{};
    LayoutStarLabels(layouts.pairNatal, natalSheet, LayoutRing::kSecond, context);
    ListNatalAspects(layouts.pairNatal, natalSheet, context.definitions);
    layouts.pair = StarLayout{};
    LayoutStarLabels(layouts.pair, pairSheet, LayoutRing::kNatal, context);
    ListSecondChartAspects(layouts.pair, pairSheet, layouts.pairNatal, natalSheet,
                           context.definitions);
}

}  // namespace tavrel
