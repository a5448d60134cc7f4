/*
 * Joins each aspect definition as its angle, "=" and its name. Plain output separates them by
 * blanks; bracketed output separates them by "、", adds "度" to each angle and wraps the whole in
 * parentheses.
 */
#include "presentation/aspect_legend.h"

namespace tavrel {

std::string AspectLegend(const TXiangRelate& aspects, bool bracketed) {
    std::string legend;
    for (int i = 0; i < aspects.count; ++i) {
        const TXiangItem& item = aspects.items[i];
        if (i > 0) legend += bracketed ? "、" : " ";
        legend += std::to_string(item.angle);
        if (bracketed) legend += "度";
        legend += "=";
        legend += item.name;
    }
    if (bracketed && !legend.empty()) legend = "(" + legend + ")";
    return legend;
}

}  // namespace tavrel
