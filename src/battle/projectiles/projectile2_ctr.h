#pragma once
// The curved family of projectiles: the magic orb. Instead of a fixed aim point it
// flies a timed curve that ends on the target wherever the target goes: its position
// is a straight blend from the launch point to the target's current position, bowed
// upwards on shots that are mostly horizontal and sideways on shots that are mostly
// vertical. The flight lasts 0.2 s plus 0.3 s times the distance over 10 (at most 1).
//
// Scene layout: the root carries the controller; child 0 is the picture, and its
// children 0 and 1 the two trails.

#include "battle/projectiles/projectile_target.h"
#include "battle/projectiles/projectile_trails.h"
#include "engine/game_object.h"
#include "engine/math.h"

class Projectile2Ctr : public engine::Behaviour {
public:
    static constexpr float kBowSize = 2.0f;        ///< largest bow of the curve, world units
    static constexpr float kBowDistance = 10.0f;   ///< distance at which the bow and the flight time top out
    static constexpr float kFlightBase = 0.2f;     ///< seconds of the shortest flight
    static constexpr float kFlightSpread = 0.3f;   ///< seconds added for a shot of 10 units or more

    float _duration = 1.5f;        ///< seconds of the flight, recomputed every frame from the distance
    float _elapsedTime = 0.0f;
    engine::ObjectRef<> _obShooter;
    ProjectileTarget _targetPos;
    engine::Vec3 _startPosFixed{};  ///< launch position
    engine::Vec3 _flatPosition{};   ///< position of this frame
    bool _checkHeight = false;      ///< launched from above the target: bows upwards
    bool _checkWidth = false;       ///< launched from the left of the target: bows to +x
    bool _onOffTrailFx = false;
    ProjectileTrails _trail{};
    float _dmg = 0.0f;

    /// Finds the trails and runs `Ini`.
    void Awake() override;
    /// One frame of flight, or the arrival once the flight time is up.
    void Update() override;

    virtual void Ini() {}
    /// Launches from where the object stands at `targetPos` for `dmg`.
    virtual void SetLoad(float dmg, engine::GameObject* obShooter, engine::GameObject* targetPos);
    /// The arrival.
    virtual void FinishTarget() {}

    /// Flight time of a shot over `distance` units.
    static float DurationFor(float distance);
};
