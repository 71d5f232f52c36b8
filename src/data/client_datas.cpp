/*
 * Changes the three currency balances and tells the display hooks to redraw after each change.
 * Gains and spending share one path: a signed amount goes through Credit, only a positive one also
 * raises the running total, and the hooks run last so that they see the new balance. Ini just
 * passes the call on to the five pages.
 */
#include "data/client_datas.h"

#include <cmath>

#include "data/data_hooks.h"
#include "data/data_roots.h"
#include "data/game_configs.h"

namespace ClientDatas {

namespace {
constexpr int kPopupTutorials[] = {1, 2, 3};

/// The balance after adding `amount`; never below 0.
double Credit(double balance, float amount) {
    // Spending more than is there empties the balance instead of failing: 30 with -50 sums to -20
    // and comes back as 0.
    double sum = balance + static_cast<double>(amount);
    return sum <= 0.0 ? 0.0 : sum;
}
}  // namespace

void TutorialManagers::CheckRunTuts() {
    for (int id : kPopupTutorials) DataHooks::Call(DataHooks::startPopupTutorial, id);
}

void GoldManagers::SetGold(float gold) {
    GoldValue = Credit(GoldValue, gold);
    if (gold > 0.0f) TotalGold += gold;
    DataHooks::Call(DataHooks::refreshGoldText);
    DataHooks::Call(DataHooks::refreshArmyPageBottom);
    DataHooks::Call(DataHooks::refreshKnightPage);
}

double GoldManagers::GetValueGold() const { return std::nearbyint(GoldValue); }

void GemManagers::SetGem(float gem) {
    GemValue = Credit(GemValue, gem);
    if (gem > 0.0f) TotalGem += gem;
    DataHooks::Call(DataHooks::refreshGemText);
    DataHooks::Call(DataHooks::refreshArmyPageBottom);
    DataHooks::Call(DataHooks::refreshKnightPage);
}

double GemManagers::GetValueGem() const { return std::nearbyint(GemValue); }

void CoinManagers::SetCoin(float coin) {
    _coin = Credit(_coin, coin);
    if (coin > 0.0f) TotalCoin += coin;
    DataHooks::Call(DataHooks::refreshCoinText);
    DataHooks::Call(DataHooks::refreshRecruitBuyButtons);
}

double CoinManagers::GetValueCoin() const { return std::nearbyint(_coin); }

void CoinManagers::ResetCoin() {
    const auto& battle = DataRoots::GC().BattlePage;
    // Replaces the balance instead of adding to it and leaves TotalCoin alone; without a battle
    // page or stage manager the start amount is 0.
    _coin = battle && battle->StageManager ? battle->StageManager->FreeCoinOnBattleStart : 0;
    DataHooks::Call(DataHooks::refreshCoinText);
}

void GameDatas::Ini() {
    StorePage.Ini();
    ArmyPage.Ini();
    BattlePage.Ini();
    KnightPage.Ini();
    DungeonPage.Ini();
}

}  // namespace ClientDatas
