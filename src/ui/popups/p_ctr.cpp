/*
 * Keeps a pointer to the popup from Awake to OnDestroy so the static Show can reach it, leaving
 * the rest to POPUP.
 */
#include "ui/popups/p_ctr.h"

#include "engine/log.h"

void PCtr::Awake() {
    ins_ = this;
    POPUP::Awake();
}

void PCtr::OnDestroy() {
    if (ins_ == this) ins_ = nullptr;
    POPUP::OnDestroy();
}

void PCtr::Show(bool isShow) {
    if (!ins_) {
        engine::Log().warn("PCtr.Show: the popup is not in the scene");
        return;
    }
    ins_->SetShow(isShow);
}

PCtr& AttachPCtr(engine::GameObject& root) { return AttachPopup<PCtr>(root); }
