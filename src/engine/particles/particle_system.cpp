/*
 * Keeps one shared list of enabled emitters and steps them in the Animation phase by the game's
 * delta time. OnEnable lists an emitter, and OnDisable or OnDestroy drops it, after which the
 * frame hook no longer advances it. A step first moves and ages the particles that exist, then
 * emits the bursts and the steady rate that have come due; drawing just reads the result.
 */
#include "engine/particles/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/render/painter.h"
#include "engine/time.h"
#include "engine/world.h"

namespace engine {
namespace {

std::vector<ParticleSystem*>& Live() {
    static std::vector<ParticleSystem*> live;
    return live;
}

bool& Installed() {
    static bool installed = false;
    return installed;
}

void Remove(ParticleSystem* s) {
    auto& live = Live();
    live.erase(std::remove(live.begin(), live.end(), s), live.end());
}

}  // namespace

void ParticleSystem::Install() {
    if (Installed()) return;
    Installed() = true;
    World::Get().AddSystem(FramePhase::Animation, [] {
        const float dt = Time::deltaTime();
        // A system's own step may switch objects off; walk a copy.
        std::vector<ParticleSystem*> live = Live();
        // Rechecking the live list skips a system that an earlier one's step disabled or
        // destroyed, whose copied pointer may no longer be valid.
        for (ParticleSystem* s : live)
            if (std::find(Live().begin(), Live().end(), s) != Live().end()) s->Simulate(dt);
    });
    World::Get().AddResetHook([] { Live().clear(); });
}

size_t ParticleSystem::liveSystems() { return Live().size(); }

void ParticleSystem::OnEnable() {
    Install();
    Live().push_back(this);
    pendingPlay_ = playOnEnable;
}

void ParticleSystem::OnDisable() {
    Remove(this);
    Stop(true);
}

void ParticleSystem::OnDestroy() { Remove(this); }

void ParticleSystem::Play() {
    pendingPlay_ = false;
    emitting_ = true;
    elapsed_ = 0.0f;
    rateCarry_ = 0.0f;
    nextBurst_ = 0;
    // nextBurst_ moves forward through the list, so without time order an early burst placed
    // behind a later one would have to wait for it.
    std::sort(bursts.begin(), bursts.end(), [](const Burst& a, const Burst& b) { return a.time < b.time; });
    // Bursts at the start show on the frame the effect begins.
    while (nextBurst_ < bursts.size() && bursts[nextBurst_].time <= 0.0f) Emit(bursts[nextBurst_++].count);
}

void ParticleSystem::Stop(bool clear) {
    pendingPlay_ = false;
    emitting_ = false;
    if (clear) particles_.clear();
}

void ParticleSystem::Emit(int count) {
    // Particles over the cap are dropped, not queued: with 490 alive and a cap of 500, a burst of
    // 24 adds 10.
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) Spawn();
}

void ParticleSystem::Spawn() {
    Particle p;
    const Vec3 origin = gameObject().transform().position();
    Vec2 offset{};
    if (shapeRadius > 0.0f) {
        const float a = random_.Range(0.0f, 360.0f) * kDegToRad;
        // The square root spreads the starts evenly over the disc: a draw of 0.25 lands at half
        // the radius, which encloses a quarter of the area.
        const float r = shapeRadius * std::sqrt(random_.Range(0.0f, 1.0f));
        offset = {std::cos(a) * r, std::sin(a) * r};
    }
    p.position = origin.xy() + offset;
    const float dir = (directionDegrees + random_.Range(-spreadDegrees * 0.5f, spreadDegrees * 0.5f)) * kDegToRad;
    const float speed = random_.Range(startSpeed.min, startSpeed.max);
    p.velocity = {std::cos(dir) * speed, std::sin(dir) * speed};
    p.startSize = p.size = random_.Range(startSize.min, startSize.max);
    // The floor keeps the division by lifetime in Simulate away from zero.
    p.lifetime = std::max(0.01f, random_.Range(startLifetime.min, startLifetime.max));
    p.color = startColor;
    particles_.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
    if (pendingPlay_) Play();
    // A pending Play has already run here, so its time-zero bursts exist even after a step of zero
    // dt.
    if (dt <= 0.0f) return;
    // Age and move the live particles; the dead ones go.
    const float keep = std::max(0.0f, 1.0f - drag * dt);
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity += gravity * dt;
        p.velocity = p.velocity * keep;
        p.position += p.velocity * dt;
        const float t = std::min(1.0f, p.age / p.lifetime);
        p.size = p.startSize * (1.0f + (endSizeFactor - 1.0f) * t);
        p.color = Color::Lerp(startColor, endColor, t);
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    if (!emitting_) return;
    elapsed_ += dt;
    while (nextBurst_ < bursts.size() && bursts[nextBurst_].time <= elapsed_) Emit(bursts[nextBurst_++].count);
    if (rateOverTime > 0.0f) {
        // Whole particles are emitted and the fraction is kept: at 50 per second and a dt of 0.016
        // the carry reaches 0.8 and emits none, then 1.6, which emits one and leaves 0.6.
        rateCarry_ += rateOverTime * dt;
        const int n = static_cast<int>(rateCarry_);
        rateCarry_ -= static_cast<float>(n);
        Emit(n);
    }
    if (elapsed_ >= duration) {
        if (loop) {
            elapsed_ = 0.0f;
            nextBurst_ = 0;
        } else {
            emitting_ = false;
        }
    }
}

void ParticleSystem::Draw(Painter& painter) {
    for (const Particle& p : particles_)
        if (p.color.a > 0.0f) painter.FillCircle(p.position, p.size * 0.5f, p.color);
}

}  // namespace engine
