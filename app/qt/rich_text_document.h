#pragma once

#include <cstdint>

#include "platform/rich_text.h"

class QColor;
class QTextDocument;

namespace tavrel {

// Replaces the content of `target` with `document`. Text of colour 0 (black, the "automatic"
// colour of rich text) takes the editor's text colour, so it stays readable under every skin.
void SetRichText(QTextDocument& target, const RichTextDocument& document);

// The content of `source` in the program's rich-text model; text without a font of its own
// takes the document's default font.
RichTextDocument RichTextOf(const QTextDocument& source);

// The Windows colour value (0x00BBGGRR) of a Qt colour; QColorOf (qt_canvas.h) is the way back.
std::uint32_t ColourValueOf(const QColor& colour);

}  // namespace tavrel
