/*
 * Checks the pool manager's static hand-out call: which object it returns, where it puts and
 * parents it, how often switching it on runs set-up code, and when it returns null. The fixture
 * sets up the game world and then the manager, and a test gives an object back simply by switching
 * it off. Several tests look into the manager's families to count the objects a pool holds, which
 * tells a reuse from a new object. The last test works without the fixture and clears the static
 * state first, because the hand-out call takes no manager argument.
 */
#include "battle/pools/pool_managers_ctr.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/log.h"
#include "scene/pool_scene.h"
#include "support/game_world.h"

namespace {

/// Counts how often pooled objects become live, to see when their set-up runs.
class EnableCounter : public engine::Component {
public:
    // Counts up from creation and is not reset, so a test compares it with an earlier reading.
    int enables = 0;
    void OnEnable() override { ++enables; }
};

class Pooling : public testing_support::GameWorld {
protected:
    void SetUp() override {
        GameWorld::SetUp();
        manager = scene::BuildPoolManager();
    }
    PoolManagersCtr* manager = nullptr;
};

// Three calls with nothing given back force three separate objects. c is released before a, so a
// rule of first released, first reused would return c; getting a shows that creation order
// decides.
TEST_F(Pooling, TheEarliestInactiveObjectWins) {
    auto* a = PoolManagersCtr::CallObj(PoolType::Common, PoolObjName::C_ArrowCommon, {1, 2});
    auto* b = PoolManagersCtr::CallObj(PoolType::Common, PoolObjName::C_ArrowCommon, {1, 2});
    auto* c = PoolManagersCtr::CallObj(PoolType::Common, PoolObjName::C_ArrowCommon, {1, 2});
    ASSERT_TRUE(a && b && c);
    EXPECT_NE(a, b);
    EXPECT_NE(b, c);
    EXPECT_TRUE(a->activeSelf() && b->activeSelf());
    c->SetActive(false);
    a->SetActive(false);
    // Both a and c are free: a was made first.
    EXPECT_EQ(PoolManagersCtr::CallObj(PoolType::Common, PoolObjName::C_ArrowCommon, {0, 0}), a);
    // a is live again after the call above and b never went back, so c is the one left. Three
    // creations and two reuses keep the pool at three objects.
    EXPECT_EQ(PoolManagersCtr::CallObj(PoolType::Common, PoolObjName::C_ArrowCommon, {0, 0}), c);
    EXPECT_EQ(manager->_commons.Find(PoolObjName::C_ArrowCommon)->objects().size(), 3u);
    // Kinds keep separate pools.
    EXPECT_NE(PoolManagersCtr::CallObj(PoolType::Common, PoolObjName::C_OrbCommon, {0, 0}), b);
}

TEST_F(Pooling, AHandedOutObjectTakesTheParentsDepthAndScale) {
    auto* box = engine::GameObject::Create("Box");
    // The position passed in is two-dimensional and in world space. With the box at (5, 5, -3) the
    // wolf lands at (2, 7, -3): x and y are not shifted by the box, and only z comes from it.
    box->transform().SetPosition({5, 5, -3});
    auto* o = PoolManagersCtr::CallObj(PoolType::Enemies, PoolObjName::E_Wolf, {2, 7}, {2, 2, 2}, box);
    ASSERT_TRUE(o);
    EXPECT_EQ(o->parent(), box);
    EXPECT_EQ(o->transform().position(), (engine::Vec3{2, 7, -3}));
    EXPECT_EQ(o->transform().localScale(), (engine::Vec3{2, 2, 2}));
    // Without a parent it goes under the manager's own object.
    auto* p = PoolManagersCtr::CallObj(PoolType::Allies, PoolObjName::A_Mage, {1, 1});
    EXPECT_EQ(p->parent(), &manager->gameObject());
}

TEST_F(Pooling, ActivationHandlingRunsOncePerHandOut) {
    // The template is replaced before the first C_FxDie is asked for, so the object handed out
    // below is built here and carries the counter.
    manager->_commons.SetTemplate(PoolObjName::C_FxDie, [](engine::GameObject* home) {
        auto* o = engine::GameObject::Create("fx", home);
        o->AddComponent<EnableCounter>();
        return o;
    });
    auto* o = PoolManagersCtr::CallObj(PoolType::Common, PoolObjName::C_FxDie, {0, 0});
    ASSERT_TRUE(o);
    auto* counter = o->GetComponent<EnableCounter>();
    // The first enable on creation and the one at hand-out; a reuse adds exactly one.
    const int first = counter->enables;
    o->SetActive(false);
    EXPECT_EQ(PoolManagersCtr::CallObj(PoolType::Common, PoolObjName::C_FxDie, {0, 0}), o);
    EXPECT_EQ(counter->enables, first + 1);
}

TEST_F(Pooling, ResetAllPoolParksEveryListedKindAndLeavesFlyOutsAlone) {
    using N = PoolObjName;
    // Five common, nine allied and ten enemy kinds: 24 in all, which makes 48 objects below.
    const std::vector<std::pair<PoolType, N>> listed = {
        {PoolType::Common, N::C_IconEnemy},   {PoolType::Common, N::C_ArrowCommon},
        {PoolType::Common, N::C_ArrowChaseCommon}, {PoolType::Common, N::C_OrbCommon},
        {PoolType::Common, N::C_ArrowBallista}, {PoolType::Allies, N::A_Swordsmam},
        {PoolType::Allies, N::A_Horseman},    {PoolType::Allies, N::A_Archer},
        {PoolType::Allies, N::A_Mage},        {PoolType::Allies, N::A_Crossbowman},
        {PoolType::Allies, N::A_Pikeman},     {PoolType::Allies, N::A_Balissta},
        {PoolType::Allies, N::A_Catapult},    {PoolType::Allies, N::A_IllusionGareth},
        {PoolType::Enemies, N::E_Swordman},   {PoolType::Enemies, N::E_Archer},
        {PoolType::Enemies, N::E_Mage},       {PoolType::Enemies, N::E_Swordman2},
        {PoolType::Enemies, N::E_Wolf},       {PoolType::Enemies, N::E_Boss1},
        {PoolType::Enemies, N::E_Boss2},      {PoolType::Enemies, N::E_Boss3},
        {PoolType::Enemies, N::E_Boss4},      {PoolType::Enemies, N::E_Boss5},
    };
    auto* box = engine::GameObject::Create("Stage");
    // The depth of 4 shows later that parking moves x and y to 1000 but keeps z.
    box->transform().SetPosition({0, 0, 4});
    std::vector<engine::GameObject*> used;
    for (auto [family, kind] : listed) {
        // The first object of a kind is still live when the second is asked for, so each pool
        // holds two, and a reset that parked just one per kind would fail.
        for (int i = 0; i < 2; ++i) used.push_back(PoolManagersCtr::CallObj(family, kind, {1.0f * i, 2}, {1, 1, 1}, box));
    }
    auto* gold = PoolManagersCtr::CallObj(PoolType::Common, N::C_ObFlyGold, {3, 3});
    auto* rock = PoolManagersCtr::CallObj(PoolType::Common, N::C_RockCatapult, {3, 3});

    PoolManagersCtr::ResetAllPool();
    for (auto* o : used) {
        // The hand-outs were stored unchecked, so a null has to end the test here, before the
        // lines below dereference it.
        ASSERT_TRUE(o);
        EXPECT_FALSE(o->activeSelf()) << o->name();
        EXPECT_EQ(o->transform().position(), (engine::Vec3{1000, 1000, 4})) << o->name();
    }
    EXPECT_TRUE(gold->activeSelf());
    EXPECT_TRUE(rock->activeSelf());
}

TEST_F(Pooling, MissingFamiliesAndKindsHandOutNothing) {
    // C_ArrowCommon is a kind the Common family does hand out, so null here comes from the family.
    EXPECT_EQ(PoolManagersCtr::CallObj(PoolType::Trap, PoolObjName::C_ArrowCommon, {0, 0}), nullptr);
    EXPECT_EQ(PoolManagersCtr::CallObj(static_cast<PoolType>(9), PoolObjName::C_ArrowCommon, {0, 0}), nullptr);
    // An enemy kind asked of the allies family is a configuration error, logged once.
    EXPECT_EQ(PoolManagersCtr::CallObj(PoolType::Allies, PoolObjName::E_Boss1, {0, 0}), nullptr);
    // The same miss again: the count below must stay at one, which shows that the repeat adds no
    // log line.
    EXPECT_EQ(PoolManagersCtr::CallObj(PoolType::Allies, PoolObjName::E_Boss1, {0, 0}), nullptr);
    int lines = 0;
    for (const auto& l : engine::RecentLogLines(50))
        lines += l.find("the Allies pool family has no pool for E_Boss1") != std::string::npos ? 1 : 0;
    EXPECT_EQ(lines, 1);
}

TEST_F(Pooling, ADestroyedPooledObjectIsForgottenNotHandedOut) {
    auto* a = PoolManagersCtr::CallObj(PoolType::Common, PoolObjName::C_FxDie, {0, 0});
    engine::GameObject::Destroy(a);
    // Gives the destruction a frame to take effect before the pool is asked again.
    Frames(1);
    auto* b = PoolManagersCtr::CallObj(PoolType::Common, PoolObjName::C_FxDie, {0, 0});
    ASSERT_TRUE(b);
    EXPECT_TRUE(b->activeSelf());
    // One object, not two: the destroyed entry was dropped rather than kept beside its
    // replacement.
    EXPECT_EQ(manager->_commons.Find(PoolObjName::C_FxDie)->objects().size(), 1u);
}

// A pool that learned of free objects from their disable signal would miss a here, and would make
// a third object. Returning a, with the size still 2, shows that the object's own active flag
// counts.
TEST_F(Pooling, AnObjectSwitchedOffUnderAHiddenParentIsStillReused) {
    auto* box = engine::GameObject::Create("Box");
    auto* a = PoolManagersCtr::CallObj(PoolType::Enemies, PoolObjName::E_Mage, {0, 0}, {1, 1, 1}, box);
    auto* b = PoolManagersCtr::CallObj(PoolType::Enemies, PoolObjName::E_Mage, {0, 0}, {1, 1, 1}, box);
    box->SetActive(false);
    a->SetActive(false);  // no disable signal: it was already hidden with its parent
    box->SetActive(true);
    EXPECT_EQ(PoolManagersCtr::CallObj(PoolType::Enemies, PoolObjName::E_Mage, {0, 0}), a);
    EXPECT_TRUE(b->activeSelf());
    EXPECT_EQ(manager->_enemys.Find(PoolObjName::E_Mage)->size(), 2u);
}

TEST(PoolingWithoutManager, CallObjReturnsNothing) {
    // Drops whatever manager an earlier test left in the static state; otherwise the result would
    // depend on the order in which the tests run.
    PoolManagersCtr::ResetStatics();
    EXPECT_EQ(PoolManagersCtr::CallObj(PoolType::Common, PoolObjName::C_ArrowCommon, {0, 0}), nullptr);
}

}  // namespace
