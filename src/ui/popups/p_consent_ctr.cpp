/*
 * Shows the consent dialog and passes the player's answer to GdprCtr. Both buttons lead to Answer,
 * which differs only in the value it stores before closing the dialog. The static Show reaches the
 * dialog through the pointer kept from Awake to OnDestroy.
 */
#include "ui/popups/p_consent_ctr.h"

#include "core/gdpr_ctr.h"
#include "engine/log.h"
#include "engine/ui/button.h"
#include "scene/scene_file.h"
#include "ui/battle/audio_ctr.h"

namespace {

struct ConsentParts {
    engine::Button* accept = nullptr;
    engine::Button* decline = nullptr;
};

// Throws when the box or a button is missing, so Awake never connects a half-found dialog.
ConsentParts FindConsentParts(engine::GameObject& root) {
    engine::GameObject& box = scene::RequireChild(root, 1);
    ConsentParts p;
    p.accept = &scene::RequireComponent<engine::Button>(scene::Require(box, "BtAccept"), "button");
    p.decline = &scene::RequireComponent<engine::Button>(scene::Require(box, "BtDecline"), "button");
    return p;
}

}  // namespace

void PConsentCtr::FindOwnParts(engine::GameObject& root) { FindConsentParts(root); }

void PConsentCtr::Awake() {
    ins_ = this;
    const ConsentParts p = FindConsentParts(gameObject());
    _btAccept = p.accept;
    _btDecline = p.decline;
    _btAccept->onClick.Add([this] { BtAccept(); });
    _btDecline->onClick.Add([this] { BtDecline(); });
    POPUP::Awake();
}

void PConsentCtr::OnDestroy() {
    if (ins_ == this) ins_ = nullptr;
    POPUP::OnDestroy();
}

void PConsentCtr::Show(bool isShow) {
    if (!ins_) {
        engine::Log().warn("PConsentCtr.Show: the consent dialog is not in the scene");
        return;
    }
    ins_->SetShow(isShow);
}

void PConsentCtr::BtAccept() { Answer(true); }
void PConsentCtr::BtDecline() { Answer(false); }

void PConsentCtr::Answer(bool accepted) {
    // Presses during the opening or closing movement are dropped, so one opening does not record a
    // second answer while it closes.
    if (!IsFullyOpen()) return;
    GdprCtr::SetAnswer(accepted);
    // Closes with SetShow directly, because BackAction is overridden here to do nothing.
    SetShow(false);
    AudioCtr::PlaySoundButton(SOUND_BUTTON_TYPE::Normal);
}

void PConsentCtr::ResetStatics() { ins_ = nullptr; }

PConsentCtr& AttachPConsent(engine::GameObject& root) { return AttachPopup<PConsentCtr>(root); }
