/*
 * Checks how RichTextDocumentSink splits appended text into paragraphs and runs, and how WriteHtml
 * escapes that document and writes its attributes.
 */
#include "platform/rich_text_sink.h"

#include <gtest/gtest.h>

#include "platform/html_writer.h"

namespace tavrel {
namespace {

TEST(RichTextDocumentSink, LineBreaksMakeParagraphsAndEqualAttributesOneRun) {
    RichTextDocumentSink sink;
    sink.Append("old");
    // Clear drops "old", so the document holds exactly the four paragraphs asserted below.
    sink.Clear();
    sink.SetDefaultAttributes("宋体", 14);
    sink.Append("标题：", {.bold = true, .colour = 0xFF0000});
    sink.Append("\r\n甲");
    // "\r\n" counts as one break, while "\n" and "\r" each count as one. The final "\r\n" only
    // ends "丙" and adds no empty fifth paragraph.
    sink.Append("乙\n\r丙\r\n");
    const RichTextDocument& document = sink.Document();
    ASSERT_EQ(document.paragraphs.size(), 4u);
    const std::vector<RichTextRun>& first = document.paragraphs[0].runs;
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].text, "标题：");
    EXPECT_TRUE(first[0].bold);
    EXPECT_EQ(first[0].colour, 0xFF0000u);
    EXPECT_EQ(first[0].fontFace, "宋体");
    EXPECT_EQ(first[0].fontSize, 14);
    const std::vector<RichTextRun>& second = document.paragraphs[1].runs;
    ASSERT_EQ(second.size(), 1u);  // "甲" and "乙" share their attributes
    EXPECT_EQ(second[0].text, "甲乙");
    EXPECT_FALSE(second[0].bold);
    EXPECT_EQ(second[0].colour, 0u);
    EXPECT_TRUE(document.paragraphs[2].runs.empty());         // "\n\r" is two breaks
    EXPECT_EQ(document.paragraphs[3].runs.at(0).text, "丙");  // and the last break ends "丙"
    // Paragraphs are joined by "\n", the empty one gives "\n\n", and no newline trails.
    EXPECT_EQ(PlainText(document), "标题：\n甲乙\n\n丙");
}

TEST(HtmlWriter, EscapesTextAndWritesAttributes) {
    RichTextDocumentSink sink;
    sink.SetDefaultAttributes("宋体", 10.5);
    sink.Append("<a href=\"x\">&'", {.bold = true, .colour = 0xFF0000});
    sink.Append("\r\n\r\n黑");
    const std::string html = WriteHtml(sink.Document(), "<标题>");
    EXPECT_NE(html.find("<title>&lt;标题&gt;</title>"), std::string::npos);
    // The colour 0xFF0000 comes out as #0000ff because the writer puts the value's lowest byte
    // first. The size 10.5 keeps its fraction as "10.5pt", and the apostrophe becomes &#39;.
    EXPECT_NE(html.find("<span style=\"font-family:'宋体';font-size:10.5pt;color:#0000ff;"
                        "font-weight:bold\">&lt;a href=&quot;x&quot;&gt;&amp;&#39;</span>"),
              std::string::npos)
        << html;
    // The first break ends the bold paragraph, and the second leaves an empty paragraph written as
    // <br>. "黑" takes only the defaults, so it gets colour #000000 and no font-weight.
    EXPECT_NE(html.find("\"><br></p>\n<p style=\"margin:0;text-align:left\"><span style=\"font-"
                        "family:'宋体';font-size:10.5pt;color:#000000\">黑</span></p>"),
              std::string::npos)
        << html;
}

}  // namespace
}  // namespace tavrel
