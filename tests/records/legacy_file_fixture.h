/*
 * Builds byte images of records in the old case file, so the reader and converter run on known
 * input. Each OldCase is laid into a zero-filled buffer of kLegacyRecordSize bytes at fixed
 * offsets, with integers and floats little-endian and text as GBK; gaps between fields stay zero.
 * kOldCases holds four records, and the second is marked deleted.
 */
#pragma once

#include <bit>
#include <cstdint>
#include <string>

#include "platform/text_codec.h"
#include "records/legacy_case_file.h"

namespace tavrel::testing {

// Records of the old case file, written byte by byte as the old program laid them out.
struct OldCase {
    bool deleted;
    std::string name, category;  // UTF-8; written as GBK
    std::int16_t year, month, day, hour, minute;
    std::uint8_t lunar, leap, male;
    std::int16_t province, city;
    std::int8_t zone;
    float longitude, latitude;
    std::string place, remarkFile;
};

// Writes the low byte first; for example, -50 gives 0xCE then 0xFF.
inline void Put16(std::string& bytes, std::size_t at, std::int16_t value) {
    bytes[at] = static_cast<char>(value & 0xFF);
    bytes[at + 1] = static_cast<char>((value >> 8) & 0xFF);
}

inline void PutFloat(std::string& bytes, std::size_t at, float value) {
    const auto bits = std::bit_cast<std::uint32_t>(value);
    // Copies the float's bit pattern, low byte first.
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((bits >> (8 * i)) & 0xFF);
}

inline void PutText(std::string& bytes, std::size_t at, std::size_t size, const std::string& utf8) {
    // The GBK text is cut to the field size and written without a terminator. Bytes after a
    // shorter text stay zero.
    const std::string gbk = Utf8ToGbk(utf8).substr(0, size);
    bytes.replace(at, gbk.size(), gbk);
}

inline std::string OldRecord(const OldCase& c) {
    std::string bytes(kLegacyRecordSize, '\0');
    bytes[0] = '\x55';  // unread bytes carry whatever the old program left there
    bytes[4] = c.deleted ? 1 : 0;
    PutText(bytes, 5, 11, c.name);
    PutText(bytes, 16, 14, c.category);
    Put16(bytes, 30, c.year);
    Put16(bytes, 32, c.month);
    Put16(bytes, 34, c.day);
    Put16(bytes, 36, c.hour);
    Put16(bytes, 38, c.minute);
    bytes[40] = static_cast<char>(c.lunar);
    bytes[41] = static_cast<char>(c.leap);
    bytes[42] = static_cast<char>(c.male);
    Put16(bytes, 44, c.province);
    Put16(bytes, 46, c.city);
    bytes[48] = static_cast<char>(c.zone);
    PutFloat(bytes, 52, c.longitude);
    PutFloat(bytes, 56, c.latitude);
    PutText(bytes, 68, 51, c.place);
    PutText(bytes, 119, 33, c.remarkFile);
    return bytes;
}

// The spaced name and the colon in a place are there to be cleaned by conversion. SetUp writes no
// old comment file for the 王五 record.
inline const OldCase kOldCases[] = {
    {false, "张三", "朋友", 1980, 5, 6, 12, 30, 0, 0, 1, 3, 7, 8, 116.4f, 39.9f, "北京",
     "张三_198005061230"},
    {true, "删掉", "家人", 1990, 1, 1, 0, 0, 0, 0, 1, 0, 0, 8, 120, 30, "", "删掉_199001010000"},
    {false, "李 四", "客户", 1975, 11, 2, 23, 5, 1, 1, 0, 12, 1, 13, -73.5f, 40.7f, "纽约",
     "李 四_197511022305"},
    {false, "王五", "朋友", -50, 2, 3, 4, 5, 1, 0, 1, 34, 0, 8, 121.5f, 31.2f, "上海:浦东",
     "王五_-0500203045"},
};

}  // namespace tavrel::testing
