/*
 * Flies a projectile along a timed curve to a moving target. SetLoad fixes the launch point and
 * bow directions, and Update rebuilds the position from these each frame until the time is up.
 */
#include "battle/projectiles/projectile2_ctr.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/time.h"

void Projectile2Ctr::Awake() {
    _trail = ProjectileTrail::Find(gameObject());
    Ini();
}

void Projectile2Ctr::SetLoad(float dmg, engine::GameObject* obShooter, engine::GameObject* targetPos) {
    ProjectileTrail::Alternate(_trail, _onOffTrailFx);
    _dmg = dmg;
    _obShooter.Set(obShooter);
    _targetPos.Set(targetPos);
    // The launch point is read here, so the object must be placed before SetLoad is called.
    _startPosFixed = transform().position();
    _elapsedTime = 0.0f;
    const engine::Vec3 target = _targetPos.Position();
    _checkHeight = _startPosFixed.y > target.y;
    _checkWidth = _startPosFixed.x < target.x;
}

float Projectile2Ctr::DurationFor(float distance) {
    // A shot of 5 units takes 0.5 * 0.3 + 0.2 = 0.35 s; from 10 units on it stays at 0.5 s.
    return std::min(distance / kBowDistance, 1.0f) * kFlightSpread + kFlightBase;
}

void Projectile2Ctr::Update() {
    if (!(_duration > _elapsedTime)) {
        FinishTarget();
        return;
    }
    const engine::Vec3 target = _targetPos.Position();
    _duration = DurationFor(engine::Vec3::Distance(_startPosFixed, target));
    _elapsedTime += engine::Time::deltaTime();
    const float p = _elapsedTime / _duration;
    const float b = std::clamp(p, 0.0f, 1.0f);
    _flatPosition = _startPosFixed + (target - _startPosFixed) * b;

    // A parabola over p, zero at both ends and 1 halfway: a horizontal gap of 5 units bows by 0.5
    // * 2 = 1 unit at its peak.
    const float up = (1.0f - (2.0f * p - 1.0f) * (2.0f * p - 1.0f)) *
                     std::min(std::fabs(_startPosFixed.x - target.x) / kBowDistance, 1.0f) * kBowSize;
    _flatPosition.y += _checkHeight ? up : -up;
    const float side = std::sin(p * std::numbers::pi_v<float>) *
                       std::min(std::fabs(_startPosFixed.y - target.y) / kBowDistance, 1.0f) * kBowSize;
    _flatPosition.x += _checkWidth ? side : -side;
    transform().SetPosition(_flatPosition);
}
