#include "data/battle_progress.h"

#include <algorithm>

#include "data/client_datas.h"
#include "data/data_hooks.h"
#include "data/data_roots.h"
#include "data/game_configs.h"

namespace GroupPageDatas {

namespace {
constexpr int kBattleTab = 2;
constexpr int kDungeonTab = 4;
/// The guided first battle points at the rally button this long into a new wave.
constexpr int kTutorialWaveAct = 5;
constexpr float kTutorialRallyDelay = 2.0f;
constexpr int kWavesOfClearedStage = 9;
}  // namespace

void BattlePages::StageManager::Ini() {
    if (WaveBest.empty()) {
        WaveBest.push_back(0);
        RewardCheck.assign(kGiftCount, false);
    }
    // A saved file with too few gift flags would otherwise be read past its end.
    if (RewardCheck.size() < static_cast<size_t>(kGiftCount)) RewardCheck.resize(kGiftCount, false);
    // A saved stage outside the map (an edited or damaged file) would open a stage that
    // has no configuration; the stages reached stay within the five and the sixth place.
    StageBest = std::clamp(StageBest, 0, _stageMax);
    StageForGift = std::clamp(StageForGift, 0, StageBest);
    StageCurrent = StageBest;
}

void BattlePages::StageManager::SetChangeStage(bool isPrevious) {
    if (isPrevious) {
        if (StageCurrent > 0) --StageCurrent;
    } else if (StageCurrent < StageBest) {
        ++StageCurrent;
    }
}

int BattlePages::StageManager::WaveBestAt(int index) const {
    if (index < 0 || index >= static_cast<int>(WaveBest.size())) return 0;
    return WaveBest[static_cast<size_t>(index)];
}

void BattlePages::StageManager::SetWaveBest(int index, int waves) {
    if (index < 0) return;
    if (index >= static_cast<int>(WaveBest.size())) WaveBest.resize(static_cast<size_t>(index) + 1, 0);
    WaveBest[static_cast<size_t>(index)] = waves;
}

bool BattlePages::StageManager::SetNextWave() {
    if (_waveCurrent > _waveMax - 1) return false;
    ++_waveCurrent;
    if (StageCurrent == StageBest && WaveBestAt(StageCurrent) < _waveCurrent) SetWaveBest(StageCurrent, _waveCurrent);
    DataHooks::Call(DataHooks::showHandAct, kTutorialWaveAct, kTutorialRallyDelay);
    return true;
}

void BattlePages::StageManager::SetUnlockNewStage() {
    if (StageBest > _stageMax - 1 || StageCurrent != StageBest) return;
    SetWaveBest(StageBest, kWavesOfClearedStage);
    ++StageBest;
    StageCurrent = StageBest;
    DataHooks::Call(DataHooks::sendAnalyticsEvent, "PassStage_" + std::to_string(StageBest));
    DataHooks::Call(DataHooks::stagePassedFirstTime, StageBest);
    WaveBest.push_back(0);
}

int BattlePages::StageManager::GetWaveBestForGift() const { return WaveBestAt(StageForGift); }

bool BattlePages::StageManager::IsPassWaveCheck(int idWave) const {
    if (idWave < 0 || idWave >= kGiftCount) return false;
    return GetWaveBestForGift() >= _waveCheck[static_cast<size_t>(idWave)];
}

bool BattlePages::StageManager::IsCanClaimGift(int idWave) const {
    if (idWave < 0 || idWave >= static_cast<int>(RewardCheck.size())) return false;
    return !RewardCheck[static_cast<size_t>(idWave)];
}

void BattlePages::StageManager::SetClaimGift(int idWave) {
    if (!IsPassWaveCheck(idWave) || !IsCanClaimGift(idWave)) return;
    RewardCheck[static_cast<size_t>(idWave)] = true;

    // The gift of the stage being claimed, taken before the offer moves on.
    std::shared_ptr<Gift> gift;
    const auto& battle = DataRoots::GC().BattlePage;
    if (battle && battle->StageManager) gift = battle->StageManager->GetGiftPassWave().GetGift(idWave);

    bool all = true;
    for (int i = 0; i < kGiftCount; ++i) all = all && RewardCheck[static_cast<size_t>(i)];
    if (all) {
        ++StageForGift;
        WaveBest.push_back(0);
        RewardCheck.assign(kGiftCount, false);
    }
    if (!gift) return;
    if (DataHooks::showRewards && DataHooks::showRewards(*gift)) return;
    // No rewards popup took it (none in the scene, or it is busy with another gift):
    // credit the gift here so the claim is not lost.
    auto& gd = DataRoots::GD();
    const float amount = static_cast<float>(gift->GetQuantity(false));
    switch (gift->GetResourceType()) {
        case ResourceOfGameType::Coin: gd.Coin.SetCoin(amount); break;
        case ResourceOfGameType::Gold: gd.Gold.SetGold(amount); break;
        case ResourceOfGameType::Gem: gd.Gem.SetGem(amount); break;
        case ResourceOfGameType::None: break;
    }
}

void BattlePages::Ini() {
    IsUnlock = true;
    Stages.Ini();
}

void BattlePages::CheckShowRedNoti(bool isBtClick) {
    PageOrigin::CheckShowRedNoti(isBtClick);
    DataHooks::Call(DataHooks::showTabRedDot, kBattleTab, _isShowRedNoti);
}

void DungeonPages::CheckShowRedNoti(bool isBtClick) {
    PageOrigin::CheckShowRedNoti(isBtClick);
    DataHooks::Call(DataHooks::showTabRedDot, kDungeonTab, _isShowRedNoti);
}

}  // namespace GroupPageDatas
