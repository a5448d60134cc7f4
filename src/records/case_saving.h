#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "records/case_store.h"
#include "records/record_data.h"

namespace tavrel {

// Writes the comment of a case to the given comment file path; false when it cannot.
using CommentWriterFn = std::function<bool(const std::string& path)>;

// What storing a new case did.
struct SavedCase {
    std::int32_t id = -1;     // -1 when the row could not be inserted (error says why)
    std::string commentPath;  // full path of the comment file named for the case
    std::string error;        // the store's text when the insert failed
    std::string warning;      // a later step that failed although the case is stored
};

// Stores a new case: names its comment file, inserts the row, writes the comment file and adds
// the category to the list when it is missing. The row goes in before the file is written, so a
// failed insert leaves no stray comment file; a failed write leaves the comment text in the row,
// from which EnsureCommentFiles makes the file again.
SavedCase SaveNewCase(MRecordBase& store, TRecordData& record, const CommentWriterFn& writeComment);

// The name a case node shows: its text before the first space.
std::string NodeName(std::string_view nodeText);

// 表内姓名查找: a name matches the typed text when it contains it and is at most 2 bytes (one
// Chinese character) longer in GBK.
bool NameFindMatches(std::string_view name, std::string_view typed);

}  // namespace tavrel
