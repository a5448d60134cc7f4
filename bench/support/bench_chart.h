#pragma once

#include "chart/chart_request.h"
#include "chart/load_settings.h"
#include "support/birth_request.h"

namespace tavrel::bench {

// The settings every benchmark casts under: the defaults, so the user's own cannot steer the
// figures.
inline const TChartConfiguration& BenchSettings() {
    static const TChartConfiguration settings = DefaultChartConfiguration();
    return settings;
}

// A man 甲 born at a Beijing clock time at a place (120° E 30° N unless given), as the tests cast.
inline TChartRequest BenchBirth(int year, int month, int day, int hour, int minute,
                                float longitude = 120, float latitude = 30) {
    TChartRequest request = testing::BirthAt(year, month, day, hour, minute);
    request.longitude = longitude;
    request.latitude = latitude;
    return request;
}

}  // namespace tavrel::bench
