#pragma once

#include "presentation/canvas.h"

namespace tavrel {

// Colours of the chart drawings, Windows colour values 0x00BBGGRR.
inline constexpr WindowsColour kChartRed = 0x0000FF;
inline constexpr WindowsColour kChartBlue = 0xFF0000;
inline constexpr WindowsColour kChartGreen = 0x008000;
inline constexpr WindowsColour kChartBrown = 0x006A90;
inline constexpr WindowsColour kSelectionFill = 0xF3E2CA;
inline constexpr WindowsColour kFortuneColour = 0x006FFF;
inline constexpr WindowsColour kMovingColour = 0x0078A0;
// The second person of a pair chart.
inline constexpr WindowsColour kPairColour = 0x8B1A8B;
inline constexpr WindowsColour kLightGrey = 0xC0C0C0;
inline constexpr WindowsColour kGrey = 0x808080;

// The colour of a star's label and leader line: 日 月 red, the five planets blue, the four
// remainders green, 天 海 冥 brown.
constexpr WindowsColour StarColour(int star) {
    if (star <= 1) return kChartRed;
    if (star <= 6) return kChartBlue;
    if (star <= 10) return kChartGreen;
    return kChartBrown;
}

// The chart background of the settings, whose value may carry stray high bits.
constexpr WindowsColour BackgroundColour(int bkcolor) {
    return static_cast<WindowsColour>(bkcolor) & 0xFFFFFF;
}

}  // namespace tavrel
