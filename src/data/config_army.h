#pragma once
// Army unit types: costs, speeds, range and the upgrade curves of attack and health.

#include <memory>

#include "data/effect_records.h"
#include "data/speeds.h"

namespace ConfigDatas {

class ArmyPages {
public:
    /// One upgradable army stat.
    class CalculationMethod {
    public:
        float ValueBase = 0.0f;              ///< value at level 0
        float GoldCostToUpgradeBase = 0.0f;  ///< base of the cost curve
        float X1 = 0.0f;                     ///< value gained per level
        float X2 = 0.0f;                     ///< linear term of the cost curve
        float Y2 = 0.0f;                     ///< base of the power term of the cost curve
        int MaxLevelUpgrade = 0;             ///< highest level; 0 means no limit

        /// Fixes the value at `vlBase` for every level (Gareth's illusions).
        void SetIsBase(float vlBase) {
            ValueBase = vlBase;
            _isGetBase = true;
        }
        float GetValue(int level) const;
        /// Gold to go from `level` to `level` + 1.
        float GetGoldCostToUpgrade(int level) const;
        bool GetIsEnoughGold(int level) const;
        bool GetIsMaxLevel(int level) const { return MaxLevelUpgrade != 0 && level >= MaxLevelUpgrade; }
        bool CheckIsCanUpgrade(int level) const { return !GetIsMaxLevel(level) && GetIsEnoughGold(level); }
        bool isGetBase() const { return _isGetBase; }

    private:
        bool _isGetBase = false;
    };

    /// One army unit type.
    class Armys {
    public:
        float GemCostToUnlock = 0.0f;  ///< 0: unlocked from the start
        float CoinCostToBuy = 0.0f;    ///< battle coins per recruit
        std::shared_ptr<MoveSpeeds> MoveSpeed;
        std::shared_ptr<AttackSpeeds> AttackSpeed;
        float AttackRangedBase = 0.0f;  ///< squared range
        std::shared_ptr<CalculationMethod> AttackBase;
        std::shared_ptr<CalculationMethod> HealthBase;
        std::shared_ptr<EffectSlows> EffectSlow;  ///< the mage's orb slow; null when none
        std::shared_ptr<BallistaPropertys> BallistaProperty;  ///< only on the ballista
        std::shared_ptr<CatapultPropertys> CatapultProperty;  ///< only on the catapult

        float GetAttackRange() const;
        bool GetIsEnougGem() const;
        bool GetIsEnougCoin() const;
    };

    /// The eight unit types in the order of ArmyType 1 to 8.
    class ArmyManages {
    public:
        std::shared_ptr<Armys> Swordman, Archer, Horseman, Mage, Crossbowman, Pikemen, Ballista, Catapult;
    };

    std::shared_ptr<ArmyManages> ArmyManager;
};

}  // namespace ConfigDatas
