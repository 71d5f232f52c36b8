#pragma once
// DE: a self-ending particle effect. Once its particles are done it hides (or, with
// `del`, destroys) its parent object when one is set, else its own object.

#include "engine/game_object.h"

namespace engine {
class ParticleSystem;
}

class DE : public engine::Behaviour {
public:
    engine::ParticleSystem* a = nullptr;  ///< the effect's particles, taken at start
    bool del = false;                     ///< destroy instead of deactivating
    engine::GameObject* obParent = nullptr;  ///< what ends with the effect (none: this object)

    void Start() override;
    void Update() override;
};
