#pragma once
// Heroes: costs, speeds, range, experience per level, the skill and the upgrade curves.

#include <memory>

#include "data/speeds.h"

namespace ConfigDatas {

class KnightPages {
public:
    class Heros {
    public:
        /// One upgradable hero stat. Type 0 of the value curve adds a power term, any
        /// other type is linear.
        class CalculationMethod {
        public:
            float ValueBase = 0.0f;
            float GoldCostToUpgradeBase = 0.0f;
            float XValue = 0.0f;  ///< linear term of the value and the cost curves
            float YValue = 0.0f;  ///< base of the power term of the type-0 value and the cost
            float XGold = 0.0f;   ///< carried in the configuration; no formula reads it
            float YGold = 0.0f;   ///< carried in the configuration; no formula reads it
            int MaxLevelUpgrade = 0;

            float GetValue(int level, int typeFormulaCalculate) const;
            float GetGoldCostToUpgrade(int level) const;
            bool GetIsEnoughGold(int level) const;
            bool GetIsMaxLevel(int level) const { return MaxLevelUpgrade != 0 && level >= MaxLevelUpgrade; }
            bool CheckIsCanUpgrade(int level) const { return !GetIsMaxLevel(level) && GetIsEnoughGold(level); }
        };

        class Skills {
        public:
            std::shared_ptr<CalculationMethod> SkillValueBase;  ///< strength in percent
            float CooldownBase = 0.0f;      ///< normal attacks between two uses (a count)
            float BuffDurationBase = 0.0f;  ///< seconds of a timed effect

            float GetCooldown() const { return CooldownBase; }
            float GetBuffDuration() const { return BuffDurationBase; }
            /// Skill damage at skill `level` for a hero attack of `atk`.
            float GetValueDamage(int level, float atk) const;
            /// Healing at skill `level` for a hero health of `hp`.
            float GetValueHealth(int level, float hp) const;
        };

        float GemCostToUnlock = 0.0f;  ///< 0: unlocked from the start
        std::shared_ptr<MoveSpeeds> MoveSpeed;
        std::shared_ptr<AttackSpeeds> AttackSpeed;
        float AttackRangedBase = 0.0f;  ///< squared range, also of Gareth's illusions
        float ExpBase = 0.0f;           ///< experience for one level (the same at every level)
        std::shared_ptr<Skills> Skill;
        std::shared_ptr<CalculationMethod> AttackBase;
        std::shared_ptr<CalculationMethod> HealthBase;
        std::shared_ptr<CalculationMethod> DefencBase;

        float GetAttackRange() const { return AttackRangedBase; }
        bool GetIsEnougGem() const;
    };

    /// Hero index 0 to 3 in this order.
    class HeroManagers {
    public:
        std::shared_ptr<Heros> Arthur, Mira, Eldara, Gareth;
    };

    std::shared_ptr<HeroManagers> HeroManager;
};

}  // namespace ConfigDatas
