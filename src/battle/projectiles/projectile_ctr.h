#pragma once
// The arc family of projectiles: arrows, homing arrows, ballista bolts and catapult
// rocks. A shot is lobbed along a parabola over the horizontal distance from where it
// leaves to its aim point (one unit above where the target stood at the launch), at a
// horizontal speed that slows down for short shots. What happens at the end of the arc
// is each kind's own (the four hooks below do nothing here).
//
// Scene layout: the root carries the controller; child 0 is the picture, and its
// children 0 and 1 the two trails.

#include <array>

#include "battle/projectiles/projectile_target.h"
#include "battle/projectiles/projectile_trails.h"
#include "engine/game_object.h"
#include "engine/math.h"

class ProjectileCtr : public engine::Behaviour {
public:
    static constexpr float kDelayHit = 0.2f;         ///< seconds after launch before a flight may end
    static constexpr float kLaunchRotation = -90.0f;  ///< the picture leaves pointing up
    static constexpr float kAimRaise = 1.0f;          ///< aim point above the target's feet
    static constexpr float kHeightFromAbove = 5.0f;   ///< arc size when shot from above the aim point
    static constexpr float kHeightFromBelow = 3.0f;
    static constexpr float kSlowestSpeed = 0.1f;      ///< horizontal speed of shots under 0.1 units
    /// Below this horizontal distance the arc is not defined (it divides by the
    /// distance); such a shot falls straight onto its aim point instead.
    static constexpr float kStraightFallDistance = 1e-3f;
    /// Speed of a straight fall: that of a long shot.
    static constexpr float kStraightFallSpeed = 5.0f;

    engine::Vec2 _posStart{};       ///< launch position
    engine::Vec3 _posTarget{};      ///< aim point, fixed at launch
    engine::Vec3 _movePosition{};   ///< position computed for this frame
    float _speed = 0.0f;            ///< horizontal units per second
    float _startX = 0.0f;
    float _targetX = 0.0f;
    float _dist = 0.0f;             ///< aim x minus launch x
    float _nextX = 0.0f;            ///< x reached this frame
    float _baseY = 0.0f;            ///< height of the straight launch-to-aim line at `_nextX`
    float _height = 0.0f;           ///< arc offset over `_baseY`
    float _heightBase = 0.0f;       ///< arc size (the peak is `_heightBase` / 1.4, half-way)
    float _delayHit = 0.0f;         ///< seconds during which the flight cannot end
    bool _isFly = false;            ///< the arc is being flown
    bool _onOffTrailFx = false;     ///< which trail the next launch uses
    ProjectileTrails _trail{};
    engine::ObjectRef<> _shooter;   ///< the unit that shot
    float _dmg = 0.0f;
    ProjectileTarget _obTarget;
    /// Horizontal distances and the speeds of shots at least that long.
    std::array<float, 7> _thresholds{1.5f, 1.2f, 1.0f, 0.8f, 0.5f, 0.2f, 0.1f};
    std::array<float, 7> _speeds{5.0f, 4.0f, 3.0f, 2.5f, 2.0f, 0.5f, 0.2f};

    /// Finds the trails and runs `Ini`.
    void Awake() override;
    /// One frame of flight.
    void Update() override { RunFly(); }

    /// One-time set-up of the kind (after the trails are found).
    virtual void Ini() {}
    /// Launches from where the object stands at `obTarget` for `dmg`.
    virtual void SetLoad(engine::GameObject* shooter, float dmg, engine::GameObject* obTarget);
    /// Each frame once the arc is over.
    virtual void RunWhenFinishFly() {}
    /// Each frame of the arc after its first 0.2 s: whether and how the flight ends.
    virtual void CheckFinishTarget() {}
    /// The end of the flight at the target.
    virtual void FinishTarget() {}

    /// The speed of a shot over `dx` horizontal units.
    float SpeedFor(float dx) const;
    void RunFly();

protected:
    /// Turns the picture along a move by `step` (its art points to -x); no turn on the spot.
    void FaceAlong(engine::Vec2 step);
    /// Planar distance from the projectile to `p`.
    float PlanarDistanceTo(engine::Vec3 p) const;

private:
    void SetSpeed();
};
