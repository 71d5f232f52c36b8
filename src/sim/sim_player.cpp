/*
 * Plays a battle in the player's place and tallies it into the run_ record it was given. Act buys
 * and fires the skill, Stick turns the positions of living characters into a walking direction,
 * and both measure enemies through NearestEnemy. OnRegistriesChanged compares the registries with
 * enemies_ and allies_, the lists left by its previous call, and books the differences. It does
 * nothing until StartCounting has been called.
 */
#include "sim/sim_player.h"

#include <limits>

#include "battle/chars/allies_ctr.h"
#include "battle/chars/enemies_ctr.h"
#include "battle/chars/hero/hero_skill_state.h"
#include "battle/chars/player_ctr.h"
#include "battle/main_games_ctr.h"
#include "core/dt_ctr.h"
#include "ui/battle/recruit_buy.h"

namespace sim {

void SimPlayer::Act() {
    order_.BuyWhatCoinsAllow([this](ArmyType type) { ++run_.recruited[static_cast<size_t>(type)]; });
    // BtSetSkill stands last because it is the actual press: it runs only when the other
    // conditions hold, and only a press it accepts is tallied.
    if (options_.useSkill && HeroSkillState::IsReady() && EnemyNearHero() && HeroSkillState::BtSetSkill())
        ++run_.skillsFired;
}

bool SimPlayer::EnemyNearHero() {
    PlayerCtr* hero = PlayerCtr::ins();
    if (!hero) return false;
    const engine::Vec3 me = hero->transform().position();
    const CharCtr* enemy = NearestEnemy(me);
    // The distance is squared, so a share of 4 doubles the reach: with a range value of 9 the
    // limit is 36, or 6 units instead of 3.
    return enemy && CharCtr::SqrDistance(me, enemy->transform().position()) < hero->_distanceAttack * kSkillNearShare;
}

engine::Vec2 SimPlayer::Stick() {
    PlayerCtr* hero = PlayerCtr::ins();
    if (!hero || !hero->_lifeManager->IsActive()) return {};
    const engine::Vec3 me = hero->transform().position();
    if (options_.behaviour == HeroBehaviour::FollowFight) {
        const CharCtr* enemy = NearestEnemy(me);
        if (!enemy) {
            walking_ = false;
            return {};
        }
        const engine::Vec3 at = enemy->transform().position();
        // Between the two limits walking_ keeps its last value, which stops the hero jittering at
        // the edge. With a range value of 10 he sets off at d = 10, stands below 6, and at 8 goes
        // on doing whatever he did before.
        const float d = CharCtr::SqrDistance(me, at);
        // Out of reach: walk; well inside it: stand, so the automatic attack can run.
        if (d >= hero->_distanceAttack) walking_ = true;
        else if (d < hero->_distanceAttack * kFightStopShare) walking_ = false;
        return walking_ ? (at - me).xy().Normalized() : engine::Vec2{};
    }
    // With the army: an enemy within reach is fought where the hero stands; otherwise
    // he keeps near the army's middle.
    if (const CharCtr* enemy = NearestEnemy(me);
        enemy && CharCtr::SqrDistance(me, enemy->transform().position()) < hero->_distanceAttack) {
        // Clearing the flag also means that after the fight he stays put until the army's middle
        // is more than kArmyLeaveDistance away.
        walking_ = false;
        return {};
    }
    engine::Vec3 middle{};
    int units = 0;
    for (const auto& [id, ob] : MainGamesCtr::_charManager()._alliesLifes) {
        // The hero is in the allies' registry too; counting him would pull the middle towards
        // himself.
        if (ob == &hero->gameObject()) continue;
        middle = middle + ob->transform().position();
        ++units;
    }
    // Without units there is no middle, and the division below would be by zero.
    if (units == 0) {
        walking_ = false;
        return {};
    }
    middle = middle * (1.0f / static_cast<float>(units));
    // Squared again: he starts walking above 4, stands below 1, and in between keeps his last
    // state.
    const float d = CharCtr::SqrDistance(me, middle);
    if (d > kArmyLeaveDistance * kArmyLeaveDistance) walking_ = true;
    else if (d < kArmyArriveDistance * kArmyArriveDistance) walking_ = false;
    return walking_ ? (middle - me).xy().Normalized() : engine::Vec2{};
}

void SimPlayer::OnRegistriesChanged() {
    if (!counting_) return;
    CharManagers& chars = MainGamesCtr::_charManager();
    auto gone = [](const LifeRegistry& now, std::vector<Known>& known, auto&& onGone) {
        for (size_t i = 0; i < known.size();) {
            if (now.Contains(known[i].id)) {
                ++i;
                continue;
            }
            onGone(known[i]);
            // The next entry moves into slot i, so i must not advance after an erase.
            known.erase(known.begin() + static_cast<std::ptrdiff_t>(i));
        }
    };
    gone(chars._enemiesLifes, enemies_, [this](const Known& k) {
        ++run_.kills[static_cast<size_t>(k.type)];
        if (auto* e = k.ob->GetComponent<EnemiesCtr>(); e && e->_enemy) run_.experience += e->_enemy->GetExp();
    });
    gone(chars._alliesLifes, allies_, [this](const Known& k) {
        if (k.hero) run_.heroFell = true;
        else ++run_.lost[static_cast<size_t>(k.type)];
    });
    // Newcomers are booked under the wave current at this call. Outside 0..kWaves-1 they are still
    // remembered, so their deaths count, but they are left out of cameOut.
    const int wave = DTCtr::GD.BattlePage.Stages.GetWaveCurrent();
    for (const auto& [id, ob] : chars._enemiesLifes) {
        if (Has(enemies_, id)) continue;
        auto* e = ob->GetComponent<EnemiesCtr>();
        if (!e) continue;
        enemies_.push_back({id, ob, false, static_cast<int>(e->_type)});
        if (wave >= 0 && wave < SimRun::kWaves)
            ++run_.cameOut[static_cast<size_t>(wave)][static_cast<size_t>(e->_type)];
    }
    for (const auto& [id, ob] : chars._alliesLifes) {
        if (Has(allies_, id)) continue;
        // An ally without AlliesCtr is taken for the hero; his type 0 is never used, as his
        // leaving sets heroFell instead of a loss.
        auto* unit = ob->GetComponent<AlliesCtr>();
        allies_.push_back({id, ob, unit == nullptr, unit ? static_cast<int>(unit->_type) : 0});
    }
}

void SimPlayer::StartCounting() {
    counting_ = true;
    // This first pass records everyone already on the field, so that their later leaving is
    // noticed.
    OnRegistriesChanged();
}

std::string SimPlayer::NotOnSale() const { return order_.NotOnSale(); }

bool SimPlayer::Has(const std::vector<Known>& known, int id) {
    for (const Known& k : known)
        if (k.id == id) return true;
    return false;
}

// Returns null when no enemy is active. On equal distances the first one in registry order wins.
const CharCtr* SimPlayer::NearestEnemy(engine::Vec3 me) {
    const CharCtr* best = nullptr;
    float bestD = std::numeric_limits<float>::infinity();
    for (const auto& [id, ob] : MainGamesCtr::_charManager()._enemiesLifes) {
        const CharCtr* c = CharCtr::Of(ob);
        if (!c || !c->_lifeManager->IsActive()) continue;
        const float d = CharCtr::SqrDistance(me, c->transform().position());
        if (d < bestD) {
            bestD = d;
            best = c;
        }
    }
    return best;
}

}  // namespace sim
