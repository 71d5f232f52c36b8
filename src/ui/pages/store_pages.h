#pragma once
// The store page: free gems every ten minutes (each claim paid by a rewarded video, or
// without one while the store's tutorial runs or for a player shown no advertisements),
// the Starter, Unstoppable and Expert packs, each taken once, and two gem packs taken as
// often as the player likes. The page binds and labels the offers and runs the free-gem
// claim; what an offer grants belongs to the store data, and every pack goes through
// the purchase service.
//
// The page's tree (assets/scene/page_store.json), by name: the offer rows "FreeGem",
// "StarterPack", "UnstoppablePack", "ExpertPack", "GemPack1", "GemPack2" under
// "BoxOffers"; each row holds its button ("BtBuyStarter", "BtBuyUnstoppable",
// "BtBuyExpert", "BtBuyGem1", "BtBuyGem2", the free gems' "BtFreeGems")
// with its label "TxPrice", and its texts. The free-gem button also holds "TxFree" (the
// ready face; its child 0 the video icon) and "TxTime" (the countdown). "BoxUnlock" is
// the lock cover with its message "TxDesUnlock".

#include <memory>
#include <string>

#include "core/purchase_service.h"
#include "engine/routine.h"
#include "ui/pages/page_origin_ui.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace GroupPageUis {

class StorePages : public PageOrigin {
public:
    /// The common part of an offer: its button and its label.
    class UiPackOrigin {
    public:
        /// `row` is the offer's row; `button` the name of its button in it.
        UiPackOrigin(engine::GameObject& row, const char* button);
        virtual ~UiPackOrigin() = default;
        UiPackOrigin(const UiPackOrigin&) = delete;
        UiPackOrigin& operator=(const UiPackOrigin&) = delete;

        /// Binds the button's click to BtClick.
        virtual void Ini();
        /// The base plays the click.
        virtual void BtClick();
        void SetPrice(const std::string& price);

        engine::Button* _bt = nullptr;
        engine::Text* _txPrice = nullptr;
    };

    /// An offer through the purchase service: a pack taken once, or a gem pack.
    class UiOfferPack : public UiPackOrigin {
    public:
        /// `button`: the name of the offer's button in its row.
        UiOfferPack(engine::GameObject& row, const char* button, StoreOffer offer);
        void Ini() override;
        /// Takes the offer (a pack already owned: nothing, not even a sound).
        void BtClick() override;
        /// "Owned" once a pack is taken; otherwise the store's price, or "Get". Also the
        /// line of the gems the offer grants.
        virtual void SetUiPrice();

        engine::Text* _txGems = nullptr;  ///< the gems it grants (a row may have none)
        StoreOffer _offer;
    };

    /// A pack that multiplies the gold enemies drop.
    class UiGoldPack : public UiOfferPack {
    public:
        UiGoldPack(engine::GameObject& row, const char* button, StoreOffer offer, int goldFactor);
        void SetUiPrice() override;

        engine::Text* _txGoldIncome = nullptr;
        int _goldFactor = 1;
    };

    class UiStarterPacks : public UiGoldPack {
    public:
        explicit UiStarterPacks(engine::GameObject& row) : UiGoldPack(row, "BtBuyStarter", StoreOffer::StarterPack, 2) {}
    };
    class UiExpertPacks : public UiGoldPack {
    public:
        explicit UiExpertPacks(engine::GameObject& row) : UiGoldPack(row, "BtBuyExpert", StoreOffer::ExpertPack, 3) {}
    };
    class UiUnstoppablePacks : public UiOfferPack {
    public:
        explicit UiUnstoppablePacks(engine::GameObject& row) : UiOfferPack(row, "BtBuyUnstoppable", StoreOffer::UnstoppablePack) {}
    };
    class UiGem1Packs : public UiOfferPack {
    public:
        explicit UiGem1Packs(engine::GameObject& row) : UiOfferPack(row, "BtBuyGem1", StoreOffer::GemPack1) {}
    };
    class UiGem2Packs : public UiOfferPack {
    public:
        explicit UiGem2Packs(engine::GameObject& row) : UiOfferPack(row, "BtBuyGem2", StoreOffer::GemPack2) {}
    };

    /// Free gems: three faces (the countdown; ready with the video icon; ready without
    /// it) and one claim at a time.
    class UiFreeGems : public UiPackOrigin {
    public:
        static constexpr float kDelayAfterVideo = 0.5f;  ///< seconds from the reward to the gems
        static constexpr int kRewardType = 2;             ///< the advertising service's free-gem reward

        explicit UiFreeGems(engine::GameObject& row);
        void Ini() override;
        void BtClick() override;
        /// The face: the countdown while the wait runs, the ready face otherwise.
        void SetUiFreeGemPack();
        /// The time left as "mm:ss" and "s", never below 00:00.
        void SetUiTimeFreeGemPack();
        /// The video's result: true pays the gems half a second later, once.
        void AdHandle(bool check);
        /// The gems of a claim under way are paid now (before a save).
        void SettleClaim();
        /// A video asked for is no longer awaited (the page is shown again).
        void ForgetRequest() { _requestPending = false; }
        /// A claim is under way: the reward arrived and the gems are not paid yet.
        bool IsClaimPending() const { return _claimPending; }

        /// The countdown's text: "mm:ss" of the time left, "00:00" once it has run out.
        static std::string FormatTimeLeft(long long ticksLeft);

        engine::GameObject* _obTxFree = nullptr;
        engine::Text* _txTime = nullptr;

    private:
        /// Pays the gems after `time` seconds of real time (the routine of the claim).
        void DelayClaim(float time);
        void FinishClaim();

        bool _claimPending = false;
        bool _requestPending = false;  ///< a video was asked for and has not answered
    };

    /// `box` is the page's root, with "BoxOffers" and "BoxUnlock".
    explicit StorePages(engine::GameObject& box);
    ~StorePages() override;

    void Ini() override;
    /// The labels of the three packs.
    void SetUi() override;

    engine::Text* _txDesUnlock = nullptr;
    UiStarterPacks& _uiStarterPack() { return *starter_; }
    UiUnstoppablePacks& _uiUnstoppablePack() { return *unstoppable_; }
    UiExpertPacks& _uiExpertPack() { return *expert_; }
    UiFreeGems& _uiFreeGem() { return *freeGem_; }
    UiGem1Packs& _uiGem1Pack() { return *gem1_; }
    UiGem2Packs& _uiGem2Pack() { return *gem2_; }

protected:
    void CheckUnlock() override;

private:
    std::unique_ptr<UiStarterPacks> starter_;
    std::unique_ptr<UiUnstoppablePacks> unstoppable_;
    std::unique_ptr<UiExpertPacks> expert_;
    std::unique_ptr<UiFreeGems> freeGem_;
    std::unique_ptr<UiGem1Packs> gem1_;
    std::unique_ptr<UiGem2Packs> gem2_;
};

}  // namespace GroupPageUis
