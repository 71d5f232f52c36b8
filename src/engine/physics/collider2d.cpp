/*
 * Turns scene colliders into Box2D fixtures and keeps them matched to their objects. Enabling a
 * collider puts it on the body of its object's Rigidbody2D, or on a static body of its own, and
 * the subclass's CreateShapes then fills that body through AddFixture. A change of trigger flag,
 * offset, outline or scale removes the fixtures and creates them again, while a plain move of a
 * static collider just shifts its body.
 */
#include "engine/physics/collider2d.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/log.h"
#include "engine/physics/physics2d.h"
#include "engine/polygon2d.h"
#include "engine/physics/rigidbody2d.h"

namespace engine {
namespace {

/// Box2D merges corners closer than its own slop; weld them first so no shape degenerates.
constexpr float kWeldDistance = 0.01f;
/// Smallest triangle area kept when a concave outline is cut up.
constexpr float kMinTriangleArea = 1e-4f;

b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }

// The offset is added before scaling, so it is scaled too: point (1, 0) with offset (0.5, 0) and
// scale (2, 2) lands at (3, 0). Welding comes last, so its distance applies to the scaled outline,
// and the result can have fewer points than the input.
std::vector<Vec2> PlaceLocal(const std::vector<Vec2>& points, Vec2 offset, Vec2 scale) {
    std::vector<Vec2> out;
    out.reserve(points.size());
    for (Vec2 p : points) out.push_back({(p.x + offset.x) * scale.x, (p.y + offset.y) * scale.y});
    return WeldPolygon(out, kWeldDistance);
}

bool SameTransform(Vec3 a, Vec3 b) { return a.x == b.x && a.y == b.y; }

}  // namespace

// ---- Collider2D ---------------------------------------------------------------------

Collider2D::~Collider2D() { RemoveFromWorld(); }

void Collider2D::SetTrigger(bool on) {
    if (isTrigger_ == on) return;
    isTrigger_ = on;
    Rebuild();
}

void Collider2D::SetOffset(Vec2 offset) {
    offset_ = offset;
    Rebuild();
}

void Collider2D::OnEnable() {
    live_ = true;
    AddToWorld();
}

void Collider2D::OnDisable() {
    live_ = false;
    RemoveFromWorld();
}

void Collider2D::AddToWorld() {
    if (inWorld_ || !live_ || gameObject().destroyed()) return;
    b2World& world = Physics2D::World();
    const Transform& t = transform();
    const Vec3 pos = t.position();
    const float rot = t.rotation();
    b2Body* body = nullptr;
    Rigidbody2D* rb = gameObject().GetComponent<Rigidbody2D>();
    // A Rigidbody2D whose body_ is still null counts as none, and the collider then gets a static
    // body.
    if (rb && rb->body_) {
        attached_ = rb;
        rb->Attach(this);
        body = rb->body_;
    } else {
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position.Set(pos.x, pos.y);
        def.angle = rot * kDegToRad;
        ownBody_ = world.CreateBody(&def);
        body = ownBody_;
    }
    // SyncFromObject compares against these snapshots to choose between rebuilding, moving the
    // body and doing nothing.
    builtScale_ = t.lossyScale();
    syncedPosition_ = pos;
    syncedRotation_ = rot;
    CreateShapes(*body, {builtScale_.x, builtScale_.y});
    inWorld_ = true;
    Physics2D::Register(this);
}

// Returns at once when already out, so the destructor can run it again after OnDisable. The static
// body is destroyed just when the world still exists; once the world has been reset, the pointer
// is merely dropped.
void Collider2D::RemoveFromWorld() {
    if (!inWorld_) return;
    inWorld_ = false;
    Physics2D::Unregister(this);
    if (ownBody_) {
        if (b2World* world = Physics2D::existingWorld()) world->DestroyBody(ownBody_);  // fixtures go too
        ownBody_ = nullptr;
    } else if (attached_) {
        if (attached_->body_)
            for (b2Fixture* f : fixtures_) attached_->body_->DestroyFixture(f);
        attached_->Detach(this);
        attached_ = nullptr;
    }
    fixtures_.clear();
}

void Collider2D::Rebuild() {
    if (!inWorld_) return;
    RemoveFromWorld();
    AddToWorld();
}

void Collider2D::AddFixture(b2Body& body, const b2Shape& shape) {
    b2FixtureDef def;
    def.shape = &shape;
    def.isSensor = isTrigger_;
    def.friction = 0.0f;     // the hero slides along walls
    def.restitution = 0.0f;  // and never bounces off them
    def.density = 1.0f;
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    // CreateFixture clones the shape, so callers can pass one that lives on their own stack.
    fixtures_.push_back(body.CreateFixture(&def));
}

void Collider2D::SyncFromObject() {
    const Transform& t = transform();
    // Scale is baked into the fixtures, so a change needs a rebuild, even on a rigidbody's body.
    // The rebuild reads position and rotation afresh, hence the return.
    if (t.lossyScale() != builtScale_) {
        Rebuild();
        return;
    }
    if (!ownBody_) return;  // a rigidbody's collider moves with its body
    const Vec3 pos = t.position();
    const float rot = t.rotation();
    if (SameTransform(pos, syncedPosition_) && rot == syncedRotation_) return;
    ownBody_->SetTransform(b2Vec2(pos.x, pos.y), rot * kDegToRad);
    syncedPosition_ = pos;
    syncedRotation_ = rot;
}

// ---- CircleCollider2D ----------------------------------------------------------------

CircleCollider2D::CircleCollider2D(float radius, bool trigger) : radius_(std::max(0.0f, radius)) {
    // The collider isn't in the world yet, so the rebuild behind this call does nothing and the
    // virtual CreateShapes isn't reached during construction.
    SetTrigger(trigger);
}

void CircleCollider2D::SetRadius(float radius) {
    radius_ = std::max(0.0f, radius);
    Rebuild();
}

void CircleCollider2D::CreateShapes(b2Body& body, Vec2 scale) {
    b2CircleShape circle;
    circle.m_p.Set(offset().x * scale.x, offset().y * scale.y);
    // A Box2D circle can't become an ellipse, so the larger absolute scale wins: radius 0.5 at
    // scale (2, -3) gives 1.5.
    circle.m_radius = radius_ * std::max(std::fabs(scale.x), std::fabs(scale.y));
    AddFixture(body, circle);
}

// ---- PolygonCollider2D ---------------------------------------------------------------

PolygonCollider2D::PolygonCollider2D(std::vector<Vec2> points) : points_(std::move(points)) {}

void PolygonCollider2D::SetPoints(std::vector<Vec2> points) {
    points_ = std::move(points);
    Rebuild();
}

void PolygonCollider2D::CreateShapes(b2Body& body, Vec2 scale) {
    const std::vector<Vec2> pts = PlaceLocal(points_, offset(), scale);
    // After this early return the collider still counts as in the world, registered but without
    // fixtures.
    if (pts.size() < 3 || std::fabs(PolygonSignedArea(pts)) < kMinTriangleArea) {
        Log().warn("PolygonCollider2D on '{}': the outline has no area; it blocks nothing",
                   gameObject().name());
        return;
    }
    auto add = [&](const b2Vec2* v, int n) {
        b2PolygonShape poly;
        poly.Set(v, n);
        AddFixture(body, poly);
    };
    // Box2D polygons must be convex and have a corner limit, so a convex outline over that limit
    // is triangulated like a concave one.
    if (pts.size() <= static_cast<size_t>(b2_maxPolygonVertices) && IsConvexPolygon(pts)) {
        std::vector<b2Vec2> v;
        for (Vec2 p : pts) v.push_back(ToB2(p));
        add(v.data(), static_cast<int>(v.size()));
        return;
    }
    std::vector<std::array<int, 3>> tris;
    if (!TriangulatePolygon(pts, tris)) {
        Log().warn("PolygonCollider2D on '{}': the outline crosses itself; it blocks nothing",
                   gameObject().name());
        return;
    }
    for (const auto& tri : tris) {
        std::vector<Vec2> corners{pts[static_cast<size_t>(tri[0])], pts[static_cast<size_t>(tri[1])],
                                  pts[static_cast<size_t>(tri[2])]};
        if (std::fabs(PolygonSignedArea(corners)) < kMinTriangleArea) continue;  // a sliver
        b2Vec2 v[3] = {ToB2(corners[0]), ToB2(corners[1]), ToB2(corners[2])};
        add(v, 3);
    }
}

// ---- EdgeCollider2D ------------------------------------------------------------------

EdgeCollider2D::EdgeCollider2D(std::vector<Vec2> points, bool loop) : points_(std::move(points)), loop_(loop) {}

void EdgeCollider2D::SetPoints(std::vector<Vec2> points, bool loop) {
    points_ = std::move(points);
    loop_ = loop;
    Rebuild();
}

void EdgeCollider2D::CreateShapes(b2Body& body, Vec2 scale) {
    const std::vector<Vec2> pts = PlaceLocal(points_, offset(), scale);
    if (pts.size() < 2) {
        Log().warn("EdgeCollider2D on '{}': fewer than two distinct points; it blocks nothing",
                   gameObject().name());
        return;
    }
    // Four points give three segments, or four with loop_, the last running from point 3 back to
    // point 0 through the modulo. A loop of two points stays one segment instead of laying the
    // same one twice.
    const size_t segments = loop_ && pts.size() >= 3 ? pts.size() : pts.size() - 1;
    for (size_t i = 0; i < segments; ++i) {
        b2EdgeShape edge;
        edge.SetTwoSided(ToB2(pts[i]), ToB2(pts[(i + 1) % pts.size()]));
        AddFixture(body, edge);
    }
}

}  // namespace engine
