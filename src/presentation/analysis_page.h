#pragma once

#include <string_view>

#include "platform/rich_text_sink.h"

namespace tavrel {

// Empties the analysis page and sets its default attributes: the page's face at `fontSize`.
void BeginAnalysisPage(RichTextSink& sink, double fontSize);

// One heading line, bold in the heading colour.
void WriteAnalysisHeading(RichTextSink& sink, std::string_view heading);

}  // namespace tavrel
