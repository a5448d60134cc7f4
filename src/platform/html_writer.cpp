/*
 * Turns a RichTextDocument into a standalone HTML page in one pass over its paragraphs and runs.
 * WriteHtml writes the head with the script's language tag and the escaped title. It then writes
 * one p per paragraph, and AppendRun writes each run as a span whose inline style comes from the
 * helpers that format colour, size and the font list. AppendEscaped is applied to every piece of
 * text taken from the document or the caller, the title and face names included.
 */
#include "platform/html_writer.h"

#include <cstdio>

namespace tavrel {

namespace {

// 0x00BBGGRR as #rrggbb.
std::string CssColour(std::uint32_t colour) {
    // Room for '#', six hex digits and the terminating null; the low byte is red, so 0x000000FF
    // prints as #ff0000.
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "#%02x%02x%02x", colour & 0xFF, (colour >> 8) & 0xFF,
                  (colour >> 16) & 0xFF);
    return buffer;
}

std::string CssSize(double points) {
    char buffer[32];
    // %g drops trailing zeros: 12 gives 12pt and 10.5 gives 10.5pt.
    std::snprintf(buffer, sizeof buffer, "%gpt", points);
    return buffer;
}

const char* AlignmentCss(ParagraphAlignment alignment) {
    switch (alignment) {
        case ParagraphAlignment::kCenter:
            return "center";
        case ParagraphAlignment::kRight:
            return "right";
        case ParagraphAlignment::kJustify:
            return "justify";
        case ParagraphAlignment::kLeft:
            break;
    }
    // kLeft and any value outside the enum both come out as left.
    return "left";
}

// The faces a run's face is written as: the program's 宋体 has no traditional glyphs for Taiwan
// or Hong Kong, whose readers have these Ming faces (Noto on Linux, the others on Windows).
std::string FontFamily(std::string_view face, TextScript script) {
    if (face == "宋体" && script == TextScript::kTaiwan) {
        return "'Noto Serif CJK TC','PMingLiU','MingLiU',serif";
    }
    if (face == "宋体" && script == TextScript::kHongKong) {
        return "'Noto Serif CJK HK','Noto Serif CJK TC','MingLiU_HKSCS','PMingLiU',serif";
    }
    // Any other face and script pair is the face alone in single quotes, escaped like other text.
    std::string family = "'";
    AppendEscaped(family, face);
    return family + "'";
}

void AppendRun(std::string& out, const RichTextRun& run, TextScript script) {
    // Each run gets its own span, with no merging of equal neighbours; face, size and colour are
    // always written, even colour 0 as #000000, while bold, italic and underline appear only when
    // set.
    out += "<span style=\"font-family:" + FontFamily(run.fontFace, script);
    out += ";font-size:" + CssSize(run.fontSize) + ";color:" + CssColour(run.colour);
    if (run.bold) out += ";font-weight:bold";
    if (run.italic) out += ";font-style:italic";
    if (run.underline) out += ";text-decoration:underline";
    out += "\">";
    AppendEscaped(out, run.text);
    out += "</span>";
}

}  // namespace

void AppendEscaped(std::string& out, std::string_view text) {
    // Works byte by byte: no byte of a multibyte UTF-8 sequence equals one of these five ASCII
    // characters, so such sequences pass through unchanged.
    for (const char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            default:
                out += c;
        }
    }
}

std::string WriteHtml(const RichTextDocument& document, std::string_view title, TextScript script) {
    std::string out = "<!DOCTYPE html>\n<html lang=\"" + std::string(TagOfScript(script)) +
                      "\">\n<head>\n<meta charset=\"utf-8\">\n<title>";
    AppendEscaped(out, title);
    out += "</title>\n</head>\n<body>\n";
    for (const RichTextParagraph& paragraph : document.paragraphs) {
        // margin:0 spaces paragraphs like plain lines; the alignment comes from the paragraph, not
        // its runs.
        out += "<p style=\"margin:0;text-align:";
        out += AlignmentCss(paragraph.alignment);
        out += "\">";
        for (const RichTextRun& run : paragraph.runs) AppendRun(out, run, script);
        // An empty paragraph still takes a line.
        if (paragraph.runs.empty()) out += "<br>";
        out += "</p>\n";
    }
    out += "</body>\n</html>\n";
    return out;
}

}  // namespace tavrel
