/*
 * Renders the name, sex, birth and place of a stored case and of a new entry as display text, and
 * reports each field whose two texts differ, so only changes the user could see are listed.
 */
#include "records/case_field_changes.h"

#include "calendar/display_date.h"
#include "places/coordinate_notation.h"
#include "places/time_zones.h"

namespace tavrel {
namespace {

std::string SexText(const TChartRequest& r) { return r.isMale == 1 ? "男" : "女"; }

// The zone is left out under a named zone, whose rules decide the clock.
std::string BirthText(const TChartRequest& r) {
    // The leap-month flag is read only for a lunar birth; a solar birth ignores it.
    std::string text = r.isLunar == 0 ? "公历 " : r.isLeapMonth != 0 ? "农历闰月 " : "农历 ";
    text += FormatDisplayMinute({r.year, r.month, r.day, r.hour, r.minute});
    // A named zone wins; otherwise a zone index outside the label table adds no zone text.
    if (!r.tz.empty()) {
        text += " " + r.tz;
    } else if (r.zone < kTimeZoneCount) {
        text += " " + TimeZoneLabels()[r.zone];
    }
    // Any other repeated-hour choice adds nothing.
    if (r.repeatedHour == RepeatedHour::kSummer) text += " 夏令时";
    if (r.repeatedHour == RepeatedHour::kStandard) text += " 标准时";
    return text;
}

std::string PlaceText(const TChartRequest& r) {
    const CoordinateTexts shown = ShowCoordinates(r.longitude, r.latitude);
    return r.placeText + "（经度 " + shown.longitude + "，纬度 " + shown.latitude + "）";
}

}  // namespace

std::vector<CaseFieldChange> CaseFieldChanges(const TChartRequest& stored,
                                              const TChartRequest& entry) {
    std::vector<CaseFieldChange> changes;
    // Fields are compared as shown text, so two coordinates that display alike count as unchanged.
    const auto compare = [&](const char* field, std::string before, std::string after) {
        if (before != after) changes.push_back({field, std::move(before), std::move(after)});
    };
    compare("姓名", stored.name, entry.name);
    compare("性别", SexText(stored), SexText(entry));
    compare("出生时间", BirthText(stored), BirthText(entry));
    compare("出生地", PlaceText(stored), PlaceText(entry));
    return changes;
}

}  // namespace tavrel
