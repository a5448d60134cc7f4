#pragma once

#include <string>

#include "records/case_store.h"

namespace tavrel {

// The store deletes events by day and kind; these change one event of several alike by taking
// out that day's events of its kind and writing back the others, in one transaction. False
// with `error` saying why when the event is no longer stored or a write failed.
bool DeleteOneCaseEvent(MRecordBase& store, const TCaseEvent& event, std::string& error);
bool ChangeCaseEventNote(MRecordBase& store, const TCaseEvent& event, const std::string& note,
                         std::string& error);

}  // namespace tavrel
