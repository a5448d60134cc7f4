/*
 * Builds the item texts of the annual-time picker's month, day, hour and minute lists, and
 * converts between a TDateRec moment and the state of the picker's controls. PickerControlsOf
 * turns a moment into the year text, the up-down position and zero-based list indexes.
 * ReadPickerControls goes the other way: it parses the trimmed year text, rejects a non-integer or
 * a year outside kPickerFirstYear … kPickerLastYear with a message, and otherwise adds one to the
 * month and day indexes.
 */
#include "presentation/picker_controls.h"

#include "calendar/calendar_names.h"
#include "platform/number_text.h"
#include "platform/string_util.h"

namespace tavrel {

namespace {

std::vector<std::string> NumberedItems(int first, int last, std::string_view suffix) {
    std::vector<std::string> items;
    for (int n = first; n <= last; ++n) items.push_back(std::to_string(n) + std::string(suffix));
    return items;
}

// The branch of the double hour a clock hour lies in: 23 and 0 are 子, 1 and 2 丑 …
std::string_view HourBranch(int hour) {
    // Odd hours move up to the next even hour, so each pair of clock hours shares one branch
    // index. Hour 23 gives h 0 and index 1, hours 1 and 2 give h 2 and index 2, and hours 21 and
    // 22 give h 22 and index (11 + 1) % 12 = 0.
    const int h = hour % 2 == 1 ? (hour + 1) % 24 : hour;
    return BRANCH_NAME[static_cast<size_t>((h / 2 + 1) % 12)];
}

}  // namespace

std::vector<std::string> PickerMonthItems() { return NumberedItems(1, 12, "月"); }
std::vector<std::string> PickerDayItems() { return NumberedItems(1, 31, "日"); }
std::vector<std::string> PickerMinuteItems() { return NumberedItems(0, 59, "分"); }

std::vector<std::string> PickerHourItems() {
    std::vector<std::string> items;
    for (int hour = 0; hour < 24; ++hour) {
        items.push_back(std::to_string(hour) + "时" + std::string(HourBranch(hour)));
    }
    return items;
}

bool IsPickerYear(int year) { return year >= kPickerFirstYear && year <= kPickerLastYear; }

// A year outside the range puts the up-down at position 1, which is kPickerFirstYear + 1, not at
// the year itself.
int UpYearPosition(int year) { return IsPickerYear(year) ? year - kPickerFirstYear : 1; }

// Month and day become zero-based list indexes, while hour and minute are already indexes. The
// values are not range-checked here.
PickerControls PickerControlsOf(const TDateRec& moment) {
    return {std::to_string(moment.year),
            UpYearPosition(moment.year),
            moment.month - 1,
            moment.day - 1,
            moment.hour,
            moment.minute};
}

PickerReading ReadPickerControls(std::string_view yearText, int month, int day, int hour,
                                 int minute) {
    PickerReading reading;
    const std::string_view text = Trim(yearText);
    const std::optional<int> year = ReadWholeInteger(text);
    if (!year) {
        // The message quotes the trimmed text, so stray spaces the user typed do not appear in it.
        reading.message = "不是有效的年份！'" + std::string(text) + "'不是有效的整数。";
        return reading;
    }
    if (!IsPickerYear(*year)) {
        reading.message = kPickerYearRangeMessage;
        return reading;
    }
    reading.ok = true;
    // The list indexes are taken as given, and only month and day get one added back. Each field
    // is narrowed to int16_t.
    reading.moment = {static_cast<int16_t>(*year), static_cast<int16_t>(month + 1),
                      static_cast<int16_t>(day + 1), static_cast<int16_t>(hour),
                      static_cast<int16_t>(minute)};
    return reading;
}

}  // namespace tavrel
