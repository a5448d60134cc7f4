#pragma once

#include <string>
#include <vector>

#include "json.h"
#include "records/record_data.h"

namespace tavrel::cli {

// {"id","name","male","year","month","day","hour","minute","lunar","leap","zone","province",
//  "city","lon","lat","place","category","comment","comment_file"}: years are display years,
// the zone is the UTC offset in hours.
Json CaseJson(const TRecordData& record);

// One line of the case list: id, name, category, date and time.
std::string CaseLine(const TRecordData& record);

// Every field of a case on its own line.
std::string CaseText(const TRecordData& record);

// Adds the texts of a case the user typed (name, place, category, comment, comment file) to the
// texts that traditional output keeps as typed.
void KeepCaseTexts(std::vector<std::string>& keep, const TRecordData& record);

}  // namespace tavrel::cli
