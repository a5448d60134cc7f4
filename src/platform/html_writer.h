#pragma once

#include <string>
#include <string_view>

#include "platform/rich_text.h"

namespace tavrel {

// `text` with the characters markup reserves written as entities, for HTML and XML alike.
void AppendEscaped(std::string& out, std::string_view text);

// A UTF-8 HTML page of the document: one <p> per paragraph, each run a <span> with its face,
// size, colour and style, the text escaped.
std::string WriteHtml(const RichTextDocument& document, std::string_view title);

}  // namespace tavrel
