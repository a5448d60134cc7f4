/*
 * Shrinks a printed image's width in ten-pixel steps from 99% of the page until its scaled height
 * is under 90%, then centres it.
 */
#include "presentation/print_fit.h"

namespace tavrel {

PrintRect FitOnPage(int imageWidth, int imageHeight, int pageWidth, int pageHeight) {
    const double ratio = imageWidth > 0 ? static_cast<double>(imageHeight) / imageWidth : 0;
    int a = static_cast<int>(0.99 * pageWidth);
    int b = 0;
    do {
        a -= 10;
        b = static_cast<int>(a * ratio);
    } while (b >= 0.9 * pageHeight && a > 10);
    return {(pageWidth - a) / 2, (pageHeight - b) / 2, a, b};
}

}  // namespace tavrel
