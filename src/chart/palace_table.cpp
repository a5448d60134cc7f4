/*
 * Fills the square chart's palace table from a position sheet. The twelve cells are walked from
 * the life palace one branch back at a time, and each start point is placed in sign, mansion and
 * 15° hour part. The stars are then sorted into their cells, the selection is cleared and the
 * year's spirits are placed.
 */
#include "chart/palace_table.h"

#include <algorithm>
#include <cmath>

#include "chart/palaces.h"
#include "chart/star_list.h"

namespace tavrel {

namespace {

struct TDegreeMinute {
    uint8_t degree;
    uint8_t minute;
};

// Whole degrees and the whole minutes of the fraction.
TDegreeMinute Split(double degrees) {
    // Truncates instead of rounding: 12.999° gives 12°59′, never 13°0′.
    const double whole = std::trunc(degrees);
    return {static_cast<uint8_t>(whole), static_cast<uint8_t>(std::trunc((degrees - whole) * 60))};
}

void FillStart(TPalaceCell& cell, float start, int lifePalace, double mansionOrigin) {
    TPlacedPoint point{};
    point.longitude = start;
    PlacePoint(point, lifePalace, mansionOrigin);
    cell.startLongitude = start;
    cell.palace = point.palace;
    cell.mansion = point.mansion;
    // Counts degrees back from 337.5, folded into 0..360: start 0 gives 337.5, hour 22; start 345
    // gives −7.5, then 352.5, hour 23.
    const double fromHourOrigin = std::fmod(std::fmod(337.5 - start, 360.0) + 360.0, 360.0);
    const int hourIndex = std::min(23, static_cast<int>(std::trunc(fromHourOrigin / 15)));
    cell.hourIndex = static_cast<uint8_t>(hourIndex);
    const TDegreeMinute sign = Split(point.degreeInSign);
    cell.signDegree = sign.degree;
    cell.signMinute = sign.minute;
    const TDegreeMinute mansion = Split(point.degreeInMansion);
    cell.mansionDegree = mansion.degree;
    cell.mansionMinute = mansion.minute;
    const TDegreeMinute hour = Split(fromHourOrigin - 15 * hourIndex);
    cell.hourDegree = hour.degree;
    cell.hourMinute = hour.minute;
}

}  // namespace

void SelectCell(TPalaceTable& table, int cell) {
    // Any value outside 0..11 clears the selection; relatedCells keep their old values.
    table.selectedCell = cell >= 0 && cell < 12 ? cell : -1;
    if (table.selectedCell < 0) return;
    // Cell 3 relates to 3, 7, 11 and 9.
    const int offsets[4] = {0, 4, 8, 6};
    for (int i = 0; i < 4; ++i) {
        table.relatedCells[i] = static_cast<uint8_t>((cell + offsets[i]) % 12);
    }
}

void SetSourceBranches(TPalaceTable& table, int natalSunPalace, int movingSunPalace) {
    for (TPalaceCell& cell : table.cells) {
        // Shifts the natal Sun palace by this cell's distance from the moving Sun palace: natal 5,
        // moving 8, cell palace 2 give (2−8+12)%12 = 6 and (5+6)%12 = 11.
        cell.sourceBranch =
            static_cast<uint8_t>((natalSunPalace + (cell.palace - movingSunPalace + 12) % 12) % 12);
    }
}

void BuildPalaceTable(const TPositionSheet& sheet, double lifeLongitude, int lifePalace,
                      double mansionOrigin, bool hideKings, int yearPillar, TPalaceTable& table) {
    table = {};
    // A negative index wraps: −1 becomes 11.
    lifePalace = (lifePalace % 12 + 12) % 12;
    int palace = lifePalace;
    for (int k = 0; k < 12; ++k) {
        TPalaceCell& cell = table.cells[k];
        // Palace p starts at 30 × ((11 − p) mod 12): palace 11 at 0°, palace 0 at 330°.
        const float start = k == 0 ? static_cast<float>(lifeLongitude)
                                   : static_cast<float>(((11 - palace + 12) % 12) * 30);
        FillStart(cell, start, lifePalace, mansionOrigin);
        cell.opposite = static_cast<uint8_t>((palace + 6) % 12);
        // One branch back per cell makes cell k the palace whose palace number is k.
        palace = (palace + 11) % 12;
    }

    const int starEnd = hideKings ? kUranus : kStarCount;
    for (int star = 0; star < starEnd; ++star) {
        TPalaceCell& cell = table.cells[(lifePalace - sheet.points[star].palace + 12) % 12];
        cell.stars[cell.starCount++] = static_cast<uint8_t>(star);
    }
    for (TPalaceCell& cell : table.cells) {
        // Stars of equal longitude keep their id order.
        std::stable_sort(cell.stars, cell.stars + cell.starCount, [&](uint8_t a, uint8_t b) {
            return sheet.points[a].longitude < sheet.points[b].longitude;
        });
    }

    SelectCell(table, -1);
    PlaceSpirits(yearPillar, lifePalace, table);
}

}  // namespace tavrel
