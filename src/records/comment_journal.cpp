#include "records/comment_journal.h"

#include <filesystem>

#include "platform/file_util.h"
#include "platform/string_util.h"
#include "records/comment_files.h"

namespace tavrel {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kPrefix = ".tavrel-comments-";
constexpr std::string_view kHeader = "tavrel comment journal 2\n";
// Journals of earlier versions list files written under their final names before the commit.
constexpr std::string_view kFinalNamesHeader = "tavrel comment journal\n";

// Gives a pending file its name; should a file of that name have appeared meanwhile (written
// again from the store's comment text), the pending one is not needed.
bool PutInPlace(const std::string& folder, std::string_view baseName) {
    const std::string pending = PendingCommentPath(folder, baseName);
    const std::string final = folder + "/" + std::string(baseName) + ".rtf";
    if (RenameNoReplace(pending, final)) return true;
    std::error_code error;
    return fs::exists(final, error) && RemovePath(pending);
}

}  // namespace

CommentJournal::~CommentJournal() { Abandon(); }

bool CommentJournal::Start(const std::string& databasePath, const std::string& commentFolder) {
    Abandon();
    const std::string database = AbsolutePath(databasePath);
    folder_ = commentFolder;
    return file_.Create(
        FolderOfFile(database), kPrefix,
        std::string(kHeader) + database + "\n" + AbsolutePath(commentFolder) + "\n");
}

bool CommentJournal::Write(std::string_view baseName, std::string_view bytes) {
    if (!file_.Append(baseName) || !WriteNewFile(PendingCommentPath(folder_, baseName), bytes)) {
        return false;
    }
    written_.emplace_back(baseName);
    return true;
}

void CommentJournal::Finish() {
    if (!file_.Open()) return;
    bool placed = true;
    for (const std::string& baseName : written_) placed = PutInPlace(folder_, baseName) && placed;
    written_.clear();
    // A file that would not move stays listed for the next Open.
    if (placed) {
        file_.Remove();
    } else {
        file_.Close();
    }
}

void CommentJournal::Abandon() {
    if (!file_.Open()) return;
    bool removed = true;
    for (const std::string& baseName : written_) {
        removed = RemovePath(PendingCommentPath(folder_, baseName)) && removed;
    }
    written_.clear();
    if (removed) {
        file_.Remove();
    } else {
        file_.Close();
    }
}

void ReclaimInterruptedComments(const std::string& databasePath, const std::string& commentFolder,
                                const std::function<bool(std::string_view baseName)>& named) {
    const std::string database = AbsolutePath(databasePath);
    const std::string folder = AbsolutePath(commentFolder);
    ReclaimDeadJournals(
        FolderOfFile(database), kPrefix, [&](const JournalLines& lines, const JournalAppendFn&) {
            const bool pendingNames = lines.size() >= 3 && lines[0] == Trim(kHeader);
            const bool finalNames = lines.size() >= 3 && lines[0] == Trim(kFinalNamesHeader);
            // A run that died before its header was whole had written no file yet.
            if (!pendingNames && !finalNames) return lines.size() < 3;
            // A journal of another database or program folder.
            if (lines[1] != database || lines[2] != folder) return false;
            bool cleared = true;
            for (std::size_t i = 3; i < lines.size(); ++i) {
                if (!IsUsableCommentBase(lines[i])) continue;
                if (pendingNames) {
                    cleared =
                        (named(lines[i]) ? PutInPlace(folder, lines[i])
                                         : RemovePath(PendingCommentPath(folder, lines[i]))) &&
                        cleared;
                } else if (!named(lines[i])) {
                    cleared = RemovePath(folder + "/" + std::string(lines[i]) + ".rtf") && cleared;
                }
            }
            return cleared;
        });
}

}  // namespace tavrel
