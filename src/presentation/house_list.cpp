/*
 * Draws the natal chart's twelve house cusps as text below the disk, two to a row. Each cusp
 * longitude is placed like a star point, so that its mansion and sign degrees can be formatted.
 */
#include "presentation/house_list.h"

#include "chart/palaces.h"
#include "chart/position_text.h"
#include "presentation/information_text.h"

namespace tavrel {

namespace {

constexpr WindowsColour kHouseColour = 0x808040;

}  // namespace

void DrawHouseList(Canvas& canvas, const CZxChina& chart, const DiskGeometry& g) {
    const TPositionSheet& natal = chart.Natal();
    UseBlockFont(canvas, g.fontSize - 2, kHouseColour);
    const int x0 = g.centreX + g.diskRadius;
    int x = x0;
    int y = g.centreY + 17 * g.cellHeight;
    for (int house = 1; house <= kHouseCount; ++house) {
        TPlacedPoint cusp{};
        // houseCusps is indexed from 0, while house numbers start at 1.
        cusp.longitude = natal.houseCusps[house - 1];
        PlacePoint(cusp, natal.lifePalace.palace, chart.MansionOrigin().origin);
        canvas.TextOut(
            x, y,
            FormatText("%02d宫 ", house) + FormatMansionDegree(cusp) + FormatSignDegree(cusp));
        // After each even house, x returns to the first column and y drops one and a half cells.
        // With cellHeight 20, houses 3 and 4 stand 30 pixels below houses 1 and 2.
        x += 10 * g.cellWidth;
        if (house % 2 == 0) {
            x = x0;
            y += g.cellHeight / 2 + g.cellHeight;
        }
    }
}

}  // namespace tavrel
