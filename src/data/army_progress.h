#pragma once
// The army page progress: which unit types the player has unlocked and the level of
// their attack and health. Every stat question goes to the configuration entry.

#include <memory>
#include <vector>

#include "data/config_army.h"
#include "data/page_origin.h"
#include "data/speeds.h"

namespace GroupPageDatas {

class ArmyPages : public PageOrigin {
public:
    class Armys {
    public:
        /// One upgradable stat at the player's level.
        class CalculationMethod {
        public:
            int Level = 0;  ///< saved

            void Ini(std::shared_ptr<ConfigDatas::ArmyPages::CalculationMethod> cmBase) { _cmBase = std::move(cmBase); }
            float GetValue() const;
            float GetNextValue() const;
            float GetGoldCostToUpgrade() const;
            bool GetIsEnoughGold() const;
            bool GetIsMaxLevel() const;
            bool CheckIsCanUpgrade() const;
            /// Spends the cost and gains a level when the upgrade is possible.
            void SetUpgrade();
            const ConfigDatas::ArmyPages::CalculationMethod* cmBase() const { return _cmBase.get(); }

        private:
            std::shared_ptr<ConfigDatas::ArmyPages::CalculationMethod> _cmBase;
        };

        bool IsUnlock = false;  ///< saved
        MoveSpeeds MoveSpeed;   ///< saved; speed questions go to the configuration entry
        CalculationMethod Attack, Health;

        /// Links the unit to its configuration entry and its two stat curves.
        void Ini(std::shared_ptr<ConfigDatas::ArmyPages::Armys> armyBase);
        /// Unlocked by the player, or free from the start (gem cost 0).
        bool GetIsUnlock() const;
        /// Spends the gem cost and unlocks, when locked, not free and affordable.
        void SetUnlock();
        bool GetIsEnougGem() const;
        bool GetIsEnougCoin() const;
        float GetGemCostToUnlock() const;
        float GetCoinCostToBuy() const;
        float GetAttackRange() const;
        const EffectSlows* GetEffectSkill() const;
        const CatapultPropertys* GetCatapultProperty() const;
        float GetMoveSpeed(float valueSlow) const;
        float GetAttackCooldown(float valueSlow) const;
        float GetAnimAtkSpeed(float valueSlow) const;
        void SetOffBuffAttackSpeed();
        /// The configuration entry (null before Ini).
        ConfigDatas::ArmyPages::Armys* armyBase() const { return _armyBase.get(); }

    private:
        std::shared_ptr<ConfigDatas::ArmyPages::Armys> _armyBase;
    };

    class ArmyManagers {
    public:
        /// Saved; linked to the configuration entries Swordman to Catapult.
        Armys Swordsman, Archer, Horseman, Mage, Crossbowman, Pikemen, Ballista, Catapult;

        /// Links every unit to its entry and lists the eight units in order.
        void Ini();
        /// The 1-based position of the last unlocked unit (0 when none): as a 0-based
        /// index, the unit offered for unlocking next; 8 when every unit is unlocked.
        int CanUnlockNextArmy() const;
        /// The unit offered for unlocking (asked only while CanUnlockNextArmy() < 8).
        Armys& GetArmyUnlockNext();
        /// The unit of ArmyType value `type` (1 Swordman ... 8 Catapult); null outside.
        Armys* GetArmy(int type);
        size_t listCount() const { return _listTemp.size(); }

    private:
        // Members rather than addresses, so a copied tree lists its own units.
        std::vector<Armys ArmyManagers::*> _listTemp;
    };

    static constexpr int kLvKnightToUnlock = 2;
    /// Hero level needed to open the page, plus 1 (written to JSON, never read back).
    int _lvKnightToUnlock() const { return kLvKnightToUnlock; }
    ArmyManagers ArmyManager;  ///< saved

    void Ini() override { ArmyManager.Ini(); }
    /// The browsed hero has reached level 1.
    bool UnlockConditions() const override;
    void CheckShowRedNoti(bool isBtClick) override;
};

}  // namespace GroupPageDatas
