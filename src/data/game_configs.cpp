/*
 * Turns configuration entries into the numbers the game plays with: base values and coefficients
 * come from the configuration tree, while gold, gems, coins, the current stage and the wave come
 * from the player data in DataRoots::GD(). Scaling is delegated to the GCtr formulas, and the
 * methods here choose which coefficients go into which formula. Stage and wave lookups return
 * references, so a failed lookup is logged once and answered with an empty static object instead
 * of a null.
 */
#include "data/game_configs.h"

#include "data/client_datas.h"
#include "data/data_roots.h"
#include "data/round_to.h"
#include "engine/log.h"
#include "util/f_script.h"
#include "game/g_ctr.h"

namespace ConfigDatas {

// ---- enemies ----------------------------------------------------------------------

float EnemyManagers::Enemys::Attacks::GetDamage() const {
    // XAttack sits on the enemy manager, not on the entry, so changing it rescales the attack of
    // every enemy kind together.
    return GCtr::FormulaCalculate_EnemiesIndex(GetAttack(), DataRoots::GC().EnemyManager->XAttack);
}

float EnemyManagers::Enemys::Healths::GetHealth() const {
    return GCtr::FormulaCalculate_EnemiesIndex(HealthBase, DataRoots::GC().EnemyManager->XHealth);
}

float EnemyManagers::Enemys::GetGold() const {
    // The drop is decided before the amount: when ProbabilityOf returns false the enemy yields 0
    // and the packs are not consulted.
    if (!FScript::ProbabilityOf(GoldDropRateBase)) return 0.0f;
    const auto& store = DataRoots::GD().StorePage;
    // Both pack incomes are factors and multiply each other: a base of 10 with incomes 2 and 1.5
    // gives 30. A pack without effect therefore has to report 1, since 0 would wipe out the gold.
    return GoldDropBase * store.StarterPack.GetValueGoldIncome() * store.ExpertPack.GetValueGoldIncome();
}

std::shared_ptr<EnemyManagers::Enemys> EnemyManagers::GetEnemy(int enemyId) const {
    // Ids are EnemiesType values minus 1, so Wolf (5) is id 4 and None becomes -1, which ends in
    // the null default. The result is the shared configuration entry, so a change made through it
    // reaches every holder.
    switch (enemyId) {
        case 0: return Swordman;
        case 1: return Archer;
        case 2: return Mage;
        case 3: return Swordman2;
        case 4: return Wolf;
        case 5: return Boss1;
        case 6: return Boss2;
        case 7: return Boss3;
        case 8: return Boss4;
        case 9: return Boss5;
        default: return nullptr;
    }
}

// ---- army -------------------------------------------------------------------------

float ArmyPages::CalculationMethod::GetValue(int level) const {
    // With _isGetBase set the level is ignored and the value stays flat.
    return _isGetBase ? ValueBase : GCtr::FormulaCalculate2(ValueBase, X1, level);
}

float ArmyPages::CalculationMethod::GetGoldCostToUpgrade(int level) const {
    // The cost grows by X2 and Y2, separate from the X1 that drives the value, so the two curves
    // can be tuned independently.
    return GCtr::FormulaCalculate4(GoldCostToUpgradeBase, X2, Y2, level);
}

bool ArmyPages::CalculationMethod::GetIsEnoughGold(int level) const {
    // Holding exactly the cost is enough.
    return DataRoots::GD().Gold.GetValueGold() >= GetGoldCostToUpgrade(level);
}

float ArmyPages::Armys::GetAttackRange() const {
    float range = AttackRangedBase;
    // A unit without a BallistaProperty keeps its configured range.
    return BallistaProperty ? BallistaProperty->GetAttackRangeValue(range) : range;
}

bool ArmyPages::Armys::GetIsEnougGem() const { return DataRoots::GD().Gem.GetValueGem() >= GemCostToUnlock; }

bool ArmyPages::Armys::GetIsEnougCoin() const { return DataRoots::GD().Coin.GetValueCoin() >= CoinCostToBuy; }

// ---- stages -----------------------------------------------------------------------

std::string BattlePages::StageManagers::StageKey(int stageIndex) { return "Stage" + std::to_string(stageIndex + 1); }

namespace {
const BattlePages::StageManagers::Stages& MissingStage(const std::string& key) {
    // Static because callers receive a reference that must outlive this call.
    static const BattlePages::StageManagers::Stages empty;
    engine::LogOnce("missing-stage-" + key, "the configuration has no stage " + key);
    return empty;
}
}  // namespace

const BattlePages::StageManagers::Stages& BattlePages::StageManagers::GetStageCurrent() const {
    const std::string key = StageKey(DataRoots::GD().BattlePage.Stages.StageCurrent);
    auto it = TotalStage.find(key);
    return it != TotalStage.end() ? it->second : MissingStage(key);
}

const BattlePages::StageManagers::GiftPassWaves& BattlePages::StageManagers::GetGiftPassWave() const {
    static const GiftPassWaves none;
    const std::string key = StageKey(DataRoots::GD().BattlePage.Stages.StageForGift);
    auto it = TotalStage.find(key);
    // Gifts follow StageForGift, which is stored apart from StageCurrent, so the gift stage can
    // differ from the one being played.
    const Stages& stage = it != TotalStage.end() ? it->second : MissingStage(key);
    return stage.GiftPassWave ? *stage.GiftPassWave : none;
}

const BattlePages::StageManagers::Waves& BattlePages::StageManagers::Stages::GetWaveCurrent() const {
    static const Waves none;
    const int wave = DataRoots::GD().BattlePage.Stages.GetWaveCurrent();
    // The wave is checked before the cast to size_t, where a negative number would turn into a
    // huge index. The log counts from 1, so index 4 is reported as wave 5.
    if (wave < 0 || wave >= static_cast<int>(TotalWaves.size())) {
        engine::LogOnce("missing-wave-" + std::to_string(wave), "the stage has no wave " + std::to_string(wave + 1));
        return none;
    }
    return TotalWaves[static_cast<size_t>(wave)];
}

std::shared_ptr<Gift> BattlePages::StageManagers::GiftPassWaves::GetGift(int idWave) const {
    switch (idWave) {
        case 0: return GiftPassWave3;
        case 1: return GiftPassWave6;
        case 2: return GiftPassWave9;
        default: return nullptr;
    }
}

// ---- heroes -----------------------------------------------------------------------

float KnightPages::Heros::CalculationMethod::GetValue(int level, int typeFormulaCalculate) const {
    // Type 0 uses both coefficients; any other number selects the formula that leaves YValue out.
    if (typeFormulaCalculate == 0) return GCtr::FormulaCalculate1(ValueBase, XValue, YValue, level);
    return GCtr::FormulaCalculate2(ValueBase, XValue, level);
}

float KnightPages::Heros::CalculationMethod::GetGoldCostToUpgrade(int level) const {
    return GCtr::FormulaCalculate4(GoldCostToUpgradeBase, XValue, YValue, level);
}

bool KnightPages::Heros::CalculationMethod::GetIsEnoughGold(int level) const {
    return DataRoots::GD().Gold.GetValueGold() >= GetGoldCostToUpgrade(level);
}

float KnightPages::Heros::Skills::GetValueDamage(int level, float atk) const {
    if (!SkillValueBase) return 0.0f;
    // The skill value is a percentage of the hero's attack: 25 with an attack of 80 gives 20
    // before rounding. Type 1 is passed, so YValue has no part in the damage, though it still
    // shapes the upgrade cost.
    return roundTo(SkillValueBase->GetValue(level, 1) / 100.0f * atk, 1);
}

float KnightPages::Heros::Skills::GetValueHealth(int level, float hp) const {
    if (!SkillValueBase) return 0.0f;
    return roundTo(SkillValueBase->GetValue(level, 1) / 100.0f * hp, 1);
}

bool KnightPages::Heros::GetIsEnougGem() const { return DataRoots::GD().Gem.GetValueGem() >= GemCostToUnlock; }

}  // namespace ConfigDatas
