/*
 * Sets up a battle with known timings and turns its registries into lists of characters. SetUp
 * loads the configuration, shortens the countdown and spawn interval, builds the scene, and hooks
 * the end screens and notices into vectors the tests read. SetWaves then rewrites a stage and Play
 * starts it, in that order.
 */
#include "battle_fixture.h"

namespace battle_testing {

void BattleWorld::SetUp() {
    GameWorld::SetUp();
    testing_support::LoadShippedConfig();
    auto& sm = *DTCtr::GC.BattlePage->StageManager;
    sm.CountToStartWave = 2;
    sm.TimeToSpawnEnemy = 1.0f;
    MCtr::isPlayGame = true;
    scene_ = scene::BuildBattleScene();
    MainGamesCtr::Ini();
    BattleHooks::showEndBattle = [this](bool victory) { endScreens_.push_back(victory); };
    BattleHooks::showQuickNotice = [this](int id) { notices_.push_back(id); };
}

void BattleWorld::SetWaves(const std::vector<WavePlan>& waves, int stageIndex) {
    auto& stage = DTCtr::GC.BattlePage->StageManager->TotalStage[ConfigDatas::BattlePages::StageManagers::StageKey(stageIndex)];
    // Drops the stage's own waves first. With two plans, waves 0 and 1 follow them and waves 2 to
    // 8 get one Swordman; plans past the ninth are ignored.
    stage.TotalWaves.assign(9, {});
    for (size_t i = 0; i < stage.TotalWaves.size(); ++i) {
        const WavePlan plan = i < waves.size() ? waves[i] : WavePlan{{"Swordman", 1}};
        for (const auto& [type, n] : plan) {
            EnemyInWave e;
            e.EnemyType = type;
            e.Quantity = n;
            stage.TotalWaves[i].TotalEnemys.push_back(e);
        }
    }
}

void BattleWorld::Play(int stageIndex) {
    DTCtr::GD.BattlePage.Stages.StageCurrent = stageIndex;
    DTCtr::GD.Tutorial.ActFirstGame.TutFirstGame = false;
    MainGamesCtr::PlayBattle();
}

std::vector<EnemiesCtr*> BattleWorld::LivingEnemies() {
    std::vector<EnemiesCtr*> out;
    for (const auto& [id, ob] : Chars()._enemiesLifes) out.push_back(ob->GetComponent<EnemiesCtr>());
    return out;
}

std::vector<AlliesCtr*> BattleWorld::LivingUnits() {
    std::vector<AlliesCtr*> out;
    for (const auto& [id, ob] : Chars()._alliesLifes)
        if (auto* unit = ob->GetComponent<AlliesCtr>()) out.push_back(unit);
    return out;
}

void BattleWorld::KillAllEnemies() {
    // Walks a copy of the list, because a kill removes its entry from the registry and the last
    // one loads the next wave.
    for (EnemiesCtr* e : LivingEnemies()) e->_lifeManager->SetHit(1e9f);
}

}  // namespace battle_testing
