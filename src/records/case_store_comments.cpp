#include <cstdio>
#include <filesystem>

#include "platform/file_util.h"
#include "records/case_names.h"
#include "records/case_store_internal.h"
#include "records/comment_files.h"

namespace tavrel {

std::string MRecordBase::MakeCommentFileName(const TRecordData& record,
                                             std::string& baseName) const {
    const TChartRequest& r = record.request;
    // The name is a file name here; cleaning keeps a stray '/' from leaving the folder.
    std::string name = r.name;
    CleanName(name, 0);
    char stamp[64];
    std::snprintf(stamp, sizeof stamp, "_%04d%02d%02d%02d%02d", r.year, r.month, r.day, r.hour,
                  r.minute);
    const std::string base = name + stamp;
    std::string candidate = base;
    for (int n = 0; CommentNameTaken(candidate); ++n) {
        candidate = base + "_" + std::to_string(n);
    }
    baseName = candidate;
    return CommentFileIn(commentFolder_, candidate);
}

bool MRecordBase::CommentNameTaken(std::string_view baseName) const {
    std::error_code error;
    return FindCommentFileIn(commentFolder_, baseName).has_value() ||
           std::filesystem::exists(PendingCommentPath(commentFolder_, baseName), error);
}

int MRecordBase::EnsureCommentFiles() { return EnsureCommentFilesIn(commentFolder_); }

int MRecordBase::EnsureCommentFilesIn(const std::string& commentFolder) {
    if (ReadPrimaryId() == -1) return 0;
    MakeFolders(commentFolder);
    const bool ownFolder = commentFolder == commentFolder_;
    // One pass over the rows; the files are written under the same hold of the store, so a
    // restore cannot swap the comment folder in between.
    Single(false, [&] {
        return connection_.ForEachRow(
            "select remarkFile, remarkText from case_data;", {},
            [&](const auto&, const auto& cells) {
                const std::string_view baseName = cells[0];
                if (!IsUsableCommentBase(baseName)) return;
                if (ownFolder ? CommentNameTaken(baseName)
                              : FindCommentFileIn(commentFolder, baseName).has_value()) {
                    return;
                }
                // Not synced one by one: a file lost again is made again the same way.
                WriteNewCommentFile(CommentFileIn(commentFolder, baseName),
                                    cells[1].empty() ? std::string_view(kDefaultRemark) : cells[1]);
            });
    });
    return 1;
}

}  // namespace tavrel
