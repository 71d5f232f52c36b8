/*
 * Settles whether analytics may be sent, from a stored answer, a preset one or the dialog.
 * SetUnlock either applies an answer at once or marks the dialog as pending; Poll then opens it
 * when the game is running and the home screen is idle. Both the preset and the dialog's answer
 * end in SetAnswer, which stores it and goes on to the notification permission.
 */
#include "core/gdpr_ctr.h"

#include "core/analytics_ctr.h"
#include "core/core_hooks.h"
#include "core/dt_ctr.h"
#include "core/m_ctr.h"
#include "engine/log.h"
#include "util/f_script.h"

bool GdprCtr::IsAnswered() {
    const GS_CONSENT& c = DTCtr::GS.Consent;
    // Any other text, or an answer to an older dialog version, counts as unanswered.
    return (c.Answer == kAccepted || c.Answer == kDeclined) && c.Version >= kConsentVersion;
}

bool GdprCtr::IsAccepted() { return IsAnswered() && DTCtr::GS.Consent.Answer == kAccepted; }

void GdprCtr::SetUnlock() {
    if (IsAnswered()) {
        AnalyticsCtr::SetSendingAllowed(IsAccepted());
        return;
    }
    // Sending stays off for as long as the question is open.
    AnalyticsCtr::SetSendingAllowed(false);
    if (presetAnswer == kAccepted || presetAnswer == kDeclined) {
        SetAnswer(presetAnswer == kAccepted);
        return;
    }
    _pending = true;
    Poll();
}

void GdprCtr::Poll() {
    // After the game has started: the first battle of a new player may be starting.
    if (!_pending || !MCtr::isPlayGame) return;
    // Without the hook the home screen counts as idle.
    if (CoreHooks::isHomeIdle && !CoreHooks::isHomeIdle()) return;
    // Cleared before the dialog opens, since Poll runs every frame and would otherwise open it
    // again. It is also cleared when there is no dialog to show, so the log line appears once.
    _pending = false;
    if (!CoreHooks::showConsentDialog) {
        engine::Log().info("consent: no dialog in this build; asked at a later start");
        return;
    }
    _isAsking = true;
    engine::Log().info("consent: asking");
    CoreHooks::showConsentDialog();
}

void GdprCtr::SetAnswer(bool accepted) {
    _isAsking = false;
    GS_CONSENT& c = DTCtr::GS.Consent;
    c.Answer = accepted ? kAccepted : kDeclined;
    c.Version = kConsentVersion;
    c.Tick = FScript::GetCurrentTime();
    DTCtr::SaveSetting();
    AnalyticsCtr::SetSendingAllowed(accepted);
    engine::Log().info("consent: {}", c.Answer);
    NotiManager_Android::GetPermission();
}

void GdprCtr::ResetStatics() {
    _isAsking = false;
    _pending = false;
    presetAnswer.clear();
}

void NotiManager_Android::GetPermission() {
    if (DTCtr::GS.IsNotiAsked) return;
    engine::Log().info("notifications: permission {} requested (the desktop has no system prompt)", kPermission);
    // Must be set before Initialize, because Initialize and CanceAllNoti return at once while it
    // is false and the channel would not be registered.
    DTCtr::GS.IsNotiAsked = true;
    Initialize();
    DTCtr::SaveSetting();
}

void NotiManager_Android::Initialize() {
    if (!DTCtr::GS.IsNotiAsked) return;
    CanceAllNoti();
    engine::Log().info("notifications: channel {} \"{}\" ({}, importance {}) registered", _id, kChannelName,
                       kChannelDescription, kChannelImportance);
}

void NotiManager_Android::CanceAllNoti() {
    if (!DTCtr::GS.IsNotiAsked) return;
    engine::Log().info("notifications: every shown and scheduled notification cancelled");
}

void NotiManager_Android::ResetStatics() { _checkGoTab = true; }
