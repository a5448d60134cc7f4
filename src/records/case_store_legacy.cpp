#include <filesystem>

#include "platform/file_util.h"
#include "records/case_names.h"
#include "records/case_store.h"
#include "records/comment_files.h"
#include "records/comment_journal.h"
#include "records/legacy_conversion.h"
#include "records/run_journal.h"

namespace tavrel {

namespace {

// The old file waits under this name while its cases are committed, so that a conversion never
// runs twice on the same cases: before the commit it is renamed back on failure, after it removed.
constexpr std::string_view kConvertingSuffix = ".converting";

}  // namespace

int MRecordBase::ConvertLegacy() {
    MDataBase legacy;
    legacy.OpenFile(programFolder_);
    std::error_code error;
    if (!std::filesystem::exists(legacy.Path(), error)) return 0;
    if (!legacy.BeginRead()) return 0;

    const std::string& comments = commentFolder_;
    CommentJournal journal;
    RunJournal run;
    if (!MakeFolders(comments) || !run.Start(databasePath_, "转换旧版数据库") ||
        !journal.Start(databasePath_, comments) || !BeginBatch(BatchKind::kWrite)) {
        legacy.EndRead();
        return 0;
    }
    // The store stays ready; the message (shown as a conversion message is) tells that the old
    // file waits for the next start.
    const auto fail = [&] {
        const std::string why = lastError_.empty() ? "无法保存案例！" : lastError_;
        CancelBatch();
        journal.Abandon();
        legacy.EndRead();
        lastError_ = "旧版数据库没有转换：" + why + "旧版文件保留，下次启动时再次转换。";
        return 1;
    };
    std::vector<std::string> categories;
    int inserted = 0;
    const int count = legacy.GetCount();
    for (int i = 0; i < count; ++i) {
        TLegacyRecord old;
        if (!legacy.ReadRecord(i, old)) continue;
        TConvertedCase converted = CaseOfLegacyRecord(old);
        TRecordData& record = converted.record;
        // The old comment is carried into the case whatever happens to its file name.
        const auto oldFile = FindCommentFileIn(commentFolder_, old.remarkFile);
        const auto oldText = oldFile ? ReadCommentText(*oldFile) : std::nullopt;
        if (oldFile && !oldText) return fail();  // a comment that cannot be read is not dropped
        record.remarkText = oldText ? *oldText : kDefaultRemark;
        RemoveApostrophes(record.remarkText);
        if (converted.nameChanged || !IsUsableCommentBase(record.remarkFile)) {
            // A new name of its own; the old file stays where it is, and its content is copied
            // at once so the formatting survives and the next case cannot take the same name.
            MakeCommentFileName(record, record.remarkFile);
            const auto bytes = oldFile ? ReadFileBytes(*oldFile) : std::nullopt;
            if (oldFile && !bytes) return fail();
            if (!journal.Write(record.remarkFile,
                               bytes ? *bytes : CommentFileBytes(record.remarkText))) {
                return fail();
            }
        } else if (!oldFile) {
            // Written with the case rather than later, so a case never lacks its file.
            if (!journal.Write(record.remarkFile, CommentFileBytes(record.remarkText))) {
                return fail();
            }
        }
        if (!ContainsName(categories, record.className)) categories.push_back(record.className);
        // All or nothing: a case left out would make the next start convert the rest again.
        if (InsertCaseBatch(record) == -1) return fail();
        ++inserted;
    }
    legacy.EndRead();

    // Categories already in the database are kept after the converted ones.
    std::vector<std::string> existing;
    if (!ReadCategories(existing)) return fail();
    for (const std::string& name : existing) {
        if (!ContainsName(categories, name)) categories.push_back(name);
    }
    for (const std::string& name : DefaultCategories()) {
        if (!ContainsName(categories, name)) categories.push_back(name);
    }
    const std::string converting = legacy.Path() + std::string(kConvertingSuffix);
    if (!WriteCategories(categories) || !run.SetAside(legacy.Path(), converting, lastId_) ||
        !RenamePath(legacy.Path(), converting)) {
        return fail();
    }
    if (!EndBatch()) {
        if (RenamePath(converting, legacy.Path())) run.EndSetAside();
        return fail();
    }
    journal.Finish();
    RemovePath(converting);
    run.EndSetAside();
    if (inserted == 0) return 0;
    EnsureCommentFiles();
    lastError_ = "已经把旧版数据库转换到新版，共转换 " + std::to_string(inserted) + " 个案例！";
    return 1;
}

}  // namespace tavrel
