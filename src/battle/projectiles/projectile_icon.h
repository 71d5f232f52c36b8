#pragma once
// The picture of a projectile: the sprite of its first child. An arrow or a bolt
// shows its flying sprite during the flight and its lying one once it is down,
// then fades out.

#include <string>
#include <vector>

#include "engine/math.h"

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine

namespace ProjectileIcon {

inline constexpr int kGroundOrder = 101;  ///< a lying arrow is drawn under the fighters standing near it

/// The sprite renderer of the first child of `root`, or null.
engine::SpriteRenderer* Find(const engine::GameObject& root);
/// Picture `id` of a list of sprite names; an unknown id shows nothing.
void Show(engine::SpriteRenderer* icon, const std::vector<std::string>& sprites, int id);
/// Gives the picture the alpha of `clAlpha` (only the alpha of the picture changes).
void ApplyAlpha(engine::SpriteRenderer* icon, const engine::Color& clAlpha);
/// Back to a whole arrow in flight: opaque again and at its draw order from the scene.
void Restore(engine::SpriteRenderer* icon, engine::Color& clAlpha, int order);
/// The arrow is down: drawn under the fighters standing near it.
void LayDown(engine::SpriteRenderer* icon);
/// One frame of fading: the alpha drops by the frame time (one second from opaque to
/// gone). True once it has faded out.
bool FadeStep(engine::SpriteRenderer* icon, engine::Color& clAlpha);

}  // namespace ProjectileIcon
