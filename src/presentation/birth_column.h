#pragma once

#include <string>
#include <string_view>

#include "chart/zx_china.h"
#include "presentation/canvas.h"
#include "presentation/disk_geometry.h"

namespace tavrel {

// The left column of the information block under the disk: star map, zone, place and the birth
// moment on every clock, the lunar date and the sunrise and sunset of the birth day.
void DrawBirthColumn(Canvas& canvas, const CZxChina& chart, const DiskGeometry& geometry,
                     std::string_view placeText);

// "东八区", "西五区", "零时区", "中十二区" for a zone of `hours` east of Greenwich.
std::string ZoneName(int hours);

// The zone as the information block names it: a fixed zone by ZoneName, a named zone with its
// summer time or its offset ("Asia/Shanghai 夏令时", "Asia/Kolkata UTC+5:30").
std::string ZoneLine(const TAppliedZone& zone);

// "东经:116:60 北纬:39:54 ": whole degrees and minutes rounded with a tie going down, so the
// minutes can read 60.
std::string CoordinatesText(float longitude, float latitude);

// "农历:一九八四年正月初九日子时(昼生)": the lunar date with the double hour of `hour`.
std::string LunarLine(const TDateRec& lunarDate, bool leap, int hour, bool dayBirth);

}  // namespace tavrel
