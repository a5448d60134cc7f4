/*
 * Builds the form font adjustment list and reads the delta back out of an item's text.
 * BuildFontAdjustmentList finds the stored delta with FontAdjustmentOf among the items it has just
 * made, so the item texts and the parser must agree on their format.
 */
#include "presentation/font_adjustment_list.h"

#include <charconv>

namespace tavrel {

namespace {

constexpr std::string_view kRecommendedMark = "(推荐)";

}  // namespace

int FontAdjustmentOf(std::string_view item) {
    // When there is no "(", find gives npos and substr keeps the whole text. So "0(默认)" reads as
    // 0, "+3(推荐)" as 3 and "-7" as -7.
    std::string_view number = item.substr(0, item.find('('));
    if (!number.empty() && number.front() == '+') number.remove_prefix(1);
    int value = 0;
    // If from_chars reads no digits, value keeps its initial 0.
    std::from_chars(number.data(), number.data() + number.size(), value);
    return value;
}

FontAdjustmentList BuildFontAdjustmentList(int recommended, int stored) {
    FontAdjustmentList list;
    // Items run from +10 down to -10, so item i holds delta 10 - i.
    for (int delta = 10; delta >= -10; --delta) {
        if (delta > 0) {
            list.items.push_back("+" + std::to_string(delta));
        } else if (delta == 0) {
            list.items.push_back("0(默认)");
        } else {
            list.items.push_back(std::to_string(delta));
        }
    }
    if (recommended >= -10 && recommended <= 10) {
        // Inside the range, the mark is appended to an existing item: recommended 3 marks item 10
        // - 3 = 7, which becomes "+3(推荐)".
        list.items[static_cast<std::size_t>(10 - recommended)] += kRecommendedMark;
    } else {
        list.items.push_back(std::to_string(recommended) + std::string(kRecommendedMark));
    }
    // The first item whose number equals the stored delta is selected. An out-of-range recommended
    // item counts too, so a stored delta equal to it selects that item rather than adding another.
    for (std::size_t i = 0; i < list.items.size(); ++i) {
        if (FontAdjustmentOf(list.items[i]) == stored) {
            list.selected = static_cast<int>(i);
            return list;
        }
    }
    list.items.push_back(std::to_string(stored));
    list.selected = static_cast<int>(list.items.size()) - 1;
    return list;
}

}  // namespace tavrel
