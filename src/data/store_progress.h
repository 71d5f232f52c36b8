#pragma once
// The store progress: the three offer packs and the free-gem countdown.

#include "core/timerun_info.h"
#include "core/timetask_info.h"
#include "data/page_origin.h"

namespace GroupPageDatas {

class StorePages : public PageOrigin {
public:
    class Packs {
    public:
        bool IsUnlock = false;  ///< saved: the player has taken the offer

        /// Gold drop factor while the pack is owned (written, never read back).
        float GoldIncome() const { return goldIncome_; }
        /// Gems the offer grants (written, never read back).
        int GemReward() const { return gemReward_; }
        /// Takes the offer once: unlocks and credits the pack's gems.
        void SetUnlock();
        /// `GoldIncome` while owned, else 1.
        float GetValueGoldIncome() const { return IsUnlock ? goldIncome_ : 1.0f; }

    private:
        friend class StorePages;
        float goldIncome_ = 0.0f;
        int gemReward_ = 0;
    };

    class FreeGems {
    public:
        static constexpr int kFreeGemMinutes = 10;
        static constexpr int kFreeGemAmount = 5;

        FreeGems() = default;
        /// A copy has its own per-second task (bound to itself) and the saved countdown.
        FreeGems(const FreeGems& o) : TimeToFreeGem(o.TimeToFreeGem) {}
        FreeGems& operator=(const FreeGems& o) {
            TimeToFreeGem = o.TimeToFreeGem;
            return *this;
        }

        TIMERUN_INFO TimeToFreeGem;  ///< saved: the countdown to the next free gems

        /// The countdown is ten minutes long (at every game start).
        void FreeGemSetupTime();
        /// Puts the per-second refresh on the game clock while the countdown runs.
        void FreeGemSetUpdate();
        /// The per-second refresh; answers whether the countdown still runs.
        bool FreeGemSetUi();
        TIMETASK_INFO& task() { return task_; }

    private:
        TIMETASK_INFO task_{[this] { return FreeGemSetUi(); }};
    };

    static constexpr int kLvKnightToUnlock = 3;
    int _lvKnightToUnlock() const { return kLvKnightToUnlock; }
    Packs StarterPack, UnstoppablePack, ExpertPack;  ///< saved
    FreeGems FreeGem;                                ///< saved

    /// Sets the income and gem values of the three packs.
    void Ini() override;
    /// The browsed hero has reached level 2.
    bool UnlockConditions() const override;
    /// The red dot shows while the free gems are ready.
    void CheckShowRedNoti(bool isBtClick) override;
    /// Credits gems the way enemy drops do: icons fly from the camera to the gem box and
    /// the gems are added as they arrive.
    static void SetBuyGem(int gem);
};

class DungeonPages : public PageOrigin {
public:
    void CheckShowRedNoti(bool isBtClick) override;
};

}  // namespace GroupPageDatas
