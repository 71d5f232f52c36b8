#pragma once
// PReviewCtr: asks the player to rate the game (popup_review.json). Yes remembers the
// answer, so the player is never asked again, and opens the game's page in the store
// (the address is a setting, see core/store_listing.h; only https addresses open); No
// closes it. Whoever decides when to ask calls PReviewCtr::Show(true).
//
// The box, by child order: 0 the close button, then by name "BtNo" and "BtYes".

#include "ui/popups/popup.h"

class PReviewCtr : public POPUP {
public:
    static PReviewCtr* ins() { return ins_; }

    engine::Button* _btNo = nullptr;
    engine::Button* _btYes = nullptr;

    /// Opens or closes the popup (a log line when it is not in the scene).
    static void Show(bool isShow);
    /// Rewarded advertisements: this popup asks for none.
    static void AdHandle(bool check) { (void)check; }

    void BtNo();
    void BtYes();

    static void FindOwnParts(engine::GameObject& root);
    void Awake() override;
    void OnDestroy() override;
    static void ResetStatics() { ins_ = nullptr; }

private:
    static inline PReviewCtr* ins_ = nullptr;
};

/// Attaches PReviewCtr to a loaded popup_review.json tree.
PReviewCtr& AttachPReview(engine::GameObject& root);
