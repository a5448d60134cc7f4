#include "main/cast_entry.h"

#include <algorithm>
#include <charconv>
#include <tuple>

#include "chart/chart_request.h"

#include "places/coordinate_notation.h"
#include "records/case_names.h"

namespace tavrel {
namespace {

std::vector<std::string> NumberedItems(int first, int last, std::string_view unit) {
    std::vector<std::string> items;
    for (int n = first; n <= last; ++n) items.push_back(std::to_string(n) + std::string(unit));
    return items;
}

std::string_view Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

}  // namespace

std::vector<std::string> MonthItems() { return NumberedItems(1, 12, "月"); }
std::vector<std::string> DayItems() { return NumberedItems(1, 31, "日"); }
std::vector<std::string> MinuteItems() { return NumberedItems(0, 59, "分"); }

std::vector<std::string> HourItems() {
    static constexpr std::string_view kBranches[] = {"子", "丑", "寅", "卯", "辰", "巳",
                                                     "午", "未", "申", "酉", "戌", "亥"};
    std::vector<std::string> items;
    // The double hour of 子 runs from 23 to 1 o'clock, each later one two hours on.
    for (int hour = 0; hour < 24; ++hour) {
        items.push_back(std::to_string(hour) + "时" +
                        std::string(kBranches[static_cast<std::size_t>((hour + 1) / 2 % 12)]));
    }
    return items;
}

std::optional<int> CheckYearText(std::string_view text) {
    const std::string_view digits = Trimmed(text);
    int year = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), year);
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    if (year < kFirstYear || year > kLastYear) return std::nullopt;
    return year;
}

int YearUpDownPosition(int year) { return std::clamp(year - kFirstYear, 0, kYearUpDownMax); }

std::string_view CleanEntryName(std::string& name) {
    std::string cleaned(Trimmed(name));
    const bool empty = cleaned.empty();
    const bool changed = CleanName(cleaned, kNameCharacters);
    name = cleaned;
    if (empty) return kEmptyNameMessage;
    return changed ? kNameCleanedMessage : std::string_view();
}

TDateRec PanelDateOfClock(const TDateRec& now) {
    TDateRec date = now;
    if (date.year < kFirstYear || date.year > kLastYear) date.year = kLastYear;
    return date;
}

bool SameBirth(const TChartRequest& a, const TChartRequest& b) {
    const auto moment = [](const TChartRequest& r) {
        return std::tuple(r.year, r.month, r.day, r.hour, r.minute, r.zone, r.isLunar,
                          r.isLunar != 0 && r.isLeapMonth != 0, r.isMale);
    };
    const CoordinateTexts placeA = ShowCoordinates(a.longitude, a.latitude);
    const CoordinateTexts placeB = ShowCoordinates(b.longitude, b.latitude);
    return moment(a) == moment(b) && placeA.longitude == placeB.longitude &&
           placeA.latitude == placeB.latitude;
}

}  // namespace tavrel
