#pragma once

#include <string_view>

#include "platform/text_script.h"

namespace tavrel {

// A country or territory with CLDR's names.
struct Country {
    char code[3];                       // ISO 3166-1 alpha-2 (and XK, Kosovo, as GeoNames codes it)
    std::string_view nameZh;            // the mainland's name
    std::string_view nameHant;          // zh-Hant
    std::string_view nameHantHongKong;  // zh-Hant-HK where it differs from nameHant, else ""
    std::string_view name;              // English
};

// Another name of a country: CLDR's long, short and variant forms in each script.
struct CountryAlias {
    char code[3];
    std::string_view name;
};

// The simplified Chinese name of a country or territory by its code; "" for a code the list
// does not know.
std::string_view CountryNameZh(std::string_view code);

// The Chinese name of a country or territory in `script`: the mainland's, or CLDR's zh-Hant
// (zh-Hant-HK's for Hong Kong where it differs); "" for a code the list does not know.
std::string_view CountryNameIn(std::string_view code, TextScript script);

// The code of the country whose Chinese name `text` starts with (the longest such name, so that
// 几内亚比绍 is not 几内亚), with `rest` the text after it; "" when none.
std::string_view LeadingCountry(std::string_view text, std::string_view& rest);

// China, Hong Kong, Macau and Taiwan, whose places are those of the place file.
bool IsChineseCountry(std::string_view code);

// The code of the country a user names by its code (any case) or any of its names (Latin letters
// in any case); "" when none.
std::string_view FindCountry(std::string_view text);

}  // namespace tavrel
