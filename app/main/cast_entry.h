#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "astronomy/time_scales.h"
#include "calendar/lunar_calendar.h"
#include "chart/chart_request.h"
#include "records/case_search.h"

namespace tavrel {

// The date lists of the input panel; the item index is what the chart request takes.
std::vector<std::string> MonthItems();   // "1月" … "12月": month = index + 1
std::vector<std::string> DayItems();     // "1日" … "31日": day = index + 1
std::vector<std::string> HourItems();    // "0时子" … "23时子": hour = index
std::vector<std::string> MinuteItems();  // "0分" … "59分": minute = index

// The year field and its up-down: the up-down's position is the year less 1600.
inline constexpr int kFirstYear = 1600;
inline constexpr int kLastYear = 2200;
inline constexpr int kYearUpDownMax = 600;
inline constexpr int kYearCharacters = 4;
inline constexpr std::string_view kYearErrorMessage = "年份最大范围1600 - 2200";

// The year typed, when it is a number within 1600..2200.
std::optional<int> CheckYearText(std::string_view text);

// The up-down position for a year, within 0..600.
int YearUpDownPosition(int year);

// The name field: cleaned and cut to ten characters before a cast.
inline constexpr int kNameFieldCharacters = 20;
inline constexpr std::string_view kDefaultName = "某人";
inline constexpr std::string_view kNameCleanedMessage =
    "姓名中包含：\"、*、<、>、?、\\、/、|、'、：等字符。已经处理为合适的文本！";

inline constexpr std::string_view kEmptyNameMessage = "没有输入姓名，已经用“甲”作为姓名！";

// Trims and cleans the name; the message the window shows about it, empty when the name stood
// as typed. An empty name is not a name with forbidden characters and says so.
std::string_view CleanEntryName(std::string& name);

// The date the 现在时间 button puts into the panel: the clock's, with the year 2200 when the
// clock lies outside 1600..2200.
TDateRec PanelDateOfClock(const TDateRec& now);

// Whether two entries give the same chart: date and time, calendar (the leap flag only for a
// lunar date), sex, zone (fixed or named, with the choice of a repeated hour) and the
// coordinates as the panel shows them. Names and place names do not move a chart.
bool SameBirth(const TChartRequest& a, const TChartRequest& b);

// The zone list of the panel: the 24 fixed zones (item index = zone code), then every named zone
// of the tz database.
std::vector<std::string> ZoneItems();

// The fixed zone code nearest an offset of `seconds` east, for the files that keep only a code.
int ZoneCodeOfOffset(int seconds);

// What the panel says under the zone as the user types: how the clock will be read ("UTC+8",
// "UTC+9 夏令时"), or why it cannot be ("此时刻不存在", "此时刻出现两次"), and the full
// explanation for its tooltip.
struct EntryZoneNote {
    std::string text;
    std::string detail;
    bool problem = false;
};
EntryZoneNote NoteEntryZone(const TChartRequest& request, MYiDateEx& calendar);

// Whether the entry's clock reading happened twice in its named zone (a choice is then needed);
// the explanation in `message`.
bool ClockIsRepeated(const TChartRequest& request, MYiDateEx& calendar, std::string& message);

}  // namespace tavrel
