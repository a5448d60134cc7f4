/*
 * Turns a cast chart into the fixed-layout TChartFeatures row that the chart index stores, and
 * makes the two hex keys that a stored row is matched by. ExtractFeatures copies each star's
 * placement and dignities, the life and body palaces, the four pillars, the sex and the aspect of
 * every pair of points. FeatureSettingsKey hashes the chart settings and aspect definitions
 * together with kFeatureFormat. BirthKey hashes every field of the birth entry. A row is valid
 * only under the same pair of keys.
 */
#include "research/chart_features.h"

#include <cstdio>
#include <cstring>
#include <string_view>

#include "chart/dignities.h"
#include "chart/xiang_lists.h"
#include "chart/zx_china.h"

namespace tavrel {

namespace {

// Version of the row layout: a change of TChartFeatures or of how it is filled changes every key.
constexpr int kFeatureFormat = 1;

// Bit k is set when the k-th dignity name occurs anywhere in the text that Dignities returns.
uint8_t DignityBits(int star, const TPlacedPoint& point) {
    const std::string names = Dignities(star, point);
    uint8_t bits = 0;
    for (int k = 0; k < kDignityCount; ++k) {
        if (names.find(kDignityNames[k]) != std::string::npos) bits |= static_cast<uint8_t>(1 << k);
    }
    return bits;
}

// FNV-1a over the text, as sixteen hex digits: keys are compared, never trusted as secrets.
std::string Digest(std::string_view text) {
    std::uint64_t hash = 14695981039346656037ULL;
    for (const char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ULL;
    }
    char digits[17];
    // "%016llx" pads with zeros to exactly sixteen digits, and the seventeenth byte holds the
    // terminating NUL.
    std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(hash));
    return digits;
}

}  // namespace

void ExtractFeatures(const CZxChina& engine, TChartFeatures& features) {
    // Zeroed padding too: the bytes are stored as they are.
    std::memset(&features, 0, sizeof features);
    const TPositionSheet& sheet = engine.Natal();
    for (int star = 0; star < kStarCount; ++star) {
        const TPlacedPoint& point = sheet.points[star];
        TStarFeatures& out = features.stars[star];
        out.longitude = static_cast<float>(point.longitude);
        out.sign = point.palace;
        out.palaceNumber = point.palaceNumber;
        out.mansion = point.mansion;
        out.motion = point.motion;
        out.dignities = DignityBits(star, point);
    }
    features.lifeMansion = sheet.points[kLifeDegree].mansion;
    features.lifeSign = sheet.lifePalace.palace;
    features.bodySign = sheet.bodyPalace.palace;
    features.bodyMansion = sheet.bodyPalace.mansion;
    const TTimeBlock& time = engine.Time();
    const int pillars[4] = {time.yearPillar, time.monthPillar, time.dayPillar, time.hourPillar};
    // The pillar values are narrowed to one byte each.
    for (int p = 0; p < 4; ++p) features.pillars[p] = static_cast<uint8_t>(pillars[p]);
    features.male = engine.Request().isMale != 0 ? 1 : 0;
    // The aspects form a full matrix: point by partner, each cell the aspectIndex that
    // FillAspectList found for that partner.
    for (int point = 0; point < kChartPointCount; ++point) {
        TAspectList list{};
        FillAspectList(point, static_cast<float>(sheet.points[point].longitude), sheet,
                       engine.GetAspectDefinitions(), list, true);
        for (int partner = 0; partner < kChartPointCount; ++partner) {
            features.aspects[point][partner] = list.entries[partner].aspectIndex;
        }
    }
}

std::string FeatureSettingsKey(const TChartSettings& settings, const TXiangRelate& aspects) {
    // The key text starts with "format 1" and is followed by the eight settings, each after a
    // blank. For example: "format 1 0 1 …".
    std::string text = "format " + std::to_string(kFeatureFormat);
    for (const int value : {settings.guidao, settings.luoji, settings.mgong, settings.sgong,
                            settings.mingdu, settings.shendu, settings.iDate, settings.zishi}) {
        text += ' ' + std::to_string(value);
    }
    // At most kMaxAspectDefinitions definitions enter the key, so any beyond that cannot change
    // it.
    const int count = aspects.count < kMaxAspectDefinitions ? aspects.count : kMaxAspectDefinitions;
    for (int i = 0; i < count; ++i) {
        const TXiangItem& item = aspects.items[i];
        text += '|' + std::string(item.name) + '*' + std::to_string(item.angle) + '*' +
                std::to_string(item.orb);
    }
    return Digest(text);
}

std::string BirthKey(const TChartRequest& request) {
    std::string text;
    // Ten integers, each followed by a blank, so neighbouring fields cannot run together: year
    // 2000, month 1 and day 12 give "2000 1 12 ".
    for (const int value :
         {int{request.year}, int{request.month}, int{request.day}, int{request.hour},
          int{request.minute}, int{request.zone}, static_cast<int>(request.repeatedHour),
          int{request.isLunar}, int{request.isLeapMonth}, int{request.isMale}}) {
        text += std::to_string(value) + ' ';
    }
    char place[64];
    // The coordinates are fixed to six decimals, so a difference smaller than that leaves the key
    // unchanged.
    std::snprintf(place, sizeof place, "%.6f %.6f ", static_cast<double>(request.longitude),
                  static_cast<double>(request.latitude));
    return Digest(text + place + request.tz);
}

}  // namespace tavrel
