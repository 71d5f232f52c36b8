/*
 * Closes a battle: shows what was collected, runs the reward roll, pays and goes home. Show stores
 * the outcome and opens the popup; SetUi then resets the press lock and the amounts and starts the
 * roll if there is gold. Each frame RunRoll calls SetMoveArrow, which updates _nPick and _gold
 * from the arrow. BtClaim freezes these two and pays after a delay through FinishClaim, while
 * BtHome pays at once; both pay before they call Close. The working state is static, so it
 * outlives a single screen object.
 */
#include "ui/battle/p_end_battle_ctr.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "battle/battle_hooks.h"
#include "battle/main_games_ctr.h"
#include "core/ad_service.h"
#include "core/core_hooks.h"
#include "data/client_datas.h"
#include "data/data_roots.h"
#include "engine/camera/camera.h"
#include "engine/log.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_tree.h"
#include "util/f_script.h"
#include "game/g_ctr.h"
#include "scene/scene_file.h"
#include "ui/battle/audio_ctr.h"
#include "ui/battle/p_end_battle_notice_ad.h"
#include "ui/battle/ui_ctr.h"

namespace {

constexpr const char* kTextVictory = "tx9";
constexpr const char* kTextDefeat = "tx10";
/// A defeat's title is written in red; a victory's in the colour the scene gives it.
const engine::Color kDefeatTitleColor = engine::Color::FromRgb8(236, 104, 92);

// One lookup result shared by FindOwnParts and Awake, so the check and the real use cannot ask for
// different elements.
struct EndParts {
    engine::Text* title = nullptr;
    engine::Text* gem = nullptr;
    engine::Text* gold = nullptr;
    engine::Text* goldClaim = nullptr;
    engine::EventTrigger* claim = nullptr;
    engine::Button* home = nullptr;
    engine::RectTransform* arrow = nullptr;
    engine::GameObject* iconAd = nullptr;
};

engine::Text& TextAt(engine::GameObject& box, const char* path, const char* what) {
    return scene::RequireComponent<engine::Text>(scene::Require(box, path), what);
}

EndParts FindEndParts(engine::GameObject& root) {
    engine::GameObject& box = scene::RequireChild(root, 1);
    EndParts p;
    p.title = &TextAt(box, "TxTitle", "text (the outcome)");
    p.gold = &TextAt(box, "BoxRewards/BoxGold/TxGold", "text (the gold collected)");
    p.gem = &TextAt(box, "BoxRewards/BoxGem/TxGem", "text (the gems collected)");
    engine::GameObject& claim = scene::Require(box, "BtClaim");
    p.claim = &scene::RequireComponent<engine::EventTrigger>(claim, "event trigger (the claim acts on touch)");
    p.goldClaim = &TextAt(claim, "TxGoldClaim", "text (the gold the claim pays)");
    p.iconAd = &scene::Require(claim, "IconAd");
    p.home = &scene::RequireComponent<engine::Button>(scene::Require(box, "BtHome"), "button");
    p.arrow = &scene::RequireComponent<engine::RectTransform>(scene::Require(box, "BoxRoll/Arrow"),
                                                              "rect transform (the roll's arrow)");
    return p;
}

/// The world point seen under an interface element's centre, where pieces set out from.
std::optional<engine::Vec2> WorldPointOf(engine::GameObject* element) {
    // A hidden element gives no point, which lets PaymentStart pass on to the next place.
    if (!element || !element->activeInHierarchy()) return std::nullopt;
    engine::Canvas* root = engine::UiTree::RootCanvas(*element);
    if (!root) return std::nullopt;
    std::optional<engine::Vec2> centre = engine::UiTree::ElementCenter(*element);
    if (!centre) return std::nullopt;
    std::optional<engine::Vec3> world = engine::UiTree::CanvasToWorld(*root, *centre);
    if (!world) return std::nullopt;
    return world->xy();
}

/// Where the paid gold sets out: the amount on whichever end screen is up, else the
/// middle of the view.
engine::Vec2 PaymentStart() {
    std::vector<engine::GameObject*> places;
    if (PEndBattleNoticeAd* notice = PEndBattleNoticeAd::ins(); notice && notice->_txGold)
        places.push_back(&notice->_txGold->gameObject());
    if (PEndBattleCtr* end = PEndBattleCtr::ins(); end && end->_txGoldClaim)
        places.push_back(&end->_txGoldClaim->gameObject());
    for (engine::GameObject* place : places)
        if (auto p = WorldPointOf(place)) return *p;
    if (engine::Camera* cam = engine::Camera::main()) return cam->transform().position().xy();
    return {};
}

}  // namespace

// The result is dropped; what counts is the error thrown when a part is missing.
void PEndBattleCtr::FindOwnParts(engine::GameObject& root) { FindEndParts(root); }

void PEndBattleCtr::Awake() {
    ins_ = this;
    const EndParts p = FindEndParts(gameObject());
    _txTitle = p.title;
    _txGem = p.gem;
    _txGold = p.gold;
    _txGoldClaim = p.goldClaim;
    _btClaim = p.claim;
    _btHome = p.home;
    _arrow = p.arrow;
    _iconAd = p.iconAd;
    // Read before SetUi can paint the title red, since this is the one record of the scene's
    // colour.
    _victoryTitleColor = _txTitle->color;
    _btClaim->AddEntry(FScript::AddEvent([this] { BtClaim(); }, engine::EventTriggerType::PointerDown));
    _btHome->onClick.Add([this] { BtHome(); });
    POPUP::Awake();
    BattleHooks::showEndBattle = [](bool isVictory) { Show(true, isVictory); };
    CoreHooks::settleClaims = &PEndBattleCtr::SettleClaim;
}

void PEndBattleCtr::OnDestroy() {
    // A newer screen may already have taken ins_ and the hooks; an older one destroyed after it
    // must leave them alone.
    if (ins_ == this) {
        ins_ = nullptr;
        BattleHooks::showEndBattle = nullptr;
        CoreHooks::settleClaims = nullptr;
    }
    POPUP::OnDestroy();
}

void PEndBattleCtr::Show(bool isShow, bool isVictory) {
    if (!ins_) {
        engine::Log().warn("PEndBattleCtr.Show: the end-of-battle screen is not in the scene");
        return;
    }
    // Stored before SetShow, because SetUi picks the title from it.
    _isVictory = isVictory;
    if (isShow) {
        const auto& stages = DataRoots::GD().BattlePage.Stages;
        engine::Log().info("battle over: {} on stage {}, wave {} of 9", isVictory ? "victory" : "defeat",
                           stages.StageCurrent + 1, stages.GetWaveCurrent() + 1);
    }
    ins_->SetShow(isShow);
}

int PEndBattleCtr::ZoneOf(float x) {
    // Each edge belongs to the zone below it: x = 58 is zone 1, 58.5 is zone 2, and anything above
    // 199 is zone 3.
    for (size_t i = 0; i < kZoneTops.size(); ++i)
        if (x <= kZoneTops[i]) return static_cast<int>(i);
    return kTopZone;
}

int PEndBattleCtr::GoldForZone(int goldInGame, int zone) {
    zone = std::clamp(zone, 0, kTopZone);
    // The cast cuts the fraction: 25 gold in zone 3 is 62.5 and pays 62.
    return static_cast<int>(_bonusX[static_cast<size_t>(zone)] * static_cast<float>(goldInGame));
}

void PEndBattleCtr::SetUi() {
    PEndBattleCtr& self = *ins_;
    AudioCtr::PlayBgrMusic(MUSIC::none);
    // The height is taken from the scene once, before SetMoveArrow needs it; later battles reuse
    // it.
    if (_oneLoad) {
        _posArrow.y = self._arrow->anchoredPosition.y;
        _oneLoad = false;
    }
    self.CloseOtherPopups();
    _isLockClick = false;
    _nPick = 0;
    auto& gd = DataRoots::GD();
    _goldInGame = gd.Gold.GetGoldTemp();
    _gold = _goldInGame;
    self._txGem->text = FScript::FormatNumber(gd.Gem.GetGemTemp());
    self._txGold->text = FScript::FormatNumber(_goldInGame);
    self._iconAd->SetActive(AdService::AdsShownToPlayer());
    scene::SetTextId(self._txTitle->gameObject(), _isVictory ? kTextVictory : kTextDefeat);
    self._txTitle->color = _isVictory ? self._victoryTitleColor : kDefeatTitleColor;
    // With no gold the claim button is hidden and the arrow rests, which leaves going home as the
    // way out.
    const bool hasGold = _goldInGame > 0;
    self._btClaim->gameObject().SetActive(hasGold);
    SetMoveArrow(hasGold ? 1 : 0);
}

// Works in two halves: stt first sets the target or the resting place, then a call with gold moves
// the arrow towards _posArrow. A value with no branch, such as -1, does only the move.
void PEndBattleCtr::SetMoveArrow(int stt) {
    PEndBattleCtr& self = *ins_;
    engine::RectTransform& arrow = *self._arrow;
    if (stt == 1) {
        _posArrow.x = -kArrowEnd;
        _isLeft = false;
        engine::StopRoutine(_cro);
        SetGoldBonus();  // the claim shows its amount from the first frame
        _cro = engine::StartRoutine(&self.gameObject(), RunRoll());
    } else if (stt == 0) {
        arrow.anchoredPosition = {kArrowRestX, _posArrow.y};
    } else if (stt == 2) {
        const float x = arrow.anchoredPosition.x;
        if (_isLeft) {
            _posArrow.x = -kArrowEnd;
            // The arrow covers a share of the remaining distance each frame and so slows near its
            // target at 360; turning at 330 keeps it from crawling there. The new speed then
            // builds up again step by step.
            if (x <= -kArrowTurn) {
                _speed = kSpeedAfterTurn;
                _isLeft = false;
            }
        } else {
            _posArrow.x = kArrowEnd;
            if (x >= kArrowTurn) {
                _speed = kSpeedAfterTurn;
                _isLeft = true;
            }
        }
        // Read before this frame's move, so the amount shown can be one frame behind the arrow.
        SetGoldBonus();
    }
    if (_goldInGame <= 0) return;
    if (_speed <= kSpeedTop) _speed += kSpeedStep;
    // A share above 1 would carry the arrow past its target. From x = 0 towards 360, a share of
    // 0.1 moves it to 36 and the next to 68.4.
    const float t = std::clamp(GCtr::GetValueWithdeltaTime(_speed), 0.0f, 1.0f);
    const engine::Vec2 from = arrow.anchoredPosition;
    arrow.anchoredPosition = from + (_posArrow - from) * t;
}

void PEndBattleCtr::SetGoldBonus() {
    _nPick = ZoneOf(ins_->_arrow->anchoredPosition.x);
    _gold = GoldForZone(_goldInGame, _nPick);
    ins_->_txGoldClaim->text = FScript::FormatNumber(_gold, 3);
}

void PEndBattleCtr::SetSTopRoll() {
    // Does nothing when no roll is running, so Close after a claim leaves _nPick and _gold as they
    // were; the notice still pays from them.
    if (!engine::IsRunning(_cro)) return;
    engine::StopRoutine(_cro);
    _cro = {};
    SetMoveArrow(-1);
    // The arrow has come to rest: the zone paid is the one it stands on now.
    SetGoldBonus();
}

engine::Routine PEndBattleCtr::RunRoll() {
    for (;;) {
        co_await engine::NextFrame{};
        SetMoveArrow(2);
    }
}

void PEndBattleCtr::BtClaim() {
    if (!IsFullyOpen() || _isLockClick || _goldInGame <= 0) return;
    SetSTopRoll();
    _isLockClick = true;
    // On real time, like the screen itself: nothing that pauses the game holds the pay.
    engine::Invoke(&gameObject(), kDelayCall, kClaimDelay, [this] { FinishClaim(); }, true);
}

void PEndBattleCtr::FinishClaim() {
    // SettleClaim can come here ahead of the delayed call, which must then not run and pay again.
    engine::CancelInvoke(&gameObject(), kDelayCall);
    if (_nPick == kTopZone && AdService::AdsShownToPlayer()) PEndBattleNoticeAd::Show(true, _gold);
    else SetClaim(false);
    Close();
}

void PEndBattleCtr::SettleClaim() {
    if (ins_ && engine::IsInvoking(&ins_->gameObject(), kDelayCall)) ins_->FinishClaim();
}

void PEndBattleCtr::BtHome() {
    if (!IsFullyOpen() || _isLockClick) return;
    _gold = _goldInGame;
    // Paid before Close, which stops the roll and writes _gold anew from the zone; the other order
    // could pay the multiplied amount.
    SetClaim(false);
    Close();
    _isLockClick = true;
}

void PEndBattleCtr::SetClaim(bool isWatchAd) {
    if (_goldInGame > 0) {
        int amount = _gold;
        // Zone 3 with 100 collected makes _gold 250: a watched video pays 250, declining it pays
        // 100, and a player who is shown no advertisements gets 250 without one.
        if (_nPick == kTopZone && !isWatchAd && AdService::AdsShownToPlayer()) amount = _goldInGame;
        engine::GameObject* gold = UiCtr::ins() ? UiCtr::UiTop().Resources().GetPosBoxGold() : nullptr;
        engine::Log().info("end of battle: {} gold paid for the {} collected", amount, _goldInGame);
        GCtr::SetCreateGoldsOnScreen(true, amount, PaymentStart(), gold, true, OrderLayerType::CreateFromPopup);
    }
    // Outside the gold check: a battle with nothing collected still goes home.
    MainGamesCtr::BackToHome();
}

void PEndBattleCtr::Close() {
    SetSTopRoll();
    SetShow(false);
    AudioCtr::PlaySoundButton(SOUND_BUTTON_TYPE::Normal);
}

void PEndBattleCtr::CloseOtherPopups() {
    const std::vector<POPUP*> up = OpenPopups();  // copied: closing changes the list
    for (POPUP* p : up)
        if (p != this) p->Hide();
}

void PEndBattleCtr::ResetStatics() {
    ins_ = nullptr;
    // Makes the next SetUi read the arrow's height from the scene again.
    _oneLoad = true;
    _isLockClick = false;
    _cro = {};
    _isLeft = false;
    _posArrow = {};
    _speed = 0.0f;
    _nPick = 0;
    _goldInGame = 0;
    _gold = 0;
    _isVictory = false;
}

PEndBattleCtr& AttachPEndBattle(engine::GameObject& root) { return AttachPopup<PEndBattleCtr>(root); }
