/*
 * Shows floating numbers from a fixed ring of reusable objects. Awake fills the ring with empty
 * slots, and Show takes the front slot, creates its object if needed, starts the number and puts
 * the slot at the back.
 */
#include "ui/feedback/fx_text_ctr.h"

#include "engine/log.h"
#include "ui/feedback/ob_fx_text_ctr.h"
#include "ui/feedback/text_fx.h"

void FxTextCtr::Awake() {
    ins_ = this;
    clText_ = FloatingNumberColours();
    // A count of zero or less gives an empty ring, which Show treats as not ready.
    _listText.assign(static_cast<size_t>(_count > 0 ? _count : 0), nullptr);
    _obTemp = nullptr;
}

void FxTextCtr::OnDestroy() {
    if (ins_ != this) return;
    // The numbers were made under this object and go with it.
    ResetStatics();
}

void FxTextCtr::Show(engine::Vec2 pos, double vl, FxTextType textType, OrderLayerType orderType, int fontSize) {
    if (!ins_ || _listText.empty()) {
        engine::LogOnce("fxtext:not-ready", "a floating number was asked for without its ring; none shows");
        return;
    }
    engine::GameObject* slot = _listText.front();
    _listText.pop_front();
    if (!slot) {
        if (ins_->_template) slot = ins_->_template(&ins_->gameObject());
        else engine::LogOnce("fxtext:no-template", "the floating numbers have no template; none shows");
    }
    _obTemp = slot;
    if (slot) {
        if (auto* number = slot->GetComponent<ObFxTextCtr>()) number->Show(vl, pos, textType, orderType, fontSize);
        else engine::LogOnce("fxtext:no-number", "a floating number's template has no ObFxTextCtr; none shows");
    }
    // Returned even when null, so the ring keeps its size and an unmade slot is tried again on its
    // next turn. With ten slots, the eleventh call reuses the first.
    _listText.push_back(slot);
}

void FxTextCtr::ResetStatics() {
    ins_ = nullptr;
    clText_.clear();
    _listText.clear();
    _obTemp = nullptr;
}
