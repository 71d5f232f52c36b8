#pragma once
// The crowd that moves every NavAgent (DetourCrowd): once per frame, in
// FramePhase::Crowd, by the frame's game time (nothing moves while the game is paused).
// Before the update it picks up agents whose objects game code moved; after it, it
// writes every agent's position back to its object.

#include <cstddef>

class dtCrowd;

namespace engine {

class NavAgent;

class NavCrowd {
public:
    /// Agents the crowd holds before it grows (it doubles when full).
    static constexpr int kInitialCapacity = 512;

    /// Hooks the crowd into the frame (once per run; also done on first use).
    static void Install();
    /// Moves every agent by `seconds` of game time and writes the positions back.
    static void Update(float seconds);

    static int capacity();
    /// Active agents (on active objects), whether or not a mesh is there to walk on.
    static size_t agentCount();

private:
    friend class NavAgent;
    friend class NavMesh;
    static dtCrowd* crowd();
    static void Add(NavAgent* agent);
    static void Remove(NavAgent* agent);
    /// Puts the agent into the crowd at its object's position (grows the crowd when full).
    static void Place(NavAgent* agent);
    static void Unplace(NavAgent* agent);
    /// Hands changed speed, acceleration or radius to the crowd.
    static void UpdateParams(NavAgent* agent);
    /// Called around a change of mesh: drops the crowd / makes one on the new mesh.
    static void DetachFromMesh();
    static void AttachToMesh();
    static void Rebuild(int capacity);
};

}  // namespace engine
