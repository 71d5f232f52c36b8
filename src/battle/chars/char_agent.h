#pragma once
// The walking agent of a battle character: stop, resume, a speed and a destination
// that the stage may refuse (a point off its floor or inside an obstacle). Agents
// move straight towards their destination once per frame, in the crowd phase, and
// stop on arrival; they are the characters' side of the stage's navigation, so the
// battle code speaks only to this small interface.

#include <functional>
#include <vector>

#include "engine/game_object.h"
#include "engine/math.h"

class CharAgent : public engine::Component {
public:
    ~CharAgent() override;

    float speed = 1.0f;              ///< world units per game second
    float stoppingDistance = 0.02f;  ///< arrival within this distance

    /// Starts walking to `point`; false (and nothing changes) when the stage refuses it.
    bool SetDestination(engine::Vec2 point);
    /// Holds still, keeping the destination.
    void Stop() { isStopped_ = true; }
    /// Walks on to the destination.
    void Resume() { isStopped_ = false; }
    bool isStopped() const { return isStopped_; }
    bool hasPath() const { return hasDestination_; }
    engine::Vec2 destination() const { return destination_; }
    /// Still walking: not stopped and not yet at the destination.
    bool isMoving() const { return !isStopped_ && hasDestination_; }

    void OnEnable() override;
    void OnDisable() override;

    /// Where agents may walk; empty: everywhere. The battle's stage sets it.
    static void SetWalkable(std::function<bool(engine::Vec2)> test);
    static bool IsWalkable(engine::Vec2 point);
    /// Moves every live agent by `seconds` of game time (the crowd phase calls it).
    static void StepAll(float seconds);
    static size_t liveCount();

private:
    void Step(float seconds);

    engine::Vec2 destination_{};
    bool hasDestination_ = false;
    bool isStopped_ = false;
};
