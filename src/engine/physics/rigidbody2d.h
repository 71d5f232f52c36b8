#pragma once
// A moving 2D body (the hero). Its colliders are the Collider2D components of the same
// object. A dynamic body moves in the physics step by its velocity and is stopped by
// solid static colliders (walls), never by other characters; a kinematic body moves by
// its velocity through everything. After every step the body's position is written back
// to its object; an object moved by game code carries its body along at the next step.
// The body exists only while its object is active in the hierarchy.

#include <vector>

#include "engine/game_object.h"
#include "engine/math.h"

class b2Body;

namespace engine {

class Collider2D;

class Rigidbody2D : public Component {
public:
    enum class BodyType { Dynamic, Kinematic };

    explicit Rigidbody2D(BodyType type = BodyType::Dynamic) : type_(type) {}
    ~Rigidbody2D() override;

    BodyType bodyType() const { return type_; }

    /// World units per second. Kept until changed (a wall contact may shorten it for a
    /// step, as it stops the body).
    Vec2 velocity() const;
    void SetVelocity(Vec2 v);

    /// The body's position in the physics world (the object's position after a step).
    Vec2 position() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Physics2D;
    friend class Collider2D;
    void Attach(Collider2D* c);
    void Detach(Collider2D* c);
    void DestroyBody();
    void SyncFromObject();
    void WriteBack();

    BodyType type_;
    b2Body* body_ = nullptr;
    Vec2 velocity_{};  ///< kept while the body is out of the world
    std::vector<Collider2D*> colliders_;
    Vec3 writtenPosition_{};
};

}  // namespace engine
