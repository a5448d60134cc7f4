#pragma once

#include <cstdint>
#include <string>

#include "platform/rich_text.h"

class QColor;
class QTextDocument;
class QTextEdit;

namespace tavrel {

// Replaces the content of `target` with `document`. Text of colour 0 (black, the "automatic"
// colour of rich text) takes the editor's text colour, so it stays readable under every skin.
void SetRichText(QTextDocument& target, const RichTextDocument& document);

// The content of `source` in the program's rich-text model; text without a font of its own
// takes the document's default font.
RichTextDocument RichTextOf(const QTextDocument& source);

// The Windows colour value (0x00BBGGRR) of a Qt colour; QColorOf (qt_canvas.h) is the way back.
std::uint32_t ColourValueOf(const QColor& colour);

enum class TextFileKind { kRtf, kPlainText };

// Loads an RTF or plain-text file (UTF-8 or GBK) into the editor, the editor's own font applying
// to plain text, and clears its modified flag. False, with the editor untouched, when the file
// cannot be read.
bool LoadTextFile(QTextEdit& editor, const std::string& path);

// Writes the document as RTF (opened by the Windows rich-text control, LibreOffice and Word) or
// as UTF-8 plain text, all or nothing. False when the file could not be written.
bool SaveTextFile(const QTextDocument& document, const std::string& path, TextFileKind kind);

}  // namespace tavrel
