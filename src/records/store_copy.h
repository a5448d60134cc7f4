#pragma once

#include <cstdint>
#include <string>

namespace tavrel {

// Fills the fresh store at `freshPath` (an empty scratch file of this run, which becomes a store
// the way every new store does and gets this program's layout) with the cases of the checked store
// at `checkedPath`, keeping their ids, the id counter and the category list. True when the fresh
// store then reads back `cases` cases, the number the checked one holds.
bool CopyIntoFreshStore(const std::string& checkedPath, const std::string& freshPath,
                        const std::string& programFolder, std::int64_t cases);

}  // namespace tavrel
