// The guides that frame one control at a time: the first battle's recruit popup and the
// three home guides (knight, army, store).

#include <algorithm>
#include <cmath>
#include <string>

#include "battle/main_games_ctr.h"
#include "core/dt_ctr.h"
#include "data/client_datas.h"
#include "data/game_enums.h"
#include "engine/log.h"
#include "engine/ui/button.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/rect_transform.h"
#include "scene/scene_file.h"
#include "ui/battle/box_stage_bars.h"
#include "ui/battle/ui_ctr.h"
#include "ui/battle/ui_top.h"
#include "ui/feedback/ob_flys_ctr.h"
#include "ui/popups/popup.h"
#include "ui/tutorials/box_tutorials_new.h"

// The order is tied to PlanOf, which names these entries by index: act n frames entry 2n and then
// 2n + 1, so the army act (2) uses 4 and 5. Moving or inserting an entry means changing the plans
// as well.
const std::array<BoxTutorialsNew::TargetPath, BoxTutorialsNew::TutActInPopup::kTargets>
    BoxTutorialsNew::TutActInPopup::kTargetPaths{{
        {"UiPopup/PopupRecruit", "BtBuy"},       // 0 the first unit of the recruit popup
        {"UiPopup/PopupRecruit", "BtClose"},     // 1 and its close button
        {"UiGame/TabBar", "TabKnight"},          // 2
        {"UiGame/Pages/Knight", "BtUpgradeAttack"},  // 3 the knight's attack upgrade
        {"UiGame/TabBar", "TabArmy"},            // 4
        {"UiGame/Pages/Army", "BtDmgSwordsman"},  // 5 the swordsman's attack upgrade
        {"UiGame/TabBar", "TabStore"},           // 6
        {"UiGame/Pages/Store", "BtFreeGems"},    // 7 the free gems of the store
    }};

namespace home_guides {

constexpr int kActFirstBattle = 0;
constexpr int kActKnight = 1;
constexpr int kActArmy = 2;
constexpr int kActStore = 3;

/// One act: a wait, the first framed control, what follows its press, a second wait
/// and the second framed control.
struct ActPlan {
    // Real seconds before the control is looked for; 0 goes straight to the search, as in the
    // second step of the first battle.
    float waitFirst;
    int first;
    engine::Vec2 firstSize;
    // A sign for each axis. It mirrors the hand through its scale and also chooses the side of the
    // control it stands on, see FollowTarget.
    engine::Vec2 firstHand;
    float waitSecond;
    int second;
    engine::Vec2 secondSize;
    engine::Vec2 secondHand;
};

constexpr float kWait = BoxTutorialsNew::TutActInPopup::kWaitBeforeStep;

ActPlan PlanOf(int act) {
    switch (act) {
        case kActFirstBattle: return {kWait, 0, {270, 160}, {1, 1}, 0.0f, 1, {110, 110}, {-1, 1}};
        case kActKnight: return {kWait, 2, {270, 190}, {-1, -1}, kWait, 3, {270, 160}, {1, 1}};
        case kActArmy: return {kWait, 4, {270, 190}, {-1, -1}, kWait, 5, {270, 160}, {1, 1}};
        // The store act lands here. Other ids do not get this far, because WaitCallAct asks
        // ActMayStart first and that refuses them.
        default:
            return {kWait, 6, {270, 190}, {1, -1}, BoxTutorialsNew::TutActInPopup::kWaitBeforeFreeGems, 7,
                    {380, 380}, {1, 1}};
    }
}

// A flag that is true means the guide is still to be done. Each home guide also needs the flag of
// the one before it to be cleared, which gives the order first battle, knight, army, store. Army
// and store wait for their page to be unlocked as well.
bool ActMayStart(int act) {
    const auto& f = DTCtr::GD.Tutorial.ActFirstGame;
    switch (act) {
        case kActFirstBattle: return true;
        case kActKnight: return f.TutUpgradeKnight && !f.TutFirstGame;
        case kActArmy: return f.TutArmyUnlock && !f.TutUpgradeKnight && DTCtr::GD.ArmyPage.UnlockConditions();
        case kActStore: return f.TutStoreUnlock && !f.TutArmyUnlock && DTCtr::GD.StorePage.UnlockConditions();
        default: return false;
    }
}

/// The gold the guide's upgrade needs: the balance (with the gold still flying to it) is
/// raised to the cost, never past it, so a guide started again after a quit does not
/// hand out its gold a second time.
void TopUpGold(float cost) {
    auto& gold = DTCtr::GD.Gold;
    const double coming = static_cast<double>(obFlysCtr::GoldInFlight());
    // SetGold is handed the missing part, not the new balance. With a cost of 100, a balance of 30
    // and 20 in flight it gets 50; with 120 in the balance the difference is negative and nothing
    // is given.
    const double missing = static_cast<double>(cost) - std::nearbyint(gold.GetValueGold() + coming);
    if (missing > 0.0) gold.SetGold(static_cast<float>(missing));
}

// Called after the first press, so the gold is on its way before the second control is framed. The
// first battle's act matches no branch and gives nothing.
void GiveUpgradeGold(int act) {
    auto& gd = DTCtr::GD;
    if (act == kActKnight) {
        if (auto* hero = gd.KnightPage.HeroManager.GetHeroCurrent()) TopUpGold(hero->Attack.GetGoldCostToUpgrade());
        return;
    }
    if (act == kActArmy || act == kActStore) {
        if (auto* swordsman = gd.ArmyPage.ArmyManager.GetArmy(static_cast<int>(ArmyType::Swordman)))
            TopUpGold(swordsman->Attack.GetGoldCostToUpgrade());
    }
}

// The home guides clear their own flag here, which is what lets ActMayStart pass the next one. The
// first battle's act leaves its flag to the pointing hands and starts the waves instead.
void FinishAct(int act) {
    auto& f = DTCtr::GD.Tutorial.ActFirstGame;
    switch (act) {
        case kActFirstBattle:
            if (UiCtr::ins()) UiCtr::UiTop().StageBars().SetShow(true);
            MainGamesCtr::MapManager().SetStartWave();
            break;
        case kActKnight: f.TutUpgradeKnight = false; break;
        case kActArmy: f.TutArmyUnlock = false; break;
        case kActStore: f.TutStoreUnlock = false; break;
        default: break;
    }
    engine::Log().info("tutorial: guide {} is done", act);
}

/// A popup still growing in takes no press yet; its control is framed once it is open.
bool APopupIsOpening() {
    for (const POPUP* p : POPUP::OpenPopups())
        if (p->isOpen() && !p->IsFullyOpen()) return true;
    return false;
}

}  // namespace home_guides
using namespace home_guides;

void BoxTutorialsNew::TutActInPopup::Attach(engine::GameObject& root) {
    _boxAction = &scene::Require(root, "BoxAction");
    _bgr = &scene::Require(*_boxAction, "Bgr");
    // FollowTarget addresses the strips by this order: below, above, left, right.
    const char* strips[4] = {"BlockBottom", "BlockTop", "BlockLeft", "BlockRight"};
    for (size_t i = 0; i < 4; ++i)
        _blockers[i] = &scene::RequireComponent<engine::RectTransform>(scene::Require(*_bgr, strips[i]),
                                                                       "rect transform (a strip of the overlay)");
    _obPosHightLight = &scene::RequireComponent<engine::RectTransform>(scene::Require(*_boxAction, "HightLight"),
                                                                       "rect transform (the highlight frame)");
    _obHand = &scene::Require(*_boxAction, "Hand");
    scene::RequireComponent<engine::RectTransform>(*_obHand, "rect transform (the pointing hand)");
    _boxAction->SetActive(false);
}

void BoxTutorialsNew::TutActInPopup::Ini() {
    _checkClick = false;
    // One entry serves every event trigger the guides frame. Its handler takes itself off the
    // control, so further presses in the same step do not count.
    _entryTemp = engine::EventTrigger::MakeEntry(engine::EventTriggerType::PointerDown, [this] {
        _checkClick = true;
        AllBtnRemoveListener();
    });
}

void BoxTutorialsNew::TutActInPopup::SetStartTut(int idTut) {
    BoxTutorialsNew* host = BoxTutorialsNew::ins();
    if (!host) return;
    // Only one guide runs at a time, and a request made meanwhile is not queued. It is logged only
    // when it names another guide that could start now.
    if (IsRunning()) {
        // The end of the guide under way asks again.
        if (idTut != _idTut && ActMayStart(idTut))
            engine::Log().info("tutorial: guide {} waits, guide {} is under way", idTut, _idTut);
        return;
    }
    _idTut = idTut;
    _cr = engine::StartRoutine(&host->gameObject(), WaitCallAct());
}

engine::Routine BoxTutorialsNew::TutActInPopup::WaitCallAct() {
    // Copied, because the rest of the routine must keep to its own act whatever is written to
    // _idTut later.
    const int act = _idTut;
    if (!ActMayStart(act)) co_return;
    const ActPlan plan = PlanOf(act);
    engine::Log().info("tutorial: guide {} begins", act);
    for (int step = 0; step < 2; ++step) {
        const float wait = step == 0 ? plan.waitFirst : plan.waitSecond;
        const int target = step == 0 ? plan.first : plan.second;
        if (wait > 0.0f) co_await engine::WaitForSecondsRealtime{wait};
        // The control may not be there yet (a page still sliding in, a popup growing):
        // the overlay stays down meanwhile, so nothing is blocked by a frame around
        // nothing.
        while (!ResolveTarget(target) || APopupIsOpening()) {
            ShowBoxAct(false);
            co_await engine::NextFrame{};
        }
        const auto index = static_cast<size_t>(target);
        // ResolveTarget filled both slots in the loop test just above, with no suspension in
        // between, so the pointers belong to the control found in this frame.
        ShowHightLightPos(_btType1[index], _btType2[index], step == 0 ? plan.firstSize : plan.secondSize,
                          step == 0 ? plan.firstHand : plan.secondHand);
        while (!_checkClick) co_await engine::NextFrame{};
        if (step == 0) GiveUpgradeGold(act);
    }
    // The flag must be cleared before EndDelayCallAct asks for the next guide, or the finished one
    // would still count as pending.
    FinishAct(act);
    EndDelayCallAct();
}

engine::GameObject* BoxTutorialsNew::TutActInPopup::ResolveTarget(int index) {
    BoxTutorialsNew* host = BoxTutorialsNew::ins();
    if (!host || !host->uiRoot() || index < 0 || index >= kTargets) return nullptr;
    const auto i = static_cast<size_t>(index);
    const TargetPath& path = kTargetPaths[i];
    engine::GameObject* scope = host->uiRoot()->Find(path.scope);
    engine::GameObject* found = scope ? tutorials::FindActiveDeep(*scope, path.name) : nullptr;
    // A button wins over an event trigger on the same object. Exactly one slot is set on success,
    // so one press is not heard twice.
    _btType2[i] = found ? found->GetComponent<engine::Button>() : nullptr;
    _btType1[i] = found && !_btType2[i] ? found->GetComponent<engine::EventTrigger>() : nullptr;
    // This is polled every frame while the guide waits, hence a message logged once per control
    // name.
    if (found && !_btType1[i] && !_btType2[i]) {
        engine::LogOnce(std::string("tutorial:no-control:") + path.name,
                        std::string("tutorial: ") + path.name + " takes no press; the guide waits for one that does");
        return nullptr;
    }
    return found;
}

void BoxTutorialsNew::TutActInPopup::ShowHightLightPos(engine::EventTrigger* btn, engine::Button* btn2,
                                                       engine::Vec2 hightLightsize, engine::Vec2 handDirect) {
    // Cleared before the new listener goes on; a true value left from step one would complete step
    // two at once.
    _checkClick = false;
    ShowBoxAct(true);
    AllBtnRemoveListener();
    _current.Reset();
    _size = hightLightsize;
    _handDirect = handDirect;
    if (btn) {
        // Builds the entry if Ini has not run yet.
        if (!_entryTemp) Ini();
        btn->AddEntry(_entryTemp);
        _currentTrigger.Set(btn);
        _current.Set(&btn->gameObject());
    }
    if (btn2) {
        _listener = btn2->onClick.Add([this] {
            _checkClick = true;
            AllBtnRemoveListener();
        });
        _currentButton.Set(btn2);
        _current.Set(&btn2->gameObject());
    }
    _obHand->transform().SetLocalScale({handDirect.x, handDirect.y, 1.0f});
    _obPosHightLight->sizeDelta = hightLightsize;
    // Places the frame, strips and hand now instead of leaving them at the last control's position
    // until the next LateUpdate.
    FollowTarget();
}

void BoxTutorialsNew::TutActInPopup::ShowBoxAct(bool isShow) {
    if (!_boxAction) return;
    // WaitCallAct asks for false on every frame it waits, and this return keeps those calls from
    // restarting the strips.
    if (_boxAction->activeSelf() == isShow) return;
    _boxAction->SetActive(isShow);
    _bgr->SetActive(false);
    _bgr->SetActive(true);
}

void BoxTutorialsNew::TutActInPopup::AllBtnRemoveListener() {
    // The control may have gone inactive with its press (a popup's close button): the
    // listener is still taken off while the object lives.
    if (engine::EventTrigger* t = _currentTrigger.raw(); t && engine::IsObjectAlive(_currentTrigger.instanceId()))
        t->RemoveEntry(_entryTemp);
    if (engine::Button* b = _currentButton.raw(); b && _listener && engine::IsObjectAlive(_currentButton.instanceId()))
        b->onClick.Remove(_listener);
    // With the references emptied, a repeated call does nothing. That matters because the press,
    // the next step and the end of the act all call this.
    _currentTrigger.Reset();
    _currentButton.Reset();
    _listener = 0;
}

void BoxTutorialsNew::TutActInPopup::EndDelayCallAct() {
    engine::StopRoutine(_cr);
    // The handle is emptied before CheckRunTuts, since SetStartTut drops a request while IsRunning
    // is true.
    _cr = {};
    ShowBoxAct(false);
    AllBtnRemoveListener();
    _current.Reset();
    DTCtr::GD.Tutorial.CheckRunTuts();
}

void BoxTutorialsNew::TutActInPopup::FollowTarget() {
    engine::GameObject* current = _current.get();
    if (!_boxAction || !_boxAction->activeSelf() || !current) return;
    const auto place = tutorials::ScreenPlace(*_boxAction, *current);
    if (!place) return;
    auto* area = _boxAction->GetComponent<engine::RectTransform>();
    const engine::Vec2 screen = area ? area->size() : engine::RectTransform::kReferenceSize;
    const engine::Vec2 c = *place;
    // The frame's edges are cut at the canvas border. A control centred at x = 100 with a 270 wide
    // frame gives left = -35, cut to 0, and right = 235.
    const float left = std::clamp(c.x - _size.x / 2, 0.0f, screen.x);
    const float right = std::clamp(c.x + _size.x / 2, 0.0f, screen.x);
    const float bottom = std::clamp(c.y - _size.y / 2, 0.0f, screen.y);
    const float top = std::clamp(c.y + _size.y / 2, 0.0f, screen.y);
    auto place_strip = [](engine::RectTransform* rt, float x0, float y0, float x1, float y1) {
        rt->anchorMin = rt->anchorMax = {0, 0};
        rt->pivot = {0, 0};
        rt->anchoredPosition = {x0, y0};
        rt->sizeDelta = {std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    };
    // The lower and upper strips span the full width and the side strips fill only the band
    // between them, so nothing overlaps and the frame alone stays open. A 270 by 160 frame at
    // (500, 300) leaves x 365 to 635 and y 220 to 380 free.
    place_strip(_blockers[0], 0, 0, screen.x, bottom);
    place_strip(_blockers[1], 0, top, screen.x, screen.y);
    place_strip(_blockers[2], 0, bottom, left, top);
    place_strip(_blockers[3], right, bottom, screen.x, top);
    _obPosHightLight->anchorMin = _obPosHightLight->anchorMax = {0, 0};
    _obPosHightLight->anchoredPosition = c;
    // The hand sits a quarter of the frame's size from its centre: for 270 by 160, direction (1,
    // 1) gives 67.5 right and 40 down, and (-1, -1) gives 67.5 left and 40 up.
    auto* hand = _obHand->GetComponent<engine::RectTransform>();
    hand->anchorMin = hand->anchorMax = {0, 0};
    // The fingertip rests on the frame's corner the hand comes from.
    hand->anchoredPosition = c + engine::Vec2{_handDirect.x * _size.x * 0.25f, -_handDirect.y * _size.y * 0.25f};
}
