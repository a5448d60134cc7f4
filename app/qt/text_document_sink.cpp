/*
 * Writes text into a QTextDocument through a single cursor kept at the end of the document. Each
 * line break starts a new block, and each piece of text takes the plain format plus any emphasis.
 * The constructor records the document's undo setting and then turns undo off. The destructor
 * restores that setting, so the sink holds a reference that must not outlive the document. Clear
 * empties the document and starts a new cursor on it.
 */
#include "qt/text_document_sink.h"

#include <QTextDocument>

#include "qt/qt_canvas.h"

namespace tavrel {

// undoWasOn_ is read in the initialiser list, before the body turns undo off, so the destructor
// gets back the editor's own setting.
TextDocumentSink::TextDocumentSink(QTextDocument& document)
    : document_(document), cursor_(&document), undoWasOn_(document.isUndoRedoEnabled()) {
    document_.setUndoRedoEnabled(false);
    // A new cursor stands at position 0. Moving it to the end makes the sink append after any
    // content already there.
    cursor_.movePosition(QTextCursor::End);
    plain_.setForeground(Qt::black);
}

TextDocumentSink::~TextDocumentSink() { document_.setUndoRedoEnabled(undoWasOn_); }

void TextDocumentSink::Clear() {
    document_.clear();
    // The old cursor pointed into the content that was just cleared, so a new cursor is started on
    // the empty document.
    cursor_ = QTextCursor(&document_);
}

void TextDocumentSink::SetDefaultAttributes(std::string_view fontFace, double fontSize) {
    plain_.setFontFamilies(
        {QString::fromUtf8(fontFace.data(), static_cast<qsizetype>(fontFace.size()))});
    plain_.setFontPointSize(fontSize);
    // Normal weight is set again so that a bold default from an earlier format cannot carry over
    // into plain text.
    plain_.setFontWeight(QFont::Normal);
    plain_.setForeground(Qt::black);
}

void TextDocumentSink::Append(std::string_view text, TextEmphasis emphasis) {
    QTextCharFormat format = plain_;
    if (emphasis.bold) format.setFontWeight(QFont::Bold);
    // Bold text always sets its foreground from QColorOf, even for colour 0. Text that is not bold
    // and has colour 0 keeps the black of plain_.
    if (emphasis.bold || emphasis.colour != 0) {
        format.setForeground(QColorOf(emphasis.colour));
    }
    InsertText(text, format);
}

void TextDocumentSink::InsertText(std::string_view text, const QTextCharFormat& format) {
    // "\r\n", "\n" and "\r" each end a line.
    std::size_t start = 0;
    // The test is <= so that text ending in a break gets one last, empty piece, which inserts
    // nothing. For example, "a\n" inserts "a", then a block, then stops at start 2. Empty text
    // inserts nothing.
    while (start <= text.size()) {
        const std::size_t end = text.find_first_of("\r\n", start);
        const std::string_view piece = text.substr(
            start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (!piece.empty()) {
            cursor_.insertText(
                QString::fromUtf8(piece.data(), static_cast<qsizetype>(piece.size())), format);
        }
        if (end == std::string_view::npos) break;
        QTextBlockFormat block;
        // The new block takes plain_ as its character format, so emphasis stops at the line break.
        cursor_.insertBlock(block, plain_);
        // "\r\n" is skipped as one break. So "a\r\nb" makes two blocks, not three, while a lone
        // "\r" or "\n" moves on by one character.
        start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
}

}  // namespace tavrel
