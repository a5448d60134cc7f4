#pragma once

#include <string>
#include <string_view>

#include "chart/star_layout.h"
#include "chart/xiang_definitions.h"

namespace tavrel {

// How the life point (entry 14) is named: in its own line (a long name) and as a partner (a
// short name). Every other point keeps its star names.
struct LifePointNames {
    std::string_view own;
    std::string_view partner;
};

// One line per point laid out in `layout`, in id order: its long name and "：", then
// "与<partner><aspect>、" for every partner in aspect in the chosen list, 天 海 冥 left out with
// `hideKing`.
std::string AspectLines(const StarLayout& layout, TAspectList StarPlacement::*list,
                        const TXiangRelate& aspects, bool hideKing, LifePointNames names);

}  // namespace tavrel
