/*
 * Converts coordinates between numbers and the two texts users type: "D:M" in the main window and
 * "D M" in the custom-place dialog. SplitDegrees does the rounding for both writers. Both readers
 * end in Combine, which keeps a minus typed on zero degrees. ReadCoordinates checks each part in
 * turn and answers with either the two floats or a message and a caption. ReadCustomCoordinate
 * accepts any text and leaves the range to its callers.
 */
#include "places/coordinate_notation.h"

#include <cmath>

#include "platform/number_text.h"
#include "platform/string_util.h"
#include "platform/text_codec.h"

namespace tavrel {

namespace {

constexpr std::string_view kFullWidthColon = "：";

struct DegreesMinutes {
    bool negative;
    int degrees;  // absolute
    int minutes;  // 0…59
};

// Rounds |value| to whole minutes, a half down, and carries 60 minutes into the degrees.
DegreesMinutes SplitDegrees(double value) {
    const double magnitude = std::fabs(value);
    double degrees = std::trunc(magnitude);
    // ceil(x − 0.5) rounds a half down: 30.5 minutes gives 30 and 30.6 gives 31. For 116.9999 the
    // minutes are 59.994; minus 0.5 is 59.494, whose ceiling is 60, which the next step carries to
    // 117:0.
    double minutes = std::ceil((magnitude - degrees) * 60.0 - 0.5);
    if (minutes >= 60.0) {
        degrees += 1.0;
        minutes = 0.0;
    }
    // The sign is kept only when something nonzero remains. So −0.001 (0.06 minutes, rounding to
    // 0) shows as "0:0", not "-0:0".
    const bool negative = value < 0 && (degrees > 0 || minutes > 0);
    return {negative, static_cast<int>(degrees), static_cast<int>(minutes)};
}

// A field cut at its separator; ok is false when the separator is missing or at either end.
struct FieldParts {
    bool ok = false;
    std::string_view degrees;
    std::string_view minutes;
};

FieldParts CutField(std::string_view field) {
    std::size_t at = field.find(':');
    std::size_t width = 1;
    // The separators are tried as ':', then '-', then '：'. A field with a leading minus and no ':'
    // is cut at that minus, at 0, and refused, so "-117：48" fails while "-117:48" reads.
    if (at == std::string_view::npos) at = field.find('-');
    if (at == std::string_view::npos) {
        at = field.find(kFullWidthColon);
        width = kFullWidthColon.size();
    }
    // at + width ≥ size means nothing follows the separator, as in "117:".
    if (at == std::string_view::npos || at == 0 || at + width >= field.size()) return {};
    return {true, Trim(field.substr(0, at)), Trim(field.substr(at + width))};
}

bool StartsNegative(std::string_view text) { return !text.empty() && text.front() == '-'; }

// Degrees and minutes into one value; the minutes take the sign of the degrees, including the
// sign typed on a zero degree value.
double Combine(std::string_view degreesText, int degrees, int minutes) {
    // "-0" reads as the integer 0, but the typed minus still makes "-0:30" come out as −0.5.
    const bool negative = degrees < 0 || (degrees == 0 && StartsNegative(degreesText));
    const double magnitude = std::abs(degrees) + minutes / 60.0;
    return negative ? -magnitude : magnitude;
}

CoordinateReading Refuse(std::string_view message,
                         std::string_view caption = kCoordinateFormatCaption) {
    CoordinateReading reading;
    reading.message = std::string(message);
    reading.caption = caption;
    return reading;
}

}  // namespace

std::string ShowCoordinate(double value) {
    const DegreesMinutes parts = SplitDegrees(value);
    return (parts.negative ? "-" : "") + std::to_string(parts.degrees) + ":" +
           std::to_string(parts.minutes);
}

CoordinateTexts ShowCoordinates(double longitude, double latitude) {
    return {ShowCoordinate(longitude), ShowCoordinate(latitude)};
}

CoordinateReading ReadCoordinates(std::string_view longitudeText, std::string_view latitudeText) {
    // Three bytes is the shortest field that can pass, e.g. "1:2".
    if (GbkByteLength(longitudeText) < 3 || GbkByteLength(latitudeText) < 3) {
        return Refuse(kCoordinateFormatHint);
    }
    const FieldParts longitude = CutField(Trim(longitudeText));
    const FieldParts latitude = CutField(Trim(latitudeText));
    if (!longitude.ok || !latitude.ok) return Refuse(kCoordinateFormatHint);

    // Unreadable text counts as out of range.
    const int lonDegrees = ReadWholeInteger(longitude.degrees).value_or(-1000);
    const int lonMinutes = ReadWholeInteger(longitude.minutes).value_or(-1);
    const int latDegrees = ReadWholeInteger(latitude.degrees).value_or(-1000);
    const int latMinutes = ReadWholeInteger(latitude.minutes).value_or(-1);
    // The checks run longitude degrees, longitude minutes, latitude degrees, then latitude
    // minutes, and only the first failure is reported.
    if (lonDegrees < -180 || lonDegrees > 180) {
        return Refuse(kLongitudeDegreesMessage, kLongitudeErrorCaption);
    }
    if (lonMinutes < 0 || lonMinutes > 59) return Refuse(kMinutesRangeMessage);
    const double longitudeValue = Combine(longitude.degrees, lonDegrees, lonMinutes);
    if (latDegrees < -90 || latDegrees > 90) return Refuse(kLatitudeDegreesMessage);
    if (latMinutes < 0 || latMinutes > 59) return Refuse(kMinutesRangeMessage);
    const double latitudeValue = Combine(latitude.degrees, latDegrees, latMinutes);

    // The whole-degree checks allow ±180 and ±90, so "180:0" passes them and is refused only here.
    if (!CoordinatesInRange(longitudeValue, latitudeValue)) return Refuse(kCoordinateRangeMessage);
    CoordinateReading reading;
    reading.ok = true;
    reading.longitude = static_cast<float>(longitudeValue);
    reading.latitude = static_cast<float>(latitudeValue);
    return reading;
}

bool CoordinatesInRange(double longitude, double latitude) {
    return longitude > -180 && longitude < 180 && latitude > -90 && latitude < 90;
}

double ReadCustomCoordinate(std::string_view text) {
    text = Trim(text);
    std::size_t at = text.find(' ');
    // So "116.30" and "116,30" are 116°30′, and "116.5" is 116°5′, not a half degree. A text that
    // starts with the separator is read whole as degrees.
    if (at == std::string_view::npos) at = text.find_first_of(".,");
    std::string_view degreesText = text;
    std::string_view minutesText;
    if (at != std::string_view::npos && at > 0) {
        degreesText = Trim(text.substr(0, at));
        minutesText = Trim(text.substr(at + 1));
    }
    const int degrees = ReadWholeInteger(degreesText).value_or(0);
    // The minutes wrap into 0…59 even when negative: 75 gives 15 and −5 gives 55.
    const int minutes = (ReadWholeInteger(minutesText).value_or(0) % 60 + 60) % 60;
    return Combine(degreesText, degrees, minutes);
}

std::string WriteCustomCoordinate(double value) {
    const DegreesMinutes parts = SplitDegrees(value);
    // A blank separates the parts, which is the first cut ReadCustomCoordinate tries, so 116.5 is
    // written as "116 30" and reads back as 116.5.
    return (parts.negative ? "-" : "") + std::to_string(parts.degrees) + " " +
           std::to_string(parts.minutes);
}

}  // namespace tavrel
