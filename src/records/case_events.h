#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace tavrel {

// Something that happened in the life of a stored case, kept to compare the chart with.
struct TCaseEvent {
    std::int32_t caseId = 0;
    std::int16_t year = 0;  // astronomical numbering, Gregorian (Julian before 1582-10-15)
    std::int16_t month = 1;
    std::int16_t day = 1;
    std::int16_t hour = -1;  // -1: the time of day is not known
    std::int16_t minute = 0;
    std::string kind;  // one of the kinds list, or any text the user added to it
    std::string note;

    friend bool operator==(const TCaseEvent&, const TCaseEvent&) = default;
};

// The kinds offered before the user edits the list.
inline constexpr std::array<std::string_view, 9> kDefaultEventKinds = {
    "婚姻", "子女", "事业", "财务", "健康", "迁居", "学业", "亲人", "其他"};

}  // namespace tavrel
