/*
 * Turns a stage's local outlines into the global navigation mesh and remembers that mesh's
 * generation, so EnsureBuilt rebuilds only when the mesh in place is not this surface's.
 */
#include "ui/battle/sf_reset.h"

#include "engine/log.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/render/sprite_renderer.h"

void sfReset::Start() {
    EnsureBuilt();
    // Only the drawing is disabled; the object stays active.
    if (auto* drawing = gameObject().GetComponent<engine::WorldDrawable>()) drawing->enabled = false;
}

bool sfReset::Build() {
    // Fewer than three points enclose no area.
    if (floor.size() < 3) {
        engine::Log().error("walkable surface '{}' has no floor outline; characters cannot walk", gameObject().name());
        built_ = false;
        return false;
    }
    // The mesh is in world units, so later moving the object does not move the walkable area.
    auto toWorld = [this](engine::Vec2 p) { return transform().TransformPoint({p.x, p.y, 0.0f}).xy(); };
    std::vector<engine::Vec2> worldFloor;
    for (engine::Vec2 p : floor) worldFloor.push_back(toWorld(p));
    std::vector<std::vector<engine::Vec2>> worldHoles;
    for (const auto& hole : holes) {
        auto& out = worldHoles.emplace_back();
        for (engine::Vec2 p : hole) out.push_back(toWorld(p));
    }
    built_ = engine::NavMesh::Build(worldFloor, worldHoles);
    generation_ = engine::NavMesh::generation();
    return built_;
}

// Once another build changes the generation, built_ alone no longer proves ownership.
bool sfReset::IsCurrent() const { return built_ && engine::NavMesh::ready() && engine::NavMesh::generation() == generation_; }

bool sfReset::EnsureBuilt() { return IsCurrent() || Build(); }
