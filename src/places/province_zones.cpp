/*
 * Chooses a province's clock zone by its name, so the result does not depend on the province's
 * position in the list.
 */
#include "places/province_zones.h"

#include "places/province_names.h"

namespace tavrel {

std::string_view ProvinceZone(int province) {
    if (province < 0 || province >= kPlaceFileProvinceCount) return {};
    const std::string_view name = ProvinceName(province);
    if (name == "香港") return "Asia/Hong_Kong";
    if (name == "澳门") return "Asia/Macau";
    if (name == "台湾省") return "Asia/Taipei";
    return "Asia/Shanghai";
}

std::string_view ProvinceLocalZone(int province) {
    // An out-of-range index gives an empty name here, and so an empty zone.
    return ProvinceName(province) == "新疆" ? "Asia/Urumqi" : "";
}

}  // namespace tavrel
