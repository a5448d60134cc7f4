/*
 * Gives a case's solar birth date and time, converting a lunar date through a function the caller
 * passes in, and builds one such function that keeps a calendar object per lunar month.
 */
#include "records/lunar_conversion.h"

#include <map>
#include <memory>

#include "calendar/lunar_calendar.h"
#include "records/record_data.h"

namespace tavrel {

LunarToSolarFn LunarToSolarByMonth() {
    auto calendars = std::make_shared<std::map<int, MYiDateEx>>();
    return [calendars](const TDateRec& lunar, bool leap, TDateRec& solar) {
        // Key is year*100+month, so lunar 1990 month 7 gives 199007; a month's first date
        // default-constructs its calendar, and every copy of the function shares the map.
        return (*calendars)[lunar.year * 100 + lunar.month].LunarToSolar(lunar, leap, solar);
    };
}

bool SolarBirthOf(const TRecordData& record, const LunarToSolarFn& lunarToSolar, TDateRec& solar) {
    const TChartRequest& r = record.request;
    const TDateRec stored{r.year, r.month, r.day, r.hour, r.minute};
    if (r.isLunar == 0) {
        solar = stored;
        return true;
    }
    if (!lunarToSolar || !lunarToSolar(stored, r.isLeapMonth != 0, solar)) return false;
    // The birth keeps its clock time whatever the calendar does with the time of day.
    solar.hour = r.hour;
    solar.minute = r.minute;
    return true;
}

}  // namespace tavrel
