#pragma once
// A small particle emitter: bursts and a steady rate of round particles with a
// lifetime, a speed spread over an angle, gravity, and a size and colour that change
// over their life. Particles live in world space (they stay where they were thrown when
// the emitter moves). It advances by game time once per frame and draws itself among
// the world's objects by its sorting order.
//
//   auto* fx = o->AddComponent<engine::ParticleSystem>();
//   fx->duration = 0.2f;  fx->bursts = {{0.0f, 24}};
//   fx->startSpeed = {1.5f, 4.0f};  fx->startColor = Color::FromRgb8(255, 200, 80);
//   fx->Play();   // or playOnEnable: plays each time the object becomes active
//
// A system that does not loop stops playing once its duration is over and its last
// particle has died; isPlaying() then reads false (what a self-ending effect waits for).

#include <cstdint>
#include <vector>

#include "engine/math.h"
#include "engine/random.h"
#include "engine/render/sprite_renderer.h"

namespace engine {

/// One live particle, as the renderer draws it.
struct Particle {
    Vec2 position;     ///< world units
    Vec2 velocity;     ///< world units per second
    float size = 0.1f; ///< current diameter, world units
    float startSize = 0.1f;
    Color color = Color::White();  ///< current colour; alpha included
    float age = 0.0f;
    float lifetime = 1.0f;
};

struct FloatRange {
    float min = 0.0f;
    float max = 0.0f;
};

class ParticleSystem : public WorldDrawable {
public:
    struct Burst {
        float time = 0.0f;  ///< seconds after Play
        int count = 10;
    };

    // ---- settings ----
    float duration = 1.0f;           ///< seconds of emission per cycle
    bool loop = false;               ///< start a new cycle after each duration
    bool playOnEnable = true;        ///< Play each time the object becomes active (at its next step,
                                     ///< so settings made right after adding the component count)
    float rateOverTime = 0.0f;       ///< particles per second during a cycle
    std::vector<Burst> bursts;       ///< particles thrown at once
    int maxParticles = 500;
    FloatRange startLifetime{0.5f, 1.0f};
    FloatRange startSpeed{1.0f, 2.0f};
    FloatRange startSize{0.08f, 0.16f};
    float endSizeFactor = 0.3f;      ///< size at death over size at birth
    float directionDegrees = 90.0f;  ///< centre of the throw, counter-clockwise from +x
    float spreadDegrees = 360.0f;    ///< full width of the throw
    float shapeRadius = 0.0f;        ///< particles start inside this circle around the object
    Vec2 gravity{0.0f, 0.0f};        ///< world units per second squared
    float drag = 0.0f;               ///< fraction of speed lost per second
    Color startColor = Color::White();
    Color endColor = Color{1, 1, 1, 0};  ///< colour at death (fades out by default)

    // ---- control ----
    void Play();
    /// Stops emitting; live particles finish their life unless `clear`.
    void Stop(bool clear = false);
    /// Emitting, or particles still alive.
    bool isPlaying() const { return pendingPlay_ || emitting_ || !particles_.empty(); }
    bool isEmitting() const { return emitting_; }
    /// Throws `count` particles now.
    void Emit(int count);
    /// Advances by `dt` seconds of game time (the frame hook calls it).
    void Simulate(float dt);

    const std::vector<Particle>& particles() const { return particles_; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Draw(Painter& painter) override;

    /// Hooks the module into the frame (once per run; called on first use as well).
    static void Install();
    static size_t liveSystems();

private:
    void Spawn();
    std::vector<Particle> particles_;
    bool emitting_ = false;
    bool pendingPlay_ = false;    ///< enabled with playOnEnable; plays at the next step
    float elapsed_ = 0.0f;        ///< time into the current cycle
    float rateCarry_ = 0.0f;      ///< fraction of a particle owed by the rate
    size_t nextBurst_ = 0;
    RandomSource random_ = RandomSource::ForPurpose("particles");
};

}  // namespace engine
