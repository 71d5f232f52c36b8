// The rally of army units: with the rally mode on, every unit regroups on a point near
// the hero whenever he walks, and fights from there once he stops.

#include "battle/chars/allies_ctr.h"
#include "battle/chars/player_ctr.h"
#include "engine/navigation/nav_agent.h"
#include "engine/random.h"
#include "engine/time.h"
#include "util/f_script.h"
#include "game/g_ctr.h"

using RallyManagers = AlliesCtr::RallyManagers;

namespace {
// A rally point: the shared counter times a random whole factor gives the angle, so
// units rallying one after another scatter around the circle.
constexpr int kAngleFactorMin = 25;
constexpr int kAngleFactorSpread = 50;  // factors 25 to 74
constexpr float kRadiusMin = 0.3f;
constexpr float kRadiusMax = 0.7f;
}  // namespace

void RallyManagers::SetLoad(engine::Vec3 spawnPos) {
    _timeDelayToMove = CharCtr::kDelayToMove;
    _ins->_skgManager->SetAnim(CharAnims::idle, 1.0f);
    // Recruits of one spawn point scatter around it...
    SetResetNewPosTarget(spawnPos);
    _ins->transform().SetPosition(spawnPos + _posTargetRandom);
    // ...and later rally on the hero with the same offset.
    _obTarget.Set(PlayerCtr::ins() ? &PlayerCtr::ins()->gameObject() : nullptr);
}

void RallyManagers::SetResetNewPosTarget(engine::Vec3 centre) {
    const int factor = kAngleFactorMin + engine::DefaultRandom().Range(0, kAngleFactorSpread);
    _nAngle = static_cast<float>(GCtr::generalSources().GetNumberCount() * factor);
    _nRadius = engine::DefaultRandom().Range(kRadiusMin, kRadiusMax);
    _posTargetRandom = FScript::CirclePos(centre, _nAngle, _nRadius) - centre;
}

void RallyManagers::SetResetNewPosTarget() {
    engine::GameObject* centre = _obTarget.get();
    SetResetNewPosTarget(centre ? centre->transform().position() : _ins->transform().position());
}

engine::Vec3 RallyManagers::GetPosToRally() const {
    engine::GameObject* centre = _obTarget.get();
    return (centre ? centre->transform().position() : _ins->transform().position()) + _posTargetRandom;
}

bool RallyManagers::IsNotGoToRally() const { return !AlliesCtr::IsRallyOn() || _isGoToPosRallyFinish; }

void RallyManagers::SetRally() {
    if (!_ins->_lifeManager->_isLife || _ins->IsIllusion()) return;
    if (!AlliesCtr::IsRallyOn()) {
        // Stand down; the normal cycle takes the fight up again from here.
        _ins->_combatManager->SetOffAttack();
        if (_ins->_agent) _ins->_agent->Stop();
        return;
    }
    SetResetNewPosTarget();
    _isGoToPosRallyFinish = false;
}

void RallyManagers::RunCheckMoveToPosRally() {
    if (!AlliesCtr::IsRallyOn()) return;
    engine::NavAgent* agent = _ins->_agent;
    if (!_ins->_lifeManager->_isLife || _ins->_stunManager->_isStun) {
        if (agent) agent->Stop();
        return;
    }
    if (_isGoToPosRallyFinish) {
        if (PlayerCtr* hero = PlayerCtr::ins(); hero && hero->_movementManager->_isMove) SetRally();
        return;
    }
    if (FScript::CheckDistance(_ins->transform().position().xy(), GetPosToRally().xy(), AlliesCtr::kRallyRange)) {
        if (agent) agent->Stop();
        _timeDelayToMove = CharCtr::kDelayToMove;
        _ins->_combatManager->SetOffAttack();
        _isGoToPosRallyFinish = true;
        return;
    }
    if (_timeDelayToMove > 0.0f) {
        _timeDelayToMove -= engine::Time::deltaTime();
        _ins->_skgManager->SetAnim(CharAnims::idle, 1.0f);
        if (_timeDelayToMove <= 0.0f) SetResetNewPosTarget();
        return;
    }
    if (agent) {
        agent->Resume();
        if (!agent->SetDestination(GetPosToRally().xy())) SetResetNewPosTarget();
    }
    _ins->_skgManager->SetAnim(_ins->GetStrAnimMove(), _ins->_movementManager->_speed);
}
