/*
 * Carries the custom place between its three forms: the texts of section CommAddr, the dialog's
 * texts, and CustomPlace with float coordinates. Coordinates pass through ReadCustomCoordinate and
 * WriteCustomCoordinate, so "116 30" becomes 116.5 and back again. CheckCustomPlace turns the
 * dialog's texts into a CustomPlace only after checking them, and names the field to focus when it
 * refuses.
 */
#include "places/custom_place.h"

#include "places/coordinate_notation.h"
#include "platform/string_util.h"

namespace tavrel {

namespace {

constexpr std::string_view kZoneKey = "tz";

}  // namespace

bool ReadCommonPlace(const IniFile& settings, CommonPlaceTexts& texts) {
    if (!settings.SectionExists(kCommonPlaceSection)) return false;
    // A key missing from an existing section takes the struct's default, e.g. "120 0" for the
    // longitude; a missing zone reads as "".
    const CommonPlaceTexts defaults;
    texts.name = settings.ReadString(kCommonPlaceSection, "name", defaults.name);
    texts.longitude = settings.ReadString(kCommonPlaceSection, "long", defaults.longitude);
    texts.latitude = settings.ReadString(kCommonPlaceSection, "lat", defaults.latitude);
    texts.tz = settings.ReadString(kCommonPlaceSection, kZoneKey, "");
    return true;
}

bool WriteCommonPlace(IniFile& settings, const CommonPlaceTexts& texts) {
    // The writes stop at the first failure, and the keys written before it stay written.
    return settings.WriteString(kCommonPlaceSection, "name", Trim(texts.name)) &&
           settings.WriteString(kCommonPlaceSection, "long", Trim(texts.longitude)) &&
           settings.WriteString(kCommonPlaceSection, "lat", Trim(texts.latitude)) &&
           (texts.tz.empty() ? settings.DeleteKey(kCommonPlaceSection, kZoneKey)
                             : settings.WriteString(kCommonPlaceSection, kZoneKey, texts.tz));
}

CustomPlace CommonPlaceAsCustomPlace(const CommonPlaceTexts& texts) {
    // Nothing is range-checked here, so "200 0" becomes 200.
    return {texts.name, static_cast<float>(ReadCustomCoordinate(texts.longitude)),
            static_cast<float>(ReadCustomCoordinate(texts.latitude)), texts.tz};
}

CommonPlaceTexts CustomPlaceTexts(const CustomPlace& place) {
    return {place.name, WriteCustomCoordinate(place.longitude),
            WriteCustomCoordinate(place.latitude), place.tz};
}

CustomPlaceCheck CheckCustomPlace(const CommonPlaceTexts& fields) {
    CustomPlaceCheck check;
    const std::string_view name = Trim(fields.name);
    const double longitude = ReadCustomCoordinate(fields.longitude);
    const double latitude = ReadCustomCoordinate(fields.latitude);
    if (name.empty()) {
        check.message = "请输入地名！";
        check.focus = CustomPlaceField::kName;
    } else if (!(longitude > -180 && longitude < 180)) {
        check.message = "经度数据在-180到180之间！";
        check.focus = CustomPlaceField::kLongitude;
    } else if (!(latitude > -90 && latitude < 90)) {
        check.message = "纬度数据在-90到90之间！";
        check.focus = CustomPlaceField::kLatitude;
    } else {
        check.ok = true;
        check.place = {std::string(name), static_cast<float>(longitude),
                       static_cast<float>(latitude), fields.tz};
    }
    return check;
}

}  // namespace tavrel
