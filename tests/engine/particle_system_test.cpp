/*
 * Runs particle systems through simulated time and compares the number, place and fading of their
 * particles with values worked out from the settings. Each test adds a system to a new object,
 * fills in its public fields and then advances frames, since emission, ageing and movement happen
 * in the system's steps. Emitting and playing are checked apart, because a system goes on playing
 * while particles it has already emitted are alive.
 */
#include "engine/particles/particle_system.h"

#include <gtest/gtest.h>

#include "support/engine/test_world.h"

namespace {

class Particles : public testing_support::TestWorld {};

TEST_F(Particles, ABurstLivesItsLifetimeThenTheSystemStops) {
    auto* o = engine::GameObject::Create("Fx");
    o->transform().SetPosition({2, 3, 0});
    auto* ps = o->AddComponent<engine::ParticleSystem>();
    ps->playOnEnable = false;
    ps->duration = 0.2f;
    ps->bursts = {{0.0f, 30}};
    ps->startLifetime = {0.5f, 0.5f};
    ps->startSpeed = {0.0f, 0.0f};
    // With playOnEnable off, the start waits until the fields are set. The burst at time 0 is
    // emitted inside Play itself: the count is read with no frame in between.
    ps->Play();
    ASSERT_EQ(ps->particles().size(), 30u);
    for (const auto& p : ps->particles()) EXPECT_EQ(p.position, (engine::Vec2{2, 3}));
    // 0.25 s is past the duration of 0.2 but short of the 0.5 s lifetime, so emission has ended
    // while the particles live on.
    Seconds(0.25);
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isPlaying());
    const float alpha = ps->particles()[0].color.a;
    EXPECT_GT(alpha, 0.0f);
    EXPECT_LT(alpha, 1.0f);  // fading out over its life
    // 0.55 s in total, beyond the lifetime.
    Seconds(0.3);
    EXPECT_TRUE(ps->particles().empty());
    EXPECT_FALSE(ps->isPlaying());
}

TEST_F(Particles, RateGravityAndTheParticleCap) {
    auto* o = engine::GameObject::Create("Smoke");
    auto* ps = o->AddComponent<engine::ParticleSystem>();
    ps->loop = true;
    ps->rateOverTime = 60.0f;
    ps->startLifetime = {10.0f, 10.0f};
    ps->startSpeed = {0.0f, 0.0f};
    ps->gravity = {0.0f, -10.0f};
    ps->maxParticles = 40;
    Seconds(0.5);
    // 60 a second for 0.5 s makes 30; the tolerance of 2 absorbs step rounding. With 10 s
    // lifetimes none has died yet.
    EXPECT_NEAR(static_cast<int>(ps->particles().size()), 30, 2);
    // A fall of the full 0.5 s covers about 0.5 * 10 * 0.25 = 1.25, so the bound leaves slack for
    // a later start.
    EXPECT_LT(ps->particles().front().position.y, -0.5f);
    // By 2.5 s the rate alone would have made 150. The cap holds the count at 40, and reaching it
    // does not end emission.
    Seconds(2);
    EXPECT_EQ(ps->particles().size(), 40u);
    EXPECT_TRUE(ps->isEmitting());
}

TEST_F(Particles, PausedGameFreezesParticlesAndDeactivationClearsThem) {
    auto* o = engine::GameObject::Create("Fx");
    auto* ps = o->AddComponent<engine::ParticleSystem>();
    ps->bursts = {{0.0f, 5}};
    ps->startLifetime = {1.0f, 1.0f};
    Frames(1);  // set up right after adding: the burst comes at the first step
    ASSERT_EQ(ps->particles().size(), 5u);
    engine::Time::SetTimeScale(0.0f);
    // Twice the lifetime passes, but at time scale zero no particle ages.
    Seconds(2);
    EXPECT_EQ(ps->particles().size(), 5u);
    o->SetActive(false);
    EXPECT_FALSE(ps->isPlaying());
    o->SetActive(true);  // plays again on enable, from its next step
    EXPECT_TRUE(ps->isPlaying());
    // The time scale is still zero, so the burst due at time 0 must come even from a step that
    // advances no game time.
    Frames(1);
    EXPECT_EQ(ps->particles().size(), 5u);
}

}  // namespace
