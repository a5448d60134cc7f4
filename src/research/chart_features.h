#pragma once

#include <cstdint>
#include <string>

#include "chart/chart_records.h"
#include "chart/chart_request.h"
#include "chart/chart_settings.h"
#include "chart/xiang_definitions.h"

namespace tavrel {

class CZxChina;

// One star of a natal chart as the research compares charts: where it stands and how.
struct TStarFeatures {
    float longitude;       // 0 <= λ < 360, on the chart's star map
    uint8_t sign;          // branch number of its sign: 0 亥 … 11 戌
    uint8_t palaceNumber;  // 0 命 … 11 相貌
    uint8_t mansion;       // 0 轸 … 27 翼
    uint8_t motion;        // 0 not determined, 1 direct, 2 retrograde
    uint8_t dignities;     // bit k set: the k-th of 垣 殿 庙 旺 喜 乐 (kDignityNames)
};

// The features of one natal chart under one set of chart settings. Fixed size and without
// pointers: an index row holds its bytes as they are.
struct TChartFeatures {
    TStarFeatures stars[kStarCount];
    uint8_t lifeMansion;  // mansion of the life degree (命度)
    uint8_t lifeSign;     // sign of the life palace (命宫)
    uint8_t bodySign;     // sign of the body palace (身宫)
    uint8_t bodyMansion;  // mansion of the body degree
    uint8_t pillars[4];   // sexagenary numbers of year, month, day and hour (1 甲子 … 0 癸亥)
    uint8_t male;
    // Aspect definition number 1..n between points i and j (0 none), both ways; point 14 is the
    // life degree.
    uint8_t aspects[kChartPointCount][kChartPointCount];
};

inline constexpr const char* kDignityNames[] = {"垣", "殿", "庙", "旺", "喜", "乐"};
inline constexpr int kDignityCount = 6;

// The features of the engine's last natal cast.
void ExtractFeatures(const CZxChina& engine, TChartFeatures& features);

// A short key of everything in the settings and aspect definitions that changes the features:
// rows made under another key are stale.
std::string FeatureSettingsKey(const TChartSettings& settings, const TXiangRelate& aspects);

// A short key of everything in a birth entry that changes its chart (not name or comment): an
// index row made from another key is stale.
std::string BirthKey(const TChartRequest& request);

}  // namespace tavrel
