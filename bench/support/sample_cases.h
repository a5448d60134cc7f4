#pragma once

#include <string>

#include "records/record_data.h"

namespace tavrel::bench {

// Births spread over two centuries and the day, as a practitioner's store holds them; one case
// in twenty is a 科学家, the others 客户.
inline TRecordData SampleCase(int i) {
    TRecordData record;
    TChartRequest& r = record.request;
    r.name = "命例" + std::to_string(i);
    r.year = static_cast<std::int16_t>(1850 + (i * 7919) % 200);
    r.month = static_cast<std::int16_t>(1 + (i * 31) % 12);
    r.day = static_cast<std::int16_t>(1 + (i * 17) % 28);
    r.hour = static_cast<std::int16_t>((i * 13) % 24);
    r.minute = static_cast<std::int16_t>((i * 37) % 60);
    r.zone = 8;
    r.isMale = static_cast<std::uint8_t>(i % 2);
    r.longitude = 116.4f;
    r.latitude = 39.9f;
    r.placeText = "北京市";
    record.className = i % 20 == 0 ? "科学家" : "客户";
    return record;
}

}  // namespace tavrel::bench
