#pragma once
// The player data: tutorial progress, system flags, the three currencies and the
// progress of each main-screen page. Changed in place by the rest of the game.

#include <cstdint>

#include "data/army_progress.h"
#include "data/battle_progress.h"
#include "data/knight_progress.h"
#include "data/store_progress.h"

namespace ClientDatas {

class TutorialManagers {
public:
    /// True while a tutorial has not been completed yet.
    class ActionForFirstGames {
    public:
        bool TutFirstGame = true;      ///< the guided first battle
        bool TutUpgradeKnight = true;  ///< the first hero upgrade
        bool TutArmyUnlock = true;     ///< the first army unlock
        bool TutStoreUnlock = true;    ///< the first free-gem claim
    };

    ActionForFirstGames ActFirstGame;

    void Ini() { CheckRunTuts(); }
    /// Asks popup tutorials 1, 2 and 3, in order, to start if they apply.
    void CheckRunTuts();
};

class SystemManagers {
public:
    bool IsFirstStart = false;         ///< the change-log popup was closed once
    int64_t TimeQuitTick = 0;          ///< game-clock ticks of the last save on leaving
    bool IsUnlock_GDPR = false;        ///< the consent step has run
    bool IsUnlock_AndroidNoti = false;
    bool IsUnlock_IosNoti = false;
    bool IsReview = false;             ///< the player agreed to review; no more prompts
    int CountTheNumbersToPlay = 0;

    void Ini() {
        if (!IsFirstStart) IsFirstStart = true;
    }
};

/// Balances never go below 0; shown and compared rounded, ties to even.
class GoldManagers {
public:
    double GoldValue = 0.0;  ///< the balance
    double TotalGold = 0.0;  ///< all gold ever gained

    /// Adds (positive) or spends (negative) gold; refreshes the gold displays.
    void SetGold(float gold);
    double GetValueGold() const;
    void SetGoldTemp(int gold) { _goldTemp += gold; }
    void SetResetGoldTemp() { _goldTemp = 0; }
    int GetGoldTemp() const { return _goldTemp; }

private:
    int _goldTemp = 0;  ///< gold dropped in the current battle
};

class CoinManagers {
public:
    double TotalCoin = 0.0;  ///< all battle coins ever gained

    void SetCoin(float coin);
    double GetValueCoin() const;
    /// The configured start amount, at the start of each battle.
    void ResetCoin();
    double coin() const { return _coin; }

private:
    double _coin = 0.0;  ///< the balance (never saved)
};

class GemManagers {
public:
    double GemValue = 0.0;
    double TotalGem = 0.0;

    void SetGem(float gem);
    double GetValueGem() const;
    void SetGemTemp(int gem) { _gemTemp += gem; }
    void SetResetGemTemp() { _gemTemp = 0; }
    int GetGemTemp() const { return _gemTemp; }

private:
    int _gemTemp = 0;  ///< gems dropped in the current battle
};

class GameDatas {
public:
    TutorialManagers Tutorial;
    SystemManagers System;
    GoldManagers Gold;
    CoinManagers Coin;
    GemManagers Gem;
    GroupPageDatas::StorePages StorePage;
    GroupPageDatas::ArmyPages ArmyPage;
    GroupPageDatas::BattlePages BattlePage;
    GroupPageDatas::KnightPages KnightPage;
    GroupPageDatas::DungeonPages DungeonPage;

    /// Links the page progress to the configuration and sets derived values (once the
    /// configuration and the player data are final, and again after either is replaced).
    void Ini();
};

}  // namespace ClientDatas
