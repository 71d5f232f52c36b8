/*
 * Turns the pool enums into text, by a switch for families and by a table for kinds, with a
 * fallback for values outside either enum.
 */
#include "battle/pools/pool_type.h"

#include <array>

std::string_view ToString(PoolType type) {
    switch (type) {
        case PoolType::Common: return "Common";
        case PoolType::Allies: return "Allies";
        case PoolType::Enemies: return "Enemies";
        case PoolType::Trap: return "Trap";
    }
    return "unknown family";
}

std::string_view ToString(PoolObjName name) {
    // The enum value is the index, so the entries must keep the enum's order: C_OrbCommon is 9 and
    // reads the tenth entry. Fewer entries than kPoolObjNameCount would still compile and leave
    // empty names at the end.
    static constexpr std::array<std::string_view, kPoolObjNameCount> kNames = {
        "C_ObFlyGem",   "C_ObFlyGold",     "C_ObFlyCoin",        "C_FxMouse",       "C_FxDie",
        "C_FxRockCatapult", "C_ArrowCommon", "C_ArrowChaseCommon", "C_ArrowBallista", "C_OrbCommon",
        "C_RockCatapult", "C_IconEnemy",   "A_Swordsmam",        "A_Archer",        "A_Horseman",
        "A_Mage",       "A_Crossbowman",   "A_Pikeman",          "A_Balissta",      "A_Catapult",
        "A_IllusionGareth", "E_Swordman",  "E_Archer",           "E_Mage",          "E_Swordman2",
        "E_Wolf",       "E_Boss1",         "E_Boss2",            "E_Boss3",         "E_Boss4",
        "E_Boss5",
    };
    const int i = static_cast<int>(name);
    return i >= 0 && i < kPoolObjNameCount ? kNames[static_cast<size_t>(i)] : "unknown kind";
}
