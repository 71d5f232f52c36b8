#pragma once
// 2D colliders attached to scene objects. A collider lives in the physics world only
// while its object is active in the hierarchy: it is removed when the object is
// deactivated and added back, where the object then stands, when it is activated.
//
// Two kinds of use:
//  - triggers (isTrigger): the characters' circles. They block nothing and are only
//    found by the overlap queries of Physics2D;
//  - solid colliders on objects without a Rigidbody2D: the walls. They stop the dynamic
//    bodies (the hero) and are found by the queries as well.
// Characters never push each other: a solid collider only ever meets a wall.
//
// Shapes are given in the object's local space (offset and points are scaled by the
// object's world scale); the collider follows the object's world position and rotation.

#include <cstdint>
#include <vector>

#include "engine/game_object.h"
#include "engine/math.h"

class b2Body;
class b2Fixture;
class b2Shape;

namespace engine {

class Rigidbody2D;

class Collider2D : public Component {
public:
    ~Collider2D() override;

    bool isTrigger() const { return isTrigger_; }
    void SetTrigger(bool on);
    /// Centre of the shape relative to the object, in local units.
    Vec2 offset() const { return offset_; }
    void SetOffset(Vec2 offset);

    /// The body the collider is attached to (the object's own Rigidbody2D), or nullptr
    /// for a static collider.
    Rigidbody2D* attachedRigidbody() const { return attached_; }
    /// True while the collider is in the physics world.
    bool inWorld() const { return inWorld_; }

    void OnEnable() override;
    void OnDisable() override;

protected:
    Collider2D() = default;
    /// Adds this collider's shapes to `body`, with local geometry scaled by `scale`.
    virtual void CreateShapes(b2Body& body, Vec2 scale) = 0;
    /// Creates one fixture from a shape built by a subclass.
    void AddFixture(b2Body& body, const b2Shape& shape);
    /// Rebuilds the shapes after a change of geometry (no-op while out of the world).
    void Rebuild();

private:
    friend class Physics2D;
    friend class Rigidbody2D;
    void AddToWorld();
    void RemoveFromWorld();
    /// Brings a static collider's body to its object's transform; rebuilds on a change of scale.
    void SyncFromObject();

    bool isTrigger_ = false;
    Vec2 offset_{};
    bool live_ = false;     ///< enabled on an active object
    bool inWorld_ = false;
    uint64_t serial_ = 0;   ///< creation order, for a stable order of query results
    Rigidbody2D* attached_ = nullptr;
    b2Body* ownBody_ = nullptr;  ///< static body of a collider without a rigidbody
    std::vector<b2Fixture*> fixtures_;
    Vec3 builtScale_{1.0f, 1.0f, 1.0f};
    Vec3 syncedPosition_{};
    float syncedRotation_ = 0.0f;
};

/// A circle: the characters' trigger and the hero's solid body shape.
class CircleCollider2D : public Collider2D {
public:
    explicit CircleCollider2D(float radius = 0.5f, bool trigger = false);
    float radius() const { return radius_; }
    void SetRadius(float radius);

protected:
    void CreateShapes(b2Body& body, Vec2 scale) override;

private:
    float radius_;
};

/// A filled polygon (an obstacle). Any simple outline: a concave one is cut into
/// triangles. Degenerate outlines create no shape and log a warning.
class PolygonCollider2D : public Collider2D {
public:
    explicit PolygonCollider2D(std::vector<Vec2> points = {});
    const std::vector<Vec2>& points() const { return points_; }
    void SetPoints(std::vector<Vec2> points);

protected:
    void CreateShapes(b2Body& body, Vec2 scale) override;

private:
    std::vector<Vec2> points_;
};

/// A line of connected two-sided segments (a fence, or with `loop` the boundary of a
/// stage, which keeps the hero inside from either winding).
class EdgeCollider2D : public Collider2D {
public:
    explicit EdgeCollider2D(std::vector<Vec2> points = {}, bool loop = false);
    const std::vector<Vec2>& points() const { return points_; }
    bool loop() const { return loop_; }
    void SetPoints(std::vector<Vec2> points, bool loop);

protected:
    void CreateShapes(b2Body& body, Vec2 scale) override;

private:
    std::vector<Vec2> points_;
    bool loop_;
};

}  // namespace engine
