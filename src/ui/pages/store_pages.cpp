/*
 * Binds the store's rows to the purchase service and carries a free-gem claim from the press to
 * the payment. Ini has to follow construction: it binds the clicks, writes the first labels and
 * installs the page's callbacks in the data hooks and the advertising service, which the
 * destructor clears. A free-gem press either starts the delayed claim directly or asks for a
 * reward whose answer returns through AdHandle; both ways end in FinishClaim, which restarts the
 * wait and pays. Two flags, one for an unanswered request and one for unpaid gems, keep claims
 * from overlapping.
 */
#include "ui/pages/store_pages.h"

#include <algorithm>
#include <cstdio>

#include "core/ad_service.h"
#include "core/core_hooks.h"
#include "core/localization_ctr.h"
#include "core/m_ctr.h"
#include "data/client_datas.h"
#include "data/data_hooks.h"
#include "data/data_roots.h"
#include "engine/log.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "util/f_script.h"
#include "game/g_ctr.h"
#include "scene/scene_file.h"
#include "ui/battle/audio_ctr.h"
#include "ui/battle/ui_ctr.h"
#include "ui/pages/page_parts.h"
#include "ui/popups/ad_reward.h"

namespace GroupPageUis {

namespace store_page {

using parts::ButtonAt;
using parts::TextAt;

// DelayClaim starts its routine under this name and FinishClaim cancels it by the same one.
constexpr const char* kDelayClaimCall = "FreeGemsDelayClaim";

GroupPageDatas::StorePages& StoreData() { return DataRoots::GD().StorePage; }

bool StoreTutorialPending() { return DataRoots::GD().Tutorial.ActFirstGame.TutStoreUnlock; }

/// The object the free-gem routines wait on: the interface's root, which stays active
/// whichever page is shown.
engine::GameObject* ClaimHost() { return UiCtr::ins() ? &UiCtr::ins()->gameObject() : nullptr; }

// Null both when the row has no such child and when the child carries no text, so the result must
// be checked before use.
engine::Text* OptionalText(engine::GameObject& row, const char* name) {
    engine::GameObject* o = row.Find(name);
    return o ? o->GetComponent<engine::Text>() : nullptr;
}

}  // namespace store_page

using namespace store_page;

// ---- the common part ------------------------------------------------------------------

StorePages::UiPackOrigin::UiPackOrigin(engine::GameObject& row, const char* button)
    : _bt(&ButtonAt(scene::Require(row, button))),
      _txPrice(&TextAt(scene::Require(row, std::string(button) + "/TxPrice"))) {}

// BtClick is called virtually, so this one binding serves every kind of offer.
void StorePages::UiPackOrigin::Ini() { _bt->onClick.Add([this] { BtClick(); }); }

void StorePages::UiPackOrigin::BtClick() { AudioCtr::Plays(SOUND::click, 1.0f); }

void StorePages::UiPackOrigin::SetPrice(const std::string& price) { _txPrice->text = price; }

// ---- packs ----------------------------------------------------------------------------

StorePages::UiOfferPack::UiOfferPack(engine::GameObject& row, const char* button, StoreOffer offer)
    : UiPackOrigin(row, button), _txGems(OptionalText(row, "TxGems")), _offer(offer) {}

void StorePages::UiOfferPack::Ini() {
    UiPackOrigin::Ini();
    // Virtual as well: a gold pack writes its income line here too.
    SetUiPrice();
}

void StorePages::UiOfferPack::BtClick() {
    if (PurchaseService::IsOwned(_offer)) return;
    PurchaseService::Take(_offer);
    UiPackOrigin::BtClick();
}

void StorePages::UiOfferPack::SetUiPrice() {
    // Written at every refresh: the texts are loaded after the page is built, and the
    // language may change.
    if (_txGems)
        _txGems->text = LocalizationCtr::Format(LocalizationCtr::GetText("tx118"),
                                                std::to_string(PurchaseService::GemsOf(_offer)));
    if (PurchaseService::IsOwned(_offer)) {
        SetPrice(LocalizationCtr::GetText("tx53"));
        return;
    }
    // The label is optional; without one from the service the button falls back to a text of the
    // table.
    const auto price = PurchaseService::Current().PriceLabel(_offer);
    SetPrice(price ? *price : LocalizationCtr::GetText("tx120"));
}

StorePages::UiGoldPack::UiGoldPack(engine::GameObject& row, const char* button, StoreOffer offer, int goldFactor)
    : UiOfferPack(row, button, offer), _txGoldIncome(&TextAt(scene::Require(row, "TxGoldIncome"))), _goldFactor(goldFactor) {}

void StorePages::UiGoldPack::SetUiPrice() {
    UiOfferPack::SetUiPrice();
    _txGoldIncome->text = LocalizationCtr::Format(LocalizationCtr::GetText("tx49"), _goldFactor);
}

// ---- free gems ------------------------------------------------------------------------

StorePages::UiFreeGems::UiFreeGems(engine::GameObject& row)
    : UiPackOrigin(row, "BtFreeGems"),
      _obTxFree(&scene::Require(row, "BtFreeGems/TxFree")),
      _txTime(&TextAt(scene::Require(row, "BtFreeGems/TxTime"))) {
    // The result is dropped on purpose: a scene without the video icon fails at construction, not
    // at a later refresh.
    scene::RequireChild(*_obTxFree, 0);
}

void StorePages::UiFreeGems::Ini() {
    UiPackOrigin::Ini();
    SetUiFreeGemPack();
}

// Chooses the face from the timer alone, so it can be called at any moment; exactly one of the two
// texts is left active.
void StorePages::UiFreeGems::SetUiFreeGemPack() {
    const bool waiting = StoreData().FreeGem.TimeToFreeGem.CheckRunTime();
    if (waiting) {
        _obTxFree->SetActive(false);
        _txTime->gameObject().SetActive(true);
        // The time is written along with the switch, so the countdown never appears with an old
        // text.
        SetUiTimeFreeGemPack();
        return;
    }
    // The icon promises a video, so it is hidden in both cases where a press is paid without one.
    scene::RequireChild(*_obTxFree, 0).SetActive(AdService::AdsShownToPlayer() && !StoreTutorialPending());
    _obTxFree->SetActive(true);
    _txTime->gameObject().SetActive(false);
}

// Whole seconds, rounded down: 754.9 seconds left give "12:34". Hours are dropped, so 3725 seconds
// give "02:05", and a negative rest gives "00:00".
std::string StorePages::UiFreeGems::FormatTimeLeft(long long ticksLeft) {
    const long long seconds = std::max(0LL, ticksLeft / game_ticks::kPerSecond);
    // The minutes of the hour and the seconds of the minute, as a time span shows them.
    char text[8];
    std::snprintf(text, sizeof text, "%02lld:%02lld", (seconds / 60) % 60, seconds % 60);
    return text;
}

void StorePages::UiFreeGems::SetUiTimeFreeGemPack() {
    const auto left = StoreData().FreeGem.TimeToFreeGem.GetTimeOut();
    _txTime->text = LocalizationCtr::Format(GCtr::strCommons.at("{0}s"), FormatTimeLeft(left.count()));
}

void StorePages::UiFreeGems::BtClick() {
    if (StoreData().FreeGem.TimeToFreeGem.CheckRunTime()) return;
    // One claim at a time: presses wait until the gems of the last one are paid, or the
    // video asked for has answered.
    if (_claimPending || _requestPending) return;
    if (StoreTutorialPending()) {
        // Even without a wait the claim goes through DelayClaim, so the pending flag guards it
        // like any other.
        DelayClaim(0.0f);
    } else if (AdReward::Request(kRewardType, ClaimHost())) {
        // Set only when the request was accepted; after a refusal the next press can try again.
        _requestPending = true;
    }
    UiPackOrigin::BtClick();
}

// The report is not matched against _requestPending, so a video that answers after ForgetRequest
// still pays. A failed one only frees the button.
void StorePages::UiFreeGems::AdHandle(bool check) {
    if (!check) {
        _requestPending = false;
        return;
    }
    _requestPending = false;
    // A second report of the same video, or one after the gems were paid, pays nothing.
    if (_claimPending || StoreData().FreeGem.TimeToFreeGem.CheckRunTime()) return;
    DelayClaim(kDelayAfterVideo);
}

void StorePages::UiFreeGems::DelayClaim(float time) {
    // Set before the host is looked up, because FinishClaim does nothing unless a claim is
    // pending.
    _claimPending = true;
    engine::GameObject* host = ClaimHost();
    if (!host) {
        FinishClaim();
        return;
    }
    engine::Invoke(host, kDelayClaimCall, time, [this] { FinishClaim(); }, /*realtime=*/true);
}

void StorePages::UiFreeGems::FinishClaim() {
    if (!_claimPending) return;
    // Cleared before anything is paid, so a second call, from the routine or from SettleClaim,
    // returns at the check above.
    _claimPending = false;
    if (engine::GameObject* host = ClaimHost()) engine::CancelInvoke(host, kDelayClaimCall);
    auto& store = StoreData();
    // The wait starts before the refresh, which reads the timer to choose the face.
    store.FreeGem.TimeToFreeGem.SetAddAndStartTime();
    SetUiFreeGemPack();
    store.CheckShowRedNoti(false);
    GroupPageDatas::StorePages::SetBuyGem(GroupPageDatas::StorePages::FreeGems::kFreeGemAmount);
    engine::Log().info("store: free gems paid; the next in {} minutes",
                       GroupPageDatas::StorePages::FreeGems::kFreeGemMinutes);
}

// Without a claim under way this does nothing; otherwise the waiting routine is cancelled, so the
// gems are not paid twice.
void StorePages::UiFreeGems::SettleClaim() { FinishClaim(); }

// ---- the page -------------------------------------------------------------------------

StorePages::StorePages(engine::GameObject& box) : PageOrigin(&box, &scene::Require(box, "BoxUnlock")) {
    _txDesUnlock = &TextAt(scene::Require(*_boxUnlock, "TxDesUnlock"));
    engine::GameObject& offers = scene::Require(box, "BoxOffers");
    starter_ = std::make_unique<UiStarterPacks>(scene::Require(offers, "StarterPack"));
    unstoppable_ = std::make_unique<UiUnstoppablePacks>(scene::Require(offers, "UnstoppablePack"));
    expert_ = std::make_unique<UiExpertPacks>(scene::Require(offers, "ExpertPack"));
    freeGem_ = std::make_unique<UiFreeGems>(scene::Require(offers, "FreeGem"));
    gem1_ = std::make_unique<UiGem1Packs>(scene::Require(offers, "GemPack1"));
    gem2_ = std::make_unique<UiGem2Packs>(scene::Require(offers, "GemPack2"));
}

// The callbacks hold this page and must go before its rows do. They are cleared whoever set them,
// so a page that replaces this one may run Ini only after this destructor.
StorePages::~StorePages() {
    DataHooks::refreshStorePage = nullptr;
    DataHooks::refreshStoreFreeGemBox = nullptr;
    DataHooks::refreshStoreFreeGemTime = nullptr;
    AdService::SetAdHandle(UiFreeGems::kRewardType, nullptr);
}

void StorePages::Ini() {
    auto& store = StoreData();
    _txDesUnlock->text = LocalizationCtr::Format(LocalizationCtr::GetText("tx54"), store._lvKnightToUnlock());
    store.CheckShowRedNoti(false);
    for (UiPackOrigin* offer : std::initializer_list<UiPackOrigin*>{starter_.get(), unstoppable_.get(), expert_.get(),
                                                                    freeGem_.get(), gem1_.get(), gem2_.get()})
        offer->Ini();
    // Installed after the rows are set up. The three differ in reach: the whole page, the free-gem
    // face, or just the countdown's text.
    DataHooks::refreshStorePage = [this] { SetUi(); };
    DataHooks::refreshStoreFreeGemBox = [this] { freeGem_->SetUiFreeGemPack(); };
    DataHooks::refreshStoreFreeGemTime = [this] { freeGem_->SetUiTimeFreeGemPack(); };
    AdService::SetAdHandle(UiFreeGems::kRewardType, [this](bool check) { freeGem_->AdHandle(check); });
}

// SetShow calls this before SetUi, so the message is written anew at each showing while the store
// is locked.
void StorePages::CheckUnlock() {
    const bool locked = !StoreData().IsUnlock;
    _boxUnlock->SetActive(locked);
    if (locked)
        _txDesUnlock->text = LocalizationCtr::Format(LocalizationCtr::GetText("tx54"), StoreData()._lvKnightToUnlock());
}

// Runs at each showing, on a language change while shown, and through refreshStorePage.
// ForgetRequest leaves a pending claim alone, so gems already earned are still paid.
void StorePages::SetUi() {
    // A video asked for that never answered does not keep the button locked once the
    // player comes back to the page.
    freeGem_->ForgetRequest();
    starter_->SetUiPrice();
    unstoppable_->SetUiPrice();
    expert_->SetUiPrice();
    gem1_->SetUiPrice();
    gem2_->SetUiPrice();
    freeGem_->SetUiFreeGemPack();
}

}  // namespace GroupPageUis
