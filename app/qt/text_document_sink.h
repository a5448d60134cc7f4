#pragma once

#include <QTextCharFormat>
#include <QTextCursor>

#include "platform/rich_text_sink.h"

class QTextDocument;

namespace tavrel {

// Writes a page such as the analysis straight into the QTextDocument of an editor: each line
// break begins a block, emphasised text is bold in its colour, the rest black in the default
// font. The writing is one step the user cannot undo piece by piece: undo is off while the sink
// lives and the editor's history starts afresh after it.
class TextDocumentSink final : public RichTextSink {
  public:
    explicit TextDocumentSink(QTextDocument& document);
    ~TextDocumentSink() override;
    TextDocumentSink(const TextDocumentSink&) = delete;
    TextDocumentSink& operator=(const TextDocumentSink&) = delete;

    using RichTextSink::Append;
    void Clear() override;
    void SetDefaultAttributes(std::string_view fontFace, double fontSize) override;
    void Append(std::string_view text, TextEmphasis emphasis) override;

  private:
    void InsertText(std::string_view text, const QTextCharFormat& format);

    QTextDocument& document_;
    QTextCursor cursor_;
    QTextCharFormat plain_;
    bool undoWasOn_;
};

}  // namespace tavrel
