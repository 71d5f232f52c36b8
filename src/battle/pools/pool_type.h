#pragma once
// The pool families and the kinds of pooled battle objects.

#include <cstdint>
#include <string_view>

/// A pool family of the pool manager.
enum class PoolType : int {
    Common = 0,   ///< projectiles, effects, fly-outs, indicators
    Allies = 1,   ///< allied units
    Enemies = 2,  ///< enemy units
    Trap = 3,     ///< declared; no family holds it
};

/// A kind of pooled object (the names are the scene's own, spelling included).
enum class PoolObjName : int {
    C_ObFlyGem = 0,
    C_ObFlyGold = 1,
    C_ObFlyCoin = 2,
    C_FxMouse = 3,
    C_FxDie = 4,
    C_FxRockCatapult = 5,
    C_ArrowCommon = 6,
    C_ArrowChaseCommon = 7,
    C_ArrowBallista = 8,
    C_OrbCommon = 9,
    C_RockCatapult = 10,
    C_IconEnemy = 11,
    A_Swordsmam = 12,
    A_Archer = 13,
    A_Horseman = 14,
    A_Mage = 15,
    A_Crossbowman = 16,
    A_Pikeman = 17,
    A_Balissta = 18,
    A_Catapult = 19,
    A_IllusionGareth = 20,
    E_Swordman = 21,
    E_Archer = 22,
    E_Mage = 23,
    E_Swordman2 = 24,
    E_Wolf = 25,
    E_Boss1 = 26,
    E_Boss2 = 27,
    E_Boss3 = 28,
    E_Boss4 = 29,
    E_Boss5 = 30,
};

inline constexpr int kPoolObjNameCount = 31;

/// The family or kind name as written in the scene (for log lines).
std::string_view ToString(PoolType type);
std::string_view ToString(PoolObjName name);
