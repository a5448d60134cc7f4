/*
 * Converts between the RichTextDocument model of paragraphs and formatted runs and a
 * QTextDocument. SetRichText replaces the document's content paragraph by paragraph in one edit
 * block. RichTextOf walks blocks and their fragments back into paragraphs and runs. Colours use
 * the Windows 0x00BBGGRR layout through QColorOf and ColourValueOf. A zero colour is written with
 * no foreground of its own, so black and unset colours read back alike.
 */
#include "qt/rich_text_document.h"

#include <QColor>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "qt/qt_canvas.h"

namespace tavrel {
namespace {

Qt::Alignment QtAlignmentOf(ParagraphAlignment alignment) {
    switch (alignment) {
        case ParagraphAlignment::kCenter:
            return Qt::AlignHCenter;
        case ParagraphAlignment::kRight:
            return Qt::AlignRight;
        case ParagraphAlignment::kJustify:
            return Qt::AlignJustify;
        case ParagraphAlignment::kLeft:
            // kLeft, and any value outside the enumeration, ends as Qt::AlignLeft.
            break;
    }
    return Qt::AlignLeft;
}

ParagraphAlignment AlignmentOf(Qt::Alignment alignment) {
    // Checked in this order, an alignment with several horizontal bits is read as the first that
    // matches; one with none of these bits becomes kLeft.
    if (alignment & Qt::AlignHCenter) return ParagraphAlignment::kCenter;
    if (alignment & Qt::AlignRight) return ParagraphAlignment::kRight;
    if (alignment & Qt::AlignJustify) return ParagraphAlignment::kJustify;
    return ParagraphAlignment::kLeft;
}

QTextCharFormat FormatOf(const RichTextRun& run) {
    QTextCharFormat format;
    format.setFontFamilies({QString::fromStdString(run.fontFace)});
    format.setFontPointSize(run.fontSize);
    format.setFontWeight(run.bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(run.italic);
    format.setFontUnderline(run.underline);
    // Colour 0 leaves the foreground unset, so such text takes the document's default colour.
    if (run.colour != 0) format.setForeground(QColorOf(run.colour));
    return format;
}

RichTextRun RunOf(const QString& text, const QTextCharFormat& format, const QFont& defaultFont) {
    // Properties the fragment does not set are filled from the document's default font, so every
    // run gets a face.
    const QFont font = format.font().resolve(defaultFont);
    RichTextRun run;
    // Line breaks inside a paragraph (Shift+Enter) have no place in the model's runs.
    QString cleaned = text;
    cleaned.replace(QChar::LineSeparator, QLatin1Char(' '));
    // Object replacement characters stand for embedded objects such as images, which runs cannot
    // hold.
    cleaned.remove(QChar::ObjectReplacementCharacter);
    run.text = cleaned.toStdString();
    run.fontFace = font.family().toStdString();
    // Text pasted from web pages may carry pixel sizes; a pixel is 3/4 point on a 96-dpi page.
    if (font.pointSizeF() > 0) {
        run.fontSize = font.pointSizeF();
    } else if (font.pixelSize() > 0) {
        run.fontSize = font.pixelSize() * 0.75;
    }
    run.bold = font.bold();
    run.italic = font.italic();
    run.underline = font.underline();
    // Only an explicit foreground is kept; otherwise the run's colour stays at its default.
    if (format.hasProperty(QTextFormat::ForegroundBrush)) {
        run.colour = ColourValueOf(format.foreground().color());
    }
    return run;
}

}  // namespace

std::uint32_t ColourValueOf(const QColor& colour) {
    // Red goes to the low byte and blue to the third, the inverse of QColorOf: (255, 128, 0)
    // becomes 0x000080FF.
    return static_cast<std::uint32_t>(colour.red()) |
           (static_cast<std::uint32_t>(colour.green()) << 8) |
           (static_cast<std::uint32_t>(colour.blue()) << 16);
}

void SetRichText(QTextDocument& target, const RichTextDocument& document) {
    target.clear();
    QTextCursor cursor(&target);
    // One edit block makes the whole replacement a single undo step.
    cursor.beginEditBlock();
    bool first = true;
    for (const RichTextParagraph& paragraph : document.paragraphs) {
        QTextBlockFormat blockFormat;
        blockFormat.setAlignment(QtAlignmentOf(paragraph.alignment));
        // After clear the document still has one empty block; the first paragraph reuses it, so no
        // blank paragraph leads the text.
        if (first) {
            cursor.setBlockFormat(blockFormat);
            first = false;
        } else {
            cursor.insertBlock(blockFormat);
        }
        for (const RichTextRun& run : paragraph.runs) {
            cursor.insertText(QString::fromStdString(run.text), FormatOf(run));
        }
    }
    cursor.endEditBlock();
}

RichTextDocument RichTextOf(const QTextDocument& source) {
    RichTextDocument document;
    // Every block becomes a paragraph, empty ones included, so blank lines survive a round trip.
    for (QTextBlock block = source.begin(); block.isValid(); block = block.next()) {
        RichTextParagraph paragraph;
        paragraph.alignment = AlignmentOf(block.blockFormat().alignment());
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid()) continue;
            paragraph.runs.push_back(
                RunOf(fragment.text(), fragment.charFormat(), source.defaultFont()));
        }
        document.paragraphs.push_back(std::move(paragraph));
    }
    return document;
}

}  // namespace tavrel
