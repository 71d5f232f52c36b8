#pragma once
// The knight page progress: the four heroes with their unlocks, levels, experience and
// stat levels, the hero in use, and the illusions that Gareth's skill calls.

#include <memory>
#include <vector>

#include "data/army_progress.h"
#include "data/config_knight.h"
#include "data/effect_records.h"
#include "data/page_origin.h"
#include "data/run_link.h"
#include "engine/math.h"

namespace engine {
class GameObject;
}

namespace GroupPageDatas {

class KnightPages : public PageOrigin {
public:
    class Heros {
    public:
        /// Hero level and experience towards the next one.
        class Levels {
        public:
            int Level = 0;     ///< saved
            float Exp = 0.0f;  ///< saved

            void Ini(std::shared_ptr<ConfigDatas::KnightPages::Heros> heroBase) { _heroBase = std::move(heroBase); }
            void SetAddLevel(int level) { Level += level; }
            /// Adds experience; above `ExpBase` the hero gains one level and the excess is lost.
            void SetAddExp(float exp);
            float GetExpMax() const;
            /// The filled fraction of the experience bar.
            float GetExpValue() const;

        private:
            std::shared_ptr<ConfigDatas::KnightPages::Heros> _heroBase;
        };

        /// One upgradable hero stat; a stat can be at most one level above the hero's.
        class CalculationMethod {
        public:
            int Level = 0;  ///< saved

            void Ini(std::shared_ptr<ConfigDatas::KnightPages::Heros::CalculationMethod> cmBase, Heros* hero) {
                _cmBase = std::move(cmBase);
                _hero = hero;
            }
            float GetValue(int tp) const;
            float GetValueNext(int tp) const;
            float GetGoldCostToUpgrade() const;
            bool GetIsEnoughGold() const;
            bool GetIsMaxLevel() const;
            /// Hero level minus stat level plus 1.
            int GetPointToCanUpgrade() const;
            bool CheckIsCanUpgrade() const;
            void SetUpgrade();

        private:
            RunLink<Heros> _hero;
            std::shared_ptr<ConfigDatas::KnightPages::Heros::CalculationMethod> _cmBase;
        };

        class Skills {
        public:
            virtual ~Skills() = default;
            int Level = 0;  ///< saved

            virtual void Ini(std::shared_ptr<ConfigDatas::KnightPages::Heros::Skills> skillBase, Heros* hero) {
                _skillBase = std::move(skillBase);
                _hero = hero;
            }
            /// Skill strength in percent (linear curve) at the level and the next one.
            float GetValue() const;
            float GetValueNext() const;
            /// Damage of the skill for the hero's attack.
            float GetValueDamage() const;
            /// Mira's attack-speed factor.
            float GetValueBuffPercentageAttackSpeed() const;
            /// Eldara's healing for the hero's health, over the skill's duration.
            EffectHealers& GetEffectHealers();
            float GetGoldCostToUpgrade() const;
            bool GetIsEnoughGold() const;
            int GetPointToCanUpgrade() const;
            bool CheckIsCanUpgrade() const;
            void SetUpgrade();
            float GetCooldown() const;
            float GetBuffDuration() const;

        protected:
            std::shared_ptr<ConfigDatas::KnightPages::Heros::Skills> _skillBase;

        private:
            const ConfigDatas::KnightPages::Heros::CalculationMethod* curve() const;
            EffectHealers _effectHealer;
            RunLink<Heros> _hero;
        };

        bool IsUnlock = false;  ///< saved
        Levels Level;
        Skills Skill;
        CalculationMethod Attack, Health, Defence;

        /// Links the hero, its level, skill and stats to the configuration entry.
        void Ini(std::shared_ptr<ConfigDatas::KnightPages::Heros> heroBase);
        bool GetIsUnlock() const;
        /// When locked, not free and affordable: spends the gems, unlocks, and the hero
        /// starts `level` levels up.
        void SetUnlock(int level);
        bool GetIsEnougGem() const;
        float GetGemCostToUnlock() const;
        float GetAttackRange() const;
        MoveSpeeds* GetMoveSpeeds() const;
        AttackSpeeds* GetAttackSpeed() const;
        float GetMoveSpeed(float valueSlow) const;
        float GetAttackCooldown(float valueSlow) const;
        float GetAnimAtkSpeed(float valueSlow) const;
        void SetOnBuffAttackSpeed();
        void SetOffBuffAttackSpeed();
        void SetOffBuffMoveSpeed();
        ConfigDatas::KnightPages::Heros* heroBase() const { return _heroBase.get(); }

    private:
        std::shared_ptr<ConfigDatas::KnightPages::Heros> _heroBase;
    };

    class HeroManagers {
    public:
        static constexpr int kHeroCount = 4;

        int IdHeroUse = 0;  ///< saved: 0 Arthur, 1 Mira, 2 Eldara, 3 Gareth
        Heros Arthur, Mira, Eldara, Gareth;

        /// Links each hero to its entry; the browsed hero becomes the hero in use.
        void Ini();
        /// The browsed hero (outside the knight page, the hero in use); null outside 0..3.
        Heros* GetHeroCurrent();
        const Heros* GetHeroCurrent() const;
        /// Hero of index 0..3, null outside.
        Heros* GetHero(int index);
        const Heros* GetHero(int index) const;
        void SetResetHeroSelect() { _heroSelect = IdHeroUse; }
        int GetHeroSelect() const { return _heroSelect; }
        int GetHeroUnlockMax() const { return _heroUnlockMax; }
        bool GetIsNotUse() const { return _heroSelect != IdHeroUse; }
        /// Browses left or right, within 0 and the browsable maximum.
        void SetChangeHero(bool isLeftArrow);
        /// The browsed hero becomes the hero in use when it is unlocked.
        void SetUse();
        /// Buys the browsed hero (it starts at half the best hero level) and uses it.
        void SetBuy();
        /// True when none of the browsed hero's four upgrades has points left.
        bool CheckShowTextDesUpgrade() const;

    private:
        /// The best hero level, halved (rounded down) above level 1.
        int GetHighestHeroLevel() const;
        int _heroSelect = 0;
        int _heroUnlockMax = kHeroCount - 1;
    };

    /// Gareth's illusions: army units built from his skill damage and health.
    class CharFromSkillManagers {
    public:
        static constexpr int kIllusionCount = 4;

        /// The army data every illusion uses (saved values are read back into it).
        ArmyPages::Armys& _illusionGareth() { return illusionGareth_; }
        const ArmyPages::Armys& _illusionGareth() const { return illusionGareth_; }

        /// Builds the illusion's configuration entry from Gareth's entry and his current
        /// skill damage and health, and links the illusion data to it.
        void Ini(HeroManagers& hm);
        /// Calls four illusions at `spawnPos` with Gareth's skill damage and health as they
        /// are now, or (isDead) kills those on the field.
        void SetCreateIllusionGareths(bool isDead, engine::Vec3 spawnPos);
        const std::vector<engine::GameObject*>& illusionsOnField() const { return _illusionGarethTemp; }

    private:
        /// Gareth's current skill damage and health into the illusion's entry.
        void SetIllusionStats();
        ArmyPages::Armys illusionGareth_;
        std::shared_ptr<ConfigDatas::ArmyPages::Armys> illusionEntry_;
        std::vector<engine::GameObject*> _illusionGarethTemp;
        RunLink<HeroManagers> _hm;
    };

    HeroManagers HeroManager;  ///< saved

    CharFromSkillManagers& _charFromSkillManager() { return charFromSkillManager_; }
    const CharFromSkillManagers& _charFromSkillManager() const { return charFromSkillManager_; }

    void Ini() override;
    /// The red dot shows while the browsed hero has upgrade points left.
    void CheckShowRedNoti(bool isBtClick) override;

private:
    CharFromSkillManagers charFromSkillManager_;
};

}  // namespace GroupPageDatas
