/*
 * Decides whether a unit type can be bought and carries out the purchase. Check returns the first
 * obstacle it meets, and BtBuy acts on it: it places the unit through PRecruitCtr and takes the
 * price, or shows a notice.
 */
#include "ui/battle/recruit_buy.h"

#include "battle/battle_hooks.h"
#include "battle/chars/player_ctr.h"
#include "battle/main_games_ctr.h"
#include "core/dt_ctr.h"
#include "ui/battle/audio_ctr.h"
#include "ui/battle/p_recruit_ctr.h"

namespace {

constexpr int kNoticeNotEnoughCoins = 0;
constexpr int kNoticeHeroDown = 4;

GroupPageDatas::ArmyPages::Armys* ArmyOf(ArmyType type) {
    return DTCtr::GD.ArmyPage.ArmyManager.GetArmy(static_cast<int>(type));
}

}  // namespace

namespace RecruitBuy {

// PRecruitCtr derives the spawn point from this too, so a new type needs an entry here, in its
// PoolNameOf and in its page lists.
TypeOfAllyGroup GroupOf(ArmyType type) {
    switch (type) {
        case ArmyType::Swordman:
        case ArmyType::Horseman:
        case ArmyType::Pikemen: return TypeOfAllyGroup::Group1;
        case ArmyType::Archer:
        case ArmyType::Crossbowman:
        case ArmyType::Mage: return TypeOfAllyGroup::Group2;
        case ArmyType::Ballista:
        case ArmyType::Catapult: return TypeOfAllyGroup::Group3;
        default: return TypeOfAllyGroup::none;
    }
}

bool IsOnSale(ArmyType type) {
    const auto* army = ArmyOf(type);
    if (!army || !army->GetIsUnlock()) return false;
    auto& manager = DTCtr::GD.ArmyPage.ArmyManager;
    // The type and its group must both be open: an unlocked Mage is not on sale while Archer is
    // locked, just as its page is not shown.
    switch (GroupOf(type)) {
        case TypeOfAllyGroup::Group1: return true;
        case TypeOfAllyGroup::Group2: return manager.Archer.GetIsUnlock();
        case TypeOfAllyGroup::Group3: return manager.Ballista.GetIsUnlock();
        default: return false;
    }
}

RecruitResult Check(ArmyType type) {
    if (!MainGamesCtr::_battleIsPlay || !MainGamesCtr::MapManager()._stageCurrent()) return RecruitResult::NoBattle;
    const PlayerCtr* hero = PlayerCtr::ins();
    if (!hero || !hero->_lifeManager->IsActive()) return RecruitResult::HeroDown;
    // Must precede the coin test, which uses the army pointer that IsOnSale has checked for null.
    if (!IsOnSale(type)) return RecruitResult::Locked;
    if (!ArmyOf(type)->GetIsEnougCoin()) return RecruitResult::NotEnoughCoins;
    // Means that nothing stands in the way; no unit is placed and no coin taken yet.
    return RecruitResult::Bought;
}

RecruitResult BtBuy(ArmyType type) {
    RecruitResult result = Check(type);
    switch (result) {
        case RecruitResult::Bought:
            // Paid once the unit stands on the field: a unit that could not be placed
            // costs nothing.
            if (PRecruitCtr::SetSpawnAllies(type)) DTCtr::GD.Coin.SetCoin(-ArmyOf(type)->GetCoinCostToBuy());
            else result = RecruitResult::NotPlaced;
            break;
        case RecruitResult::HeroDown:
            if (BattleHooks::showQuickNotice) BattleHooks::showQuickNotice(kNoticeHeroDown);
            break;
        case RecruitResult::NotEnoughCoins:
            if (BattleHooks::showQuickNotice) BattleHooks::showQuickNotice(kNoticeNotEnoughCoins);
            break;
        // NoBattle and Locked show no notice.
        default: break;
    }
    // Plays for every result, refusals included.
    AudioCtr::PlaySoundButton(SOUND_BUTTON_TYPE::Buy);
    return result;
}

}  // namespace RecruitBuy
