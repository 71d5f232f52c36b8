#pragma once
// A development harness for the orb's curve: moves its object from `pointA` to
// `pointB` along the same bowed path an orb flies, with bow sizes of its own, and
// starts over on arrival. It takes no part in the game (see --demo projectiles).

#include "engine/game_object.h"

class testArcMovement : public engine::Behaviour {
public:
    static constexpr float kFlightBase = 0.5f;  ///< seconds added to every run

    engine::GameObject* pointA = nullptr;
    engine::GameObject* pointB = nullptr;
    float height = 2.0f;  ///< largest upward (or downward) bow
    float width = 2.0f;   ///< largest sideways bow

    void Update() override;

    /// Seconds of one run between points `distance` apart.
    static float DurationFor(float distance);

private:
    float _elapsedTime = 0.0f;
};
