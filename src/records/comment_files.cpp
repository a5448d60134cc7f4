/*
 * Locates, reads and writes the RTF comment files in the tavrel_f folder of the program folder.
 * Paths follow the pattern folder/base.rtf. Lookup tries the UTF-8 name first and then, when the
 * name converts exactly to a different GBK byte string, the GBK name. Plain text is turned into an
 * RTF document for writing and read back as plain text.
 */
#include "records/comment_files.h"

#include <filesystem>

#include "platform/file_util.h"
#include "platform/rich_text.h"
#include "platform/rtf_reader.h"
#include "platform/rtf_writer.h"
#include "platform/string_util.h"
#include "platform/text_codec.h"

namespace tavrel {

namespace {

bool IsFile(const std::string& path) {
    std::error_code error;
    // The error_code overload turns a missing path or access error into false instead of an
    // exception.
    return std::filesystem::is_regular_file(path, error);
}

}  // namespace

std::string CommentFolder(const std::string& programFolder) { return programFolder + "/tavrel_f"; }

std::string CommentFilePath(const std::string& programFolder, std::string_view baseName) {
    return CommentFileIn(CommentFolder(programFolder), baseName);
}

std::string CommentFileIn(const std::string& commentFolder, std::string_view baseName) {
    return commentFolder + "/" + std::string(baseName) + ".rtf";
}

std::string PendingCommentPath(const std::string& commentFolder, std::string_view baseName) {
    // Its extension is ".pending", not ".rtf", so NonCommentFiles lists a leftover pending file.
    return commentFolder + "/" + std::string(baseName) + ".rtf.pending";
}

bool IsUsableCommentBase(std::string_view baseName) {
    // A name that passes is not blank after trimming, is neither "." nor "..", and holds no '/' or
    // NUL byte.
    return !Trim(baseName).empty() && baseName != "." && baseName != ".." &&
           baseName.find('/') == std::string_view::npos &&
           baseName.find('\0') == std::string_view::npos;
}

std::optional<std::string> FindCommentFile(const std::string& programFolder,
                                           std::string_view baseName) {
    return FindCommentFileIn(CommentFolder(programFolder), baseName);
}

std::optional<std::string> FindCommentFileIn(const std::string& commentFolder,
                                             std::string_view baseName) {
    if (!IsUsableCommentBase(baseName)) return std::nullopt;
    const std::string utf8Path = CommentFileIn(commentFolder, baseName);
    if (IsFile(utf8Path)) return utf8Path;
    bool exact = false;
    const std::string gbkName = Utf8ToGbk(baseName, &exact);
    // A lossy conversion, or one giving the same bytes (e.g. a name of plain ASCII), makes a
    // second lookup pointless.
    if (!exact || gbkName == baseName) return std::nullopt;
    const std::string gbkPath = CommentFileIn(commentFolder, gbkName);
    if (IsFile(gbkPath)) return gbkPath;
    return std::nullopt;
}

std::string CommentFileBytes(std::string_view plainText) {
    return WriteRtf(DocumentOfPlainText(plainText));
}

bool WriteCommentFile(const std::string& path, std::string_view plainText) {
    // Replaces the file through WriteFileAtomically; WriteNewCommentFile below goes through
    // WriteNewFile instead.
    return WriteFileAtomically(path, CommentFileBytes(plainText));
}

bool WriteNewCommentFile(const std::string& path, std::string_view plainText) {
    return WriteNewFile(path, CommentFileBytes(plainText));
}

std::vector<std::string> NonCommentFiles(const std::string& commentFolder) {
    std::vector<std::string> files;
    std::error_code error;
    // Iteration ends quietly at the first error, so an unreadable folder yields an empty list.
    for (std::filesystem::directory_iterator it(commentFolder, error), end; !error && it != end;
         it.increment(error)) {
        // The extension comparison is case-sensitive, so a ".RTF" file is listed; subfolders are
        // skipped.
        if (it->path().extension() != ".rtf" && it->is_regular_file(error)) {
            files.push_back(it->path().string());
        }
    }
    return files;
}

std::optional<std::string> ReadCommentText(const std::string& path) {
    const auto bytes = ReadFileBytes(path);
    // Only unreadable bytes give nothing; whatever the bytes hold is handed to ReadRtf.
    if (!bytes) return std::nullopt;
    return PlainText(ReadRtf(*bytes));
}

}  // namespace tavrel
