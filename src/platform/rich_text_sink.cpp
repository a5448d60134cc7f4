/*
 * Builds the document as text arrives: Append splits text at line breaks and passes each piece to
 * AppendRun, which opens a paragraph when none is open and merges into the last run when its
 * attributes match. paragraphOpen_ carries over between calls, so one paragraph can be written by
 * several Append calls.
 */
#include "platform/rich_text_sink.h"

namespace tavrel {

void RichTextDocumentSink::Clear() {
    document_.paragraphs.clear();
    paragraphOpen_ = false;
}

void RichTextDocumentSink::SetDefaultAttributes(std::string_view fontFace, double fontSize) {
    fontFace_ = fontFace;
    fontSize_ = fontSize;
}

void RichTextDocumentSink::Append(std::string_view text, TextEmphasis emphasis) {
    for (;;) {
        const std::size_t end = text.find_first_of("\r\n");
        AppendRun(text.substr(0, end), emphasis);
        if (end == std::string_view::npos) return;
        // A break ends the open paragraph, or stands for an empty one.
        if (!paragraphOpen_) document_.paragraphs.emplace_back();
        paragraphOpen_ = false;
        // "\r\n" counts as one break; a lone "\r" or "\n" is one, and "\n\r" is two.
        const bool crlf = text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n';
        text.remove_prefix(end + (crlf ? 2 : 1));
    }
}

void RichTextDocumentSink::AppendRun(std::string_view text, TextEmphasis emphasis) {
    if (text.empty()) return;
    if (!paragraphOpen_) {
        document_.paragraphs.emplace_back();
        paragraphOpen_ = true;
    }
    std::vector<RichTextRun>& runs = document_.paragraphs.back().runs;
    if (!runs.empty()) {
        RichTextRun& last = runs.back();
        // Italic and underline are not compared because this sink never sets them on a run.
        if (last.bold == emphasis.bold && last.colour == emphasis.colour &&
            last.fontFace == fontFace_ && last.fontSize == fontSize_) {
            last.text += text;
            return;
        }
    }
    RichTextRun run;
    run.text = std::string(text);
    run.fontFace = fontFace_;
    run.fontSize = fontSize_;
    run.colour = emphasis.colour;
    run.bold = emphasis.bold;
    runs.push_back(std::move(run));
}

}  // namespace tavrel
