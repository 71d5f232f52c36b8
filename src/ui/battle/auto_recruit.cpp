/*
 * Spends the coins on recruits each frame while a battle is playing.
 */
#include "ui/battle/auto_recruit.h"

#include "battle/main_games_ctr.h"

void AutoRecruit::Update() {
    if (MainGamesCtr::_battleIsPlay) order_.BuyWhatCoinsAllow();
}
