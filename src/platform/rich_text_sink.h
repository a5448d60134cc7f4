#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/rich_text.h"

namespace tavrel {

// How a stretch of appended text differs from the page's default attributes.
struct TextEmphasis {
    bool bold = false;
    std::uint32_t colour = 0;  // Windows colour value 0x00BBGGRR
};

// A rich-text page that text is written into from the start to the end, as the analysis writes
// its page. Line breaks ("\r\n", "\n" or "\r") in appended text begin a new paragraph.
class RichTextSink {
  public:
    virtual ~RichTextSink() = default;

    // Empties the page.
    virtual void Clear() = 0;
    // The font of everything appended from now on.
    virtual void SetDefaultAttributes(std::string_view fontFace, double fontSize) = 0;
    virtual void Append(std::string_view text, TextEmphasis emphasis) = 0;
    void Append(std::string_view text) { Append(text, TextEmphasis{}); }
    // Appends a text that holds the user's own words (a name) beside the program's, as it is
    // given: a sink that writes the program's words in another script converts only what Words
    // gave, never the user's words around them.
    virtual void AppendAsTyped(std::string_view text, TextEmphasis emphasis) {
        Append(text, emphasis);
    }
    void AppendAsTyped(std::string_view text) { AppendAsTyped(text, TextEmphasis{}); }
    // The program's words `text` as this sink writes them.
    virtual std::string Words(std::string_view text) const { return std::string(text); }
};

// The sink that builds a RichTextDocument: neighbouring text of equal attributes is one run, and
// a line break ends a paragraph, so that "a\r\n\r\nb\r\n" makes the paragraphs "a", "" and "b".
class RichTextDocumentSink final : public RichTextSink {
  public:
    using RichTextSink::Append;

    void Clear() override;
    void SetDefaultAttributes(std::string_view fontFace, double fontSize) override;
    void Append(std::string_view text, TextEmphasis emphasis) override;

    const RichTextDocument& Document() const { return document_; }

  private:
    void AppendRun(std::string_view text, TextEmphasis emphasis);

    RichTextDocument document_;
    bool paragraphOpen_ = false;  // the last paragraph takes more text
    std::string fontFace_ = RichTextRun{}.fontFace;
    double fontSize_ = RichTextRun{}.fontSize;
};

}  // namespace tavrel
