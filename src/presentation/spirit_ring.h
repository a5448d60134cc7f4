#pragma once

#include <array>
#include <string_view>

#include "chart/zx_china.h"
#include "presentation/canvas.h"
#include "presentation/disk_geometry.h"

namespace tavrel {

inline constexpr int kSpiritColumns = 7;

// The band of star spirits between 0.8R and 0.92R: seven columns per branch sector, filled from
// the sector's counter-clockwise edge; an eighth name of a sector is not drawn.
class SpiritRing {
  public:
    SpiritRing(Canvas& canvas, const CZxChina& chart, const DiskGeometry& geometry);

    // Writes the name's characters along the radius of the sector's next column.
    void DrawSpiritName(int branch, std::string_view name);

    // Empties the ring, then draws the twelve growth stages of the year's sound element in brown
    // and every spirit of the year pillar in black, in the order of the spirit table.
    void Fill(int yearPillar);

  private:
    Canvas& canvas_;
    const CZxChina& chart_;
    const DiskGeometry& geometry_;
    std::array<int, 12> used_{};
};

}  // namespace tavrel
