#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include "chart/chart_request.h"
#include "support/birth_request.h"

namespace tavrel::bench {

// dat/set.ini of the benchmark program alone, in a scratch folder made on first use: the engine
// writes the default aspects into it, and the user's settings must not steer the figures.
inline std::string ScratchSettingsPath() {
    static const std::string path = [] {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "tavrel-bench-XXXXXX").string();
        return std::string(::mkdtemp(pattern.data())) + "/set.ini";
    }();
    return path;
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
