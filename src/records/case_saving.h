#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "records/case_store.h"
#include "records/record_data.h"

namespace tavrel {

// What storing a new case did.
struct SavedCase {
    std::int32_t id = -1;     // -1 when the case could not be stored (error says why)
    std::string commentPath;  // full path of the comment file named for the case
    std::string error;
};

// Stores a new case with its comment file (`commentFile`: the file's bytes, rich text) and adds
// its category to the list when it is missing. The row, the category and the file go in together:
// the file is written first, under a pending name listed in a journal, and takes its name once
// the row is committed, so that whenever the run stops (a failure, a kill, a full disk) the store
// holds the case with its file or neither.
SavedCase SaveNewCase(MRecordBase& store, TRecordData& record, std::string_view commentFile);

// The name a case node shows: its text before the first space.
std::string NodeName(std::string_view nodeText);

// 表内姓名查找: a name matches the typed text when it contains it and is at most 2 bytes (one
// Chinese character) longer in GBK.
bool NameFindMatches(std::string_view name, std::string_view typed);

}  // namespace tavrel
