#pragma once

#include "records/record_data.h"

namespace tavrel {

// Makes a case read from another case database fit for this store, as every other way in does:
// name and category cleaned with limit 10, a place name with limit 150, the comment without "'",
// and every text UTF-8 (ill-formed bytes become U+FFFD). A category with a space would
// otherwise split the stored category list.
void CleanImportedCase(TRecordData& record);

}  // namespace tavrel
