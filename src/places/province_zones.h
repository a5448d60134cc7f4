#pragma once

#include <string_view>

namespace tavrel {

// The IANA zone of the clock of a province of the place list: Asia/Hong_Kong, Asia/Macau and
// Asia/Taipei for 香港, 澳门 and 台湾省, Asia/Shanghai for every other province (Xinjiang and
// Tibet keep Beijing time officially); "" for the custom province and an index outside the list.
std::string_view ProvinceZone(int province);

// The zone of the local clock many people keep where it differs from the official one: Xinjiang
// time (Asia/Urumqi) in 新疆; "" elsewhere.
std::string_view ProvinceLocalZone(int province);

}  // namespace tavrel
