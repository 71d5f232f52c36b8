#pragma once
// Enemy stats and their growth from wave to wave and stage to stage.

#include <memory>

#include "data/boss_skills.h"
#include "data/effect_records.h"
#include "data/speeds.h"

namespace ConfigDatas {

class EnemyManagers {
public:
    /// One enemy type. Every enemy on the field refers to the entry of its type, so the
    /// Boss3 damage boost and the speed buffs are shared by every enemy of that type.
    class Enemys {
    public:
        class Attacks {
        public:
            float AttackBase = 0.0f;  ///< damage of one hit before growth

            void SetDamageBoost(float xBoost) { _damageBoost = xBoost; }
            void SetOffDamageBoost() { _damageBoost = 1.0f; }
            /// `AttackBase` times the boost of the blow under way.
            float GetAttack() const { return AttackBase * _damageBoost; }
            /// One hit at the current enemies level.
            float GetDamage() const;
            float damageBoost() const { return _damageBoost; }

        private:
            float _damageBoost = 1.0f;
        };

        class Healths {
        public:
            float HealthBase = 0.0f;

            /// Health at the current enemies level.
            float GetHealth() const;
        };

        std::shared_ptr<Attacks> Attack;
        std::shared_ptr<Healths> Health;
        std::shared_ptr<MoveSpeeds> MoveSpeed;
        std::shared_ptr<AttackSpeeds> AttackSpeed;
        float AttackRangedBase = 0.0f;  ///< squared range; for Boss2 also its stun radius
        float CoinDropBase = 0.0f;      ///< battle coins dropped on death
        float GoldDropBase = 0.0f;      ///< gold dropped when the gold roll succeeds
        float GoldDropRateBase = 0.0f;  ///< chance of the gold drop, in percent
        float GemDropBase = 0.0f;
        float ExpBase = 0.0f;           ///< experience for the hero in use
        std::shared_ptr<EffectSlows> EffectSlow;  ///< the mage's orb slow; null when none
        std::shared_ptr<SkillOfBoss2s> SkillOfBoss2;
        std::shared_ptr<SkillOfBoss3s> SkillOfBoss3;
        std::shared_ptr<SkillOfBoss4s> SkillOfBoss4;

        float GetCoin() const { return CoinDropBase; }
        float GetExp() const { return ExpBase; }
        /// Rolls the gold chance anew: 0 on a miss, else the drop times the income of the
        /// starter and expert packs the player owns.
        float GetGold() const;
    };

    float XHealth = 0.0f;  ///< health growth per enemies level
    float XAttack = 0.0f;  ///< damage growth per enemies level
    std::shared_ptr<Enemys> Swordman, Archer, Mage, Swordman2, Wolf, Boss1, Boss2, Boss3, Boss4, Boss5;

    /// The entry of an enemy template index (0 Swordman ... 9 Boss5); null outside.
    std::shared_ptr<Enemys> GetEnemy(int enemyId) const;
};

}  // namespace ConfigDatas
