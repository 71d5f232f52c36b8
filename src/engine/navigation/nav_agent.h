#pragma once
// A character's navigation agent: walks its object over the stage's NavMesh towards a
// destination, avoiding other agents. The agent is in the crowd only while its object
// is active: deactivating the object removes it (and forgets its destination);
// activating puts it back where the object then stands. Only the position is driven
// (the game is 2D: no rotation, no up axis). Game code that moves the object itself
// places the agent there at the next crowd update, keeping its destination. An object
// moved by a Rigidbody2D (the hero) carries no agent: the two would fight over it.
//
// An agent that has come to a halt with nowhere to go (stopped, or without a
// destination) rests: the crowd no longer steers, pushes or moves it, but the walking
// agents still see it and keep out of its way. It wakes as soon as it walks again.

#include <cstdint>
#include <optional>

#include "engine/game_object.h"
#include "engine/math.h"

struct dtCrowdAgent;

namespace engine {

class NavAgent : public Component {
public:
    NavAgent() = default;
    ~NavAgent() override;

    /// Top speed in world units per second.
    float speed() const { return speed_; }
    void SetSpeed(float speed);
    /// How fast the agent gains or loses speed, world units per second squared.
    float acceleration() const { return acceleration_; }
    void SetAcceleration(float acceleration);
    /// Other agents keep this far from the agent's centre (world units).
    float radius() const { return radius_; }
    void SetRadius(float radius);

    /// Walks to the walkable point nearest `target`. Answers false, keeping the current
    /// destination, when the target is refused (no walkable point near it), when there
    /// is no navigation mesh, or when the agent is not on the mesh. A stopped agent
    /// keeps the destination and walks there on Resume.
    bool SetDestination(Vec2 target);
    bool hasDestination() const { return hasDestination_; }
    /// The accepted destination (already moved onto the mesh).
    Vec2 destination() const { return destination_; }
    /// Forgets the destination; the agent slows down to a halt.
    void ResetPath();

    /// Stops following the path (slowing down by the acceleration); the destination stays.
    void Stop();
    /// Walks on to the destination, if there is one.
    void Resume();
    bool isStopped() const { return stopped_; }

    /// Walking distance left to the destination: along the path once it is planned, in
    /// a straight line while it is being planned, 0 without a destination.
    float remainingDistance() const;
    /// True while the path to a new destination is being planned.
    bool pathPending() const;
    /// Current velocity in world units per second.
    Vec2 velocity() const;
    Vec2 position() const { return transform().position().xy(); }
    /// On an active object, standing on the mesh.
    bool isOnNavMesh() const;
    /// Halted with nowhere to go: left out of the crowd's steering until it walks again.
    bool isResting() const { return resting_; }

    /// Places the agent (and its object) at the walkable point nearest `position`,
    /// dropping its destination. False when there is no walkable point near it, no mesh,
    /// or the object is inactive.
    bool Warp(Vec2 position);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavCrowd;
    /// Sends the destination to the crowd (when placed, moving and having one).
    void RequestMove();
    /// Wants to walk: has a destination and is not stopped.
    bool walking() const { return hasDestination_ && !stopped_; }
    /// Tells the crowd that the agent starts or ends walking (steering flags, waking).
    void WalkingChanged();
    /// Writes the crowd's position to the object.
    void WriteBack();
    /// The agent's slot in the crowd, or nullptr when not placed.
    const dtCrowdAgent* slot() const;

    float speed_ = 3.5f;
    float acceleration_ = 8.0f;
    float radius_ = 0.3f;
    bool stopped_ = false;
    bool hasDestination_ = false;
    Vec2 destination_{};
    bool live_ = false;   ///< on an active object
    int index_ = -1;      ///< slot in the crowd, -1 when not placed
    bool resting_ = false;  ///< placed, but left out of the crowd's update (see above)
    bool avoiding_ = false; ///< the crowd has it steer round others (set while walking)
    Vec3 writtenPosition_{};
    /// The polygon the last destination lay on: a character following a target asks
    /// for points close to the last one frame after frame.
    struct NearestMemo {
        uint64_t meshGeneration = 0;
        uint64_t ref = 0;
    };
    std::optional<NearestMemo> nearest_;
};

}  // namespace engine
