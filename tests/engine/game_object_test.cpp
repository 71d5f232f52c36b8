/*
 * Checks how objects form a tree and what passes down it: whether they are live, where they stand
 * in the world, and in which order their siblings come. Other tests cover the calls that
 * components get from activation and from frames, weak references to objects, and the lookup of
 * components by type. Objects are created straight into the fixture's world, and nothing updates
 * until a test runs frames. Hook order is read from a log that recording components share.
 */
#include "engine/game_object.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/world.h"
#include "support/engine/test_world.h"

using engine::GameObject;
using engine::Vec3;
using testing_support::TestWorld;

namespace {

// Appends its id and the hook's name to a vector owned by the test. Several recorders can write to
// the same vector, which makes the order between objects visible. The pointer is used unchecked,
// so it must point to a log that is still there when a hook runs.
struct Recorder : engine::Behaviour {
    std::vector<std::string>* log;
    std::string id;
    Recorder(std::vector<std::string>* l, std::string i) : log(l), id(std::move(i)) {}
    void OnEnable() override { log->push_back(id + ":enable"); }
    void OnDisable() override { log->push_back(id + ":disable"); }
    void Start() override { log->push_back(id + ":start"); }
    void Update() override { log->push_back(id + ":update"); }
};

/// A world drawable of the test's own: it shares its base's role, so only a cast tells
/// it from a sprite.
struct OwnDrawable : engine::WorldDrawable {
    // Left empty because only the type matters to the lookup test.
    void Draw(engine::Painter&) override {}
};

}  // namespace

class GameObjectTest : public TestWorld {};

TEST_F(GameObjectTest, ActivationFollowsTheHierarchy) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b", a);
    GameObject* c = GameObject::Create("c", b);
    // Switched off on its own before the root is, so that the root's return can show the
    // difference between an object's own flag and the state it inherits.
    c->SetActive(false);
    a->SetActive(false);
    EXPECT_FALSE(b->activeInHierarchy());
    EXPECT_TRUE(b->activeSelf());
    a->SetActive(true);
    EXPECT_TRUE(b->activeInHierarchy());
    EXPECT_FALSE(c->activeInHierarchy()) << "an object switched off by itself stays off";
    // Moving under an inactive parent deactivates; moving out reactivates.
    GameObject* off = GameObject::Create("off");
    off->SetActive(false);
    // The object's own flag stays on throughout. Only the inherited state changes, so moving back
    // under a live parent needs no SetActive call.
    b->SetParent(off);
    EXPECT_FALSE(b->activeInHierarchy());
    b->SetParent(a);
    EXPECT_TRUE(b->activeInHierarchy());
}

TEST_F(GameObjectTest, EnableHooksFireOnEveryChangeOfLiveness) {
    std::vector<std::string> log;
    GameObject* parent = GameObject::Create("p");
    GameObject* child = GameObject::Create("c", parent);
    // Adding a component to a live object enables it at once, which gives the first entry of the
    // log.
    auto* r = child->AddComponent<Recorder>(&log, "r");
    parent->SetActive(false);
    parent->SetActive(false);  // no change, no hook
    parent->SetActive(true);
    // The component's own switch runs the same hook as deactivating a parent does, here while the
    // object itself stays live.
    r->SetEnabled(false);
    EXPECT_EQ(log, (std::vector<std::string>{"r:enable", "r:disable", "r:enable", "r:disable"}));
}

TEST_F(GameObjectTest, BehavioursUpdateInCreationOrderAndStartOnceWhileLive) {
    std::vector<std::string> log;
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    // Components are added in the opposite order to their objects, which shows that updates follow
    // the creation of the components and not of the objects.
    b->AddComponent<Recorder>(&log, "first");
    a->AddComponent<Recorder>(&log, "second");
    a->SetActive(false);
    // Drops the enable and disable entries from the set-up, leaving only what the frame adds.
    log.clear();
    Frames(1);
    // The recorder on the inactive object gets neither call: its start is put off, not lost.
    EXPECT_EQ(log, (std::vector<std::string>{"first:start", "first:update"}));
    a->SetActive(true);
    log.clear();
    Frames(1);
    // The late start comes directly before that component's own first update, after the update of
    // the earlier component, and the first recorder does not start again.
    EXPECT_EQ(log, (std::vector<std::string>{"first:update", "second:start", "second:update"}));
}

TEST_F(GameObjectTest, ChildOrderAndSiblingIndex) {
    GameObject* p = GameObject::Create("p");
    GameObject* a = GameObject::Create("a", p);
    GameObject* b = GameObject::Create("b", p);
    GameObject* c = GameObject::Create("c", p);
    // The order goes from a, b, c to c, a, b, and after a is made last to c, b, a.
    c->SetSiblingIndex(0);
    EXPECT_EQ(p->GetChild(0), c);
    EXPECT_EQ(a->GetSiblingIndex(), 1);
    a->SetAsLastSibling();
    EXPECT_EQ(p->GetChild(2), a);
    EXPECT_EQ(p->GetChild(1), b);
    // An index past the end gives null instead of failing.
    EXPECT_EQ(p->GetChild(7), nullptr);
    EXPECT_EQ(p->Find("b"), b);
}

TEST_F(GameObjectTest, WorldPositionThroughParentsAndReparenting) {
    GameObject* p = GameObject::Create("p");
    p->transform().SetLocalPosition({10, 0, 0});
    p->transform().SetLocalScale({2, 2, 1});
    p->transform().SetLocalRotation(90);
    GameObject* c = GameObject::Create("c", p);
    c->transform().SetLocalPosition({1, 0, 0});
    // Scale applies first, then rotation, then the parent's position: {1, 0} grows to {2, 0},
    // turns by 90 degrees to {0, 2} and moves to {10, 2}.
    Vec3 w = c->transform().position();
    EXPECT_NEAR(w.x, 10.0f, 1e-4f);
    EXPECT_NEAR(w.y, 2.0f, 1e-4f);
    c->SetParent(nullptr);
    EXPECT_NEAR(c->transform().position().y, 2.0f, 1e-4f) << "world position stays";
    c->transform().SetPosition({3, 4, 0});
    // By default SetParent keeps the world position and works out a new local one. Here that means
    // undoing the parent: {3, 4} less {10, 0} is {-7, 4}, turned back {4, 7}, and halved {2, 3.5}.
    c->SetParent(p);
    EXPECT_NEAR(c->transform().position().x, 3.0f, 1e-4f);
    EXPECT_NEAR(c->transform().position().y, 4.0f, 1e-4f);
}

TEST_F(GameObjectTest, KeptWorldPositionsFollowEveryChangeAboveThem) {
    // A chain root > mid > leaf plus a second root; after each change, every world
    // position asked for (and kept) must equal one worked out afresh from the locals.
    GameObject* root = GameObject::Create("root");
    GameObject* mid = GameObject::Create("mid", root);
    GameObject* leaf = GameObject::Create("leaf", mid);
    GameObject* other = GameObject::Create("other");
    GameObject* all[] = {root, mid, leaf, other};
    root->transform().SetLocalPosition({1, 2, 0});
    mid->transform().SetLocalPosition({3, 0, 0});
    leaf->transform().SetLocalPosition({0, 1, 0});
    other->transform().SetLocalPosition({-5, 5, 0});
    // Applies the parent's transform to the local position, or takes the local position as it is
    // for a root.
    auto fresh = [](GameObject* o) {
        const Vec3 local = o->transform().localPosition();
        return o->parent() ? o->parent()->transform().TransformPoint(local) : local;
    };
    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    // The changes build on one another: each starts from the tree the previous one left, so their
    // order is part of the test. Passing false to SetParent keeps the local position instead of
    // the world one, so the object jumps with its new parent.
    const std::vector<Change> changes = {
        {"the root moves", [&] { root->transform().SetLocalPosition({4, -1, 0}); }},
        {"the root turns", [&] { root->transform().SetLocalRotation(30); }},
        {"the root grows", [&] { root->transform().SetLocalScale({2, 3, 1}); }},
        {"the middle is placed in the world", [&] { mid->transform().SetPosition({7, 7, 0}); }},
        {"the middle turns in the world", [&] { mid->transform().SetRotation(-45); }},
        {"the leaf moves", [&] { leaf->transform().SetLocalPosition({2, 2, 0}); }},
        {"the middle moves under the other root", [&] { mid->SetParent(other, false); }},
        {"the other root moves", [&] { other->transform().SetLocalPosition({0, -3, 0}); }},
        {"the middle leaves its parent", [&] { mid->SetParent(nullptr); }},
        {"the leaf goes under the root, keeping its place", [&] { leaf->SetParent(root); }},
        {"the root moves again", [&] { root->transform().SetLocalPosition({-2, 0, 0}); }},
    };
    // Reads every position once so that there are kept values before the first change. Otherwise
    // the first round would compute them anew and could not show a stale one.
    for (GameObject* o : all) (void)o->transform().position();
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        c.apply();
        for (GameObject* o : all) {
            const Vec3 kept = o->transform().position();
            const Vec3 want = fresh(o);
            // Compared exactly, without a tolerance: a kept position has to match the fresh
            // calculation to the last bit.
            EXPECT_EQ(kept.x, want.x) << o->name();
            EXPECT_EQ(kept.y, want.y) << o->name();
        }
    }
}

TEST_F(GameObjectTest, InstanceIdsAreUniqueAndRefsGoStaleOnReuseOrDestruction) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    EXPECT_NE(a->GetInstanceID(), b->GetInstanceID());
    engine::ObjectRef<> ref(a);
    EXPECT_EQ(ref.get(), a);
    a->SetActive(false);
    a->SetActive(true);  // back from a pool, serving someone else
    // The object still exists and is active, but the reference was taken in its earlier life, so a
    // holder cannot go on using an object that now serves another purpose.
    EXPECT_EQ(ref.get(), nullptr);
    engine::ObjectRef<> refB(b);
    GameObject::Destroy(b);
    // The reference is empty straight after Destroy, before any frame has run, and stays so
    // afterwards. It still carries its old id, which the world no longer counts as alive.
    EXPECT_EQ(refB.get(), nullptr);
    Frames(1);
    EXPECT_EQ(refB.get(), nullptr);
    EXPECT_FALSE(engine::World::Get().IsAlive(refB.instanceId()));
}

TEST_F(GameObjectTest, ACycleInTheHierarchyIsRefused) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b", a);
    // Putting an object under its own child would leave the tree without a root to work positions
    // and activity out from. The call changes nothing, so both parent links stay as they were.
    a->SetParent(b);
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_EQ(b->parent(), a);
}

TEST_F(GameObjectTest, ComponentsAreFoundByTheirKindWhetherLookedUpByRoleOrByCast) {
    GameObject* o = GameObject::Create("o");
    // Added before the sprite on purpose: both have the same role, and a lookup by WorldDrawable
    // must return the first of them.
    auto* own = o->AddComponent<OwnDrawable>();
    auto* text = o->AddComponent<engine::Text>();
    auto* rect = o->AddComponent<engine::RectTransform>();
    auto* sprite = o->AddComponent<engine::SpriteRenderer>();
    // By role: the first of the kind, subclasses included.
    EXPECT_EQ(o->GetComponent<engine::WorldDrawable>(), own);
    EXPECT_EQ(o->GetComponent<engine::Text>(), text);
    EXPECT_EQ(o->GetComponent<engine::RectTransform>(), rect);
    EXPECT_EQ(o->GetComponent<engine::Image>(), nullptr);  // a text is a graphic, not an image
    EXPECT_EQ(o->GetComponent<engine::Canvas>(), nullptr);
    EXPECT_EQ(o->GetComponent<engine::CanvasGroup>(), nullptr);
    EXPECT_EQ(o->GetComponent<engine::RectMask>(), nullptr);
    // By cast: a subclass of a kind with a role, and a base without one.
    EXPECT_EQ(o->GetComponent<engine::SpriteRenderer>(), sprite);
    // The role cannot tell this type from the sprite, so the lookup has to check the actual type
    // as well.
    EXPECT_EQ(o->GetComponent<OwnDrawable>(), own);
    EXPECT_EQ(o->GetComponent<engine::Graphic>(), text);
    EXPECT_EQ(own->role(), engine::ComponentRole::WorldDrawable);
    EXPECT_EQ(sprite->role(), engine::ComponentRole::WorldDrawable);
    // Added only now, because the checks above need an object without a canvas.
    EXPECT_EQ(o->AddComponent<engine::Canvas>()->role(), engine::ComponentRole::Canvas);
    EXPECT_NE(o->GetComponent<engine::Canvas>(), nullptr);
}
