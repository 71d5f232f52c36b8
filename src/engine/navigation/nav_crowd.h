#pragma once
// The crowd that moves every NavAgent (DetourCrowd): once per frame, in
// FramePhase::Crowd, by the frame's game time (nothing moves while the game is paused).
// Before the update it picks up agents whose objects game code moved; after it, it
// writes every agent's position back to its object.
//
// Only walking agents cost the crowd's full work. An agent with nowhere to go steers
// round no one, and once it has slowed to a halt it rests: DetourCrowd then leaves it
// out of its per-agent passes (surface, neighbours, steering, collisions, moves along
// the mesh) while it still stands in the neighbour grid, so walking agents keep out of
// its way as before. It wakes the moment it is asked to walk again.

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
    /// Agents at rest (placed, halted, with nowhere to go).
    static size_t restingCount();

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
    /// The agent starts or ends walking: wakes it, and turns its steering round others on or off.
    static void WalkingChanged(NavAgent* agent);
    /// Halted agents with nowhere to go leave the crowd's per-agent work.
    static void RestHalted();
    /// Called around a change of mesh: drops the crowd / makes one on the new mesh.
    static void DetachFromMesh();
    static void AttachToMesh();
    static void Rebuild(int capacity);
};

}  // namespace engine
