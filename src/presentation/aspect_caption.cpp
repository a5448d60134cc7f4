/*
 * Draws the clicked star's aspect caption right to left along the image top, each item a vertical
 * pair of characters in its own colour, and empties the caption once drawn.
 */
#include "presentation/aspect_caption.h"

#include <string_view>
#include <vector>

#include "platform/utf8.h"
#include "presentation/chart_colours.h"
#include "presentation/information_text.h"

namespace tavrel {

namespace {

constexpr int kItemsPerRow = 6;

// The first item is black, the second red and every later item blue.
WindowsColour ItemColour(int item) {
    if (item == 0) return kBlack;
    return item == 1 ? kChartRed : kChartBlue;
}

}  // namespace

void DrawAspectCaption(Canvas& canvas, const DiskGeometry& geometry, std::string& caption) {
    UseBlockFont(canvas, geometry.fontSize, kBlack);
    const int cw = canvas.TextWidth("国");
    const int ch = canvas.TextHeight("国");
    const int right = geometry.imageWidth - 5;
    int x = right;
    int y = 5;
    std::string_view rest = caption;
    for (int item = 0; item < kMaxCaptionItems && !rest.empty(); ++item) {
        const std::size_t end = rest.find('*');
        const std::string_view text = rest.substr(0, end);
        // An empty item, as from two "*" in a row, ends the caption early.
        if (text.empty()) break;
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        // Each item steps left by one character width plus a twelfth of it. With a 12-pixel
        // character that is 12 + 1 = 13 pixels.
        x -= cw + cw / 6 / 2;
        UseBlockFont(canvas, geometry.fontSize, ItemColour(item));
        const std::vector<std::string_view> characters = Utf8Characters(text);
        canvas.TextOut(x, y, characters[0]);
        if (characters.size() > 1) canvas.TextOut(x, y + ch + ch / 6, characters[1]);
        // Only the sixth item wraps: the second row restarts at the right edge, two character
        // heights plus five sixths of one lower.
        if (item + 1 == kItemsPerRow) {
            x = right;
            y += 2 * ch + 5 * (ch / 6);
        }
    }
    caption.clear();
}

}  // namespace tavrel
