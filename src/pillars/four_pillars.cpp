/*
 * Builds a four-pillars reading from a time block: the sound element of each pillar, the luck
 * direction, minutes and start, then each pillar's spirit names and the whole-chart notes. The
 * luck start is reckoned before any text is written. If it fails, the reading is cleared again so
 * no half-filled result comes back.
 */
#include "pillars/four_pillars.h"

#include "pillars/pillar_elements.h"

namespace tavrel {

TPillarSet PillarsOf(const TTimeBlock& time) {
    return {time.yearPillar, time.monthPillar, time.dayPillar, time.hourPillar};
}

bool FourPillarsData(const TTimeBlock& time, bool male, int iYunLi, MYiDateEx& calendar,
                     TFourPillars& data) {
    data = {};
    const TPillarSet pillars = PillarsOf(time);
    const int sequence[4] = {pillars.year, pillars.month, pillars.day, pillars.hour};
    for (int p = 0; p < 4; ++p) data.pillarElement[p] = NayinElement(sequence[p]);

    data.luckDirection = LuckDirection(pillars.year, male);
    data.luckMinutes = LuckMinutes(time, data.luckDirection);
    TLuckStart start;
    if (!LuckStart(data.luckMinutes, iYunLi, time, data.luckDirection, calendar, start)) {
        data = {};
        return false;
    }
    data.luckStartAge = start.age;
    for (int i = 0; i < 3; ++i) data.luckStartDate[i] = start.date[i];
    data.luckStartJd = start.jd;

    for (int p = 0; p < 4; ++p) {
        PillarSpirits(sequence[p], p, pillars, male, data.pillarSpiritText[p]);
    }
    // PillarSpirits clears each text, so the day and hour extras have to come after it.
    AppendDayPatterns(pillars, data.pillarSpiritText[kDayPosition]);
    AppendLonelyPillar(pillars.hour, data.pillarSpiritText[kHourPosition]);
    SpecialNotes(pillars, data.specialNotes);
    return true;
}

}  // namespace tavrel
