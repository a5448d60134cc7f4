/*
 * Tests of the bridge between the RichTextDocument model and Qt's text documents. SetRichText
 * writes a model into a QTextDocument and RichTextOf reads one back, while SaveTextFile and
 * LoadTextFile carry a document to and from an RTF file. ExpectSameDocument compares paragraph by
 * paragraph and run by run on every attribute, so one sample document checks the round trips
 * through memory, a file and a fresh editor. Other tests cover the editor's own font, pixel sizes,
 * an RTF file in a GBK code page, a path that cannot be read and an optional conversion by
 * LibreOffice.
 */
#include "qt/rich_text_bridge.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>
#include <QTextDocument>
#include <QTextEdit>
#include <fstream>
#include <string>

#include "platform/file_util.h"
#include "support/qt_application.h"
#include "support/temp_folder.h"

namespace tavrel {
namespace {

using testing::QtApplication;
using testing::TempFolder;

// Italic, underline and fontFace keep their defaults; callers set them afterwards when needed.
RichTextRun Run(std::string text, double size, std::uint32_t colour, bool bold) {
    RichTextRun run;
    run.text = std::move(text);
    run.fontSize = size;
    run.colour = colour;
    run.bold = bold;
    return run;
}

// Two paragraphs of mixed attributes, the way the analysis writes its page.
RichTextDocument SampleDocument() {
    RichTextDocument document;
    RichTextParagraph heading;
    heading.alignment = ParagraphAlignment::kCenter;
    heading.runs.push_back(Run("【命宫】", 14, 0x0000FF, true));
    document.paragraphs.push_back(heading);
    RichTextParagraph body;
    body.runs.push_back(Run("命度在角宿", 12, 0, false));
    RichTextRun italic = Run("，吉。", 12, 0xFF0000, false);
    italic.italic = true;
    italic.underline = true;
    italic.fontFace = "黑体";
    body.runs.push_back(italic);
    document.paragraphs.push_back(body);
    // The trailing empty paragraph checks that a paragraph with no runs survives each round trip.
    document.paragraphs.push_back(RichTextParagraph{});
    return document;
}

void ExpectSameDocument(const RichTextDocument& actual, const RichTextDocument& expected) {
    // Sizes are asserted first so the indexing below stays in range; ASSERT leaves only this
    // helper.
    ASSERT_EQ(actual.paragraphs.size(), expected.paragraphs.size());
    for (std::size_t p = 0; p < expected.paragraphs.size(); ++p) {
        const RichTextParagraph& a = actual.paragraphs[p];
        const RichTextParagraph& e = expected.paragraphs[p];
        EXPECT_EQ(a.alignment, e.alignment) << "paragraph " << p;
        ASSERT_EQ(a.runs.size(), e.runs.size()) << "paragraph " << p;
        for (std::size_t r = 0; r < e.runs.size(); ++r) {
            EXPECT_EQ(a.runs[r].text, e.runs[r].text);
            EXPECT_EQ(a.runs[r].fontFace, e.runs[r].fontFace) << a.runs[r].text;
            // Font sizes are compared exactly, so any unit conversion on the way must give back
            // the same number.
            EXPECT_EQ(a.runs[r].fontSize, e.runs[r].fontSize) << a.runs[r].text;
            EXPECT_EQ(a.runs[r].colour, e.runs[r].colour) << a.runs[r].text;
            EXPECT_EQ(a.runs[r].bold, e.runs[r].bold) << a.runs[r].text;
            EXPECT_EQ(a.runs[r].italic, e.runs[r].italic) << a.runs[r].text;
            EXPECT_EQ(a.runs[r].underline, e.runs[r].underline) << a.runs[r].text;
        }
    }
}

TEST(RichTextBridge, DocumentSurvivesTheEditorAndAnRtfFile) {
    QtApplication();
    const TempFolder folder;
    QTextDocument document;
    SetRichText(document, SampleDocument());
    ExpectSameDocument(RichTextOf(document), SampleDocument());

    const std::string path = folder.File("analysis.rtf");
    ASSERT_TRUE(SaveTextFile(document, path, TextFileKind::kRtf));
    QTextEdit editor;
    // Marking the editor modified first shows that a successful load clears the flag.
    editor.document()->setModified(true);
    ASSERT_TRUE(LoadTextFile(editor, path));
    ExpectSameDocument(RichTextOf(*editor.document()), SampleDocument());
    EXPECT_FALSE(editor.document()->isModified());
}

TEST(RichTextBridge, TextWithoutAFontOfItsOwnTakesTheEditorsFont) {
    QtApplication();
    QTextEdit editor;
    editor.setFont(QFont(QString::fromUtf8("宋体"), 15));
    editor.setPlainText(QString::fromUtf8("输入自己的评语："));
    const RichTextDocument document = RichTextOf(*editor.document());
    ASSERT_EQ(document.paragraphs.size(), 1u);
    ASSERT_EQ(document.paragraphs[0].runs.size(), 1u);
    // A run with no font of its own takes the editor's face and size, 15 here, and the default
    // colour reads as 0.
    EXPECT_EQ(document.paragraphs[0].runs[0].fontFace, "宋体");
    EXPECT_EQ(document.paragraphs[0].runs[0].fontSize, 15);
    EXPECT_EQ(document.paragraphs[0].runs[0].colour, 0u);
}

TEST(RichTextBridge, PastedPixelSizesBecomePoints) {
    QtApplication();
    QTextDocument document;
    document.setHtml(QStringLiteral("<span style=\"font-size:16px\">web</span>"));
    const RichTextDocument model = RichTextOf(document);
    ASSERT_EQ(model.paragraphs.size(), 1u);
    ASSERT_EQ(model.paragraphs[0].runs.size(), 1u);
    // 16 pixels come back as 12, the factor 72/96 that turns pixels into points.
    EXPECT_EQ(model.paragraphs[0].runs[0].fontSize, 12);
}

TEST(RichTextBridge, LoadsAFileTheWindowsRichTextControlWrote) {
    QtApplication();
    const TempFolder folder;
    // GBK text as \'hh escapes in the font's code page, a colour table with the automatic colour
    // first, and \cf0 \b0 switching back.
    const std::string rtf =
        "{\\rtf1\\ansi\\ansicpg936\\deff0\\deflang1033\\deflangfe2052"
        "{\\fonttbl{\\f0\\fnil\\fcharset134 \\'cb\\'ce\\'cc\\'e5;}}\r\n"
        "{\\colortbl ;\\red255\\green0\\blue0;}\r\n"
        "\\viewkind4\\uc1\\pard\\lang2052\\f0\\fs24 \\'c6\\'df\\'d5\\'fe\\cf1\\b "
        "\\'cb\\'c4\\'d3\\'e0\\cf0\\b0\\par\r\n"
        "\\pard\\qc \\'c6\\'c0\\'d3\\'ef\\par\r\n}\r\n";
    const std::string path = folder.File("windows.rtf");
    // Binary mode keeps the \r\n line ends as they are in the string.
    std::ofstream(path, std::ios::binary) << rtf;

    QTextEdit editor;
    ASSERT_TRUE(LoadTextFile(editor, path));
    EXPECT_EQ(editor.toPlainText().toStdString(), "七政四余\n评语");
    const RichTextDocument document = RichTextOf(*editor.document());
    // At least two paragraphs: the trailing \par may add one more.
    ASSERT_GE(document.paragraphs.size(), 2u);
    // The colour and bold switch splits the first paragraph into two runs.
    ASSERT_EQ(document.paragraphs[0].runs.size(), 2u);
    const RichTextRun& plain = document.paragraphs[0].runs[0];
    const RichTextRun& marked = document.paragraphs[0].runs[1];
    EXPECT_EQ(plain.fontFace, "宋体");
    EXPECT_EQ(plain.fontSize, 12);
    EXPECT_FALSE(plain.bold);
    EXPECT_EQ(marked.text, "四余");
    EXPECT_TRUE(marked.bold);
    // Red 255 in the colour table comes back as 0x0000FF, so the colour value holds red in its low
    // byte.
    EXPECT_EQ(marked.colour, 0x0000FFu);
    // \qc centres the second paragraph.
    EXPECT_EQ(document.paragraphs[1].alignment, ParagraphAlignment::kCenter);
}

TEST(RichTextBridge, UnreadableFileLeavesTheEditorAlone) {
    QtApplication();
    QTextEdit editor;
    editor.setPlainText(QStringLiteral("kept"));
    // A failed load returns false and leaves the editor's text as it was.
    EXPECT_FALSE(LoadTextFile(editor, "/nonexistent/tavrel/comment.rtf"));
    EXPECT_EQ(editor.toPlainText().toStdString(), "kept");
}

// One conversion through LibreOffice, the office suite Linux users open RTF with.
TEST(RichTextBridge, SavedRtfOpensInLibreOffice) {
    QtApplication();
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    // The test is skipped where soffice is not on the path.
    if (soffice.isEmpty()) GTEST_SKIP() << "LibreOffice is not installed";
    const TempFolder folder;
    QTextDocument document;
    SetRichText(document, SampleDocument());
    const std::string path = folder.File("analysis.rtf");
    ASSERT_TRUE(SaveTextFile(document, path, TextFileKind::kRtf));

    QProcess office;
    office.start(soffice,
                 {QStringLiteral("-env:UserInstallation=file://") +
                      QString::fromStdString(folder.File("profile")),
                  QStringLiteral("--headless"), QStringLiteral("--convert-to"),
                  QStringLiteral("txt:Text (encoded):UTF8"), QStringLiteral("--outdir"),
                  QString::fromStdString(folder.Path().string()), QString::fromStdString(path)});
    // The conversion may take up to two minutes; the text file is written to the output folder
    // under the input's name.
    ASSERT_TRUE(office.waitForFinished(120000));
    // A missing output reads as empty, so the checks below fail and print it.
    const std::string text = ReadFileBytes(folder.File("analysis.txt")).value_or("");
    EXPECT_NE(text.find("【命宫】"), std::string::npos) << text;
    // The two runs of the body must join with no break between them.
    EXPECT_NE(text.find("命度在角宿，吉。"), std::string::npos) << text;
}

}  // namespace
}  // namespace tavrel
