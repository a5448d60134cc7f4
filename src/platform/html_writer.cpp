#include "platform/html_writer.h"

#include <cstdio>

namespace tavrel {

namespace {

// 0x00BBGGRR as #rrggbb.
std::string CssColour(std::uint32_t colour) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "#%02x%02x%02x", colour & 0xFF, (colour >> 8) & 0xFF,
                  (colour >> 16) & 0xFF);
    return buffer;
}

std::string CssSize(double points) {
    char buffer[32];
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
    return "left";
}

void AppendRun(std::string& out, const RichTextRun& run) {
    out += "<span style=\"font-family:'";
    AppendEscaped(out, run.fontFace);
    out += "';font-size:" + CssSize(run.fontSize) + ";color:" + CssColour(run.colour);
    if (run.bold) out += ";font-weight:bold";
    if (run.italic) out += ";font-style:italic";
    if (run.underline) out += ";text-decoration:underline";
    out += "\">";
    AppendEscaped(out, run.text);
    out += "</span>";
}

}  // namespace

void AppendEscaped(std::string& out, std::string_view text) {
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

std::string WriteHtml(const RichTextDocument& document, std::string_view title) {
    std::string out = "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>";
    AppendEscaped(out, title);
    out += "</title>\n</head>\n<body>\n";
    for (const RichTextParagraph& paragraph : document.paragraphs) {
        out += "<p style=\"margin:0;text-align:";
        out += AlignmentCss(paragraph.alignment);
        out += "\">";
        for (const RichTextRun& run : paragraph.runs) AppendRun(out, run);
        // An empty paragraph still takes a line.
        if (paragraph.runs.empty()) out += "<br>";
        out += "</p>\n";
    }
    out += "</body>\n</html>\n";
    return out;
}

}  // namespace tavrel
