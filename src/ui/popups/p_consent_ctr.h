#pragma once
// PConsentCtr: the consent dialog (popup_consent.json), asked once per device after the
// first loading. It says in plain words what the player agrees to: the game's own
// rewarded videos (never personalised) and a few play events sent to the game's server.
// "Yes" and "no" both answer (GdprCtr::SetAnswer); there is no other way out, so the
// background and the hidden close button do nothing: only an answer closes it.

#include "ui/popups/popup.h"

class PConsentCtr : public POPUP {
public:
    static PConsentCtr* ins() { return ins_; }

    engine::Button* _btAccept = nullptr;
    engine::Button* _btDecline = nullptr;

    static void Show(bool isShow);
    void BtAccept();
    void BtDecline();

    static void FindOwnParts(engine::GameObject& root);
    void Awake() override;
    void OnDestroy() override;
    static void ResetStatics();

protected:
    /// Backing out is no answer: the dialog stays.
    void BackAction() override {}

private:
    void Answer(bool accepted);
    static inline PConsentCtr* ins_ = nullptr;
};

PConsentCtr& AttachPConsent(engine::GameObject& root);
