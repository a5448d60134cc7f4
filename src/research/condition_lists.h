#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "research/feature_conditions.h"

namespace tavrel {

// The lists a condition is put together from, one word after another: what may follow a subject,
// and what may follow a subject and its relation. Stars and the life degree stand 在 a place, in
// an aspect with another point, and (stars) in a motion or dignity; the life and body palaces
// stand 在 a sign or mansion; pillars, stems and branches are "=" a name.
std::vector<std::string> ConditionRelations(const TConditionWords& words, std::string_view subject);
// Empty where the relation needs no value (逆, 庙 …).
std::vector<std::string> ConditionValues(const TConditionWords& words, std::string_view subject,
                                         std::string_view relation);
// The words joined as ParseCondition reads them: "太阳 在 命宫", "水星 逆", "年柱 = 甲子".
std::string ConditionText(std::string_view subject, std::string_view relation,
                          std::string_view value);

}  // namespace tavrel
