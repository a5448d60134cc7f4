#pragma once

#include "astronomy/time_scales.h"

namespace tavrel {

// The instants of one birth.
struct TTimeBlock {
    TDateRec pillarTime;   // on the clock chosen by iDate; its day and hour give those pillars
    TDateRec lunarDate;    // lunar year, month and day after the 子-hour rule; hour and minute 0
    int lunarMonthLength;  // 29 or 30
    int yearPillar;        // sexagenary indexes, 1 = 甲子 … 59 = 壬戌, 0 = 癸亥
    int monthPillar;
    int dayPillar;
    int hourPillar;
    TDateRec beijingTime;
    double jdInput;      // the entered clock time
    double jdBeijing;    // jdInput + (8 - tz) / 24
    double jdTrueSolar;  // beijingTime on the true solar clock at the birth longitude
    double jdLocalMean;  // jdBeijing + (longitude - 120) × 4 / 1440
    int pillarYear;      // year of the year pillar: the Beijing year, one less before 立春
    double termPrev;     // the 节 opening the birth's solar month (Beijing time)
    double termMid;      // its 中气
    double termNext;     // the 节 opening the next month
};

}  // namespace tavrel
