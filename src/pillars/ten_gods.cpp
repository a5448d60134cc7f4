#include "pillars/ten_gods.h"

#include <cstddef>

namespace tavrel {

namespace {

constexpr int kIndirectWealth = 4;  // 才
constexpr int kDirectWealth = 5;    // 财

int StemOf(int n) { return (n % 10 + 10) % 10; }

}  // namespace

int TenGod(int d, int s) {
    d = StemOf(d);
    s = StemOf(s);
    if (d > s) s += 10;
    // A yin day stem meets the other polarity of each element two places further on.
    if (d % 2 == 0 && (s - d) % 2 == 1) s += 2;
    return (s - d) % 10;
}

std::string_view TenGodShort(int index, int iCaiName) {
    if (iCaiName == 1) {
        if (index == kIndirectWealth)
            index = kDirectWealth;
        else if (index == kDirectWealth)
            index = kIndirectWealth;
    }
    return TEN_GOD_SHORT[static_cast<std::size_t>(index)];
}

}  // namespace tavrel
