/*
 * Checks that AspectLegend lists aspect definitions in their given order, as plain "angle=name"
 * pairs or as the bracketed form with 度 and "、".
 */
#include "presentation/aspect_legend.h"

#include <gtest/gtest.h>

#include <cstring>

namespace tavrel {
namespace {

TXiangRelate Definitions(std::initializer_list<std::pair<const char*, int>> items) {
    TXiangRelate relate{};
    for (const auto& [name, angle] : items) {
        // Items are filled in call order, and count grows with each item.
        TXiangItem& item = relate.items[relate.count++];
        // Copying at most size - 1 bytes leaves the value-initialised last byte as zero, so the
        // name stays terminated.
        std::strncpy(item.name, name, sizeof item.name - 1);
        item.angle = angle;
    }
    return relate;
}

TEST(AspectLegend, PlainOnTheImageBracketedInTheAnalysis) {
    const TXiangRelate three = Definitions({{"合", 0}, {"冲", 180}, {"刑", 90}});
    EXPECT_EQ(AspectLegend(three, false), "0=合 180=冲 90=刑");
    EXPECT_EQ(AspectLegend(three, true), "(0度=合、180度=冲、90度=刑)");
    EXPECT_EQ(AspectLegend(Definitions({{"拱", 120}}), true), "(120度=拱)");
    // No definitions give an empty string in both forms, without brackets.
    EXPECT_EQ(AspectLegend(TXiangRelate{}, false), "");
    EXPECT_EQ(AspectLegend(TXiangRelate{}, true), "");
}

}  // namespace
}  // namespace tavrel
