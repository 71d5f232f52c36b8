#include "engine/physics/rigidbody2d.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"

namespace engine {
namespace {

/// Game code that moves the object by less than this leaves the body where it is.
constexpr float kMovedEpsilon = 1e-5f;

}  // namespace

Rigidbody2D::~Rigidbody2D() { DestroyBody(); }

Vec2 Rigidbody2D::velocity() const {
    if (!body_) return velocity_;
    b2Vec2 v = body_->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vec2 v) {
    velocity_ = v;
    if (body_) body_->SetLinearVelocity(b2Vec2(v.x, v.y));
}

Vec2 Rigidbody2D::position() const {
    if (!body_) return transform().position().xy();
    b2Vec2 p = body_->GetPosition();
    return {p.x, p.y};
}

void Rigidbody2D::OnEnable() {
    if (body_ || gameObject().destroyed()) return;
    b2World& world = Physics2D::World();
    const Vec3 pos = transform().position();
    b2BodyDef def;
    def.type = type_ == BodyType::Dynamic ? b2_dynamicBody : b2_kinematicBody;
    def.position.Set(pos.x, pos.y);
    def.fixedRotation = true;  // the game turns figures by flipping, never by physics
    def.allowSleep = false;
    def.gravityScale = 0.0f;
    def.linearVelocity.Set(velocity_.x, velocity_.y);
    body_ = world.CreateBody(&def);
    writtenPosition_ = pos;
    Physics2D::Register(this);
    // Colliders of this object that went in first as static ones now ride on the body.
    for (const auto& c : gameObject().components())
        if (auto* col = dynamic_cast<Collider2D*>(c.get()); col && col->inWorld() && col->ownBody_)
            col->Rebuild();
}

void Rigidbody2D::OnDisable() { DestroyBody(); }

void Rigidbody2D::DestroyBody() {
    if (!body_) return;
    velocity_ = velocity();
    // Colliders drop their fixtures from the body before it goes.
    std::vector<Collider2D*> attached = colliders_;
    for (Collider2D* c : attached) c->RemoveFromWorld();
    Physics2D::Unregister(this);
    if (b2World* world = Physics2D::existingWorld()) world->DestroyBody(body_);
    body_ = nullptr;
}

void Rigidbody2D::Attach(Collider2D* c) {
    if (std::find(colliders_.begin(), colliders_.end(), c) == colliders_.end()) colliders_.push_back(c);
}

void Rigidbody2D::Detach(Collider2D* c) { std::erase(colliders_, c); }

void Rigidbody2D::SyncFromObject() {
    const Vec3 pos = transform().position();
    if ((pos - writtenPosition_).xy().SqrMagnitude() <= kMovedEpsilon * kMovedEpsilon) return;
    body_->SetTransform(b2Vec2(pos.x, pos.y), body_->GetAngle());
    writtenPosition_ = pos;
}

void Rigidbody2D::WriteBack() {
    const b2Vec2 p = body_->GetPosition();
    Transform& t = transform();
    const Vec3 now = t.position();
    t.SetPosition({p.x, p.y, now.z});
    writtenPosition_ = t.position();
}

}  // namespace engine
