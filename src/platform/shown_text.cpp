/*
 * Builds a text from pieces marked typed or not, merging same-marked neighbours, and converts only
 * unmarked pieces when shown.
 */
#include "platform/shown_text.h"

namespace tavrel {

ShownText ShownText::Typed(std::string_view text) {
    ShownText typed;
    typed.Add(text, true);
    return typed;
}

void ShownText::Add(std::string_view text, bool typed) {
    if (text.empty()) return;
    // Merging keeps a program phrase added in two calls in one piece, so it converts whole.
    if (!pieces_.empty() && pieces_.back().typed == typed) {
        pieces_.back().text += text;
    } else {
        pieces_.push_back({std::string(text), typed});
    }
}

ShownText& ShownText::operator+=(const ShownText& more) {
    // Adding itself would grow pieces_ while walking it, so a copy is walked.
    if (&more == this) {
        const ShownText copy = more;
        return *this += copy;
    }
    for (const Piece& piece : more.pieces_) Add(piece.text, piece.typed);
    return *this;
}

std::string ShownText::In(TextScript script, TextKind kind) const {
    std::string shown;
    for (const Piece& piece : pieces_) {
        shown += piece.typed ? piece.text : InScript(piece.text, script, kind);
    }
    return shown;
}

std::string ShownText::Plain() const {
    std::string plain;
    for (const Piece& piece : pieces_) plain += piece.text;
    return plain;
}

}  // namespace tavrel
