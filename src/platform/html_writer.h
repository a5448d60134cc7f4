#pragma once

#include <string>
#include <string_view>

#include "platform/rich_text.h"
#include "platform/text_script.h"

namespace tavrel {

// `text` with the characters markup reserves written as entities, for HTML and XML alike.
void AppendEscaped(std::string& out, std::string_view text);

// A UTF-8 HTML page of the document in the language of `script` (<html lang="zh-Hant-TW">): one
// <p> per paragraph, each run a <span> with its face, size, colour and style, the text escaped.
// In traditional characters the program's 宋体 is named by the Ming faces each platform has for
// Taiwan's or Hong Kong's forms, then serif.
std::string WriteHtml(const RichTextDocument& document, std::string_view title,
                      TextScript script = TextScript::kSimplified);

}  // namespace tavrel
