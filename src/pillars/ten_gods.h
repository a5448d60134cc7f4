#pragma once

#include <array>
#include <string_view>

namespace tavrel {

// Short names of the ten gods by index. Seen from a yang day stem they follow the stems from the
// day stem on: 比 the same stem, then 劫 食 伤 才 财 杀 官 枭 印.
inline constexpr std::array<std::string_view, 10> TEN_GOD_SHORT = {"比", "劫", "食", "伤", "才",
                                                                   "财", "杀", "官", "枭", "印"};

// The ten god (0 … 9) of stem s seen from day stem d, both stem numbers taken mod 10. A yin day
// stem gives each pair of gods the other polarity's name.
int TenGod(int d, int s);

// The short name of ten god `index`; with iCaiName 1 the two wealth gods trade names (才 ⇄ 财).
std::string_view TenGodShort(int index, int iCaiName);

}  // namespace tavrel
