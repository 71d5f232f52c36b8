/*
 * Offers one gift at a time and pays it through a single gate. Show stores the gift and opens the
 * popup, SetUi fills the box while it opens, and every way out (the claim button, the video's
 * result, backing out, an early settlement) ends in SetClaim. The gift and its paid flag are
 * static, so the static entry points can test them, and _isPaid keeps two of those routes from
 * paying the same gift twice.
 */
#include "ui/popups/p_rewards_ctr.h"

#include "core/ad_service.h"
#include "data/data_hooks.h"
#include "engine/camera/camera.h"
#include "engine/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_tree.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "util/f_script.h"
#include "game/g_ctr.h"
#include "scene/scene_file.h"
#include "ui/battle/audio_ctr.h"
#include "ui/battle/ui_ctr.h"
#include "ui/popups/ad_reward.h"

namespace rewards_popup {

struct RewardParts {
    engine::Text* gold = nullptr;
    engine::Text* gem = nullptr;
    engine::Button* x2 = nullptr;
    engine::Button* x1 = nullptr;
};

// Looks the parts up by name inside the box, child 1 of the root. FindOwnParts calls it just for
// the check and drops the result, while Awake keeps the pointers.
RewardParts FindRewardParts(engine::GameObject& root) {
    engine::GameObject& box = scene::RequireChild(root, 1);
    RewardParts p;
    p.gold = &scene::RequireComponent<engine::Text>(scene::Require(box, "TxGold"), "text (the gold of the gift)");
    p.gem = &scene::RequireComponent<engine::Text>(scene::Require(box, "TxGem"), "text (the gems of the gift)");
    engine::GameObject& x2 = scene::Require(box, "BtX2");
    p.x2 = &scene::RequireComponent<engine::Button>(x2, "button");
    // The icon is not stored, but SetUi fetches child 2 of this button on each opening, so its
    // absence has to show up here, at load.
    scene::RequireChild(x2, 2);  // the video icon
    p.x1 = &scene::RequireComponent<engine::Button>(scene::Require(box, "BtX1"), "button");
    return p;
}

constexpr int kAmountDigits = 3;

/// Where the pieces set out: the world point under the amount shown, else the view's middle.
engine::Vec2 GiftPaymentStart(engine::GameObject& amount) {
    // An inactive amount is not used as a start. Any step that yields nothing falls through to the
    // main camera's position, and with no camera the pieces start at the origin.
    if (amount.activeInHierarchy())
        if (engine::Canvas* root = engine::UiTree::RootCanvas(amount))
            if (auto centre = engine::UiTree::ElementCenter(amount))
                if (auto world = engine::UiTree::CanvasToWorld(*root, *centre)) return world->xy();
    if (engine::Camera* cam = engine::Camera::main()) return cam->transform().position().xy();
    return {};
}

}  // namespace rewards_popup

using namespace rewards_popup;

void PRewardsCtr::FindOwnParts(engine::GameObject& root) { FindRewardParts(root); }

void PRewardsCtr::Awake() {
    ins_ = this;
    const RewardParts p = FindRewardParts(gameObject());
    _txGold = p.gold;
    _txGem = p.gem;
    _btX2 = p.x2;
    _btX1 = p.x1;
    _btX1->onClick.Add([this] { BtX1(); });
    _btX2->onClick.Add([this] { BtX2(); });
    POPUP::Awake();
    // Both hooks are set after POPUP::Awake, which throws when a common part is missing, so they
    // are not pointed at a popup that failed to set itself up.
    AdService::SetAdHandle(kVideoType, [](bool check) { AdHandle(check); });
    DataHooks::showRewards = [](const Gift& gift) { return Show(true, gift); };
}

void PRewardsCtr::OnDestroy() {
    // Only the current instance takes the hooks down. If a newer popup has already replaced ins_,
    // its registrations must survive the old one's destruction.
    if (ins_ == this) {
        ins_ = nullptr;
        AdService::SetAdHandle(kVideoType, nullptr);
        DataHooks::showRewards = nullptr;
    }
    POPUP::OnDestroy();
}

bool PRewardsCtr::Show(bool isShow, const Gift& gift) {
    if (!ins_) {
        engine::Log().warn("PRewardsCtr.Show: the rewards popup is not in the scene");
        return false;
    }
    if (!isShow) {
        ins_->SetShow(false);
        return false;
    }
    // Busy with another gift: this one is not taken (and the one on offer is kept).
    if (ins_->act()) return false;
    // The gift and the paid flag are set before SetShow, because SetShow runs SetUi at once
    // through CallBackWhenShow and SetUi reads _gift.
    _gift = gift;
    _isPaid = false;
    ins_->SetShow(true);
    return ins_->isOpen();
}

// Runs on each opening, so both amounts are hidden first and a gold gift cannot leave the last gem
// amount on view.
void PRewardsCtr::SetUi() {
    _isLockClick = false;
    PRewardsCtr& self = *ins_;
    self._txGold->gameObject().SetActive(false);
    self._txGem->gameObject().SetActive(false);
    const bool ads = AdService::AdsShownToPlayer();
    // Without advertisements the single claim and the video icon both go, which leaves BtX2 as the
    // one claim button.
    self._btX1->gameObject().SetActive(ads);
    scene::RequireChild(self._btX2->gameObject(), 2).SetActive(ads);
    engine::Text* amount = nullptr;
    switch (_gift.GetResourceType()) {
        case ResourceOfGameType::Gem: amount = self._txGem; break;
        case ResourceOfGameType::Gold: amount = self._txGold; break;
        default: break;
    }
    // A gift in another currency shows no amount; SetClaim later logs a warning for it and pays
    // nothing.
    if (!amount) return;
    amount->text = FScript::FormatNumber(_gift.GetQuantity(false), kAmountDigits);
    amount->gameObject().SetActive(true);
}

void PRewardsCtr::BtX1() {
    if (!IsFullyOpen() || _isLockClick || _isPaid) return;
    _isLockClick = true;
    SetClaim(false);
}

void PRewardsCtr::BtX2() {
    if (!IsFullyOpen() || _isLockClick || _isPaid) return;
    // The lock is taken only for an accepted request, so after a refusal the player can still
    // press either button.
    if (!AdReward::Request(kVideoType, &gameObject())) return;  // the service told the player why
    _isLockClick = true;
}

// A failed video only releases the lock and leaves the gift on offer, so the player may try again
// or claim it once.
void PRewardsCtr::AdHandle(bool check) {
    if (!ins_) return;
    if (!check) {
        _isLockClick = false;
        return;
    }
    // Paid once: a late or repeated report pays nothing more.
    if (_isPaid || !ins_->isOpen()) return;
    ins_->SetClaim(true);
}

// Does not look at _isLockClick, so backing out while a video is pending still pays the single
// amount. The video's later report then finds _isPaid set and adds nothing.
void PRewardsCtr::BackAction() {
    if (_isPaid) {
        POPUP::BackAction();
        return;
    }
    _isLockClick = true;
    SetClaim(false);
}

// Works while the box is still opening too: the gift is paid now, and Hide puts the closing off
// until the opening ends.
void PRewardsCtr::SettleClaim() {
    if (!HasUnpaidGift()) return;
    ins_->SetClaim(false);
}

void PRewardsCtr::SetClaim(bool isX2) {
    if (_isPaid) return;
    // Set before the payment starts, so any further call returns above, whichever route it comes
    // from.
    _isPaid = true;
    const int quantity = _gift.GetQuantity(isX2);
    // Worked out before Hide, while the amount is still active and has a place on screen. Any
    // currency but gems uses the gold text.
    const engine::Vec2 from =
        GiftPaymentStart(_gift.GetResourceType() == ResourceOfGameType::Gem ? _txGem->gameObject() : _txGold->gameObject());
    // Without the battle UI there is no top bar to fly to, so the target is passed as null while
    // the quantity stays the same.
    const bool top = UiCtr::ins() != nullptr;
    switch (_gift.GetResourceType()) {
        case ResourceOfGameType::Gem:
            GCtr::SetCreateGemsOnScreen(true, quantity, from, top ? UiCtr::UiTop().Resources().GetPosBoxGem() : nullptr,
                                        true, OrderLayerType::CreateFromPopup);
            break;
        case ResourceOfGameType::Gold:
            GCtr::SetCreateGoldsOnScreen(true, quantity, from, top ? UiCtr::UiTop().Resources().GetPosBoxGold() : nullptr,
                                         true, OrderLayerType::CreateFromPopup);
            break;
        default:
            engine::Log().warn("a wave gift of \"{}\" pays nothing: no such currency", _gift.ResourceType);
            break;
    }
    engine::Log().info("wave gift paid: {} {}{}", quantity, _gift.ResourceType, isX2 ? " (doubled)" : "");
    // Closed right away when open; a claim made while the box still opens closes it as
    // soon as it stands.
    Hide();
    AudioCtr::PlaySoundButton(SOUND_BUTTON_TYPE::Normal);
}

void PRewardsCtr::ResetStatics() {
    ins_ = nullptr;
    _isLockClick = false;
    _gift = Gift{};
    _isPaid = false;
}

PRewardsCtr& AttachPRewards(engine::GameObject& root) { return AttachPopup<PRewardsCtr>(root); }
