#pragma once
// The 2D physics world (Box2D, no gravity). It answers circle-overlap queries over every
// collider in the world and moves the rigidbodies once per physics step
// (FramePhase::PhysicsStep, Time::kFixedDeltaTime). Colliders and bodies follow their
// objects: their transforms are brought up to date before each step and before each
// query, so a query sees objects where the game last put them.

#include <cstddef>
#include <vector>

#include "engine/math.h"

class b2World;

namespace engine {

class GameObject;
class Collider2D;
class Rigidbody2D;

class Physics2D {
public:
    /// Hooks the physics step into the frame (once per run; also done on first use).
    static void Install();

    /// Every scene object with a collider overlapping the circle (touching counts), each
    /// object once, in creation order. Only colliders of active objects are in the world;
    /// the caller reads tags and decides what to keep. A negative radius finds nothing.
    static std::vector<GameObject*> OverlapCircleAll(Vec2 center, float radius);
    /// The same into a buffer the caller keeps (cleared first); returns the count.
    static size_t OverlapCircle(Vec2 center, float radius, std::vector<GameObject*>& results);

    /// One physics step of `seconds`: transforms in, bodies moved, positions written back.
    static void Step(float seconds);
    /// Brings every collider and body to its object's current transform.
    static void SyncTransforms();

    static size_t colliderCount();
    static size_t bodyCount();

private:
    friend class Collider2D;
    friend class Rigidbody2D;
    static b2World& World();
    /// The world if there is one (a collider leaving it never makes a new one).
    static b2World* existingWorld();
    static void Register(Collider2D* c);
    static void Unregister(Collider2D* c);
    static void Register(Rigidbody2D* b);
    static void Unregister(Rigidbody2D* b);
};

}  // namespace engine
