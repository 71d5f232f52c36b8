/*
 * Asks the player for a review and opens the store listing on "yes". Both buttons act only while
 * the popup is fully open and close it through BackAction; "yes" also records IsReview first.
 */
#include "ui/popups/p_review_ctr.h"

#include "core/store_listing.h"
#include "data/client_datas.h"
#include "data/data_roots.h"
#include "engine/device/open_url.h"
#include "engine/log.h"
#include "engine/ui/button.h"
#include "scene/scene_file.h"

// Makes the same lookups as Awake but keeps nothing; its use is the exception when a button is
// missing.
void PReviewCtr::FindOwnParts(engine::GameObject& root) {
    engine::GameObject& box = scene::RequireChild(root, 1);
    scene::RequireComponent<engine::Button>(scene::Require(box, "BtNo"), "button");
    scene::RequireComponent<engine::Button>(scene::Require(box, "BtYes"), "button");
}

void PReviewCtr::Awake() {
    ins_ = this;
    engine::GameObject& box = scene::RequireChild(gameObject(), 1);
    _btNo = &scene::RequireComponent<engine::Button>(scene::Require(box, "BtNo"), "button");
    _btYes = &scene::RequireComponent<engine::Button>(scene::Require(box, "BtYes"), "button");
    _btNo->onClick.Add([this] { BtNo(); });
    _btYes->onClick.Add([this] { BtYes(); });
    POPUP::Awake();
}

void PReviewCtr::OnDestroy() {
    if (ins_ == this) ins_ = nullptr;
    POPUP::OnDestroy();
}

void PReviewCtr::Show(bool isShow) {
    if (!ins_) {
        engine::Log().warn("PReviewCtr.Show: the review popup is not in the scene");
        return;
    }
    ins_->SetShow(isShow);
}

void PReviewCtr::BtNo() {
    if (!IsFullyOpen()) return;
    // Closes without touching IsReview, so declining is not recorded here.
    BackAction();
}

void PReviewCtr::BtYes() {
    if (!IsFullyOpen()) return;
    // Set as soon as "yes" is pressed, before the listing opens. It records the player's consent
    // to go there, not that a review was written.
    DataRoots::GD().System.IsReview = true;
    engine::OpenUrl::Open(StoreListing::Address());
    BackAction();
}

PReviewCtr& AttachPReview(engine::GameObject& root) { return AttachPopup<PReviewCtr>(root); }
