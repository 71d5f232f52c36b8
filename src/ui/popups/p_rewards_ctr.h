#pragma once
// PRewardsCtr: the popup that pays a wave gift of gold or gems (popup_rewards.json),
// once, or doubled for a rewarded video. The battle page's reward points open it
// through the stage data, which has already marked the gift claimed; so the popup never
// lets a gift go: backing out pays it once, and a gift it cannot take (it is still
// opening or closing for another one) is left to the data, which credits it directly.
//
// The box, by child order: 0 the close button, then by name "TxGold" and "TxGem" (the
// amount, with its currency icon), "BtX2" (claim doubled; its child 2 the video icon)
// and "BtX1" (claim once).

#include "data/wave_records.h"
#include "ui/popups/popup.h"

namespace engine {
class Text;
}

class PRewardsCtr : public POPUP {
public:
    static constexpr int kVideoType = 1;  ///< the advertising service's doubling reward

    static PRewardsCtr* ins() { return ins_; }

    engine::Text* _txGold = nullptr;
    engine::Text* _txGem = nullptr;
    engine::Button* _btX2 = nullptr;
    engine::Button* _btX1 = nullptr;

    static inline bool _isLockClick = false;  ///< a claim is under way
    static inline Gift _gift{};               ///< the gift on offer

    /// Opens (or closes) the popup with `gift`. Answers whether the popup took the gift:
    /// false while it is busy with another (opening, open or closing), or not in the scene.
    static bool Show(bool isShow, const Gift& gift);
    /// The doubling video's result: true pays the gift doubled, false unlocks the buttons.
    static void AdHandle(bool check);
    /// A gift on offer and not paid yet is paid once now (the app leaves or quits).
    static void SettleClaim();
    /// The popup has a gift on offer that it has not paid yet.
    static bool HasUnpaidGift() { return ins_ && ins_->isOpen() && !_isPaid; }

    void BtX1();
    void BtX2();

    static void FindOwnParts(engine::GameObject& root);
    void Awake() override;
    void OnDestroy() override;
    static void ResetStatics();

protected:
    void CallBackWhenShow() override { SetUi(); }
    /// Backing out pays the gift once, as the claim button does.
    void BackAction() override;

private:
    static void SetUi();
    /// Pays the gift (doubled when `isX2`) as pieces that fly to the top bar, then closes.
    void SetClaim(bool isX2);

    static inline PRewardsCtr* ins_ = nullptr;
    static inline bool _isPaid = false;  ///< the gift on offer was paid
};

/// Attaches PRewardsCtr to a loaded popup_rewards.json tree (throws
/// scene::SceneFileError naming the file and the element when a part is missing).
PRewardsCtr& AttachPRewards(engine::GameObject& root);
