/*
 * Finds the branch each of the 49 year spirits falls in from a year pillar number, and writes
 * their names into a palace table. SpiritBranch derives the branch b = n mod 12, the stem s = n
 * mod 10 and the triad b mod 4, then uses either arithmetic on them or a lookup table for each
 * spirit. PlaceSpirits clears every cell's count and adds the spirits in enum order, each into the
 * cell counted from the life palace, so every cell lists its spirits in placing order.
 */
#include <cstddef>

#include "chart/palace_table.h"
#include "platform/cycles.h"

namespace tavrel {

namespace {

template <std::size_t N>
int At(const std::array<int, N>& table, int i) {
    return table[static_cast<std::size_t>(i)];
}

// Spirits after the twelve year spirits, in placing order.
enum Spirit {
    kDiKill = 12,
    kSaltyPool,
    kFlyingHonest,
    kLonelyStar,
    kWidowStar,
    kSalaryHonour,
    kYangBlade,
    kFlyingBlade,
    kStateSeal,
    kHeavenNoble,
    kJadeHall,
    kLiteraryStar,
    kHeavenKitchen,
    kThreePunishments,
    kSixHarms,
    kRobberyKill,
    kLostSpirit,
    kRedPhoenix,
    kHeavenJoy,
    kBloodBlade,
    kEarthRelease,
    kHeavenWeeping,
    kLooseHair,
    kYellowBanner,
    kLeopardTail,
    kFirstVoid,
    kSecondVoid,
    kYearHarmony,
    kPostHorse,
    kGeneralStar,
    kCanopy,
    kRobberyEvil,
    kFlowingGlow,
    kRedGlamour,
    kYearKill,
    kEarthKill,
    kYearPunishment,
};
// Ties the last enum member to the spirit count, so spirit numbers 0..48 each reach a case, with
// the last handled by default.
static_assert(kYearPunishment == kStarSpiritCount - 1);

}  // namespace

int SpiritBranch(int spirit, int n) {
    const int b = Mod12(n);
    // Keeps the stem index non-negative for negative n; for example, n = −1 gives s = 9.
    const int s = (n % 10 + 10) % 10;
    const int triad = b % 4;
    // The twelve year spirits follow one another from the year's branch: spirit 3 with b = 10
    // lands on 1.
    if (spirit < kDiKill) return (b + spirit) % 12;  // 太岁 … 病符
    switch (spirit) {
        case kDiKill:
            // b % 3 values of 0, 1 and 2 give 10, 6 and 2.
            return 10 - 4 * (b % 3);
        case kSaltyPool:
            return At(SALTY_POOL, triad);
        case kFlyingHonest:
            return At(FLYING_HONEST, b);
        case kLonelyStar:
            // Works on groups of three branches: b = 0..2 gives 3, and b = 9..11 wraps to 0.
            return (3 * (b / 3) + 3) % 12;
        case kWidowStar:
            return (3 * (b / 3) + 11) % 12;
        case kSalaryHonour:
            return At(SALARY_HONOUR, s);
        case kYangBlade:
            return At(YANG_BLADE, s);
        case kFlyingBlade:
            return At(FLYING_BLADE, s);
        case kStateSeal:
            return At(STATE_SEAL, s);
        case kHeavenNoble:
            return At(HEAVEN_NOBLE, s);
        case kJadeHall:
            return At(JADE_HALL, s);
        case kLiteraryStar:
            return At(LITERARY_STAR, s);
        case kHeavenKitchen:
            return At(HEAVEN_KITCHEN, s);
        case kThreePunishments:
            return At(THREE_PUNISHMENTS, b);
        case kSixHarms:
            return Mod12(9 - b);
        case kRobberyKill:
            return 9 - 3 * triad;
        case kLostSpirit:
            return Mod12(3 - 3 * triad);
        case kRedPhoenix:
            return Mod12(5 - b);
        case kHeavenJoy:
            return Mod12(11 - b);
        case kBloodBlade:
            return Mod12(12 - b);
        case kEarthRelease:
            // b = 11 and b = 0 both give 7; b = 1 gives 8.
            return (Mod12(b - 11) / 2 + 7) % 12;
        case kHeavenWeeping:
            return Mod12(8 - b);
        case kLooseHair:
            return Mod12(6 - b);
        case kYellowBanner:
            return At(YELLOW_BANNER, triad);
        case kLeopardTail:
            return At(LEOPARD_TAIL, triad);
        case kFirstVoid:
            // Ten pillars share each value: n = 1..10 gives 11, n = 11..20 gives 9, and n = 0
            // counts as 60, giving 1.
            return 11 - 2 * (((n - 1) % 60 + 60) % 60 / 10);
        case kSecondVoid:
            return (SpiritBranch(kFirstVoid, n) + 1) % 12;
        case kYearHarmony:
            return At(YEAR_HARMONY, b);
        case kPostHorse:
            return At(POST_HORSE, triad);
        case kGeneralStar:
            return At(GENERAL_STAR, triad);
        case kCanopy:
            return At(CANOPY, triad);
        case kRobberyEvil:
            return (At(CANOPY, triad) + 1) % 12;
        case kFlowingGlow:
            return At(FLOWING_GLOW, s);
        case kRedGlamour:
            return At(RED_GLAMOUR, s);
        case kYearKill:
            return At(YEAR_KILL, triad);
        case kEarthKill:
            return At(EARTH_KILL, triad);
        default:
            return At(YEAR_PUNISHMENT, b);
    }
}

bool AddSpirit(TPalaceTable& table, int lifePalace, int branch, std::string_view name) {
    // The cell index counts back from the life palace to the branch, the same house numbering
    // PlacePoint uses.
    TPalaceCell& cell = table.cells[Mod12(lifePalace - branch)];
    // A name must leave room for at least one terminating zero. A long name or a full cell is
    // refused and nothing is written.
    if (name.size() >= kSpiritNameBytes || cell.spiritCount >= kCellSpiritCapacity) return false;
    char* slot = cell.spirits[cell.spiritCount++];
    std::size_t i = 0;
    for (; i < name.size(); ++i) slot[i] = name[i];
    // Zero-fills the rest of the slot so the name is terminated and no old bytes remain.
    for (; i < kSpiritNameBytes; ++i) slot[i] = '\0';
    return true;
}

void PlaceSpirits(int yearPillar, int lifePalace, TPalaceTable& table) {
    for (TPalaceCell& cell : table.cells) cell.spiritCount = 0;
    for (int spirit = 0; spirit < kStarSpiritCount; ++spirit) {
        // Every cell holds all forty-nine names, so no placement is refused.
        AddSpirit(table, lifePalace, SpiritBranch(spirit, yearPillar),
                  STAR_SPIRIT_NAME[static_cast<std::size_t>(spirit)]);
    }
}

}  // namespace tavrel
