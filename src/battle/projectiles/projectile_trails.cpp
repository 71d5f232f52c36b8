/*
 * Finds a projectile's two trails and swaps them at each launch. The caller owns both the pair and
 * the flag that remembers whose turn it is, so the flag must persist between flights.
 */
#include "battle/projectiles/projectile_trails.h"

#include "engine/game_object.h"
#include "engine/render/trail_renderer.h"

namespace ProjectileTrail {
namespace {

void Switch(engine::TrailRenderer* trail, bool on) {
    if (!trail) return;
    trail->time = on ? kTrailTime : 0.0f;
    trail->enabled = on;
    // Cleared when switching on as well as off, so the new streak starts without old points.
    trail->Clear();
}

}  // namespace

ProjectileTrails Find(const engine::GameObject& root) {
    ProjectileTrails trails{};
    if (root.childCount() == 0) return trails;
    const engine::GameObject* holder = root.GetChild(0);
    for (int i = 0; i < 2 && i < holder->childCount(); ++i)
        trails[static_cast<size_t>(i)] = holder->GetChild(i)->GetComponent<engine::TrailRenderer>();
    return trails;
}

// Starting from a false flag, the first launch lights trail 1 and sets the flag, the second lights
// trail 0 and clears it.
void Alternate(ProjectileTrails& trails, bool& onOffTrailFx) {
    Switch(trails[0], onOffTrailFx);
    Switch(trails[1], !onOffTrailFx);
    onOffTrailFx = !onOffTrailFx;
}

}  // namespace ProjectileTrail
