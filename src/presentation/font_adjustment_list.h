#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tavrel {

// The items of the form font adjustment list: "+10" … "+1", "0(默认)", "-1" … "-10", the
// recommended delta marked "(推荐)" (an item of its own when outside −10 … 10), and the stored
// delta added as an item when no item carries it.
struct FontAdjustmentList {
    std::vector<std::string> items;
    int selected = 0;
};
FontAdjustmentList BuildFontAdjustmentList(int recommended, int stored);

// The delta an item's text names: its number before the first "(" (0 when unreadable).
int FontAdjustmentOf(std::string_view item);

}  // namespace tavrel
