/*
 * Asks a two-button question and leaves the answer in static fields. Show stores the question
 * number and opens the dialog; the opening runs SetUi, which clears the last choice, sets the text
 * and labels the buttons. A button press then records the answer according to the current layout
 * and closes through BtBack. Because the fields are shared, each opening overwrites what the one
 * before it left.
 */
#include "ui/popups/p_confirm_ctr.h"

#include "engine/log.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "scene/scene_file.h"

namespace {

constexpr const char* kTextQuestion0 = "tx81";
constexpr const char* kTextNo = "tx11";
constexpr const char* kTextYes = "tx12";

struct ConfirmParts {
    engine::Text* content = nullptr;
    engine::Button* left = nullptr;
    engine::Button* right = nullptr;
};

// Checks the image and the label as well as the button, because Awake, SetUiBt and LabelOf later
// use them without a null check.
engine::Button& AnswerButton(engine::GameObject& box, const char* name) {
    engine::GameObject& o = scene::Require(box, name);
    auto& button = scene::RequireComponent<engine::Button>(o, "button (an answer of the dialog)");
    scene::RequireComponent<engine::Image>(o, "image (the answer button's look)");
    scene::RequireComponent<engine::Text>(scene::RequireChild(o, 0), "text (the answer button's label, child 0)");
    return button;
}

ConfirmParts FindConfirmParts(engine::GameObject& root) {
    engine::GameObject& box = scene::RequireChild(root, 1);
    ConfirmParts p;
    p.content = &scene::RequireComponent<engine::Text>(scene::Require(box, "TxContent"), "text (the question)");
    p.left = &AnswerButton(box, "BtLeft");
    p.right = &AnswerButton(box, "BtRight");
    return p;
}

}  // namespace

// Runs the search only for its exceptions; the parts found are dropped, and Awake searches again.
void PConfirmCtr::FindOwnParts(engine::GameObject& root) { FindConfirmParts(root); }

void PConfirmCtr::Awake() {
    ins_ = this;
    const ConfirmParts p = FindConfirmParts(gameObject());
    _txContent = p.content;
    _btLeft = p.left;
    _btRight = p.right;
    // Keeps a copy of each button's look from the scene, which SetUiBt puts back on every opening.
    for (size_t i = 0; i < 2; ++i) {
        const auto* img = (i == 0 ? _btLeft : _btRight)->gameObject().GetComponent<engine::Image>();
        _sprBtn[i] = ButtonLook{img->sprite, img->color};
    }
    _btLeft->onClick.Add([this] { BtLeft(); });
    _btRight->onClick.Add([this] { BtRight(); });
    POPUP::Awake();
}

void PConfirmCtr::OnDestroy() {
    if (ins_ == this) ins_ = nullptr;
    POPUP::OnDestroy();
}

void PConfirmCtr::Show(bool isShow, int sw) {
    if (!ins_) {
        engine::Log().warn("PConfirmCtr.Show: the confirmation dialog is not in the scene");
        return;
    }
    // Must be set before SetShow, since SetUi reads it while the dialog opens.
    _swConfirm = sw;
    ins_->SetShow(isShow);
}

void PConfirmCtr::BtLeft() {
    // A press while the dialog is still moving is ignored, so it cannot change an answer already
    // given.
    if (!IsFullyOpen()) return;
    _isChoice = true;
    // With layout 1 "yes" is on the left and this gives true; with layout 0 it gives false.
    // BtRight mirrors it, so the two buttons never give the same answer for one layout.
    _yesOrNo = _typeUiBtn != 0;
    BtBack();
}

void PConfirmCtr::BtRight() {
    if (!IsFullyOpen()) return;
    _isChoice = true;
    _yesOrNo = _typeUiBtn == 0;
    BtBack();
}

void PConfirmCtr::SetUi() {
    // Only the choice flag is cleared. After a dismissal _yesOrNo still holds the previous answer,
    // so callers must check _isChoice first.
    _isChoice = false;
    if (_swConfirm == 0) {
        scene::SetTextId(ins_->_txContent->gameObject(), kTextQuestion0);
        _typeUiBtn = 1;
    }
    SetUiBt();
}

void PConfirmCtr::SetUiBt() {
    PConfirmCtr& self = *ins_;
    for (size_t i = 0; i < 2; ++i) {
        auto* img = (i == 0 ? self._btLeft : self._btRight)->gameObject().GetComponent<engine::Image>();
        img->sprite = self._sprBtn[i].sprite;
        img->color = self._sprBtn[i].color;
    }
    // The texts are ids: they follow the chosen language while the dialog is up.
    if (_typeUiBtn == 1) {
        scene::SetTextId(LabelOf(*self._btLeft), kTextYes);
        scene::SetTextId(LabelOf(*self._btRight), kTextNo);
    } else if (_typeUiBtn == 0) {
        scene::SetTextId(LabelOf(*self._btLeft), kTextNo);
        scene::SetTextId(LabelOf(*self._btRight), kTextYes);
    }
}

engine::GameObject& PConfirmCtr::LabelOf(engine::Button& button) { return *button.gameObject().GetChild(0); }

// These fields are static and outlive the dialog object, so they need their own reset to the
// starting values.
void PConfirmCtr::ResetStatics() {
    ins_ = nullptr;
    _swConfirm = -1;
    _typeUiBtn = -1;
    _yesOrNo = false;
    _isChoice = false;
}

PConfirmCtr& AttachPConfirm(engine::GameObject& root) { return AttachPopup<PConfirmCtr>(root); }
