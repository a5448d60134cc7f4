#include "commands/db_case_json.h"

#include "beijing_text.h"
#include "birth_options.h"
#include "calendar/display_date.h"
#include "places/time_zones.h"
#include "platform/number_text.h"

namespace tavrel::cli {

namespace {

std::string DateText(const TChartRequest& r) {
    return FormatDisplayMinute(TDateRec{r.year, r.month, r.day, r.hour, r.minute});
}

std::string ZoneText(int offset) {
    return offset >= 0 ? "UTC+" + std::to_string(offset) : "UTC" + std::to_string(offset);
}

// The choice stored for a repeated clock hour, when one was made.
std::string RepeatedText(const TChartRequest& r) {
    if (r.repeatedHour == RepeatedHour::kSummer) return " (repeated hour: summer time)";
    if (r.repeatedHour == RepeatedHour::kStandard) return " (repeated hour: standard time)";
    return "";
}

}  // namespace

Json CaseJson(const TRecordData& record) {
    const TChartRequest& r = record.request;
    Json json = Json::MakeObject();
    json.Set("id", record.id)
        .Set("name", r.name)
        .Set("male", r.isMale != 0)
        .Set("year", DisplayYearOf(r.year))
        .Set("month", int{r.month})
        .Set("day", int{r.day})
        .Set("hour", int{r.hour})
        .Set("minute", int{r.minute})
        .Set("lunar", r.isLunar != 0)
        .Set("leap", r.isLeapMonth != 0)
        .Set("zone", static_cast<int>(r.zone))
        .Set("tz", r.tz.empty() ? Json() : Json(r.tz))
        .Set("dst", r.repeatedHour == RepeatedHour::kUnchosen
                        ? Json()
                        : Json(r.repeatedHour == RepeatedHour::kSummer))
        .Set("province", int{r.provinceIndex})
        .Set("city", int{r.cityIndex})
        .Set("lon", ShortestDecimal(r.longitude))
        .Set("lat", ShortestDecimal(r.latitude))
        .Set("place", r.placeText)
        .Set("category", record.className)
        .Set("comment", record.remarkText)
        .Set("comment_file", record.remarkFile);
    return json;
}

std::string CaseLine(const TRecordData& record) {
    const TChartRequest& r = record.request;
    std::string line =
        std::to_string(record.id) + "  " + r.name + "  " + record.className + "  " + DateText(r);
    if (r.isLunar != 0) line += r.isLeapMonth != 0 ? " 农历闰月" : " 农历";
    return line + '\n';
}

std::string CaseText(const TRecordData& record) {
    const TChartRequest& r = record.request;
    std::string text;
    const auto add = [&](const char* label, const std::string& value) {
        text += label;
        text += value;
        text += '\n';
    };
    add("id        ", std::to_string(record.id));
    add("name      ", r.name);
    add("sex       ", r.isMale != 0 ? "male" : "female");
    add("date      ",
        DateText(r) +
            (r.isLunar != 0 ? (r.isLeapMonth != 0 ? " lunar, leap month" : " lunar") : " solar"));
    add("zone      ", r.tz.empty() ? ZoneText(TimeZoneHours(r.zone)) : r.tz + RepeatedText(r));
    add("place     ", r.placeText + " (" + ShortestDecimalText(r.longitude) + ", " +
                          ShortestDecimalText(r.latitude) + "; province " +
                          std::to_string(r.provinceIndex) + ", city " +
                          std::to_string(r.cityIndex) + ")");
    add("category  ", record.className);
    add("comment   ", record.remarkText);
    add("file      ", record.remarkFile);
    return text;
}

void KeepCaseTexts(std::vector<std::string>& keep, const TRecordData& record) {
    keep.insert(keep.end(), {record.request.name, record.request.placeText, record.className,
                             record.remarkText, record.remarkFile});
}

}  // namespace tavrel::cli
