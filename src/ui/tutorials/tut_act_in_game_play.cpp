// The guided first battle: the pointing hands and the two pauses.

#include <algorithm>
#include <cmath>

#include "battle/main_games_ctr.h"
#include "core/dt_ctr.h"
#include "core/m_ctr.h"
#include "data/client_datas.h"
#include "engine/log.h"
#include "engine/time.h"
#include "engine/ui/button.h"
#include "engine/ui/joystick.h"
#include "engine/ui/rect_transform.h"
#include "scene/scene_file.h"
#include "ui/battle/box_stage_bars.h"
#include "ui/battle/button_skill_manager.h"
#include "ui/battle/ui_bottom.h"
#include "ui/battle/ui_ctr.h"
#include "ui/battle/ui_top.h"
#include "ui/tutorials/box_tutorials_new.h"

namespace guided_battle {

// Act ids are not hand indices: act 3 shows hand 2 and act 5 shows hand 3, while acts 2, 4 and 6
// show no hand. The ids arrive as plain ints through DataHooks::showHandAct, so a changed value
// has to be changed at the callers too.
enum HandAct : int {
    kHandStart = 0,         ///< the battle stands: point at the joystick
    kJoystickDown = 1,  ///< point at the first spawn point
    kSpawnPressed = 2,  ///< the recruit popup's steps take over
    kHeroHit = 3,       ///< pause: point at the skill button
    kSkillUsed = 4,
    kNewWave = 5,       ///< after a delay, pause: point at the rally button
    kRallyPressed = 6,
};
// Passed as the delay to mark the second call of a delayed act. It is compared for equality, so it
// must stay a value that no real delay takes.
constexpr float kHandDelayedCall = -1.0f;
constexpr float kBobAmplitude = 18.0f;  ///< canvas units the hands nod by
constexpr float kBobSpeed = 6.0f;       ///< radians per real second

bool FirstGamePending() { return DTCtr::GD.Tutorial.ActFirstGame.TutFirstGame; }

bool HandAsked(const std::vector<int>& ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

PosSpawnAlliesManager* FirstSpawnPoint() {
    StageManager* stage = MainGamesCtr::MapManager()._stageCurrent();
    if (!stage || stage->_PosSpawnAllies().empty()) return nullptr;
    return &stage->_PosSpawnAllies()[0];
}

}  // namespace guided_battle
using namespace guided_battle;

void BoxTutorialsNew::TutActInGamePlay::Attach(engine::GameObject& root) {
    engine::GameObject& hands = scene::Require(root, "HandsInGame");
    for (int i = 0; i < kHands; ++i) {
        engine::GameObject& hand = scene::Require(hands, "HandAct" + std::to_string(i));
        scene::RequireComponent<engine::RectTransform>(hand, "rect transform (a pointing hand)");
        hand.SetActive(false);
        _obHandAct[static_cast<size_t>(i)] = &hand;
    }
}

void BoxTutorialsNew::TutActInGamePlay::Ini() {
    if (FirstGamePending()) ShowHandAct(kHandStart, 0.0f);
}

void BoxTutorialsNew::TutActInGamePlay::OnBattleStart() {
    // The pending wait is stopped before the state is cleared, or a rally step asked for in the
    // previous battle could still fire in this one. Clearing _idChecks lets each act be asked for
    // again.
    engine::StopRoutine(_crDelay);
    _crDelay = {};
    _idSave = -1;
    _idChecks.clear();
    for (engine::GameObject* hand : _obHandAct)
        if (hand) hand->SetActive(false);
    // The test comes after the cleanup, so hands left from an earlier battle are hidden even when
    // the guide is over.
    if (!FirstGamePending()) return;
    // A guided battle that was lost is fought again as the new player's first: the
    // parts of the HUD the guide brings in go back, and the guide starts over, so its
    // recruit step comes and the waves start.
    UiCtr::SetShowFirstGameParts(false);
    // The previous battle may have ended during a pause step, which leaves the joystick locked.
    LockJoystick(false);
    ShowHandAct(kHandStart, 0.0f);
}

void BoxTutorialsNew::TutActInGamePlay::ShowHandAct(int id, float delay) {
    if (!FirstGamePending()) return;
    // Each act runs once per guided battle. The delayed call skips this test because its id was
    // already recorded when the wait was requested.
    if (delay != kHandDelayedCall && HandAsked(_idChecks, id)) return;
    if (delay > 0.0f) {
        _idSave = id;
        if (BoxTutorialsNew* host = BoxTutorialsNew::ins())
            _crDelay = engine::StartRoutine(&host->gameObject(), WaitDelay(delay));
    }
    // Every accepted act first hides all hands, so at most one is up, and an act without a hand of
    // its own takes down the one before.
    for (engine::GameObject* hand : _obHandAct)
        if (hand) hand->SetActive(false);
    // A negative id only hides the hands and is not recorded.
    if (id < 0) return;
    if (!HandAsked(_idChecks, id)) _idChecks.push_back(id);

    auto showHand = [this](int hand) {
        if (engine::GameObject* o = _obHandAct[static_cast<size_t>(hand)]) o->SetActive(true);
        // Places the hand in the same call that shows it, so it does not appear at its old
        // position first.
        FollowTargets();
    };
    switch (id) {
        // The spawn point stays hidden until the joystick has been pressed, which keeps the player
        // to one task at a time.
        case kHandStart:
            showHand(0);
            if (PosSpawnAlliesManager* spawn = FirstSpawnPoint()) spawn->SetShow(false);
            break;
        case kJoystickDown:
            showHand(1);
            if (PosSpawnAlliesManager* spawn = FirstSpawnPoint()) spawn->SetShow(true);
            break;
        case kSpawnPressed:
            LockJoystick(false);
            _TutActInPopup().SetStartTut(0);
            break;
        // Locks the joystick and pauses the battle; kSkillUsed undoes both. A path that leaves
        // this act without it keeps the battle standing.
        case kHeroHit:
            showHand(2);
            if (UiCtr::ins()) UiCtr::UiBottom().BtSkill().SetShow(true);
            LockJoystick(true);
            MCtr::SetGamePause(true);
            break;
        case kSkillUsed:
            LockJoystick(false);
            MCtr::SetGamePause(false);
            CheckEnd();
            break;
        case kNewWave:
            // A new wave takes two calls. ShowHandAct(5, 2) starts the wait, records the id and
            // stops here; two seconds of game time later WaitDelay calls ShowHandAct(5, -1), which
            // shows the hand and pauses.
            if (delay != kHandDelayedCall) break;  // the delayed call does the rest
            showHand(3);
            if (UiCtr::ins()) UiCtr::UiBottom().BtRally().SetShow(true);
            LockJoystick(true);
            MCtr::SetGamePause(true);
            break;
        case kRallyPressed:
            LockJoystick(false);
            MCtr::SetGamePause(false);
            if (UiCtr::ins()) UiCtr::UiTop().SetShowBtSetting(true);
            CheckEnd();
            break;
        default: break;
    }
}

engine::Routine BoxTutorialsNew::TutActInGamePlay::WaitDelay(float seconds) {
    co_await engine::WaitForSeconds{seconds};
    // The rally step belongs to the battle it was asked in: a battle that ended in the
    // meantime must not pause the home screen.
    if (!MainGamesCtr::_battleIsPlay) co_return;
    ShowHandAct(_idSave, kHandDelayedCall);
}

void BoxTutorialsNew::TutActInGamePlay::CheckEnd() {
    // Runs after the skill and after the rally, in whichever order they come. With acts 0 to 4
    // recorded, act 5 is missing and the guide goes on; once 3 and 5 are both recorded the flag
    // falls, and from then on ShowHandAct returns at its first line.
    if (!HandAsked(_idChecks, kHeroHit) || !HandAsked(_idChecks, kNewWave)) return;
    DTCtr::GD.Tutorial.ActFirstGame.TutFirstGame = false;
    engine::Log().info("tutorial: the guided first battle is done");
}

void BoxTutorialsNew::TutActInGamePlay::LockJoystick(bool isLock) {
    if (!UiCtr::ins()) return;
    if (engine::Joystick* joystick = UiCtr::UiBottom().joystick()) joystick->SetLock(isLock);
}

engine::GameObject* BoxTutorialsNew::TutActInGamePlay::HandTarget(int hand) const {
    if (!UiCtr::ins()) return nullptr;
    switch (hand) {
        case 0: {
            engine::Joystick* joystick = UiCtr::UiBottom().joystick();
            if (!joystick) return nullptr;
            // Points at the joystick's base when it has one, otherwise at the joystick object
            // itself.
            return joystick->base ? &joystick->base->gameObject() : &joystick->gameObject();
        }
        case 1: {
            PosSpawnAlliesManager* spawn = FirstSpawnPoint();
            return spawn ? spawn->_box : nullptr;
        }
        case 2: return UiCtr::UiBottom().BtSkill()._boxButton;
        case 3: return UiCtr::UiBottom().BtRally()._bt ? &UiCtr::UiBottom().BtRally()._bt->gameObject() : nullptr;
        default: return nullptr;
    }
}

void BoxTutorialsNew::TutActInGamePlay::FollowTargets() {
    BoxTutorialsNew* host = BoxTutorialsNew::ins();
    if (!host) return;
    // Real time keeps the hand nodding while the battle is paused. The absolute sine runs from 0
    // to 1 and back about every 0.52 s (pi / 6).
    const float bob = std::fabs(std::sin(static_cast<float>(engine::Time::realtimeSinceStartup()) * kBobSpeed));
    for (int i = 0; i < kHands; ++i) {
        engine::GameObject* hand = _obHandAct[static_cast<size_t>(i)];
        if (!hand || !hand->activeSelf()) continue;
        engine::GameObject* target = HandTarget(i);
        // Without a target or a place the hand stays shown where it was, and the next frame tries
        // again.
        if (!target) continue;
        const auto place = tutorials::ScreenPlace(*hand, *target);
        if (!place) continue;
        auto* rt = hand->GetComponent<engine::RectTransform>();
        // Both anchors go to the bottom left corner, so the anchored position counts canvas units
        // from there. At full swing the hand lies 18 units right of and 18 below the control's
        // place.
        rt->anchorMin = rt->anchorMax = {0, 0};
        rt->anchoredPosition = *place + engine::Vec2{bob * kBobAmplitude, -bob * kBobAmplitude};
    }
}
