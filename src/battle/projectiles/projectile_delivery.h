#pragma once
// How a projectile hands its hit to the unit it reached. The receiver is chosen by its
// scene tag: the hero takes the damage through his defence (he is not told who shot),
// an army unit or an enemy takes it from the shooter, so that it may turn on him.

#include <optional>

#include "ui/battle/audio_ctr.h"

namespace engine {
class GameObject;
}
class EffectSlows;

namespace ProjectileDelivery {

inline constexpr float kHitVolume = 0.5f;  ///< every projectile hit sounds at half volume

/// Delivers `dmg` from `shooter` (may be null) to `receiver`, plays `sound` at half
/// volume and starts `slow` (may be null) on it. A receiver tagged "Allies" or
/// "Enemie" must still be on the field; one with any other tag, or without a
/// character, receives nothing. True when the receiver took the hit.
bool DeliverByTag(engine::GameObject* receiver, float dmg, engine::GameObject* shooter,
                  std::optional<SOUND> sound, const EffectSlows* slow = nullptr);

/// Whether `ob` carries the scene tag named `key` of the tag table ("Player", "Allies", "Enemie").
bool HasTag(const engine::GameObject& ob, const char* key);

}  // namespace ProjectileDelivery
