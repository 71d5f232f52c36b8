/*
 * Offers the multiplied gold for a rewarded video and passes the player's choice to
 * PEndBattleCtr::SetClaim, which does the paying. BtWatchAd starts the video and its result
 * arrives in AdHandle; BtHome declines. Two static flags guard this: _isLockClick blocks presses
 * while a video or a close is under way, and _isPaid lets one opening pay once.
 */
#include "ui/battle/p_end_battle_notice_ad.h"

#include "core/ad_service.h"
#include "engine/log.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "util/f_script.h"
#include "scene/scene_file.h"
#include "ui/battle/audio_ctr.h"
#include "ui/battle/p_end_battle_ctr.h"

namespace {

struct NoticeParts {
    engine::Text* gold = nullptr;
    engine::Button* watch = nullptr;
    engine::Button* home = nullptr;
};

NoticeParts FindNoticeParts(engine::GameObject& root) {
    engine::GameObject& box = scene::RequireChild(root, 1);
    NoticeParts p;
    p.gold = &scene::RequireComponent<engine::Text>(scene::Require(box, "BoxGold/TxGold"), "text (the gold offered)");
    p.watch = &scene::RequireComponent<engine::Button>(scene::Require(box, "BtWatchAd"), "button");
    p.home = &scene::RequireComponent<engine::Button>(scene::Require(box, "BtHome"), "button");
    return p;
}

}  // namespace

void PEndBattleNoticeAd::FindOwnParts(engine::GameObject& root) { FindNoticeParts(root); }

void PEndBattleNoticeAd::Awake() {
    ins_ = this;
    const NoticeParts p = FindNoticeParts(gameObject());
    _txGold = p.gold;
    _btWatchAd = p.watch;
    _btHome = p.home;
    _btWatchAd->onClick.Add([this] { BtWatchAd(); });
    _btHome->onClick.Add([this] { BtHome(); });
    POPUP::Awake();
    AdService::SetAdHandle(kVideoType, [](bool check) { AdHandle(check); });
}

void PEndBattleNoticeAd::OnDestroy() {
    // The handler is dropped only by the screen that is current, so a late destroy does not cut
    // off a newer one.
    if (ins_ == this) {
        ins_ = nullptr;
        AdService::SetAdHandle(kVideoType, nullptr);
    }
    POPUP::OnDestroy();
}

void PEndBattleNoticeAd::Show(bool isShow, double gold) {
    if (!ins_) {
        engine::Log().warn("PEndBattleNoticeAd.Show: the end-of-battle notice is not in the scene");
        return;
    }
    // For display only: the amount paid is worked out from what PEndBattleCtr still holds.
    _goldTemp = gold;
    // Cleared on opening alone, so hiding the notice does not allow a second payment.
    if (isShow) _isPaid = false;
    ins_->SetShow(isShow);
}

void PEndBattleNoticeAd::SetUi() {
    _isLockClick = false;
    ins_->_txGold->text = FScript::FormatNumber(_goldTemp, 3);
}

void PEndBattleNoticeAd::AdHandle(bool check) {
    if (!ins_) return;
    if (!check) {
        // No reward: both buttons work again, for another try or for home.
        _isLockClick = false;
        return;
    }
    // Paid once: a result that comes after the player went home some other way (or a
    // second report of the same video) pays nothing more.
    if (_isPaid || !ins_->isOpen()) return;
    _isPaid = true;
    PEndBattleCtr::SetClaim(true);
    ins_->Close();
}

void PEndBattleNoticeAd::BtWatchAd() {
    if (!IsFullyOpen() || _isLockClick) return;
    AdService& ads = AdService::Current();
    // With no video ready the lock stays off, so home can still be pressed.
    if (!ads.IsLoadAdVideo(true)) return;
    ads.ShowRewardBasedVideo(kVideoType, true);
    _isLockClick = true;
}

void PEndBattleNoticeAd::BtHome() {
    if (!IsFullyOpen() || _isLockClick || _isPaid) return;
    // Set before the payment, so a video result that arrives later is turned away in AdHandle.
    _isPaid = true;
    PEndBattleCtr::SetClaim(false);
    Close();
    _isLockClick = true;
}

void PEndBattleNoticeAd::Close() {
    SetShow(false);
    AudioCtr::PlaySoundButton(SOUND_BUTTON_TYPE::Normal);
}

void PEndBattleNoticeAd::ResetStatics() {
    ins_ = nullptr;
    _isLockClick = false;
    _goldTemp = 0.0;
    _isPaid = false;
}

PEndBattleNoticeAd& AttachPEndBattleNotice(engine::GameObject& root) { return AttachPopup<PEndBattleNoticeAd>(root); }
