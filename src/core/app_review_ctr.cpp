/*
 * A due victory only raises a static flag and makes sure the host object exists. Its per-frame
 * Update waits for an idle home screen, lowers the flag and hands over to CheckShowAppReview,
 * which records the asking time and schedules the popup.
 */
#include "core/app_review_ctr.h"

#include "core/core_hooks.h"
#include "core/dt_ctr.h"
#include "engine/log.h"
#include "engine/routine.h"
#include "util/f_script.h"

engine::GameObject* AppReviewCtr::Host() {
    // Relies on AddComponent running Awake at once, since Awake is what sets ins_ for the next
    // line.
    if (!ins_) engine::GameObject::Create("AppReview")->AddComponent<AppReviewCtr>();
    return &ins_->gameObject();
}

void AppReviewCtr::Awake() { ins_ = this; }

void AppReviewCtr::OnDestroy() {
    if (ins_ == this) ins_ = nullptr;
}

bool AppReviewCtr::IsDue(int stage) {
    if (stage < kFirstStage || DTCtr::GD.System.IsReview) return false;
    const int64_t last = DTCtr::GS.TickReviewAsked;
    // 0 means never asked. When asked at noon on day 10, the next prompt is due from noon on day
    // 17.
    return last == 0 || FScript::GetCurrentTime() - last >= kPauseTicks;
}

void AppReviewCtr::OnStagePassed(int stage) {
    if (!IsDue(stage)) return;
    _pending = true;
    Host();
}

void AppReviewCtr::Update() {
    if (!_pending) return;
    if (CoreHooks::isHomeIdle && !CoreHooks::isHomeIdle()) return;
    _pending = false;
    CheckShowAppReview();
}

void AppReviewCtr::CheckShowAppReview() {
    if (DTCtr::GD.System.IsReview) return;
    // The week counts from the prompt itself, so a prompt the player closes with "no"
    // does not come back after the next victory.
    DTCtr::GS.TickReviewAsked = FScript::GetCurrentTime();
    DTCtr::SaveSetting();
    engine::Invoke(Host(), "ShowAppReview", kShowDelaySeconds, [] {
        // Checked again because the player may have said yes during the delay.
        if (DTCtr::GD.System.IsReview) return;
        if (CoreHooks::showReviewPopup) CoreHooks::showReviewPopup();
        else engine::Log().info("review: the review popup is not part of this build");
    }, true);
}

void AppReviewCtr::ResetStatics() {
    _pending = false;
    ins_ = nullptr;
}
