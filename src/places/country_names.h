#pragma once

#include <string_view>

namespace tavrel {

// The simplified Chinese name of a country or territory by its ISO 3166-1 alpha-2 code (and XK,
// Kosovo, as GeoNames codes it); "" for a code the list does not know.
std::string_view CountryNameZh(std::string_view code);

// The code of the country whose Chinese name `text` starts with (the longest such name, so that
// 几内亚比绍 is not 几内亚), with `rest` the text after it; "" when none.
std::string_view LeadingCountry(std::string_view text, std::string_view& rest);

}  // namespace tavrel
