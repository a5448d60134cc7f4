#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "astronomy/time_scales.h"

namespace tavrel {

// The annual-time picker's date controls: the year field with its up-down, and four lists whose
// item index is month − 1, day − 1, hour and minute.

inline constexpr int kPickerFirstYear = 1600;
inline constexpr int kPickerLastYear = 2400;
// The up-down's position is the year − 1600.
inline constexpr int kUpYearMax = 800;

inline constexpr std::string_view kPickerCaption = "大限-流年-流月-流日-流时选择";
inline constexpr std::string_view kPickerHelp = "点击各级矩形选择流年时间。  ";
inline constexpr std::string_view kPickerNowHint = "现在时间";
inline constexpr std::string_view kPickerYearRangeMessage = "流年年份在1600-2400年之间！";
// Opening the picker before any natal chart.
inline constexpr std::string_view kPickerNeedsChart = "请先排一个本命盘。";

// "1月" … "12月", "1日" … "31日", "0时子" … "23时子" (the branch of the double hour the clock
// hour lies in), "0分" … "59分".
std::vector<std::string> PickerMonthItems();
std::vector<std::string> PickerDayItems();
std::vector<std::string> PickerHourItems();
std::vector<std::string> PickerMinuteItems();

// What the controls show.
struct PickerControls {
    std::string yearText;
    int upYear = 0;  // the up-down's position
    int month = 0;   // item indexes
    int day = 0;
    int hour = 0;
    int minute = 0;
};

// The controls filled from a moment; the up-down stands at 1 for a year it cannot show.
PickerControls PickerControlsOf(const TDateRec& moment);

// The up-down's position for a year, 1 when the year lies outside 1600 … 2400.
int UpYearPosition(int year);

struct PickerReading {
    bool ok = false;
    TDateRec moment{};    // when ok
    std::string message;  // when not
};

// The moment the controls stand for: the trimmed year text must be an integer ("不是有效的年份！"
// followed by why it is not) in 1600 … 2400.
PickerReading ReadPickerControls(std::string_view yearText, int month, int day, int hour,
                                 int minute);

// Whether the 现在时间 button takes a clock reading of this year.
bool IsPickerYear(int year);

}  // namespace tavrel
