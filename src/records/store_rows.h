#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "records/sqlite_connection.h"

namespace tavrel {

// A cell of a store from outside that this program (or the Windows program) could not have
// written: a number out of its range, text where a number belongs, a NUL inside a text, a zone
// the tz database does not know, a day the calendar does not have. Read as it is, such a cell
// would be taken as some default or cut short without a word.
struct RowProblem {
    std::string table;
    std::string row;  // which row, in the user's words: "案例 5", "第 3 行（案例 2）"
    std::string column;
    std::string value;  // the cell as the user can read it
    std::string why;
};

// The first such cell of the tables a restore or an import copies (case_data, case_zone,
// case_event, case_extra's category list), those of them the file has; nothing when every cell
// is sound. An import makes a case's texts fit as it takes them in (broken UTF-8 replaced, a
// comment file named anew): with `textsMadeFit` those are not refused. False when the file cannot
// be read.
bool FindRowProblem(SqliteConnection& file, bool textsMadeFit, std::optional<RowProblem>& problem);

}  // namespace tavrel
