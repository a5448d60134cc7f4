#include "records/case_saving.h"

#include "platform/text_codec.h"
#include "records/case_names.h"

namespace tavrel {

SavedCase SaveNewCase(MRecordBase& store, TRecordData& record,
                      const CommentWriterFn& writeComment) {
    SavedCase saved;
    saved.commentPath = store.MakeCommentFileName(record, record.remarkFile);
    saved.id = store.InsertCase(record);
    if (saved.id == -1) {
        saved.error = store.GetLastError();
        return saved;
    }
    if (!writeComment(saved.commentPath)) {
        saved.warning = "cannot write the comment file " + saved.commentPath;
    }
    std::vector<std::string> categories;
    if (store.ReadCategories(categories) && !ContainsName(categories, record.className) &&
        !store.AddCategory(record.className)) {
        saved.warning = store.GetLastError();
    }
    return saved;
}

std::string NodeName(std::string_view nodeText) {
    return std::string(nodeText.substr(0, nodeText.find(' ')));
}

bool NameFindMatches(std::string_view name, std::string_view typed) {
    return name.find(typed) != std::string_view::npos &&
           GbkByteLength(name) <= GbkByteLength(typed) + 2;
}

}  // namespace tavrel
