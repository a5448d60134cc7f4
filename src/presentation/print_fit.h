#pragma once

namespace tavrel {

struct PrintRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const PrintRect&, const PrintRect&) = default;
};

// Where a printed image goes on a page: as wide as 99% of the page less steps of ten pixels
// until its height, at the image's proportions, is below 90% of the page; centred.
PrintRect FitOnPage(int imageWidth, int imageHeight, int pageWidth, int pageHeight);

}  // namespace tavrel
