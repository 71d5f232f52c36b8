#include "engine/physics/physics2d.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <memory>

#include "engine/game_object.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/time.h"
#include "engine/world.h"

namespace engine {
namespace {

/// Only a solid collider meeting a static solid one (a wall) makes a contact: triggers
/// never touch anything, and characters never push each other.
class WallsOnlyFilter : public b2ContactFilter {
public:
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        if (a->IsSensor() || b->IsSensor()) return false;
        const bool staticA = a->GetBody()->GetType() == b2_staticBody;
        const bool staticB = b->GetBody()->GetType() == b2_staticBody;
        return staticA != staticB;
    }
};

struct State {
    std::unique_ptr<b2World> world;
    WallsOnlyFilter filter;
    std::vector<Collider2D*> colliders;
    std::vector<Rigidbody2D*> bodies;
    bool installed = false;
};

/// Never destroyed: colliders of objects freed at exit still find their world.
State& S() {
    static State* s = new State;
    return *s;
}

/// Gathers the fixtures that truly overlap a circle; the broad phase only knows boxes.
class CircleQuery : public b2QueryCallback {
public:
    CircleQuery(Vec2 center, float radius, std::vector<Collider2D*>& hits) : hits_(hits) {
        circle_.m_p.SetZero();
        circle_.m_radius = radius;
        xf_.Set(b2Vec2(center.x, center.y), 0.0f);
    }
    bool ReportFixture(b2Fixture* fixture) override {
        const b2Shape* shape = fixture->GetShape();
        const b2Transform& xf = fixture->GetBody()->GetTransform();
        for (int32 child = 0; child < shape->GetChildCount(); ++child) {
            if (b2TestOverlap(&circle_, 0, shape, child, xf_, xf)) {
                hits_.push_back(reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer));
                break;
            }
        }
        return true;
    }

private:
    b2CircleShape circle_;
    b2Transform xf_;
    std::vector<Collider2D*>& hits_;
};

}  // namespace

void Physics2D::Install() {
    State& s = S();
    if (s.installed) return;
    s.installed = true;
    engine::World& world = engine::World::Get();
    world.AddSystem(FramePhase::PhysicsStep, [] { Step(Time::fixedDeltaTime()); });
    world.AddResetHook([] {
        // Every collider and body went with its object; start from an empty world.
        State& st = S();
        st.colliders.clear();
        st.bodies.clear();
        st.world.reset();
    });
}

b2World& Physics2D::World() {
    Install();
    State& s = S();
    if (!s.world) {
        s.world = std::make_unique<b2World>(b2Vec2(0.0f, 0.0f));
        s.world->SetContactFilter(&s.filter);
    }
    return *s.world;
}

b2World* Physics2D::existingWorld() { return S().world.get(); }

void Physics2D::Register(Collider2D* c) {
    static uint64_t nextSerial = 1;
    if (c->serial_ == 0) c->serial_ = nextSerial++;
    S().colliders.push_back(c);
}

void Physics2D::Unregister(Collider2D* c) { std::erase(S().colliders, c); }

void Physics2D::Register(Rigidbody2D* b) { S().bodies.push_back(b); }

void Physics2D::Unregister(Rigidbody2D* b) { std::erase(S().bodies, b); }

void Physics2D::SyncTransforms() {
    State& s = S();
    // A rebuild (change of scale) re-registers the collider at the end: walk a copy.
    std::vector<Collider2D*> colliders = s.colliders;
    for (Collider2D* c : colliders) c->SyncFromObject();
    for (Rigidbody2D* b : s.bodies) b->SyncFromObject();
}

void Physics2D::Step(float seconds) {
    State& s = S();
    // Without a moving body nothing can change: queries bring colliders up to date themselves.
    if (!s.world || s.bodies.empty() || seconds <= 0.0f) return;
    SyncTransforms();
    s.world->Step(seconds, 8, 3);
    for (Rigidbody2D* b : s.bodies) b->WriteBack();
}

size_t Physics2D::OverlapCircle(Vec2 center, float radius, std::vector<GameObject*>& results) {
    results.clear();
    State& s = S();
    if (!s.world || !(radius >= 0.0f) || s.colliders.empty()) return 0;
    SyncTransforms();

    std::vector<Collider2D*> hits;
    CircleQuery query(center, radius, hits);
    b2AABB box;
    box.lowerBound.Set(center.x - radius, center.y - radius);
    box.upperBound.Set(center.x + radius, center.y + radius);
    s.world->QueryAABB(&query, box);

    std::sort(hits.begin(), hits.end(), [](const Collider2D* a, const Collider2D* b) {
        const int ia = a->gameObject().GetInstanceID(), ib = b->gameObject().GetInstanceID();
        return ia != ib ? ia < ib : a->serial_ < b->serial_;
    });
    for (Collider2D* c : hits) {
        GameObject* o = &c->gameObject();
        if (!results.empty() && results.back() == o) continue;  // one entry per object
        results.push_back(o);
    }
    return results.size();
}

std::vector<GameObject*> Physics2D::OverlapCircleAll(Vec2 center, float radius) {
    std::vector<GameObject*> results;
    OverlapCircle(center, radius, results);
    return results;
}

size_t Physics2D::colliderCount() { return S().colliders.size(); }

size_t Physics2D::bodyCount() { return S().bodies.size(); }

}  // namespace engine
