#pragma once

#include <QImage>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "presentation/canvas.h"

class QPdfWriter;

namespace tavrel {

enum class DrawingFormat { kPng, kBmp, kJpeg, kSvg, kPdf };

// The format a file name asks for by its extension (any case), or none.
std::optional<DrawingFormat> DrawingFormatOf(std::string_view path);

// One drawing onto a canvas of the given size in logical pixels.
using DrawingFunction = std::function<void(Canvas&)>;

// Both draw the texts in the process's script (CurrentTextScript) through a ScriptCanvas; `keep`
// holds the user's texts the drawing shows (names, places), which stay as typed.

// The drawing as a raster image at `scale` device pixels per logical pixel (the screen's
// device-pixel ratio); the geometry stays that of the logical size.
QImage RenderDrawing(int width, int height, double scale, const DrawingFunction& draw,
                     std::span<const std::string> keep = {});

// Writes the drawing to `path` in `format`: PNG, BMP and JPEG as images of width × height
// pixels, SVG with its texts as text, PDF as one vector page of the image's size at 96 dpi with
// the fonts embedded. The file is written under a temporary name in the same folder and renamed
// when complete, so a failure leaves no partial file; false with the reason in `error`.
bool SaveDrawing(const std::string& path, DrawingFormat format, int width, int height,
                 const DrawingFunction& draw, std::string& error,
                 std::span<const std::string> keep = {});

// The PDF that `paint` draws on the writer, which it gives its own pages, layout and resolution;
// written as SaveDrawing writes its PDF: fonts embedded, texts extractable as drawn, all or
// nothing. `paint` returns false when the painting failed.
using PdfPainting = std::function<bool(QPdfWriter&)>;
bool SavePdf(const std::string& path, const PdfPainting& paint, std::string& error);

}  // namespace tavrel
