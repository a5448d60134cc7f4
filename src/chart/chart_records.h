#pragma once

#include <cstdint>

namespace tavrel {

// Points of a chart: the fourteen stars and entry 14, the life degree (natal and moving charts)
// or the running-limit point (annual chart).
inline constexpr int kStarCount = 14;
inline constexpr int kChartPointCount = 15;
inline constexpr int kHouseCount = 12;

// Every point of a chart, placed in a palace and a mansion.
struct TPlacedPoint {
    double longitude;  // 0 <= λ < 360, ecliptic, or right ascension on the equatorial map
    double latitude;   // ecliptic latitude, 0 for computed points
    uint8_t palace;  // branch number of its 30° sign: 11 戌 for 0°-30° … 0 亥 for 330°-360°
    uint8_t palaceNumber;    // (life palace - palace) mod 12, 0 = the life palace
    uint8_t mansion;         // 0 轸 … 27 翼
    double degreeInSign;     // longitude - 30 × sign, sign = (11 - palace) mod 12
    double degreeInMansion;  // degrees from the start of the mansion
    uint8_t motion;          // 0 not determined, 1 direct, 2 retrograde
};

// Everything computed for one chart; copied whole when annual and moving charts are made.
struct TPositionSheet {
    TPlacedPoint points[kChartPointCount];  // stars 0..13, then the copy of the life palace
    TPlacedPoint lifePalace;
    TPlacedPoint bodyPalace;
    float houseCusps[kHouseCount];  // index k is house k + 1: 0 the ascendant, 9 the midheaven
    double ascendant;
    double midheaven;
    uint8_t limitStartAge;      // nominal age at which the running limits start
    int16_t childhoodYears;     // childhood-limit length: whole years + 10
    int16_t childhoodDays;      // and the remaining days
    uint8_t soundElement;       // the year's sound element
    TPlacedPoint fortunePoint;  // 福
    double jdSunrise;           // true solar time
    double jdSunset;
    uint8_t sunriseBranch;  // branch numbers of the sunrise and sunset hours
    uint8_t sunsetBranch;
    uint8_t dayBirth;  // 1 when born at or after sunrise and before sunset
    float baseAngle;   // angle of the disk's first sector
};

}  // namespace tavrel
