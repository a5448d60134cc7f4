/*
 * Produces the hover text of the round view from the pointer's distance and angle about the disk
 * centre. The mansion band gives the degree lord, the inner branch ring the palace lord, and the
 * palace ring the palace's meaning counted from the life palace.
 */
#include "presentation/chart_hints.h"

#include "chart/mansions.h"
#include "chart/palaces.h"
#include "chart/star_list.h"
#include "presentation/chart_clicks.h"

namespace tavrel {

const std::array<std::string_view, 12> PALACE_MEANING = {
    "代表容貌、才能、性格",
    "代表对钱财的经营能力,和拥有情形",
    "代表兄弟姐妹的感情多少,以及对外之竟争力",
    "代表财产、祖业,以及储蓄积存的能力",
    "代表儿女子嗣,以及对异性的关系",
    "代表下属,以及统御能力,别人的向心力",
    "代表配偶的品质,以及夫妻相处的情形",
    "代表疾病之部位、种类,以及灾祸、抵抗力",
    "代表旅游运,以及对外的交际能力、公共关系",
    "代表职业,以及上司,并代表一个人威权、地位",
    "代表享受、嗜好、兴趣、娱乐之性向和程度",
    "代表品格、行为,父母的品质,以及意愿,自我表现力",
};

std::string HintAt(const ChartDrawState& state, const CZxChina& chart, int x, int y) {
    if (state.chartKind < 0 || chart.chartKind() < 0 ||
        state.viewStyle[static_cast<std::size_t>(state.chartKind)] != kRoundView) {
        return {};
    }
    const DiskGeometry& g = state.geometry;
    const DiskPolar polar = PolarOf(g, x, y);
    const double r = g.diskRadius;
    const double d = polar.distance;
    if (d >= 0.7 * r && d < 0.8 * r) {
        // The pointer angle is shifted by the base angle and a fixed 67.5, then wrapped into
        // 0..360 before the mansion lookup.
        double longitude = polar.angle - g.baseAngle + 67.5;
        while (longitude < 0) longitude += 360;
        while (longitude >= 360) longitude -= 360;
        const int mansion = PlaceInMansion(longitude, chart.MansionOrigin().origin).mansion;
        return "度主:" + std::string(STAR_SHORT_NAME[DegreeLord(mansion)]);
    }
    // Below 0.1 of the radius, at the centre, or from 0.3 outward (outside the mansion band),
    // there is no hint.
    if (polar.angle < 0 || d < 0.1 * r || d >= 0.3 * r) return {};
    const int sector = SectorAt(g, polar.angle);
    if (d < 0.2 * r) return "宫主:" + std::string(STAR_SHORT_NAME[PalaceLord(sector)]);
    const int life = chart.Natal().lifePalace.palace;
    // For example, life palace 2 and sector 11 give index 3, the fourth meaning; the + 12 keeps
    // the index non-negative.
    return std::string(PALACE_MEANING[static_cast<std::size_t>((life - sector + 12) % 12)]);
}

}  // namespace tavrel
