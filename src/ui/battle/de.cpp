/*
 * Finds the particle system at start, unless one was already set, and ends the effect once it
 * stops playing.
 */
#include "ui/battle/de.h"

#include "engine/particles/particle_system.h"

void DE::Start() {
    if (!a) a = gameObject().GetComponentInChildren<engine::ParticleSystem>();
}

void DE::Update() {
    if (!a || a->isPlaying()) return;
    engine::GameObject* target = obParent ? obParent : &gameObject();
    if (del) engine::GameObject::Destroy(target);
    else target->SetActive(false);
}
