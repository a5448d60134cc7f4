/*
 * Moves text between files and a Qt editor through the RichTextDocument model. Loading reads the
 * bytes and parses them with ReadRtf, but keeps the formatting only when the bytes begin like RTF.
 * Saving converts the document back and writes all its bytes in one atomic write.
 */
#include "qt/rich_text_bridge.h"

#include <QTextDocument>
#include <QTextEdit>
#include <optional>

#include "platform/file_util.h"
#include "platform/rtf_reader.h"
#include "platform/rtf_writer.h"

namespace tavrel {
namespace {

bool IsRtf(std::string_view bytes) { return bytes.starts_with("{\\rtf"); }

}  // namespace

bool LoadTextFile(QTextEdit& editor, const std::string& path) {
    const std::optional<std::string> bytes = ReadFileBytes(path);
    if (!bytes) return false;
    const RichTextDocument document = ReadRtf(*bytes);
    if (IsRtf(*bytes)) {
        SetRichText(*editor.document(), document);
    } else {
        editor.setPlainText(QString::fromStdString(PlainText(document)));
    }
    // Filling the editor counts as a change; clearing the flag afterwards leaves a just-loaded
    // file unmodified.
    editor.document()->setModified(false);
    return true;
}

bool SaveTextFile(const QTextDocument& document, const std::string& path, TextFileKind kind) {
    const std::string bytes = kind == TextFileKind::kRtf ? WriteRtf(RichTextOf(document))
                                                         : document.toPlainText().toStdString();
    return WriteFileAtomically(path, bytes);
}

}  // namespace tavrel
