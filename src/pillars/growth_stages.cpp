/*
 * Counts a branch's growth stage from the day stem's 长生 branch, forward for odd stems and backward
 * for even ones, and looks up the 长生 branch of a sound element.
 */
#include "pillars/growth_stages.h"

namespace tavrel {

int GrowthStage(int d, int b) {
    const int stem = ((d % 10) + 10) % 10;
    const int c = GROWTH_START[static_cast<std::size_t>(stem)];
    const int stage = stem % 2 == 1 ? b - c : c - b;
    return stage < 0 ? stage + 12 : stage;
}

int SoundElementGrowthStart(int soundElement) {
    // 土 shares 水's 长生 in 申.
    static constexpr std::array<int, 5> kStart = {9, 6, 9, 0, 3};
    return kStart[static_cast<std::size_t>(soundElement % 5)];
}

}  // namespace tavrel
