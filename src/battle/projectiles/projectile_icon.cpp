/*
 * Helpers that work on a projectile's picture while the caller keeps the state: the renderer, the
 * colour whose alpha is faded and the scene draw order. Each accepts a null renderer, so a
 * projectile without a picture still runs.
 */
#include "battle/projectiles/projectile_icon.h"

#include "engine/game_object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/time.h"

namespace ProjectileIcon {

engine::SpriteRenderer* Find(const engine::GameObject& root) {
    if (root.childCount() == 0) return nullptr;
    return root.GetChild(0)->GetComponent<engine::SpriteRenderer>();
}

void Show(engine::SpriteRenderer* icon, const std::vector<std::string>& sprites, int id) {
    if (!icon) return;
    icon->sprite = id >= 0 && static_cast<size_t>(id) < sprites.size() ? sprites[static_cast<size_t>(id)] : std::string{};
}

void ApplyAlpha(engine::SpriteRenderer* icon, const engine::Color& clAlpha) {
    if (icon) icon->color.a = clAlpha.a;
}

void Restore(engine::SpriteRenderer* icon, engine::Color& clAlpha, int order) {
    clAlpha.a = 1.0f;
    ApplyAlpha(icon, clAlpha);
    if (icon) icon->sortingOrder = order;
}

void LayDown(engine::SpriteRenderer* icon) {
    if (icon) icon->sortingOrder = kGroundOrder;
}

// The alpha is counted down in the caller's colour even without a renderer, so the fade still
// ends. With 0.02 s frames it takes about fifty calls from opaque, and the last may leave it
// slightly below zero.
bool FadeStep(engine::SpriteRenderer* icon, engine::Color& clAlpha) {
    clAlpha.a -= engine::Time::deltaTime();
    ApplyAlpha(icon, clAlpha);
    return clAlpha.a <= 0.0f;
}

}  // namespace ProjectileIcon
