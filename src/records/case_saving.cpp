/*
 * Stores a new case, its category and its comment file in one write batch, undoing all three
 * through one failure path; also gives a case node's shown name and the name lookup rule.
 */
#include "records/case_saving.h"

#include "platform/file_util.h"
#include "platform/full_disk.h"
#include "platform/text_codec.h"
#include "records/case_names.h"
#include "records/comment_files.h"
#include "records/comment_journal.h"

namespace tavrel {

SavedCase SaveNewCase(MRecordBase& store, TRecordData& record, std::string_view commentFile) {
    SavedCase saved;
    // Made before the batch starts, so a full disk met by any step of this save turns the message
    // into the disk-full one.
    const FullDiskWatch fullDisk;
    // The batch comes first: its hold on the store keeps a restore from swapping the comment
    // folder while the file is made in it.
    if (!store.BeginBatch(MRecordBase::BatchKind::kWrite)) {
        saved.error = store.GetLastError();
        return saved;
    }
    saved.commentPath = store.MakeCommentFileName(record, record.remarkFile);
    const std::string& comments = store.Comments();
    CommentJournal journal;
    // Also resets record.id, which InsertCaseBatch may already have set, so the caller never keeps
    // the id of a row that was rolled back.
    const auto fail = [&](std::string error) {
        store.CancelBatch();
        journal.Abandon();
        record.id = 0;
        saved.id = -1;
        saved.error = std::move(error);
        return saved;
    };
    if (!MakeFolders(comments) || !journal.Start(store.DatabasePath(), comments) ||
        !journal.Write(record.remarkFile, commentFile)) {
        return fail(fullDisk.Seen() ? std::string(kDiskFullPrefix) + "无法保存案例！"
                                    : "无法写入评语文件：" + saved.commentPath);
    }
    saved.id = store.InsertCaseBatch(record);
    if (saved.id == -1) return fail(store.GetLastError());
    std::vector<std::string> categories;
    if (!store.ReadCategories(categories) ||
        (!ContainsName(categories, record.className) && !store.AddCategory(record.className))) {
        return fail(store.GetLastError());
    }
    // The journal is finished only after the commit, so a failed commit still abandons the pending
    // file.
    if (!store.EndBatch()) return fail(store.GetLastError());
    journal.Finish();
    return saved;
}

std::string NodeName(std::string_view nodeText) {
    return std::string(nodeText.substr(0, nodeText.find(' ')));
}

bool NameFindMatches(std::string_view name, std::string_view typed) {
    // Example: typed "张" (2 GBK bytes) matches "张三" (4) but not "张三丰" (6).
    return name.find(typed) != std::string_view::npos &&
           GbkByteLength(name) <= GbkByteLength(typed) + 2;
}

}  // namespace tavrel
