/*
 * Places the star labels of a chart disk in its twelve sector blocks using one of two schemes,
 * each giving every star a foot on its true longitude and a label at a slot centre.
 * LayoutStarsInLayers handles one sector: AssignLayerSlots decides which of the four layers'
 * fourteen slots are used, and the sorted stars fill those slots in order. LayoutStarsInSlots
 * spreads all stars over a single ring of 48 or 36 slots around the disk, putting each star in the
 * sector of its label rather than its longitude. Both schemes then add the life point, whose label
 * stands on its foot.
 */
#include "chart/star_label_layout.h"

#include <algorithm>
#include <numeric>

#include "chart/star_list.h"

namespace tavrel {
namespace {

// The life point is marked on the mansion ring's inner edge whatever the layout.
constexpr float kLifePointFraction = 0.7f;
// Radius of the one-ring labels: a share of the band inside the star circle.
constexpr float kNatalSlotLabelFraction = 0.628f;   // 0.7 - (0.7 - 0.52) × 0.4
constexpr float kSecondSlotLabelFraction = 0.454f;  // 0.52 - (0.52 - 0.3) × 0.3

float Longitude(const TPositionSheet& sheet, int id) {
    return static_cast<float>(sheet.points[id].longitude);
}

// Resets the next placement to its zero value before setting the id, so no earlier contents of
// that entry remain.
StarPlacement& Append(SectorBlock& block, int id) {
    StarPlacement& placement = block.placements[block.count++];
    placement = StarPlacement{};
    placement.starId = static_cast<uint8_t>(id);
    return placement;
}

void PlaceFoot(StarPlacement& placement, float longitude, float baseAngle, LayoutRing ring) {
    placement.screenAngle = LongitudeToScreenAngle(baseAngle, longitude);
    placement.footFraction = FootRadiusFraction(ring);
}

void PlaceLabel(StarPlacement& placement, float fraction, float displayLongitude, float baseAngle) {
    placement.labelAngle = LongitudeToScreenAngle(baseAngle, displayLongitude);
    placement.labelFraction = fraction;
}

// The life point's label stands on its foot.
void AppendLifePoint(SectorBlock& block, const TPositionSheet& sheet, float baseAngle) {
    StarPlacement& life = Append(block, kLifeDegree);
    life.screenAngle = LongitudeToScreenAngle(baseAngle, Longitude(sheet, kLifeDegree));
    life.footFraction = kLifePointFraction;
    life.labelAngle = life.screenAngle;
    life.labelFraction = kLifePointFraction;
}

// Sums the slot counts of the earlier layers; for example, layer 2 starts at 4 + 4 = 8.
int LayerStart(int layer) {
    int start = 0;
    for (int i = 0; i < layer; ++i) start += kSlotsInLayer[i];
    return start;
}

// The slot a star takes in a layer, or -1 when the layer is full: the wanted slot, else the
// first free one after it, else the last free one before it.
int FreeSlotInLayer(const std::array<bool, kLayerSlotCount>& occupied, int layer, int wanted) {
    const int start = LayerStart(layer);
    const int slots = kSlotsInLayer[layer];
    for (int s = wanted; s < slots; ++s) {
        if (!occupied[start + s]) return start + s;
    }
    for (int s = slots - 1; s >= 0; --s) {
        if (!occupied[start + s]) return start + s;
    }
    return -1;
}

}  // namespace

float FootRadiusFraction(LayoutRing ring) { return ring == LayoutRing::kNatal ? 0.7f : 0.52f; }

float LongitudeToScreenAngle(float baseAngle, float longitude) {
    // Example: baseAngle 0 and longitude 30 give −37.5, which wraps to 322.5. Since each
    // correction is applied at most once, the result lands in [0, 360) only for sums in [−360,
    // 720).
    float a = baseAngle - 67.5f + longitude;
    if (a < 0.0f) a += 360.0f;
    if (a >= 360.0f) a -= 360.0f;
    return a;
}

const std::array<float, kLayerCount>& LayerRadiusFractions(LayoutRing ring) {
    static constexpr std::array<float, kLayerCount> natal = {0.65f, 0.59f, 0.54f, 0.48f};
    static constexpr std::array<float, kLayerCount> second = {0.47f, 0.41f, 0.36f, 0.30f};
    return ring == LayoutRing::kNatal ? natal : second;
}

std::array<bool, kLayerSlotCount> AssignLayerSlots(std::span<const float> longitudes) {
    std::array<bool, kLayerSlotCount> occupied{};
    int layer = 0;
    for (const float longitude : longitudes) {
        // Takes the offset within the sign: 47° gives 17°, which in layer 0 (four 7.5° slots)
        // wants slot 2.
        const float offset =
            longitude - 30.0f * static_cast<float>(static_cast<int>(longitude / 30.0f));
        // A full layer advances `layer` permanently and the same star retries there, so later
        // stars never return to an earlier layer.
        while (layer < kLayerCount) {
            const int slots = kSlotsInLayer[layer];
            const int wanted =
                static_cast<int>(offset / (30.0f / static_cast<float>(slots))) % slots;
            const int slot = FreeSlotInLayer(occupied, layer, wanted);
            if (slot >= 0) {
                occupied[slot] = true;
                break;
            }
            ++layer;
        }
        // Once every layer is full, the remaining stars get no slot.
        if (layer == kLayerCount) break;
    }
    return occupied;
}

void LayoutStarsInLayers(SectorBlock& block, int branch, std::span<const int> stars,
                         bool withLifePoint, const TPositionSheet& sheet, float baseAngle,
                         LayoutRing ring) {
    std::array<float, kLayerSlotCount> longitudes{};
    const std::size_t starCount = std::min<std::size_t>(stars.size(), kLayerSlotCount);
    for (std::size_t i = 0; i < starCount; ++i) longitudes[i] = Longitude(sheet, stars[i]);
    const std::array<bool, kLayerSlotCount> occupied =
        AssignLayerSlots(std::span<const float>(longitudes.data(), starCount));

    // Sets the sector's start longitude: branch 0 gives 330° and branch 11 gives 0°, matching
    // PalaceOf's numbering.
    const float sectorStart = static_cast<float>(((23 - branch) % 12) * 30);
    const std::array<float, kLayerCount>& radii = LayerRadiusFractions(ring);
    std::size_t next = 0;
    for (int layer = 0; layer < kLayerCount; ++layer) {
        const float width = 30.0f / static_cast<float>(kSlotsInLayer[layer]);
        for (int slot = 0; slot < kSlotsInLayer[layer]; ++slot) {
            // Stars fill occupied slots in slot order, so the kth star by longitude takes the kth
            // occupied slot. This keeps labels in longitude order even when a star's slot lies
            // before the one it wanted.
            if (!occupied[LayerStart(layer) + slot] || next == starCount) continue;
            const int id = stars[next++];
            StarPlacement& placement = Append(block, id);
            PlaceFoot(placement, Longitude(sheet, id), baseAngle, ring);
            // The label sits at the slot centre: in layer 2 (three 10° slots), slot 1 is
            // sectorStart + 15.
            PlaceLabel(placement, radii[layer],
                       sectorStart + width * static_cast<float>(slot) + width * 0.5f, baseAngle);
        }
    }
    if (withLifePoint) AppendLifePoint(block, sheet, baseAngle);
}

void LayoutStarsInSlots(StarLayout& layout, int starCount, const TPositionSheet& sheet,
                        float baseAngle, LayoutRing ring) {
    // Natal uses four 7.5° slots per sign (48 in all); otherwise three 10° slots (36 in all).
    // slotStar is sized for the larger ring.
    const int slotsPerSign = ring == LayoutRing::kNatal ? 4 : 3;
    const int n = 12 * slotsPerSign;
    const float width = 30.0f / static_cast<float>(slotsPerSign);
    constexpr int kEmpty = -1;
    std::array<int, 48> slotStar;
    slotStar.fill(kEmpty);

    std::array<int, kStarCount> order{};
    const int count = std::clamp(starCount, 0, kStarCount);
    std::iota(order.begin(), order.begin() + count, 0);
    // The stable sort means stars are placed in ascending longitude, which the wrap handling below
    // depends on; equal longitudes keep id order.
    std::stable_sort(order.begin(), order.begin() + count, [&](int a, int b) {
        return sheet.points[a].longitude < sheet.points[b].longitude;
    });

    for (int i = 0; i < count; ++i) {
        const int star = order[i];
        const float longitude = Longitude(sheet, star);
        const int wanted = static_cast<int>(longitude / width) % n;
        int free = kEmpty;
        // Searches forward around the ring from the wanted slot for at most n + 1 tries; free
        // stays -1 only when every slot is taken.
        for (int tried = 0, s = wanted; tried <= n; ++tried, s = (s + 1) % n) {
            if (slotStar[s] == kEmpty) {
                free = s;
                break;
            }
        }
        if (free == kEmpty) continue;
        if (free >= wanted) {
            slotStar[free] = star;
            continue;
        }
        // The search wrapped past 0°: the star goes before the stars of the first two signs,
        // which move one slot on, rather than far from its longitude.
        int carried = star;
        bool passing = true;
        // Example: a 358° star wants slot 47, which a 356° star holds, while slot 0 holds a 2°
        // star and slot 1 is free. The loop skips slot 47 (more than 60°), swaps the 358° star
        // into slot 0, then carries the 2° star into slot 1, where the empty slot ends the loop.
        for (int s = wanted; carried != kEmpty; s = (s + 1) % n) {
            if (passing && slotStar[s] != kEmpty && Longitude(sheet, slotStar[s]) > 60.0f) {
                continue;
            }
            passing = false;
            std::swap(carried, slotStar[s]);
        }
    }

    const float labelFraction =
        ring == LayoutRing::kNatal ? kNatalSlotLabelFraction : kSecondSlotLabelFraction;
    for (int s = 0; s < n; ++s) {
        const int star = slotStar[s];
        if (star == kEmpty) continue;
        const float display = width * static_cast<float>(s) + width * 0.5f;
        // The sector comes from the label's display longitude, not the star's: a display of 3.75°
        // gives sector 11.
        int sector = 11 - static_cast<int>(display / 30.0f);
        if (sector < 0) sector += 12;
        StarPlacement& placement = Append(layout.sectors[sector], star);
        PlaceFoot(placement, Longitude(sheet, star), baseAngle, ring);
        PlaceLabel(placement, labelFraction, display, baseAngle);
    }
    // The life point's palace serves as its sector index, because both count down from 11 at 0°.
    AppendLifePoint(layout.sectors[sheet.points[kLifeDegree].palace % kSectorCount], sheet,
                    baseAngle);
}

}  // namespace tavrel
