#pragma once

#include <string>

#include "platform/rich_text.h"
#include "qt/rich_text_document.h"

class QTextDocument;
class QTextEdit;

namespace tavrel {

enum class TextFileKind { kRtf, kPlainText };

// Loads an RTF or plain-text file (UTF-8 or GBK) into the editor, the editor's own font applying
// to plain text, and clears its modified flag. False, with the editor untouched, when the file
// cannot be read.
bool LoadTextFile(QTextEdit& editor, const std::string& path);

// Writes the document as RTF (opened by the Windows rich-text control, LibreOffice and Word) or
// as UTF-8 plain text, all or nothing. False when the file could not be written.
bool SaveTextFile(const QTextDocument& document, const std::string& path, TextFileKind kind);

}  // namespace tavrel
