/*
 * Renders a stored case in the three forms the db commands print: a JSON object, a one-line list
 * entry and a labelled block of every field. All three read the TChartRequest inside the record.
 * Years go through DisplayYearOf and dates through FormatDisplayMinute, so the forms agree on how
 * a date appears. Free text such as the name, place, category, comment and file name goes through
 * the Typed wrappers rather than as plain strings.
 */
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
    // A negative offset already carries its minus sign, so only a non-negative one gets a '+'. For
    // example, 8 gives UTC+8 and -5 gives UTC-5.
    return offset >= 0 ? "UTC+" + std::to_string(offset) : "UTC" + std::to_string(offset);
}

// The choice stored for a repeated clock hour, when one was made.
std::string RepeatedText(const TChartRequest& r) {
    // Without a choice, the empty string leaves nothing after the zone name.
    if (r.repeatedHour == RepeatedHour::kSummer) return " (repeated hour: summer time)";
    if (r.repeatedHour == RepeatedHour::kStandard) return " (repeated hour: standard time)";
    return "";
}

}  // namespace

Json CaseJson(const TRecordData& record) {
    const TChartRequest& r = record.request;
    Json json = Json::MakeObject();
    // tz is null when no named zone is stored. dst is null while the repeated clock hour is
    // unchosen, and otherwise true for summer time and false for standard time. Longitude and
    // latitude go out through ShortestDecimal.
    json.Set("id", record.id)
        .Set("name", Json::Typed(r.name))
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
        .Set("place", Json::Typed(r.placeText))
        .Set("category", Json::Typed(record.className))
        .Set("comment", Json::Typed(record.remarkText))
        .Set("comment_file", Json::Typed(record.remarkFile));
    return json;
}

ShownText CaseLine(const TRecordData& record) {
    const TChartRequest& r = record.request;
    ShownText line = std::to_string(record.id) + "  " + ShownText::Typed(r.name) + "  " +
                     ShownText::Typed(record.className) + "  " + DateText(r);
    // Only lunar dates are marked in the list line; a solar date carries no mark.
    if (r.isLunar != 0) line += r.isLeapMonth != 0 ? " 农历闰月" : " 农历";
    return line + "\n";
}

ShownText CaseText(const TRecordData& record) {
    const TChartRequest& r = record.request;
    ShownText text;
    const auto add = [&](const char* label, const ShownText& value) {
        text += label;
        text += value;
        text += "\n";
    };
    add("id        ", std::to_string(record.id));
    add("name      ", ShownText::Typed(r.name));
    add("sex       ", r.isMale != 0 ? "male" : "female");
    add("date      ",
        DateText(r) +
            (r.isLunar != 0 ? (r.isLeapMonth != 0 ? " lunar, leap month" : " lunar") : " solar"));
    // A named zone prints as its name followed by the stored repeated-hour choice. Without one,
    // the numeric zone is turned into hours by TimeZoneHours and printed as a UTC offset.
    add("zone      ", r.tz.empty() ? ZoneText(TimeZoneHours(r.zone)) : r.tz + RepeatedText(r));
    add("place     ", ShownText::Typed(r.placeText) + " (" + ShortestDecimalText(r.longitude) +
                          ", " + ShortestDecimalText(r.latitude) + "; province " +
                          std::to_string(r.provinceIndex) + ", city " +
                          std::to_string(r.cityIndex) + ")");
    add("category  ", ShownText::Typed(record.className));
    add("comment   ", ShownText::Typed(record.remarkText));
    add("file      ", ShownText::Typed(record.remarkFile));
    return text;
}

}  // namespace tavrel::cli
