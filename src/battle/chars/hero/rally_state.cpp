/*
 * Flips one static switch and passes each change on to the view and then to the army.
 */
#include "battle/chars/hero/rally_state.h"

#include "battle/chars/player_ctr.h"
#include "battle/main_games_ctr.h"
#include "data/data_hooks.h"

namespace {
constexpr int kTutActRally = 6;  ///< the in-battle tutorial's rally step
}

bool RallyState::BtRally() {
    PlayerCtr* hero = PlayerCtr::ins();
    if (!hero || !hero->_lifeManager->IsActive()) return false;
    // Flipped before the units are told, so whatever reads IsRarry during that call gets the new
    // value.
    _isRarry = !_isRarry;
    if (onChanged) onChanged();
    MainGamesCtr::_charManager().SetAllAlliesToRally();
    DataHooks::Call(DataHooks::showHandAct, kTutActRally, 0);
    return true;
}

void RallyState::SetOffRally() {
    _isRarry = false;
    if (onChanged) onChanged();
    MainGamesCtr::_charManager().SetAllAlliesToRally();
}

void RallyState::ResetStatics() {
    _isRarry = false;
    onChanged = nullptr;
}
