#pragma once

#include <string>
#include <vector>

#include "chart/chart_request.h"

namespace tavrel {

// A field of a stored case that writing another entry over it changes, as the user reads it.
struct CaseFieldChange {
    std::string field;  // 姓名, 性别, 出生时间 or 出生地
    std::string before;
    std::string after;

    bool operator==(const CaseFieldChange&) const = default;
};

// The fields in which `entry` differs from the stored case's `stored`, in this order: the name,
// the sex, the birth (calendar, date, time, zone and the choice of a repeated hour) and the place
// (its name and its coordinates as the window shows them). None when `entry` is the stored
// person's birth.
std::vector<CaseFieldChange> CaseFieldChanges(const TChartRequest& stored,
                                              const TChartRequest& entry);

}  // namespace tavrel
