/*
 * Flies a shot along a parabola by recomputing its position each frame from the launch point, the
 * aim point and the x reached so far. The object must stand at its launch point before SetLoad,
 * which takes the current position as the start, fixes the aim and raises _isFly. While that flag
 * is up, RunFly moves the object and, after the delay, calls CheckFinishTarget. The flag is not
 * cleared here: a derived kind ends its own arc, and from then on RunWhenFinishFly runs each
 * frame.
 */
#include "battle/projectiles/projectile_ctr.h"

#include <algorithm>
#include <cmath>

#include "engine/time.h"
#include "game/g_ctr.h"

namespace {

constexpr float kArcShape = -0.35f;  // with the distance squared: the peak is the arc size / 1.4
constexpr float kPictureFacing = 180.0f;  // the art points to -x

}  // namespace

void ProjectileCtr::Awake() {
    _trail = ProjectileTrail::Find(gameObject());
    Ini();
}

void ProjectileCtr::SetLoad(engine::GameObject* shooter, float dmg, engine::GameObject* obTarget) {
    ProjectileTrail::Alternate(_trail, _onOffTrailFx);
    _shooter.Set(shooter);
    _dmg = dmg;
    _obTarget.Set(obTarget);
    _delayHit = kDelayHit;
    transform().SetRotation(kLaunchRotation);

    _posStart = transform().position().xy();
    const engine::Vec3 at = _obTarget.Position();
    _posTarget = {at.x, at.y + kAimRaise, at.z};
    SetSpeed();
    _heightBase = _posStart.y > _posTarget.y ? kHeightFromAbove : kHeightFromBelow;
    _isFly = true;
}

float ProjectileCtr::SpeedFor(float dx) const {
    // The thresholds run from longest to shortest, so the first match is the fastest speed the
    // distance allows: 0.9 units fails 1.5, 1.2 and 1.0, passes 0.8 and gives 2.5.
    for (size_t i = 0; i < _thresholds.size(); ++i)
        if (dx >= _thresholds[i]) return _speeds[i];
    return kSlowestSpeed;
}

void ProjectileCtr::SetSpeed() { _speed = SpeedFor(std::fabs(_posStart.x - _posTarget.x)); }

void ProjectileCtr::RunFly() {
    if (!_isFly) {
        RunWhenFinishFly();
        return;
    }
    _startX = _posStart.x;
    _targetX = _posTarget.x;
    _dist = _targetX - _startX;
    const engine::Vec3 here = transform().position();

    if (std::fabs(_dist) < kStraightFallDistance) {
        // Shot straight down (or up) at the aim point: no arc to fly, it drops onto it.
        const float fall = GCtr::GetValueWithdeltaTime(kStraightFallSpeed);
        const float rest = _posTarget.y - here.y;
        _nextX = _targetX;
        _baseY = fall >= std::fabs(rest) ? _posTarget.y : here.y + std::copysign(fall, rest);
        _height = 0.0f;
    } else {
        const float step = GCtr::GetValueWithdeltaTime(_speed);
        const float rest = _targetX - here.x;
        // A step that would pass the aim x lands exactly on it, so the shot cannot swing back and
        // forth around its target.
        _nextX = step >= std::fabs(rest) ? _targetX : here.x + std::copysign(step, rest);
        const float t = std::clamp((_nextX - _startX) / _dist, 0.0f, 1.0f);
        _baseY = _posStart.y + (_posTarget.y - _posStart.y) * t;
        // Zero at both ends and positive between them in either direction, as numerator and
        // denominator are both negative there. Over 4 units with arc size 3, half-way gives 2 * 3
        // * -2 / (4 * 4 * -0.35), about 2.14.
        _height = (_nextX - _startX) * _heightBase * (_nextX - _targetX) / (_dist * (_dist * kArcShape));
    }

    _movePosition = {_nextX, _baseY + _height, here.z};
    FaceAlong(_movePosition.xy() - here.xy());
    transform().SetPosition(_movePosition);

    // The frame that uses up the delay still returns here, so the first end check comes one frame
    // later.
    if (_delayHit > 0.0f) {
        _delayHit -= engine::Time::deltaTime();
        return;
    }
    CheckFinishTarget();
}

void ProjectileCtr::FaceAlong(engine::Vec2 step) {
    if (step.SqrMagnitude() <= 1e-12f) return;  // resting on the aim point: keep the last heading
    transform().SetRotation(std::atan2(step.y, step.x) * engine::kRadToDeg + kPictureFacing);
}

float ProjectileCtr::PlanarDistanceTo(engine::Vec3 p) const { return (transform().position().xy() - p.xy()).Magnitude(); }
