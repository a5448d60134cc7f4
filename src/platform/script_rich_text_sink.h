#pragma once

#include "platform/rich_text_sink.h"
#include "platform/script_texts.h"

namespace tavrel {

// Writes a page into another sink with the program's texts in the script and the user's
// (appended with AppendAsTyped) as typed.
class ScriptRichTextSink final : public RichTextSink {
  public:
    using RichTextSink::Append;
    using RichTextSink::AppendAsTyped;

    // Both must outlive the sink.
    ScriptRichTextSink(RichTextSink& sink, const ScriptTexts& texts) : sink_(sink), texts_(texts) {}

    void Clear() override { sink_.Clear(); }
    void SetDefaultAttributes(std::string_view fontFace, double fontSize) override {
        sink_.SetDefaultAttributes(fontFace, fontSize);
    }
    void Append(std::string_view text, TextEmphasis emphasis) override {
        sink_.Append(texts_.Of(text), emphasis);
    }
    void AppendAsTyped(std::string_view text, TextEmphasis emphasis) override {
        sink_.AppendAsTyped(text, emphasis);
    }
    std::string Words(std::string_view text) const override { return texts_.Of(text); }

  private:
    RichTextSink& sink_;
    const ScriptTexts& texts_;
};

}  // namespace tavrel
