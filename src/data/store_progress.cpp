/*
 * Sets the offer packs' values, grants each pack's gems once and drives the free-gem countdown.
 * Ini must run before a pack is taken, because its gem reward is 0 until then. The red dot and the
 * per-second refresh read the same timer, so the dot appears when the countdown has run out.
 */
#include "data/store_progress.h"

#include "core/m_ctr.h"
#include "data/client_datas.h"
#include "data/data_hooks.h"
#include "data/data_roots.h"
#include "util/f_script.h"

namespace GroupPageDatas {

namespace {
constexpr int kStoreTab = 0;

struct PackValues {
    float goldIncome;
    int gemReward;
};
constexpr PackValues kStarterPack{2.0f, 400};     ///< enemy gold doubled
constexpr PackValues kUnstoppablePack{0.0f, 150};  ///< rewarded videos without the video
constexpr PackValues kExpertPack{3.0f, 600};      ///< enemy gold tripled
}  // namespace

void StorePages::Ini() {
    auto set = [](Packs& p, PackValues v) {
        p.goldIncome_ = v.goldIncome;
        p.gemReward_ = v.gemReward;
    };
    set(StarterPack, kStarterPack);
    set(UnstoppablePack, kUnstoppablePack);
    set(ExpertPack, kExpertPack);
}

bool StorePages::UnlockConditions() const {
    const auto* hero = DataRoots::GD().KnightPage.HeroManager.GetHeroCurrent();
    // The constant is 3 and the test subtracts 1, so a browsed hero at level 2 is enough.
    return hero && hero->Level.Level >= _lvKnightToUnlock() - 1;
}

void StorePages::CheckShowRedNoti(bool isBtClick) {
    _isShowRedNoti = !isBtClick && !FreeGem.TimeToFreeGem.CheckRunTime();
    DataHooks::Call(DataHooks::showTabRedDot, kStoreTab, _isShowRedNoti);
}

void StorePages::SetBuyGem(int gem) {
    if (DataHooks::flyGemsToBar) {
        DataHooks::flyGemsToBar(gem);
        // The gems are added as the icons arrive, so going on would credit them twice.
        return;
    }
    // Nothing on screen to fly: the gems are credited at once.
    DataRoots::GD().Gem.SetGem(static_cast<float>(gem));
}

void StorePages::Packs::SetUnlock() {
    if (IsUnlock) return;
    // Set before the refreshes, so that they find the pack already owned.
    IsUnlock = true;
    SetBuyGem(gemReward_);
    DataHooks::Call(DataHooks::refreshStorePage);
    DataHooks::Call(DataHooks::refreshBattlePackButtons);
    DataHooks::Call(DataHooks::closeQuickPackPopup);
}

void StorePages::FreeGems::FreeGemSetupTime() { TimeToFreeGem.FirstSetup(kFreeGemMinutes, TIMERUN_TYPE::AddMinutes); }

void StorePages::FreeGems::FreeGemSetUpdate() {
    // A countdown that has already ended needs no task.
    if (TimeToFreeGem.CheckRunTime()) MCtr::AddTask(&task_);
}

bool StorePages::FreeGems::FreeGemSetUi() {
    const bool running = TimeToFreeGem.CheckRunTime();
    if (!running) {
        DataRoots::GD().StorePage.CheckShowRedNoti(false);
        DataHooks::Call(DataHooks::refreshStoreFreeGemBox);
        FScript::CallVibrate(0, 1);
    }
    DataHooks::Call(DataHooks::refreshStoreFreeGemTime);
    return running;
}

}  // namespace GroupPageDatas
